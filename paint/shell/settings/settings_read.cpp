// Reading the settings file into the settings record and the program's
// state, section by section.
#include "settings.h"
#include "settings_held.h"
#include "settings_keys.h"
#include "settings_values.h"
#include "globals.h"
#include "tools.h"
#include "views.h"

#include <cstring>
#include <string>

namespace {

const char kStartupSettingsFile[] = "QVWAND.INI";
const int kNotValidWorkspace = 1708;
const int kNameSize = 40;
// The layout bits the settings file holds.
const WORD kFileLayoutBits = kLayoutCaptionBar | kLayoutMenu | kLayoutPalette | kLayoutScrollBars | kLayoutToolbox;

// Puts one value where the key's place says. Only PLACE_TEXT uses text; the other kinds use value.
void StoreValue(SettingsPass& pass, const SettingKey& key, int value, const std::string& text)
{
    const SettingPlace& place = key.place;
    switch (place.kind) {
    case PLACE_FIELD:
        pass.record->*place.field = value;
        break;
    case PLACE_BITS: {
        WORD& word = place.word(pass);
        // Only bits under the mask change: with word 0x15 and mask 0x04, a flag value of 0 gives
        // 0x11. For a name, value is already the code in its bit position.
        const WORD bits = key.kind == KIND_FLAG ? (value ? place.mask : 0) : (WORD)value;
        word = (WORD)((word & ~place.mask) | (bits & place.mask));
        break;
    }
    case PLACE_HOOK:
        place.set(pass, place.argument, value);
        break;
    case PLACE_TEXT:
        place.setText(pass, place.argument, text.c_str());
        break;
    }
}

// FALSE when the file has no such section.
BOOL ReadSection(SettingsPass& pass, const SettingsSectionTable& table)
{
    char section[kNameSize] = "";
    LoadString(Startup.instance, table.nameId, section, sizeof section);
    if (!HasSettingsSection(section))
        return FALSE;
    // Must be set before the keys are read, because the halftone hooks use it to choose their
    // record.
    pass.halftone = table.halftone;
    for (int i = 0; i < table.count; ++i) {
        const SettingKey& key = table.keys[i];
        char name[kNameSize] = "";
        LoadString(Startup.instance, key.keyId, name, sizeof name);
        int value = 0;
        std::string text;
        // A key that yields no value is not stored, so its earlier setting stays.
        if (ReadKeyValue(key, section, name, &value, &text))
            StoreValue(pass, key, value, text);
    }
    return TRUE;
}

// Open Workspace makes the layout the file gives the alternate layout and
// swaps it in, when it differs from the current one.
void SwapInFileLayout(WORD layout)
{
    const WORD current = ModeWordA & kFileLayoutBits;
    if ((layout & kFileLayoutBits) == current)
        return;
    // The caption bar bit is changed directly in the current layout as well as being part of the
    // alternate one prepared below.
    ModeWordA = (WORD)((ModeWordA & ~kLayoutCaptionBar) | (layout & kLayoutCaptionBar));
    WORD alternate = layout & kFileLayoutBits;
    // The file has no key for the width box, so it is switched on whenever the toolbox or the
    // palette is shown.
    if (alternate & (kLayoutToolbox | kLayoutPalette))
        alternate |= kLayoutWidthBox;
    AlternateLayout.layoutBits = alternate;
    AlternateLayout.infoLine = (ModeWordB & kInfoLineShown) != 0;
    // Acts on AlternateLayout, so its fields have to be filled in before this call.
    AlternateLayoutCommand();
}

} // namespace

// Loads the file's text, then runs each section table through ReadSection, which stores values as
// it goes. TRUE needs the text loaded and every section present. A missing section does not stop
// the others, so values may have changed even when the result is FALSE.
BOOL ReadSettings(SettingsRecord* record, LPCSTR fileName, BOOL apply)
{
    if (!record)
        return FALSE;
    HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
    BOOL complete = LoadSettingsText(fileName);
    if (complete) {
        // The layout starts from the current bits, so a layout key absent from the file keeps its
        // present state instead of reading as off.
        SettingsPass pass = {record, -1, (WORD)LOBYTE(ModeWordA)};
        for (const SettingsSectionTable& table : SettingsSections) {
            if (!ReadSection(pass, table))
                complete = FALSE;
        }
        // Has to follow the loop, since the layout is complete only once the Display keys are
        // read. Without apply the layout read is dropped.
        if (apply)
            SwapInFileLayout(pass.layout);
        InvalidateView(CurrentViewRecord(), nullptr, FALSE);
    }
    SetCursor(previous);
    return complete;
}

// The workspace name comes from Startup.defaultSettingsFile, while the values are read from
// kStartupSettingsFile. The result is ignored, so if the text cannot be loaded the settings stay
// as they were.
void ReadStartupSettings()
{
    std::strncpy(Settings.workspaceName, Startup.defaultSettingsFile, SETTINGS_NAME_SIZE - 1);
    // strncpy writes no terminating zero when the source fills the whole count.
    Settings.workspaceName[SETTINGS_NAME_SIZE - 1] = 0;
    ReadSettings(&Settings, kStartupSettingsFile, FALSE);
}

BOOL OpenWorkspaceFrom(LPCSTR fileName)
{
    // The tests run left to right: null is ruled out before strlen, and the length is checked
    // before anything is read, so the strcpy below fits. The name and tool settings are updated
    // only after a complete reading.
    if (fileName && std::strlen(fileName) < SETTINGS_NAME_SIZE && ReadSettings(&Settings, fileName, TRUE)) {
        std::strcpy(Settings.workspaceName, fileName);
        ApplyToolSettings();
        return TRUE;
    }
    char text[kTextBufferSize + SETTINGS_NAME_SIZE];
    FormatText(text, sizeof text, kNotValidWorkspace, fileName ? fileName : "");
    ErrorBox(text);
    return FALSE;
}

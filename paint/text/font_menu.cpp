// The Font menu: the four remembered fonts (items 401-404, the settings
// Font1-Font4), Select Font File (406) and the type dialogs to come.
#include "fonts.h"

#include "file_dialog.h"
#include "font_dialog.h"
#include "globals.h"
#include "settings.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Keeps the four remembered-font items in step with the names in Settings and loads the font that
// is picked there or in the file dialog. FontMenuInit has to supply the menu first; until then the
// item functions do nothing and only the settings change. A font from the dialog enters slot 0 and
// pushes the others down, while picking a remembered one leaves the order alone and only moves the
// check mark.
enum {
    kFirstSlotCommand = 401,
    kSelectFontCommand = 406,
    kBaseNameLength = 8,
    kPaddedName = 9,
    kItemTextSize = 40
};

HMENU FontMenu;

// Compares the last four characters without regard to case: "roman.xfr" is a bitmap font, and any
// other ending, or a name shorter than four characters, counts as outline.
int KindOf(LPCSTR name)
{
    const size_t n = std::strlen(name);
    bool bitmap = n >= 4;
    for (size_t i = 0; bitmap && i < 4; ++i)
        bitmap = std::toupper(static_cast<unsigned char>(name[n - 4 + i])) == ".XFR"[i];
    return bitmap ? kFontKindBitmap : kFontKindOutline;
}

void SetItem(int slot)
{
    if (!FontMenu)
        return;
    const char* name = Settings.fontFiles[slot];
    char text[kItemTextSize];
    if (name[0])
        FontSlotText(name, KindOf(name), slot, text, sizeof text);
    else
        std::snprintf(text, sizeof text, "&%d.", slot + 1);
    const UINT id = static_cast<UINT>(kFirstSlotCommand + slot);
    // ModifyMenu sets the item's state anew and so drops its check mark; callers that want one run
    // CheckSlot afterwards. Slot 2 is item 403, and an empty slot shows a grayed "&3.".
    ModifyMenu(FontMenu, id, MF_BYCOMMAND | MF_STRING | (name[0] ? MF_ENABLED : MF_GRAYED), id, text);
}

// Passing -1 matches no slot and so clears every mark.
void CheckSlot(int checked)
{
    for (int slot = 0; slot < FONT_SLOTS; ++slot)
        if (FontMenu)
            CheckMenuItem(FontMenu, static_cast<UINT>(kFirstSlotCommand + slot),
                          MF_BYCOMMAND | (slot == checked ? MF_CHECKED : MF_UNCHECKED));
}

int LoadAs(LPCSTR name, int kind)
{
    return kind == kFontKindBitmap ? LoadBitmapFont(name) : LoadOutlineFont(name);
}

void LoadSlot(int slot)
{
    const char* name = Settings.fontFiles[slot];
    if (!name[0])
        return;
    // After a failed load the previous font is still the current one, so the marks stay as they
    // are.
    if (LoadAs(name, KindOf(name)) == 0)
        CheckSlot(slot);
}

void SelectFontFile()
{
    if (RunFontFileDialog(LastFontFile) != 1)
        return;
    const int kind = (ModeWordB & kBitmapFontFormat) ? kFontKindBitmap : kFontKindOutline;
    int message = LoadAs(ChosenFileName, kind);
    if (message) {
        ErrorBox(LoadText(message));
        CheckSlot(-1);
        return;
    }
    // Remembered only after a successful load, so a bad file does not become the dialog's next
    // starting name.
    std::snprintf(LastFontFile, sizeof LastFontFile, "%s", ChosenFileName);
    AddFontSlot(ChosenFileName, kind, TRUE);
}

}  // namespace

// Slot 0 with the bitmap font "C:\FONTS\ROMAN.XFR" gives "&1. Roman    (Bit)": folder and
// extension dropped, the first letter kept, the others made small, and the name padded to nine
// places so the kinds line up. Names are cut at eight characters.
void FontSlotText(LPCSTR fileName, int kind, int slot, char* text, int size)
{
    const char* base = fileName;
    for (const char* p = fileName; *p; ++p)
        if (*p == '\\' || *p == ':' || *p == '/')
            base = p + 1;
    char name[kBaseNameLength + 1] = "";
    size_t n = 0;
    while (base[n] && base[n] != '.' && n < kBaseNameLength) {
        name[n] = static_cast<char>(n == 0 ? base[n] : std::tolower(static_cast<unsigned char>(base[n])));
        ++n;
    }
    std::snprintf(text, static_cast<size_t>(size), "&%d. %-*s%s", slot + 1, kPaddedName, name,
                  kind == kFontKindBitmap ? "(Bit)" : "(Otl)");
}

// A name too long for a settings slot is ignored and the list stays unchanged. fileName must not
// point into Settings.fontFiles, because the move below would change it before it is copied.
void AddFontSlot(LPCSTR fileName, int kind, BOOL checked)
{
    if (!fileName || std::strlen(fileName) >= SETTINGS_NAME_SIZE)
        return;
    (void)kind;  // the kind follows from the name's extension
    // Runs from the last slot upward so that each name is copied before it is overwritten; the
    // name in the last slot drops out.
    for (int slot = FONT_SLOTS - 1; slot > 0; --slot)
        std::memcpy(Settings.fontFiles[slot], Settings.fontFiles[slot - 1], SETTINGS_NAME_SIZE);
    std::snprintf(Settings.fontFiles[0], SETTINGS_NAME_SIZE, "%s", fileName);
    for (int slot = 0; slot < FONT_SLOTS; ++slot)
        SetItem(slot);
    CheckSlot(checked ? 0 : -1);
}

// The settings reader has already kept the name in its own slot (Font1 is
// slot 0); moving the slots down here as well would duplicate names and
// drop others, so the items are only shown again.
void FontSlotFromSettings(LPCSTR, int)
{
    for (int slot = 0; slot < FONT_SLOTS; ++slot)
        SetItem(slot);
    CheckSlot(-1);
}

void FontMenuInit(HMENU menu)
{
    FontMenu = menu;
    for (int slot = 0; slot < FONT_SLOTS; ++slot)
        SetItem(slot);
}

void FontMenuCommand(HWND, WORD id)
{
    // Item 401 is slot 0 and 404 is slot 3; ids not handled here are ignored.
    if (id >= kFirstSlotCommand && id < kFirstSlotCommand + FONT_SLOTS)
        LoadSlot(id - kFirstSlotCommand);
    else if (id == kSelectFontCommand)
        SelectFontFile();
    // 407-411 open the type dialogs once the text tool comes.
}

// Writing every setting into the held settings text and saving it.
#include "settings.h"
#include "settings_keys.h"
#include "settings_values.h"
#include "globals.h"
#include "kernel_file.h"

#include <cstring>
#include <string>

namespace {

const int kOutOfDiskSpace = 1704;
const int kFileExistsOverwrite = 4443;
const int kNameSize = 40;

int CurrentValue(SettingsPass& pass, const SettingKey& key, std::string* text)
{
    const SettingPlace& place = key.place;
    switch (place.kind) {
    case PLACE_FIELD:
        return pass.record->*place.field;
    case PLACE_BITS: {
        const WORD bits = place.word(pass) & place.mask;
        // A flag comes down to 0 or 1. Other kinds keep the masked bits unshifted, so the codes in
        // their name lists must be the bit values themselves.
        return key.kind == KIND_FLAG ? bits != 0 : bits;
    }
    case PLACE_HOOK:
        return place.get(pass, place.argument);
    case PLACE_TEXT:
        *text = place.getText(pass, place.argument);
        return 0;
    }
    return 0;
}

// Puts the table's keys into the held text in table order and stops at the first that fails,
// leaving those already put in place.
BOOL WriteSection(SettingsPass& pass, const SettingsSectionTable& table)
{
    char section[kNameSize] = "";
    LoadString(Startup.instance, table.nameId, section, sizeof section);
    // Must be set before the values are fetched: several sections share key names such as
    // DitherPattern, and this tells the pass which halftone record is meant.
    pass.halftone = table.halftone;
    for (int i = 0; i < table.count; ++i) {
        const SettingKey& key = table.keys[i];
        char name[kNameSize] = "";
        LoadString(Startup.instance, key.keyId, name, sizeof name);
        std::string text;
        const int value = CurrentValue(pass, key, &text);
        // A value that formats to nothing still returns TRUE from PutSetting, so the loop goes on
        // and the key is left out.
        if (!PutSetting(section, name, FormatKeyValue(key, value, text.c_str()).c_str()))
            return FALSE;
    }
    return TRUE;
}

// The overwrite question for an existing file; FALSE when the user says No.
BOOL MayReplace(LPCSTR fileName)
{
    OFSTRUCT of;
    // A file that does not exist needs no question.
    if (OpenFile(fileName, &of, OF_EXIST) == HFILE_ERROR)
        return TRUE;
    char text[kTextBufferSize + SETTINGS_NAME_SIZE];
    FormatText(text, sizeof text, kFileExistsOverwrite, fileName);
    return QueryYesNo(text) == IDYES;
}

void ReportNoDiskSpace(LPCSTR fileName)
{
    char text[kTextBufferSize + SETTINGS_NAME_SIZE];
    FormatText(text, sizeof text, kOutOfDiskSpace, fileName);
    ErrorBox(text);
}

} // namespace

BOOL WriteSettings(SettingsRecord* record, LPCSTR fileName)
{
    // MayReplace stands last so that the user is not asked about a call that would be refused
    // anyway. Answering No returns FALSE without an error box.
    if (!record || !fileName || !*fileName || !MayReplace(fileName))
        return FALSE;
    // The halftone index stays at -1 until WriteSection takes it from the table.
    SettingsPass pass = {record, -1, (WORD)LOBYTE(ModeWordA)};
    for (const SettingsSectionTable& table : SettingsSections) {
        if (!WriteSection(pass, table)) {
            MemoryErrorBox();
            return FALSE;
        }
    }
    if (!SaveSettingsText(fileName)) {
        ReportNoDiskSpace(fileName);
        return FALSE;
    }
    return TRUE;
}

BOOL SaveWorkspaceAs(LPCSTR fileName)
{
    // The length is tested before anything is written, and the workspace name changes after a
    // successful save alone, so a failed or refused save keeps the old name.
    if (!fileName || std::strlen(fileName) >= SETTINGS_NAME_SIZE || !WriteSettings(&Settings, fileName))
        return FALSE;
    std::strcpy(Settings.workspaceName, fileName);
    return TRUE;
}

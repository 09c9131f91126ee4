/*
 * Runs the palette file dialogs and the two commands behind them. Both start from the remembered
 * name and share PALFILEDLG, which looks for the item radios in the template to tell loading from
 * saving. The accepted hook stores the items in ModeWordB before the dialog ends, so the options
 * are already set when LoadPaletteFile is called.
 */
#include "palette_dialog.h"

#include "file_dialog.h"
#include "globals.h"
#include "palette_file.h"
#include "settings.h"

namespace {

enum {
    IDC_ITEMS_PATTERNS = 113,
    IDC_ITEMS_HARDWARE = 114,
    IDC_ITEMS_BOTH = 115,
    kGetTemplate = 4,
    kSaveTemplate = 20,
    kGetTitle = 711,
    kSaveTitle = 712,
    kOpenText = 1001,
    kSaveText = 1002,
    kGetHelp = 74,
    kSaveHelp = 75
};

const char kPaletteExtension[] = ".PAL";
// The options of ModeWordB the items set.
const WORD kLoadHardwarePalette = kPaletteFileLoadA;
const WORD kLoadColourPatterns = kPaletteFileLoadB;

int OptionRadio()
{
    // With neither option set the patterns radio is the one checked.
    const bool hardware = (ModeWordB & kLoadHardwarePalette) != 0;
    if (hardware && (ModeWordB & kLoadColourPatterns))
        return IDC_ITEMS_BOTH;
    return hardware ? IDC_ITEMS_HARDWARE : IDC_ITEMS_PATTERNS;
}

void ItemsAccepted(HWND dialog)
{
    // Without this test the save template's missing radios would all read as unchecked, and saving
    // a palette would clear both options.
    if (!FileDialogHasControl(dialog, IDC_ITEMS_PATTERNS))
        return;
    const bool both = IsDlgButtonChecked(dialog, IDC_ITEMS_BOTH) != 0;
    const bool hardware = both || IsDlgButtonChecked(dialog, IDC_ITEMS_HARDWARE);
    const bool patterns = both || IsDlgButtonChecked(dialog, IDC_ITEMS_PATTERNS);
    // Both bits are cleared first so that an item no longer chosen does not stay set: going from
    // both to patterns must drop the hardware bit.
    ModeWordB &= (WORD)~(kLoadHardwarePalette | kLoadColourPatterns);
    if (hardware)
        ModeWordB |= kLoadHardwarePalette;
    if (patterns)
        ModeWordB |= kLoadColourPatterns;
}

void RememberPaletteFile()
{
    JoinFileName(Settings.paletteFileName, sizeof Settings.paletteFileName, ChosenFileName, 0, 0, 0);
}

}  // namespace

BOOL PALFILEDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!FileDialog)
        return FALSE;
    if (message == WM_INITDIALOG && FileDialogHasControl(dialog, IDC_ITEMS_PATTERNS))
        CheckRadioButton(dialog, IDC_ITEMS_PATTERNS, IDC_ITEMS_BOTH, OptionRadio());
    return FileDialogCommon(dialog, message, wParam, lParam);
}

int RunPaletteFileDialog(BOOL forSaving)
{
    const char* last = Settings.paletteFileName[0] ? Settings.paletteFileName : Startup.defaultPaletteFile;
    JoinFileName(ChosenFileName, sizeof ChosenFileName, last, 0, 0, 0);
    if (!SetUpFileDialog(forSaving, kPaletteExtension, 0))
        return 0;
    FileDialog->hooks.accepted = ItemsAccepted;
    if (forSaving)
        return RunFileDialog(kSaveTemplate, kSaveTitle, kSaveText, kSaveHelp, PALFILEDLG);
    return RunFileDialog(kGetTemplate, kGetTitle, kOpenText, kGetHelp, PALFILEDLG);
}

void GetPaletteCommand()
{
    // The name is copied after the load, so a file that fails to load does not become the next
    // dialog's starting name.
    if (RunPaletteFileDialog(FALSE) == 1 && LoadPaletteFile(ChosenFileName))
        RememberPaletteFile();
}

void SavePaletteCommand()
{
    if (RunPaletteFileDialog(TRUE) == 1 && SavePaletteFile(ChosenFileName))
        RememberPaletteFile();
}

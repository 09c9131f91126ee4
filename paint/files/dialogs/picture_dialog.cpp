/*
 * Runs the picture dialogs for opening, saving and choosing a tile, all through PCXFILEDLG. The
 * three templates differ in their controls, so the code asks the dialog which ones exist before it
 * relies on the optional ones. A format code selects the first radio and extension, clicks and
 * typed extensions move both together, and the accepted hook turns the radio back into
 * ChosenFormatCode. The commands read the chosen name and code from globals, because the dialog
 * state is already freed when RunFileDialog returns.
 */
#include "picture_dialog.h"

#include "file_dialog.h"
#include "globals.h"
#include "imagestore.h"
#include "picture_commands.h"
#include "tile.h"

#include <cstring>

namespace {

enum {
    IDC_FORMAT_PCX = 110,
    IDC_FORMAT_TIF = 111,
    IDC_FORMAT_TIF_UNCOMPRESSED = 112,
    IDC_FORMAT_EPS = 113,
    kOpenTemplate = 12,
    kSaveTemplate = 3,
    kOpenTitle = 102,
    kSaveTitle = 104,
    kOpenText = 1001,
    kSaveText = 1002,
    kOpenHelp = 13,
    kSaveHelp = 16,
    IDC_LOAD_CLIPBOARD = 118,
    kTileTemplate = 9,
    kTileTitle = 709,
    kTileHelp = 104
};

int LastFormatRadio(HWND dialog)
{
    // The radio range has to end at a control the template really has.
    return FileDialogHasControl(dialog, IDC_FORMAT_EPS) ? IDC_FORMAT_EPS : IDC_FORMAT_TIF;
}

void CheckFormat(HWND dialog, int radio)
{
    CheckRadioButton(dialog, IDC_FORMAT_PCX, LastFormatRadio(dialog), radio);
}

// The radio a format code selects in this template.
int RadioOfFormat(HWND dialog, WORD formatCode)
{
    // A code without a radio of its own here falls back to one that exists: uncompressed TIFF to
    // the plain TIF radio, EPS to PCX.
    switch (formatCode) {
    case FORMAT_TIFF_UNCOMPRESSED:
        return FileDialogHasControl(dialog, IDC_FORMAT_TIF_UNCOMPRESSED) ? IDC_FORMAT_TIF_UNCOMPRESSED : IDC_FORMAT_TIF;
    case FORMAT_TIFF_COMPRESSED: return IDC_FORMAT_TIF;
    case FORMAT_EPS: return FileDialogHasControl(dialog, IDC_FORMAT_EPS) ? IDC_FORMAT_EPS : IDC_FORMAT_PCX;
    default: return IDC_FORMAT_PCX;
    }
}

const char* ExtensionOfRadio(int radio)
{
    return ExtensionOfFormat((WORD)radio);  // the radio ids are the format codes
}

void StartPictureDialog(HWND dialog)
{
    // The radio, not the format code, decides the extension, so an EPS picture in a template
    // without the EPS radio starts with ".PCX" and the PCX radio.
    const int radio = RadioOfFormat(dialog, FileDialog->formatCode);
    CheckFormat(dialog, radio);
    StartFileDialogExtension(ExtensionOfRadio(radio));
    // The clipboard is looked at once, when the dialog opens; a bitmap copied later does not
    // enable the button.
    if (FileDialogHasControl(dialog, IDC_LOAD_CLIPBOARD))
        EnableWindow(GetDlgItem(dialog, IDC_LOAD_CLIPBOARD), IsClipboardFormatAvailable(CF_BITMAP));
}

// "&Load From Clipboard": the clipboard's pseudo-file name, then OK.
void LoadFromClipboard(HWND dialog)
{
    SetDlgItemText(dialog, IDC_FILE_NAME, "CLIPBRD.TMP");
    // Sending IDOK makes the pseudo-name take the same path as a name typed by the user.
    FileDialogCommon(dialog, WM_COMMAND, IDOK, 0);
}

void PictureExtensionTyped(HWND dialog, LPCSTR extension)
{
    int radio = 0;
    if (std::strcmp(extension, ".PCX") == 0)
        radio = IDC_FORMAT_PCX;
    else if (std::strcmp(extension, ".EPS") == 0 && FileDialogHasControl(dialog, IDC_FORMAT_EPS))
        radio = IDC_FORMAT_EPS;
    else if (std::strcmp(extension, ".TIF") == 0)
        radio = IDC_FORMAT_TIF;
    if (!radio)
        return;
    CheckFormat(dialog, radio);
    JoinFileName(FileDialog->defaultExtension, sizeof FileDialog->defaultExtension, extension, 0, 0, 0);
}

void PictureAccepted(HWND dialog)
{
    ChosenFormatCode = SelectedPictureFormat(dialog);
}

// Fills the chosen-name buffer and the state for a picture dialog.
bool SetUpPictureDialog(BOOL forSaving, const char* initialName)
{
    // An empty slot has no format to continue with, so the dialog starts at PCX. The 0 passed
    // below as extension makes SetUpFileDialog derive it from this code.
    const WORD code = CurrentSlot().pixels ? CurrentSlot().formatCode : (WORD)FORMAT_PCX;
    JoinFileName(ChosenFileName, sizeof ChosenFileName, initialName, 0, 0, 0);
    if (!SetUpFileDialog(forSaving, 0, code))
        return false;
    FileDialog->hooks.extensionTyped = PictureExtensionTyped;
    FileDialog->hooks.accepted = PictureAccepted;
    return true;
}

}  // namespace

WORD SelectedPictureFormat(HWND dialog)
{
    // IsDlgButtonChecked gives 0 for a control the template lacks, so no test for its presence is
    // needed.
    if (IsDlgButtonChecked(dialog, IDC_FORMAT_TIF_UNCOMPRESSED))
        return FORMAT_TIFF_UNCOMPRESSED;
    if (IsDlgButtonChecked(dialog, IDC_FORMAT_TIF))
        return FORMAT_TIFF_COMPRESSED;
    return FORMAT_PCX;
}

BOOL PCXFILEDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!FileDialog)
        return FALSE;
    if (message == WM_INITDIALOG)
        StartPictureDialog(dialog);
    // Relies on the four format ids being consecutive, 110 to 113. Other notifications from these
    // radios are swallowed as well and do not reach FileDialogCommon.
    if (message == WM_COMMAND && wParam >= IDC_FORMAT_PCX && wParam <= IDC_FORMAT_EPS) {
        if (HIWORD(lParam) == BN_CLICKED)
            UseFileDialogExtension(dialog, ExtensionOfRadio((int)wParam));
        return TRUE;
    }
    if (message == WM_COMMAND && wParam == IDC_LOAD_CLIPBOARD) {
        if (HIWORD(lParam) == BN_CLICKED)
            LoadFromClipboard(dialog);
        return TRUE;
    }
    return FileDialogCommon(dialog, message, wParam, lParam);
}

void OpenPictureDialogCommand()
{
    if (!SetUpPictureDialog(FALSE, CurrentSlot().pixels ? CurrentSlot().fileName : ""))
        return;
    if (RunFileDialog(kOpenTemplate, kOpenTitle, kOpenText, kOpenHelp, PCXFILEDLG) == 1)
        OpenPictureFile(ChosenFileName, ChosenFormatCode);
}

void SavePictureAsDialogCommand()
{
    // The picture is tested first, so without one no dialog state is allocated that would then
    // have to be freed.
    if (!CurrentSlot().pixels || !SetUpPictureDialog(TRUE, CurrentSlot().fileName))
        return;
    if (RunFileDialog(kSaveTemplate, kSaveTitle, kSaveText, kSaveHelp, PCXFILEDLG) == 1)
        SavePictureAs(ChosenFileName, ChosenFormatCode);
}

void GetTilePatternDialogCommand()
{
    if (!SetUpPictureDialog(FALSE, Tile.fileName))
        return;
    // Only the name is passed on; the format chosen in the dialog is not used for a tile.
    if (RunFileDialog(kTileTemplate, kTileTitle, kOpenText, kTileHelp, PCXFILEDLG) == 1)
        TilePatternChosen(ChosenFileName);
}

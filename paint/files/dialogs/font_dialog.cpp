/*
 * Runs the file dialog for fonts and keeps three things in step: the format radio, the dialog's
 * default extension and the kBitmapFontFormat bit of ModeWordB. The bit picks the radio and
 * extension at the start, a click or a typed extension changes both, and the accepted hook writes
 * the radio back to the bit, so a cancelled dialog leaves it alone.
 */
#include "font_dialog.h"

#include "file_dialog.h"
#include "globals.h"

#include <cstring>

namespace {

enum {
    IDC_FONT_OUTLINE = 116,
    IDC_FONT_BITMAP = 117,
    kFontTemplate = 11,
    kFontTitle = 406,
    kOpenText = 1001,
    kFontHelp = 46
};

const char kBitmapExtension[] = ".XFR";
const char kOutlineExtension[] = ".OTL";

const char* ExtensionOfRadio(int radio)
{
    return radio == IDC_FONT_BITMAP ? kBitmapExtension : kOutlineExtension;
}

int OptionRadio()
{
    return (ModeWordB & kBitmapFontFormat) ? IDC_FONT_BITMAP : IDC_FONT_OUTLINE;
}

void CheckKind(HWND dialog, int radio)
{
    CheckRadioButton(dialog, IDC_FONT_OUTLINE, IDC_FONT_BITMAP, radio);
}

// A typed name or pattern with a font extension chooses its format, so a
// file is never read as the other kind.
void FontExtensionTyped(HWND dialog, LPCSTR extension)
{
    int radio = 0;
    if (std::strcmp(extension, kBitmapExtension) == 0)
        radio = IDC_FONT_BITMAP;
    else if (std::strcmp(extension, kOutlineExtension) == 0)
        radio = IDC_FONT_OUTLINE;
    // Any other extension leaves the radio and the default as they are.
    if (!radio)
        return;
    // Checking the radio from code sends no BN_CLICKED, so the typed text is not replaced by a "*"
    // pattern.
    CheckKind(dialog, radio);
    JoinFileName(FileDialog->defaultExtension, sizeof FileDialog->defaultExtension, extension, 0, 0, 0);
}

void FontAccepted(HWND dialog)
{
    if (IsDlgButtonChecked(dialog, IDC_FONT_BITMAP))
        ModeWordB |= kBitmapFontFormat;
    else
        ModeWordB &= (WORD)~kBitmapFontFormat;
}

}  // namespace

BOOL FONTFILEDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!FileDialog)
        return FALSE;
    if (message == WM_INITDIALOG) {
        // Must come before FileDialogCommon gets this message, because the first listing uses the
        // extension set here.
        CheckKind(dialog, OptionRadio());
        StartFileDialogExtension(ExtensionOfRadio(OptionRadio()));
    }
    if (message == WM_COMMAND && (wParam == IDC_FONT_OUTLINE || wParam == IDC_FONT_BITMAP)) {
        if (HIWORD(lParam) == BN_CLICKED)
            UseFileDialogExtension(dialog, ExtensionOfRadio((int)wParam));
        return TRUE;
    }
    return FileDialogCommon(dialog, message, wParam, lParam);
}

int RunFontFileDialog(LPCSTR initialName)
{
    // A caller may pass ChosenFileName itself, and copying a buffer onto itself with memcpy is
    // undefined.
    if (initialName != ChosenFileName)
        JoinFileName(ChosenFileName, sizeof ChosenFileName, initialName ? initialName : "", 0, 0, 0);
    if (!SetUpFileDialog(FALSE, ExtensionOfRadio(OptionRadio()), 0))
        return 0;
    // The hooks live in the state that SetUpFileDialog allocates, so they can be set only after it
    // succeeds.
    FileDialog->hooks.extensionTyped = FontExtensionTyped;
    FileDialog->hooks.accepted = FontAccepted;
    return RunFileDialog(kFontTemplate, kFontTitle, kOpenText, kFontHelp, FONTFILEDLG);
}

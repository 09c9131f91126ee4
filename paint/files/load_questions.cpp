// The load questions of PrepareLoadTarget.
#include "load_questions.h"

#include "globals.h"
#include "halftone.h"
#include "picture_files.h"
#include "qvwand_ids.h"
#include "tools.h"

namespace {

// Asks the two load questions and keeps the answers in LoadOptions. Each Ask function runs its
// dialog over the modeless dialog if there is one, else over the main window, and takes only a
// result of 1 as consent. The dialog procedures set up the radio buttons and leave the closing
// commands to EndQuestion, which writes the option on OK alone, so a cancel keeps the earlier
// value.
HWND QuestionOwner() { return Startup.modelessDialog ? Startup.modelessDialog : Startup.mainWindow; }

// OK ends with 1 and sets *option exactly when `whenChecked` is checked;
// Help shows the dialog's topic. The help system is not there yet: the
// topic goes where the toolbox's right-click topics go.
BOOL EndQuestion(HWND dialog, int id, int whenChecked, BOOL* option, int helpTopic)
{
    // Help leaves the dialog open, since EndDialog is not called here.
    if (id == IDC_HELPBUTTON) {
        ShowToolHelpTopic(helpTopic);
        return TRUE;
    }
    if (id == IDOK) {
        *option = IsDlgButtonChecked(dialog, whenChecked) != 0;
        EndDialog(dialog, 1);
        return TRUE;
    }
    if (id == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

BOOL LOAD2COLORDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CentreDialog(dialog);
        CheckRadioButton(dialog, IDC_LOAD_FIRST, IDC_LOAD_SECOND,
                         LoadOptions.keepBlackWhite ? IDC_LOAD_FIRST : IDC_LOAD_SECOND);
        return TRUE;
    case WM_COMMAND:
        return EndQuestion(dialog, (int)wParam, IDC_LOAD_FIRST, &LoadOptions.keepBlackWhite, HELP_LOAD2COLOR);
    }
    return FALSE;
}

BOOL LOADNCOLORDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CentreDialog(dialog);
        // With the first choice disabled and the second checked, OK on the untouched dialog sets
        // optimizedPalette.
        EnableWindow(GetDlgItem(dialog, IDC_LOAD_FIRST), FALSE);
        CheckRadioButton(dialog, IDC_LOAD_FIRST, IDC_LOAD_SECOND, IDC_LOAD_SECOND);
        return TRUE;
    case WM_COMMAND:
        // Handled before EndQuestion, which does not know this button; the question stays open
        // afterwards.
        if (wParam == IDC_LOAD_HALFTONE) {
            RunHalftoneDialog(dialog);
            return TRUE;
        }
        return EndQuestion(dialog, (int)wParam, IDC_LOAD_SECOND, &LoadOptions.optimizedPalette, HELP_LOADNCOLOR);
    }
    return FALSE;
}

BOOL AskLoadBlackWhite() { return RunDialog(DLG_LOAD2COLOR, QuestionOwner(), LOAD2COLORDLG, nullptr) == 1; }

BOOL AskLoadColourCount() { return RunDialog(DLG_LOADNCOLOR, QuestionOwner(), LOADNCOLORDLG, nullptr) == 1; }

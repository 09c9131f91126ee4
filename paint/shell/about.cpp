// The About dialog (ABOUTDLG).
#include "globals.h"
#include "qvwand_ids.h"
#include "shell_procs.h"

// Ends with 1 for OK and 0 for Cancel. FALSE for anything else leaves the message to the dialog
// manager's own handling.
BOOL ABOUTDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL) {
            EndDialog(dialog, wParam == IDOK ? 1 : 0);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

void AboutCommand() { RunDialog(DLG_ABOUT, Startup.mainWindow, ABOUTDLG, "ABOUTDLG"); }

// Save Workspace and Open Workspace: the name of the settings file is asked
// for in a plain name dialog until the file dialogs come with the file part.
#include "globals.h"
#include "qvwand_ids.h"
#include "settings.h"
#include "shell_procs.h"

#include <cstring>

namespace {

const int kTitleControl = 1000;
const int kNameControl = 106;
const int kSaveButtonText = 1002;
const int kOpenButtonText = 1001;

int WorkspaceCommand;  // 108 or 109 while the dialog is open
char ChosenName[SETTINGS_NAME_SIZE];

BOOL WORKSPACEFILEDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemText(dialog, kTitleControl, LoadText(WorkspaceCommand));
        SetDlgItemText(dialog, IDOK, LoadText(WorkspaceCommand == CMD_SAVEWORKSPACE ? kSaveButtonText
                                                                                  : kOpenButtonText));
        SetDlgItemText(dialog, kNameControl, Settings.workspaceName);
        CentreDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            char name[SETTINGS_NAME_SIZE + 1] = "";
            int length = GetDlgItemText(dialog, kNameControl, name, sizeof name);
            // Names that do not fit a DOS path are refused, not cut.
            if (length <= 0 || length >= SETTINGS_NAME_SIZE) {
                MessageBeep(0);
                return TRUE;
            }
            std::memcpy(ChosenName, name, (size_t)length + 1);
            EndDialog(dialog, 1);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

} // namespace

void WorkspaceFileCommand(int id)
{
    WorkspaceCommand = id;
    if (!RunDialog(DLG_WORKSPACEFILE, Startup.mainWindow, WORKSPACEFILEDLG, "FileDlg"))
        return;
    if (id == CMD_SAVEWORKSPACE)
        SaveWorkspaceAs(ChosenName);
    else
        OpenWorkspaceFrom(ChosenName);
}

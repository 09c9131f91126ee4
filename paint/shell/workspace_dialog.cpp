// Save Workspace (108) and Open Workspace (109): the workspace file is
// chosen with the file dialog INIFILEDLG (template 20), starting from the
// current workspace name, and written or read by the settings engine.
#include "file_dialog.h"
#include "globals.h"
#include "qvwand_ids.h"
#include "settings.h"
#include "shell_procs.h"

namespace {

const char kWorkspaceExtension[] = ".INI";
const int kSaveButtonText = 1002;
const int kOpenButtonText = 1001;
const int kSaveHelp = 21;
const int kOpenHelp = 20;

} // namespace

void WorkspaceFileCommand(int id)
{
    const BOOL saving = id == CMD_SAVEWORKSPACE;
    JoinFileName(ChosenFileName, sizeof ChosenFileName, Settings.workspaceName, 0, 0, 0);
    if (!SetUpFileDialog(saving, kWorkspaceExtension, 0))
        return;
    if (RunFileDialog(DLG_WORKSPACEFILE, id, saving ? kSaveButtonText : kOpenButtonText,
                      saving ? kSaveHelp : kOpenHelp, INIFILEDLG) != 1)
        return;
    if (saving)
        SaveWorkspaceAs(ChosenFileName);
    else
        OpenWorkspaceFrom(ChosenFileName);
}

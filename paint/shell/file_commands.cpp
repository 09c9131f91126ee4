// The File commands: New, Open and Save (carried out by the picture files),
// the workspace commands, Close and Exit.
#include "globals.h"
#include "picture_commands.h"
#include "picture_dialog.h"
#include "qvwand_ids.h"
#include "scanner_link.h"
#include "shell_procs.h"
#include "shutdown.h"
#include "views.h"

void FileCommand(int id, LPARAM lParam)
{
    switch (id) {
    case CMD_NEW:
        NewCommand();
        break;
    case CMD_OPEN:
        // 1 and 2 come from start-up; the menu and the accelerator run the dialog.
        if (lParam == 1 || lParam == 2)
            OpenPictureCommand(lParam);
        else
            OpenPictureDialogCommand();
        break;
    case CMD_SAVEAS:
        SavePictureAsDialogCommand();
        break;
    case CMD_SAVE:
        SavePictureCommand();
        break;
    case CMD_SAVEWORKSPACE:
    case CMD_OPENWORKSPACE:
        WorkspaceFileCommand(id);
        break;
    case CMD_SCAN:
        StartScan(Startup.mainWindow);
        break;
    case CMD_CLOSE:
        CloseCurrentImage();
        break;
    case CMD_EXIT:
        PostMessage(Startup.mainWindow, WM_CLOSE, 0, 0);
        break;
    }
}

// The File commands: New, Open and Save (carried out by the picture files),
// the workspace commands, Close and Exit.
#include "globals.h"
#include "picture_commands.h"
#include "qvwand_ids.h"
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
        OpenPictureCommand(lParam);
        break;
    case CMD_SAVE:
        SavePictureCommand();
        break;
    case CMD_SAVEWORKSPACE:
    case CMD_OPENWORKSPACE:
        WorkspaceFileCommand(id);
        break;
    case CMD_CLOSE:
        CloseCurrentImage();
        break;
    case CMD_EXIT:
        PostMessage(Startup.mainWindow, WM_CLOSE, 0, 0);
        break;
    }
}

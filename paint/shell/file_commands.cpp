// The File commands the shell carries out until the file part brings its
// readers and writers: New, the start-up Open (which turns into New while
// no picture can be read), the workspace commands, Close and Exit.
#include "globals.h"
#include "qvwand_ids.h"
#include "shell_procs.h"
#include "shutdown.h"
#include "views.h"

namespace {

const LPARAM kOpenAtStartUp = 1;

} // namespace

void FileCommand(int id, LPARAM lParam)
{
    switch (id) {
    case CMD_NEW:
        NewCommand();
        break;
    case CMD_OPEN:
        if (lParam == kOpenAtStartUp && AnyViewFree(FALSE))
            PostMessage(Startup.mainWindow, WM_COMMAND, CMD_NEW, 0);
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

// QVWAND's entry point and its one message loop.
#include "globals.h"
#include "qvwand_ids.h"
#include "shell_procs.h"

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showState)
{
    Startup.instance = instance;
    Startup.previousInstance = previousInstance;
    if (!InitProgram(commandLine, showState))
        return 0;
    Startup.accelerators = LoadAccelerators(instance, MAKEINTRESOURCE(IDA_MAINKEYS));
    MSG message = {};
    while (GetMessage(&message, 0, 0, 0)) {
        HWND dialog = Startup.modelessDialog;
        if (dialog && IsDialogMessage(dialog, &message))
            continue;
        // The commands go to the main window whichever child has the focus.
        if (Startup.accelerators && Startup.mainWindow &&
            TranslateAccelerator(Startup.mainWindow, Startup.accelerators, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return (int)message.wParam;
}

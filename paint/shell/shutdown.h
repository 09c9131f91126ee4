// The orderly end of the program.
#pragma once

#include "windows.h"

// WM_QUERYENDSESSION: asks the save question of every modified image and
// releases nothing; TRUE when the session may end.
BOOL QueryEndSession();
// WM_ENDSESSION with TRUE: the questions were answered; releases everything
// and ends the program.
void EndSession(HWND mainWindow);
// Leaves the clipboard-viewer chain (main window).
void LeaveClipboardChain(HWND window);
// Closes the current view's image (the Close command): the save question
// for a modified image not shown elsewhere; FALSE when it was cancelled or
// the save failed.
BOOL CloseCurrentImage();

// Back to the state of a program that has just started.
#include "user_internal.h"

#include "user_host.h"

void UserResetState()
{
    ResetWindows();
    ResetClipboard();
    ResetQueue();
    ResetTimers();
    ResetInput();
    ResetFocusState();
    ResetCursors();
    ResetDesktop();
}

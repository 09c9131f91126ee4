// USER services for the platform's own parts: the back ends feed input and
// wait for host events through them, the script runner drives time and runs
// its steps when the queue is idle, and tests reset the window system.
// Programs never include this file.
#pragma once

#include "user_defs.h"

// Mouse buttons of the injected input.
enum UserButton { USER_BUTTON_LEFT, USER_BUTTON_RIGHT, USER_BUTTON_MIDDLE };

// Input as a person makes it, in screen coordinates. It enters the system
// queue and becomes messages when a program takes it from its queue, in the
// queue's order (sent, posted, input, WM_PAINT, WM_TIMER).
void UserInputMouseMove(int x, int y);
void UserInputMouseButton(UserButton button, BOOL fDown, int x, int y);
// A key going down or up. `ch` is the character the key makes with the
// shift state of the moment (0: TranslateMessage derives it from the key).
void UserInputKey(int nVirtKey, BOOL fDown, int ch);
// The host window gained or lost the keyboard (the whole program is
// activated or deactivated, as when the user switches to another program).
void UserInputHostActivate(BOOL fActive);

// Called when a program's queue has nothing to deliver, also inside modal
// loops. `fBlocking` tells whether the caller would otherwise wait
// (GetMessage, WaitMessage) or return empty-handed (PeekMessage). The hook
// answers TRUE when it did something that may have filled the queue. It is
// not called again while it runs.
typedef BOOL (*UserIdleHook)(BOOL fBlocking, void* context);
void UserSetIdleHook(UserIdleHook hook, void* context);

// Waits up to `timeoutMs` (-1: without limit) for host input and feeds it
// in with the UserInput calls; the SDL back end installs one. Without it
// the queue waits only for messages from other programs and for timers.
typedef void (*UserHostWait)(int timeoutMs);
void UserSetHostWait(UserHostWait wait);

// The clock of timers, message times and double clicks. The virtual clock
// (headless runs, tests) moves only by UserAdvanceClock; the host clock is
// the monotonic clock of the machine.
void UserUseVirtualClock(BOOL fVirtual);
void UserAdvanceClock(DWORD ms);

// The size of the screen the windows live on (default 640 x 480).
void UserSetScreenSize(int cx, int cy);

// Destroys every window, menu, timer and class of this program and empties
// its queue and clipboard, as at the start of the program.
void UserResetState();

// The folder shared by the programs of one desktop (the setting "Desktop",
// else $XDG_RUNTIME_DIR/qvdaubwand-desktop, else /tmp/qvdaubwand-desktop-UID).
const char* UserDesktopDir();

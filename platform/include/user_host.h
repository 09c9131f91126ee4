// USER services for the platform's own parts: the back ends and the script
// runner feed input through them, the script runner drives time and runs
// its steps when the queue is idle, and tests reset the window system.
// Programs never include this file.
#pragma once

#include "backend.h"
#include "kernel_resource.h"
#include "user_defs.h"

#include <string>

// Input as a person makes it, in the back end's records (screen pixels).
// It enters the system queue and becomes messages when the program takes
// it from its queue, in the queue's order (sent, posted, input, WM_PAINT,
// WM_TIMER). The queue also takes the back end's own events itself
// (BackendPollEvent) whenever it looks for input.
// Keys make their characters through TranslateMessage (a US layout over
// the key state); a BACKEND_EVENT_CHAR is delivered as WM_CHAR only for a
// character that no key makes (above 127), so that no character comes twice.
void UserInjectEvent(const BackendEvent& event);
// The whole program gains or loses the keyboard, as when the user switches
// to another program or back (WM_ACTIVATEAPP, WM_ACTIVATE).
void UserInputHostActivate(BOOL fActive);

// Called when the program's queue has nothing to deliver, also inside modal
// loops. `fBlocking` tells whether the caller would otherwise wait
// (GetMessage, WaitMessage) or return empty-handed (PeekMessage). The hook
// answers TRUE when it did something that may have filled the queue. It is
// not called again while it runs.
typedef BOOL (*UserIdleHook)(BOOL fBlocking, void* context);
void UserSetIdleHook(UserIdleHook hook, void* context);

// The clock of timers, message times and double clicks. The virtual clock
// (headless runs, tests) moves only by UserAdvanceClock; the host clock is
// the monotonic clock of the machine (the default).
void UserUseVirtualClock(BOOL fVirtual);
void UserAdvanceClock(DWORD ms);

// Destroys every window, menu, timer and class of this program and empties
// its queue and clipboard, as at the start of the program.
void UserResetState();

// The folder shared by the programs of one desktop (the setting "Desktop",
// else $XDG_RUNTIME_DIR/qvdaubwand-desktop, else /tmp/qvdaubwand-desktop-UID).
std::string UserDesktopDir();

// An accelerator table from records, as LoadAccelerators makes one from a
// resource; 0 for no entries.
HACCEL CreateAcceleratorTable(const ParsedAccelerator* entries, int count);

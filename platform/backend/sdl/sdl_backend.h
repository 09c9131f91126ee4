// The windowed back-end: one SDL2 window on the host shows the emulated
// screen, as a PC emulator would, and delivers the host's mouse and
// keyboard. Install it with BackendSetOperations(BackendSdl()).
#pragma once

#include "backend.h"

const BackendOperations* BackendSdl();
// Whether the host's mouse and keyboard reach the programs (the default).
// While a script drives the program they do not, so that a hand on the
// host's mouse cannot disturb the run; closing and resizing the window
// still count.
void BackendSdlTakeHostInput(bool take);
// Why the window could not be opened (no display, ...); empty after a
// successful open.
const char* BackendSdlError();

// The windowed back-end: one SDL2 window on the host shows the emulated
// screen, as a PC emulator would, and delivers the host's mouse and
// keyboard. Install it with BackendSetOperations(BackendSdl()).
#pragma once

#include "backend.h"

const BackendOperations* BackendSdl();
// Why the window could not be opened (no display, ...); empty after a
// successful open.
const char* BackendSdlError();

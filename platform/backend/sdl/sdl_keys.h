// The virtual keys of the host's keys.
#pragma once

#include <SDL.h>

// The virtual-key code of an SDL key; 0 for a key the programs know no
// code for (its characters still arrive as text).
int VirtualKeyOfSdlKey(SDL_Keycode key);

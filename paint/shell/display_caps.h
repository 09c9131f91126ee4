// The display's colour count as the start-up facts hold it.
#pragma once

#include "windows.h"

// 1 << (bits per pixel x planes) in 32 bits, saturated at 0xFFFFFFFF; 0 for
// a display whose capabilities could not be read.
DWORD DisplayColourCount(int bitsPerPixel, int planes);

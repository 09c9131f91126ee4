// The New command's arithmetic, apart from windows.
#pragma once

#include "windows.h"

// Bits per pixel for a colour count: 1 up to 2, 2 up to 4, 3 up to 8, 4 up
// to 16, 8 up to 256; 0 beyond (after the error box).
int ColourBits(int colourCount);

// The bytes the bands of a new picture take; 0 for a size below one pixel.
DWORD NewImageEstimate(int width, int height, int colourCount);

// The entry i of a new picture's palette: grey ramp, or the default colours.
COLORREF NewPaletteColour(int index, BOOL grey);

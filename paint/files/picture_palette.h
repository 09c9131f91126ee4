// The palettes readers give their pictures.
#pragma once

#include "windows.h"

#include <cstdint>

// A palette of count entries from R, G, B triples.
HANDLE PaletteFromTriples(const uint8_t* rgb, int count);
// Black, then white.
HANDLE BlackWhitePalette();
// The program's default colours 0..count-1.
HANDLE DefaultColourPalette(int count);
// count greys spread over 0..255 (white stays white).
HANDLE GreyRampPalette(int count);
// A new 256-entry palette: the given one's entries first, then the default
// colours (or the grey levels, for an all-grey palette of more than two
// entries), so every index keeps its colour. 0 when out of memory.
HANDLE WidenedPalette(HANDLE palette);
// Replaces the image's palette by the given one (which may be 0).
void GiveImagePalette(struct ImageSlot* image, HANDLE palette);

// Colour tables of the built-in drivers and the matching of logical
// colours to their indices.
#pragma once

#include "gdi.h"

namespace display {

struct ColourTable {
    int count;                  // entries in use: 2, 16 or 256
    PALETTEENTRY entries[256];
};

// Index of the entry nearest to `rgb` (squared distance of the components;
// the lowest index among equals). `exact` (optional) tells whether it is
// the colour itself.
int NearestIndex(const ColourTable& table, COLORREF rgb, bool* exact = nullptr);
COLORREF ColourOf(const ColourTable& table, int index);

// The 256-colour table a palette device starts with: the 20 static colours
// at 0-9 and 246-255 and an evenly spread colour cube between them.
const ColourTable& DefaultColourTable();
// The 16 colours of a 16-colour display.
const ColourTable& StandardColourTable();
// Black (0) and white (1).
const ColourTable& MonoColourTable();

// The grey level (30 R + 59 G + 11 B) / 100 of a colour.
int GreyLevel(COLORREF rgb);

}  // namespace display

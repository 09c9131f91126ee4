// The colour model of the paint program: RGB colours (COLORREF layout, red in
// the low byte), the integer hue/lightness/saturation form kept beside them,
// the grey level, and the two pattern sets the pattern box shows (48 greys,
// 256 colours).
//
// GreyLevel, RgbToHls and HlsToRgb live with the palettes in the image store
// (imagestore.h), which stores the HLS form in every palette entry; this
// header adds what the rest of the program needs around them.
#pragma once

#include "imagestore.h"

// GreyLevel of a colour value.
inline int ColourGreyLevel(COLORREF colour)
{
    return GreyLevel(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}
inline BOOL IsGreyColourValue(COLORREF colour)
{
    return GetRValue(colour) == GetGValue(colour) && GetGValue(colour) == GetBValue(colour);
}
inline Hls ColourToHls(COLORREF colour)
{
    return RgbToHls(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// ---------------------------------------------------------------------------
// Pattern sets (program-wide, not per image)

enum {
    GREY_PATTERN_CELLS = 48,
    COLOUR_PATTERN_CELLS = 256
};

struct PatternSetRecord {
    BYTE grey[GREY_PATTERN_CELLS];         // GreyPatternSet: one level per cell
    BYTE colour[COLOUR_PATTERN_CELLS][3];  // ColorPatternSet: red, green, blue
};

extern PatternSetRecord PatternSets;

// Fills both sets with their defaults: grey level i = i x 255 / 47; colour i
// = DefaultColour(i), the palette a new 256-colour image receives.
void ResetPatternSets();

// A pattern colour goes to the set the pattern box counts cells in: with 48
// cells its GreyLevel is stored in the grey set, with 256 cells its three
// bytes in the colour set. FALSE (nothing stored) for another cell count or
// an index outside the set.
BOOL WritePatternColour(int cellCount, int index, COLORREF colour);
// Reading follows the same rule (grey x 0x010101 from the grey set); 0 for
// another cell count or an index outside the set.
COLORREF ReadPatternColour(int cellCount, int index);

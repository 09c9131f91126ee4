// The pattern sets of the colour model: defaults, and colours written and
// read through the set the pattern box counts cells in.
#include "colour_model.h"

// Holds the program-wide grey and colour sets and moves colours in and out of them. The caller's
// cell count selects the set: 48 reaches the greys, 256 the colours, and other counts are refused.
// ResetPatternSets has to run before the first read for the defaults to show.
PatternSetRecord PatternSets;

void ResetPatternSets()
{
    // Integer division rounds down: cell 1 gets 255 / 47 = 5, cell 24 gets 130 and cell 47 exactly
    // 255.
    for (int i = 0; i < GREY_PATTERN_CELLS; ++i)
        PatternSets.grey[i] = (BYTE)(i * 255 / (GREY_PATTERN_CELLS - 1));
    for (int i = 0; i < COLOUR_PATTERN_CELLS; ++i) {
        const COLORREF c = DefaultColour(i);
        PatternSets.colour[i][0] = GetRValue(c);
        PatternSets.colour[i][1] = GetGValue(c);
        PatternSets.colour[i][2] = GetBValue(c);
    }
}

BOOL WritePatternColour(int cellCount, int index, COLORREF colour)
{
    if (cellCount == GREY_PATTERN_CELLS && index >= 0 && index < GREY_PATTERN_CELLS) {
        // Only the level is kept, so reading this cell back gives a grey, not the colour written.
        PatternSets.grey[index] = (BYTE)ColourGreyLevel(colour);
        return TRUE;
    }
    if (cellCount == COLOUR_PATTERN_CELLS && index >= 0 && index < COLOUR_PATTERN_CELLS) {
        PatternSets.colour[index][0] = GetRValue(colour);
        PatternSets.colour[index][1] = GetGValue(colour);
        PatternSets.colour[index][2] = GetBValue(colour);
        return TRUE;
    }
    return FALSE;
}

COLORREF ReadPatternColour(int cellCount, int index)
{
    if (cellCount == GREY_PATTERN_CELLS && index >= 0 && index < GREY_PATTERN_CELLS) {
        const BYTE g = PatternSets.grey[index];
        return RGB(g, g, g);
    }
    if (cellCount == COLOUR_PATTERN_CELLS && index >= 0 && index < COLOUR_PATTERN_CELLS) {
        const BYTE* c = PatternSets.colour[index];
        return RGB(c[0], c[1], c[2]);
    }
    return 0;
}

// The filled box (tool 11): under Standard and Gradient a box with a border
// in the primary colour, filled with the secondary colour or the gradient;
// under the other effects the effect rectangle, whose dragged rectangle the
// current effect changes.
#pragma once

#include "windows.h"

LRESULT BOXFUNCTION(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The parts of a filled box of rect (inclusive, drawing-buffer pixels) with
// a border d high at top and bottom and e wide at the sides: four bars and
// the interior when the border leaves room (else the whole rectangle is
// filled). A bar of no height or width is empty (right < left or bottom <
// top).
struct FilledBoxParts {
    BOOL fits;
    RECT bars[4];   // top, left, right, bottom (empty when d or e is 0)
    RECT interior;
};
FilledBoxParts SplitFilledBox(const RECT& rect, int d, int e);

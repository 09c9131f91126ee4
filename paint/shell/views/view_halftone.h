// Views of 8-bit pictures on displays of fewer colours, rendered through
// the halftone engine with the Screen record.
#pragma once

#include "view_rows.h"

// TRUE when an image of bitsPerPixel bits is halftoned to be shown on dc:
// an 8-bit picture on a display of fewer than 256 colours.
BOOL ViewIsHalftoned(HDC dc, int bitsPerPixel);
// Draws the window pixels `draw` of the view, which lie inside `covered`
// (the window pixels the drawing buffer covers). The matrix of the ordered
// methods is laid from the picture's top-left corner in window pixels, so
// pieces, scrolled pixels and Show Screen all join without seams; the
// diffusion methods render from the top-left of `covered` and draw only
// `draw`, so that every piece equals the same part of a whole rendering.
BOOL HalftoneView(HDC dc, const ViewRecord& view, const DrawingBuffer& buffer, const RECT& covered,
                  const RECT& draw, const GridIndexes* grid, HANDLE palette);

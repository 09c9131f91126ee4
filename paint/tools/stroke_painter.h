// The stroke painter the brush, the eraser family and the line tool share:
// the brush footprint swept in a straight line from one point to the next,
// filled as one convex polygon (or, for the round brush, two ellipses and
// the band between them), so a stroke has no gaps however fast the mouse
// moves.
#pragma once

#include "windows.h"

enum BrushShapeId {
    kShapeCircle = 0,
    kShapeSquare = 1,
    kShapeDiamond = 2,
    kShapeHorizontalBar = 3,
    kShapeVerticalBar = 4,
    kShapeRising = 5,   // "/"
    kShapeFalling = 6   // "\"
};

// The footprint of a line width under an aspect ratio (x 1000): h = width,
// w = width x aspect / 1000, each at least 1.
struct Footprint {
    int w, h;
};
Footprint BrushFootprint(int lineWidth, int aspectRatio);

// The four corner points of a polygon footprint centred at (x, y).
void FootprintCorners(int shape, int x, int y, int w, int h, POINT corners[4]);

// Replaces points[0 .. count - 1] by their convex hull (Graham scan) in
// order; answers its point count, at least 3 for a count of 3 or more (a
// hull of fewer distinct points repeats its last point).
int ConvexHull(POINT* points, int count);

// Fills the footprint swept from previous to current (drawing-buffer
// pixels) on the band bitmap with the brush and pen selected in dc.
BOOL PaintStroke(POINT current, POINT previous, int shape, int h, int w, HDC dc, HANDLE bandBitmap);

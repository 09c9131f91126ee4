// Geometry rasterisers: the pixels of GDI's lines and shapes.
//
// Conventions, as GDI has them: a line does not draw its end point; a
// shape's box covers the pixels left .. right-1 and top .. bottom-1; a
// polygon covers the pixels whose centres lie inside it, so its right and
// bottom edges stay outside. Every result depends only on the coordinates'
// differences, so a shape drawn band by band with a moved origin gives the
// same pixels as one drawn in one piece.
#pragma once

#include <vector>

#include "span_list.h"
#include "types.h"

namespace gdraw {

// Fill modes of polygons (the values of ALTERNATE and WINDING).
enum { kFillAlternate = 1, kFillWinding = 2 };

// The pixels of a line from a to b, b itself excluded.
void LinePixels(POINT a, POINT b, std::vector<POINT>& out);

SpanList RectangleSpans(const RECT& box);
SpanList EllipseSpans(const RECT& box);
// Corner ellipses of cornerWidth x cornerHeight, clamped to the box.
SpanList RoundRectSpans(const RECT& box, int cornerWidth, int cornerHeight);
SpanList PolygonSpans(const POINT* points, int count, int fillMode);

// A line `width` pixels wide with round ends: the pen of width > 1.
SpanList WideLineSpans(POINT a, POINT b, int width);
SpanList WidePolylineSpans(const POINT* points, int count, int width);

// Elliptic arcs run counter-clockwise from the radial through `start` to
// the radial through `end` (one radial: the whole ellipse).
bool InArcRange(const RECT& box, POINT start, POINT end, int x, int y);
SpanList ArcFilter(const SpanList& shape, const RECT& box, POINT start, POINT end);
SpanList PieSpans(const RECT& box, POINT start, POINT end);
SpanList ChordSpans(const RECT& box, POINT start, POINT end);
// The pixel where the radial through `toward` meets the ellipse of `box`.
POINT ArcEndPoint(const RECT& box, POINT toward);

// Pixels in counter-clockwise order round the centre of `box`, from the
// radial through `start`; pixels on one radial nearest the centre first.
std::vector<POINT> OrderAround(const SpanList& pixels, const RECT& box, POINT start);

// A box grown on every side by `by` (shrunk when negative).
RECT InflateBox(const RECT& box, int by);

}  // namespace gdraw

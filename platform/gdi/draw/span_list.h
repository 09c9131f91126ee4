// Sets of pixels held as horizontal spans, the form in which GDI hands
// shape interiors to a driver (OUTPUT with scanlines) and in which it
// combines the pieces of a wide outline.
#pragma once

#include <vector>

namespace gdraw {

// Pixels x1 .. x2-1 of row y.
struct Span {
    int y;
    int x1;
    int x2;
};

// Canonical form: sorted by row then x, spans of a row neither overlap nor
// touch, none is empty.
typedef std::vector<Span> SpanList;

SpanList Normalize(std::vector<Span> spans);
SpanList Union(const SpanList& a, const SpanList& b);
SpanList Subtract(const SpanList& a, const SpanList& b);
SpanList Intersect(const SpanList& a, const SpanList& b);
SpanList Translate(const SpanList& a, int dx, int dy);
// The pixels of `a` whose four neighbours all lie in `a`.
SpanList Erode(const SpanList& a);
// The pixels of `a` with a neighbour outside it: a one-pixel outline.
SpanList Boundary(const SpanList& a);
bool Contains(const SpanList& a, int x, int y);

}  // namespace gdraw

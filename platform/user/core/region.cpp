/*
 * Does the rectangle arithmetic and keeps a region as a plain list of rectangles that do not
 * overlap. SubtractInto is the core: adding cuts the new rectangle against those already held and
 * stores what is left, while subtracting cuts the held ones. Intersections go through
 * RectIntersect and drop empty results. Pieces are not merged again, so the list may grow as
 * shapes are cut, and the same area can be held as different lists.
 */
#include "region.h"

#include <algorithm>

bool RectEmpty(const RECT& r)
{
    // Reversed edges count as empty too, not just zero width or height.
    return r.right <= r.left || r.bottom <= r.top;
}

RECT RectIntersect(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Empty results are brought to one form, so callers don't see reversed edges.
    if (RectEmpty(r))
        return RECT{0, 0, 0, 0};
    return r;
}

RECT RectUnion(const RECT& a, const RECT& b)
{
    // An empty operand is ignored. Otherwise the zero rectangle that Bounds starts from would
    // stretch its result to the origin.
    if (RectEmpty(a))
        return b;
    if (RectEmpty(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

RECT RectOffset(const RECT& r, int dx, int dy)
{
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

namespace {

// The parts of `r` outside `hole`: up to four bands.
void SubtractInto(const RECT& r, const RECT& hole, std::vector<RECT>& out)
{
    RECT cut = RectIntersect(r, hole);
    if (RectEmpty(cut)) {
        out.push_back(r);
        return;
    }
    // The bands above and below take the full width, those at the sides just the height of the
    // cut, so they don't overlap. Cutting 3, 3, 6, 6 from 0, 0, 10, 10 leaves 0, 0, 10, 3, then 0,
    // 6, 10, 10, then 0, 3, 3, 6 and 6, 3, 10, 6.
    if (r.top < cut.top)
        out.push_back(RECT{r.left, r.top, r.right, cut.top});
    if (cut.bottom < r.bottom)
        out.push_back(RECT{r.left, cut.bottom, r.right, r.bottom});
    if (r.left < cut.left)
        out.push_back(RECT{r.left, cut.top, cut.left, cut.bottom});
    if (cut.right < r.right)
        out.push_back(RECT{cut.right, cut.top, r.right, cut.bottom});
}

}  // namespace

Region::Region(const RECT& r)
{
    Add(r);
}

RECT Region::Bounds() const
{
    RECT b{0, 0, 0, 0};
    for (const RECT& r : rects_)
        b = RectUnion(b, r);
    return b;
}

bool Region::Contains(int x, int y) const
{
    for (const RECT& r : rects_)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return true;
    return false;
}

void Region::Add(const RECT& r)
{
    if (RectEmpty(r))
        return;
    // Keep the pieces disjoint: add only what the region lacks.
    std::vector<RECT> pieces{r};
    // Each round cuts what is left by one more held rectangle. Nothing left means the area was
    // already covered.
    for (const RECT& have : rects_) {
        std::vector<RECT> rest;
        for (const RECT& p : pieces)
            SubtractInto(p, have, rest);
        pieces.swap(rest);
        if (pieces.empty())
            return;
    }
    // Inserted after the loop, because growing rects_ while walking it would invalidate the
    // iteration.
    rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void Region::Add(const Region& other)
{
    for (const RECT& r : other.rects_)
        Add(r);
}

void Region::Subtract(const RECT& hole)
{
    if (RectEmpty(hole))
        return;
    std::vector<RECT> rest;
    for (const RECT& r : rects_)
        SubtractInto(r, hole, rest);
    rects_.swap(rest);
}

void Region::Subtract(const Region& other)
{
    for (const RECT& r : other.rects_)
        Subtract(r);
}

void Region::Intersect(const RECT& clip)
{
    std::vector<RECT> kept;
    for (const RECT& r : rects_) {
        RECT c = RectIntersect(r, clip);
        if (!RectEmpty(c))
            kept.push_back(c);
    }
    rects_.swap(kept);
}

void Region::Intersect(const Region& other)
{
    std::vector<RECT> kept;
    // Both lists are free of overlap, so the pairwise cuts are as well and need no further
    // splitting.
    for (const RECT& a : rects_)
        for (const RECT& b : other.rects_) {
            RECT c = RectIntersect(a, b);
            if (!RectEmpty(c))
                kept.push_back(c);
        }
    rects_.swap(kept);
}

void Region::Offset(int dx, int dy)
{
    for (RECT& r : rects_)
        r = RectOffset(r, dx, dy);
}

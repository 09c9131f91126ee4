// Regions as lists of disjoint rectangles: the algebra and the region calls.
#include "dc_internal.h"

#include <algorithm>

namespace gdi {

// Keeps a region as a list of half-open rectangles that do not overlap and combines two such lists
// on a grid. CombineRects collects the x and y edges of both, walks the bands between neighbouring
// y edges, marks the cells each list covers, applies the mode cell by cell and merges equal
// neighbours again. The region calls look up handles, pass the lists to these helpers and mostly
// answer with a type taken from the rectangle count. An empty region is an empty list, so RectList
// drops rectangles without area.
bool RectIsEmpty(const RECT& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

// Writes the result only when the overlap has area; on false the caller's rectangle keeps its old
// contents. Sharing an edge is not enough: {0,0,10,10} and {10,0,20,10} give left = right = 10,
// which is empty.
bool IntersectRects(const RECT& a, const RECT& b, RECT* out)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (RectIsEmpty(r))
        return false;
    *out = r;
    return true;
}

RECT NormalizedRect(int x1, int y1, int x2, int y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

namespace {

bool Combine(bool inA, bool inB, int mode)
{
    switch (mode) {
    case RGN_AND: return inA && inB;
    case RGN_OR: return inA || inB;
    case RGN_XOR: return inA != inB;
    case RGN_DIFF: return inA && !inB;
    default: return inA;
    }
}

// The result is sorted and free of duplicates, which the binary searches in MarkBand and the cell
// widths in BandSpans rely on.
std::vector<int> Edges(const std::vector<RECT>& a, const std::vector<RECT>& b, bool horizontal)
{
    std::vector<int> edges;
    for (const auto* list : {&a, &b})
        for (const RECT& r : *list) {
            edges.push_back(horizontal ? r.left : r.top);
            edges.push_back(horizontal ? r.right : r.bottom);
        }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

// Marks the cells of one band (between consecutive x edges) that a list covers.
void MarkBand(const std::vector<RECT>& rects, int top, const std::vector<int>& xs, std::vector<char>& cells)
{
    // The buffer is reused from band to band, so the marks of the band above have to go first.
    std::fill(cells.begin(), cells.end(), 0);
    for (const RECT& r : rects) {
        // Testing the band's top is enough: a rectangle's top and bottom are y edges themselves,
        // so it covers a band in full height or not at all.
        if (r.top > top || r.bottom <= top)
            continue;
        size_t from = std::lower_bound(xs.begin(), xs.end(), r.left) - xs.begin();
        size_t to = std::lower_bound(xs.begin(), xs.end(), r.right) - xs.begin();
        for (size_t i = from; i < to; ++i)
            cells[i] = 1;
    }
}

// The spans of one band, as rectangles of that band's height.
std::vector<RECT> BandSpans(const std::vector<char>& inA, const std::vector<char>& inB, const std::vector<int>& xs,
                            int top, int bottom, int mode)
{
    std::vector<RECT> spans;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        if (!Combine(inA[i], inB[i], mode))
            continue;
        // Neighbouring cells grow into one span, so an edge that came only from the other list
        // leaves no split.
        if (!spans.empty() && spans.back().right == xs[i])
            spans.back().right = xs[i + 1];
        else
            spans.push_back({xs[i], top, xs[i + 1], bottom});
    }
    return spans;
}

// Tops and bottoms are left out because the two bands compared lie at different heights.
bool SameSpans(const std::vector<RECT>& a, const std::vector<RECT>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const RECT& p, const RECT& q) {
               return p.left == q.left && p.right == q.right;
           });
}

}  // namespace

// For {0,0,10,10} and {5,0,15,10} the x edges are 0, 5, 10, 15 and there is one band. The cells
// are 1,1,0 and 0,1,1, so RGN_OR gives {0,0,15,10} and RGN_DIFF gives {0,0,5,10}. The result runs
// from top to bottom, and from left to right within a band.
std::vector<RECT> CombineRects(const std::vector<RECT>& a, const std::vector<RECT>& b, int mode)
{
    std::vector<int> xs = Edges(a, b, true);
    std::vector<int> ys = Edges(a, b, false);
    std::vector<char> inA(xs.size()), inB(xs.size());
    std::vector<RECT> result;
    std::vector<RECT> previous;  // spans of the band above, still growing downwards
    auto flush = [&]() { result.insert(result.end(), previous.begin(), previous.end()); };
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        MarkBand(a, ys[j], xs, inA);
        MarkBand(b, ys[j], xs, inB);
        std::vector<RECT> spans = BandSpans(inA, inB, xs, ys[j], ys[j + 1], mode);
        // Bands with the same spans that touch merge into taller rectangles.
        if (!previous.empty() && previous.front().bottom == ys[j] && SameSpans(previous, spans)) {
            for (RECT& r : previous)
                r.bottom = ys[j + 1];
            continue;
        }
        // Different spans end the rectangles above. An empty band leaves previous empty, so
        // nothing grows across a gap.
        flush();
        previous = std::move(spans);
    }
    flush();
    return result;
}

int RegionType(const std::vector<RECT>& rects)
{
    return rects.empty() ? NULLREGION : rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

std::vector<RECT> RectList(const RECT& r)
{
    return RectIsEmpty(r) ? std::vector<RECT>{} : std::vector<RECT>{r};
}

RECT BoundingBox(const std::vector<RECT>& rects)
{
    if (rects.empty())
        return {0, 0, 0, 0};
    // Starting from a real rectangle keeps the origin out of the box of a region that lies away
    // from it.
    RECT box = rects.front();
    for (const RECT& r : rects)
        box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
               std::max(box.bottom, r.bottom)};
    return box;
}

void OffsetRects(std::vector<RECT>& rects, int dx, int dy)
{
    for (RECT& r : rects)
        r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

bool RectsContain(const std::vector<RECT>& rects, int x, int y)
{
    return std::any_of(rects.begin(), rects.end(),
                       [x, y](const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
}

}  // namespace gdi

using namespace gdi;

// The corners may come in either order. Equal x or equal y coordinates make an empty region
// object, not a failure.
HRGN CreateRectRgn(int X1, int Y1, int X2, int Y2)
{
    auto region = std::make_unique<RegionObject>();
    region->rects = RectList(NormalizedRect(X1, Y1, X2, Y2));
    return AddObject(std::move(region));
}

HRGN CreateRectRgnIndirect(const RECT* lpRect)
{
    return lpRect ? CreateRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : 0;
}

void SetRectRgn(HRGN hRgn, int X1, int Y1, int X2, int Y2)
{
    if (RegionObject* region = LookupRegion(hRgn))
        region->rects = RectList(NormalizedRect(X1, Y1, X2, Y2));
}

int CombineRgn(HRGN hDestRgn, HRGN hSrcRgn1, HRGN hSrcRgn2, int nCombineMode)
{
    RegionObject* dest = LookupRegion(hDestRgn);
    RegionObject* a = LookupRegion(hSrcRgn1);
    RegionObject* b = LookupRegion(hSrcRgn2);
    // RGN_COPY reads only the first source, so the second handle may be invalid in that mode
    // alone.
    if (!dest || !a || nCombineMode < RGN_AND || nCombineMode > RGN_COPY || (nCombineMode != RGN_COPY && !b))
        return ERROR;
    // The new list is complete before it is assigned, so the destination may also be one of the
    // sources.
    dest->rects = nCombineMode == RGN_COPY ? a->rects : CombineRects(a->rects, b->rects, nCombineMode);
    return RegionType(dest->rects);
}

int OffsetRgn(HRGN hRgn, int X, int Y)
{
    RegionObject* region = LookupRegion(hRgn);
    if (!region)
        return ERROR;
    OffsetRects(region->rects, X, Y);
    return RegionType(region->rects);
}

int GetRgnBox(HRGN hRgn, LPRECT lpRect)
{
    RegionObject* region = LookupRegion(hRgn);
    if (!region || !lpRect)
        return ERROR;
    *lpRect = BoundingBox(region->rects);
    return RegionType(region->rects);
}

BOOL PtInRegion(HRGN hRgn, int X, int Y)
{
    RegionObject* region = LookupRegion(hRgn);
    return region && RectsContain(region->rects, X, Y);
}

BOOL RectInRegion(HRGN hRgn, const RECT* lpRect)
{
    RegionObject* region = LookupRegion(hRgn);
    if (!region || !lpRect)
        return FALSE;
    RECT r = NormalizedRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    // IntersectRects writes its overlap through the pointer, so it needs a place even though only
    // the answer counts here.
    RECT unused;
    return std::any_of(region->rects.begin(), region->rects.end(),
                       [&](const RECT& q) { return IntersectRects(q, r, &unused); });
}

// Two regions are equal when no point belongs to just one of them, that is when their XOR is
// empty. This holds however each list happens to be split into rectangles.
BOOL EqualRgn(HRGN hRgn1, HRGN hRgn2)
{
    RegionObject* a = LookupRegion(hRgn1);
    RegionObject* b = LookupRegion(hRgn2);
    if (!a || !b)
        return FALSE;
    // Both lists are in canonical form, so equal regions have equal lists.
    return CombineRects(a->rects, b->rects, RGN_XOR).empty();
}

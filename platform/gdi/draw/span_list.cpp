/*
 * Set algebra on pixels held as row spans. Union, Subtract and Intersect differ only in the
 * predicate they hand to Combine, which walks both operands row by row and lets CombineRow sweep
 * each row. Operands must already be sorted by row; results come out canonical, so calls can be
 * chained, while raw spans need Normalize first.
 */
#include "span_list.h"

#include <algorithm>

namespace gdraw {

SpanList Normalize(std::vector<Span> spans)
{
    spans.erase(std::remove_if(spans.begin(), spans.end(),
                               [](const Span& s) { return s.x2 <= s.x1; }),
                spans.end());
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
        return a.y != b.y ? a.y < b.y : a.x1 < b.x1;
    });
    SpanList out;
    for (const Span& s : spans) {
        // Touching spans merge too: 0..3 and 3..5 become 0..5. The max matters when a span lies
        // inside the previous one, as 2..5 in 0..10.
        if (!out.empty() && out.back().y == s.y && s.x1 <= out.back().x2)
            out.back().x2 = std::max(out.back().x2, s.x2);
        else
            out.push_back(s);
    }
    return out;
}

namespace {

// Row-by-row boolean combination: a sweep over the span ends of one row of
// each operand, keeping the x ranges where keep(inA, inB) holds.
template <typename Keep>
void CombineRow(int y, const Span* a, const Span* aEnd, const Span* b, const Span* bEnd,
                Keep keep, SpanList& out)
{
    struct Edge {
        int x;
        int delta;
        bool fromA;
    };
    std::vector<Edge> edges;
    for (const Span* s = a; s != aEnd; ++s) {
        edges.push_back({s->x1, 1, true});
        edges.push_back({s->x2, -1, true});
    }
    for (const Span* s = b; s != bEnd; ++s) {
        edges.push_back({s->x1, 1, false});
        edges.push_back({s->x2, -1, false});
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) { return p.x < q.x; });
    int inA = 0;
    int inB = 0;
    bool open = false;
    int start = 0;
    for (size_t i = 0; i < edges.size();) {
        const int x = edges[i].x;
        // Apply every edge at this x before testing, or a union of 0..3 and 3..5 would split at 3.
        // This also makes the sort order of equal edges irrelevant.
        for (; i < edges.size() && edges[i].x == x; ++i)
            (edges[i].fromA ? inA : inB) += edges[i].delta;
        const bool on = keep(inA > 0, inB > 0);
        if (on && !open) {
            start = x;
            open = true;
        } else if (!on && open) {
            // After the last edge both counts are zero, so a run is closed only if keep(false,
            // false) is false; any new predicate must respect that.
            out.push_back({y, start, x});
            open = false;
        }
    }
}

template <typename Keep>
SpanList Combine(const SpanList& a, const SpanList& b, Keep keep)
{
    SpanList out;
    size_t i = 0;
    size_t j = 0;
    // Takes the lowest row left in either operand; a row missing from one is passed as an empty
    // range.
    while (i < a.size() || j < b.size()) {
        int y;
        if (i >= a.size())
            y = b[j].y;
        else if (j >= b.size())
            y = a[i].y;
        else
            y = std::min(a[i].y, b[j].y);
        size_t iEnd = i;
        while (iEnd < a.size() && a[iEnd].y == y)
            ++iEnd;
        size_t jEnd = j;
        while (jEnd < b.size() && b[jEnd].y == y)
            ++jEnd;
        CombineRow(y, a.data() + i, a.data() + iEnd, b.data() + j, b.data() + jEnd, keep, out);
        i = iEnd;
        j = jEnd;
    }
    return out;
}

}  // namespace

SpanList Union(const SpanList& a, const SpanList& b)
{
    return Combine(a, b, [](bool p, bool q) { return p || q; });
}

SpanList Subtract(const SpanList& a, const SpanList& b)
{
    return Combine(a, b, [](bool p, bool q) { return p && !q; });
}

SpanList Intersect(const SpanList& a, const SpanList& b)
{
    return Combine(a, b, [](bool p, bool q) { return p && q; });
}

SpanList Translate(const SpanList& a, int dx, int dy)
{
    SpanList out = a;
    // One shift for all spans preserves order and gaps, so no Normalize is needed.
    for (Span& s : out) {
        s.y += dy;
        s.x1 += dx;
        s.x2 += dx;
    }
    return out;
}

SpanList Erode(const SpanList& a)
{
    std::vector<Span> shrunk;
    // Trimming both ends tests the left and right neighbours, which works because canonical spans
    // never touch. Spans under three pixels wide vanish in Normalize.
    for (const Span& s : a)
        shrunk.push_back({s.y, s.x1 + 1, s.x2 - 1});
    SpanList inner = Normalize(shrunk);
    // A pixel stays only if the row above, then the row below, also has it: a 3 x 3 block leaves
    // its centre.
    inner = Intersect(inner, Translate(a, 0, 1));
    return Intersect(inner, Translate(a, 0, -1));
}

SpanList Boundary(const SpanList& a)
{
    return Subtract(a, Erode(a));
}

bool Contains(const SpanList& a, int x, int y)
{
    for (const Span& s : a)
        if (s.y == y && x >= s.x1 && x < s.x2)
            return true;
    return false;
}

}  // namespace gdraw

#include "shape_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gdraw {

namespace {

typedef __int128 Wide;

int64_t FloorDiv(int64_t n, int64_t d)
{
    int64_t q = n / d;
    if ((n % d != 0) && ((n < 0) != (d < 0)))
        --q;
    return q;
}

int64_t CeilDiv(int64_t n, int64_t d)
{
    return -FloorDiv(-n, d);
}

// One row of the ellipse inscribed in box: its pixel centres satisfy
// (u / (W - 1/2))^2 + (v / (H - 1/2))^2 <= 1 in half-pixel units, so the
// ellipse touches all four sides of the box and small ones keep a round
// look (a 3x3 box gives a plus, a 4x4 box a disc without corners).
bool EllipseRow(const RECT& box, int y, int& x1, int& x2)
{
    const int64_t w = box.right - box.left;
    const int64_t h = box.bottom - box.top;
    if (w <= 0 || h <= 0 || y < box.top || y >= box.bottom)
        return false;
    const Wide aw = 2 * w - 1;
    const Wide ah = 2 * h - 1;
    const Wide v = 2 * (int64_t)y + 1 - ((int64_t)box.top + box.bottom);
    const Wide rest = aw * aw * ah * ah - 4 * v * v * aw * aw;
    if (rest < 0)
        return false;
    const Wide scale = 4 * ah * ah;
    int64_t u = (int64_t)std::sqrt((double)(rest / scale));
    while ((Wide)(u + 1) * (u + 1) * scale <= rest)
        ++u;
    while (u > 0 && (Wide)u * u * scale > rest)
        --u;
    const int64_t sum = (int64_t)box.left + box.right;
    if (((u ^ (sum + 1)) & 1) != 0)
        --u;
    if (u < 0)
        return false;
    x1 = (int)((sum - 1 - u) / 2);
    x2 = (int)((sum - 1 + u) / 2) + 1;
    return true;
}

// The crossing of an edge with the centre line of row y, as the index of
// the first pixel whose centre lies at or right of it.
int CrossingKey(const POINT& p, const POINT& q, int y)
{
    int64_t dy = (int64_t)q.y - p.y;
    int64_t n = (2 * (int64_t)p.x - 1) * dy + (2 * (int64_t)y + 1 - 2 * (int64_t)p.y) * ((int64_t)q.x - p.x);
    if (dy < 0) {
        dy = -dy;
        n = -n;
    }
    return (int)CeilDiv(n, 2 * dy);
}

struct Crossing {
    int key;
    int direction;
};

void PolygonRow(const POINT* pts, int count, int fillMode, int y, std::vector<Crossing>& work,
                std::vector<Span>& out)
{
    work.clear();
    for (int i = 0; i < count; ++i) {
        const POINT& p = pts[i];
        const POINT& q = pts[(i + 1) % count];
        if (p.y == q.y)
            continue;
        if (y >= std::min(p.y, q.y) && y < std::max(p.y, q.y))
            work.push_back({CrossingKey(p, q, y), q.y > p.y ? 1 : -1});
    }
    std::sort(work.begin(), work.end(),
              [](const Crossing& a, const Crossing& b) { return a.key < b.key; });
    int winding = 0;
    for (size_t i = 0; i < work.size(); ++i) {
        const bool wasInside = fillMode == kFillWinding ? winding != 0 : (i % 2) == 1;
        winding += work[i].direction;
        if (wasInside)
            out.push_back({y, work[i - 1].key, work[i].key});
    }
}

// The open interval of x on the horizontal line at height py where a
// capsule of radius r around the segment from the origin to (bx, by)
// lies; false when the line misses it. The capsule is convex, so the
// interval is the hull of the two end discs and the band between them.
bool CapsuleRow(double bx, double by, double r, double py, double& lo, double& hi)
{
    bool any = false;
    auto take = [&](double a, double b) {
        if (a >= b)
            return;
        lo = any ? std::min(lo, a) : a;
        hi = any ? std::max(hi, b) : b;
        any = true;
    };
    auto disk = [&](double cx, double cy) {
        const double dy = py - cy;
        if (std::fabs(dy) < r) {
            const double half = std::sqrt(r * r - dy * dy);
            take(cx - half, cx + half);
        }
    };
    disk(0, 0);
    disk(bx, by);
    if (by == 0)
        return any;  // the hull of the discs already covers the band
    const double len2 = bx * bx + by * by;
    const double len = std::sqrt(len2);
    // Across the segment: |bx*py - by*x| < r*len.
    const double c1 = (bx * py - r * len) / by;
    const double c2 = (bx * py + r * len) / by;
    double l = std::min(c1, c2);
    double h = std::max(c1, c2);
    // Along it: 0 <= x*bx + py*by <= len^2.
    if (bx != 0) {
        const double p1 = -py * by / bx;
        const double p2 = (len2 - py * by) / bx;
        l = std::max(l, std::min(p1, p2));
        h = std::min(h, std::max(p1, p2));
    } else if (py * by < 0 || py * by > len2) {
        return any;
    }
    take(l, h);
    return any;
}

}  // namespace

void LinePixels(POINT a, POINT b, std::vector<POINT>& out)
{
    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    const int major = std::max(std::abs(dx), std::abs(dy));
    const int minor = std::min(std::abs(dx), std::abs(dy));
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int stepMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int stepMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
    // Bresenham: the minor offset is the ideal one rounded, a half rounded
    // back toward the start.
    for (int i = 0; i < major; ++i) {
        const int off = (int)FloorDiv(2 * (int64_t)i * minor + major - 1, 2 * (int64_t)major);
        if (xMajor)
            out.push_back({a.x + i * stepMajor, a.y + off * stepMinor});
        else
            out.push_back({a.x + off * stepMinor, a.y + i * stepMajor});
    }
}

SpanList RectangleSpans(const RECT& box)
{
    SpanList out;
    if (box.right <= box.left)
        return out;
    for (int y = box.top; y < box.bottom; ++y)
        out.push_back({y, box.left, box.right});
    return out;
}

SpanList EllipseSpans(const RECT& box)
{
    SpanList out;
    for (int y = box.top; y < box.bottom; ++y) {
        int x1, x2;
        if (EllipseRow(box, y, x1, x2))
            out.push_back({y, x1, x2});
    }
    return out;
}

SpanList RoundRectSpans(const RECT& box, int cornerWidth, int cornerHeight)
{
    const int w = box.right - box.left;
    const int h = box.bottom - box.top;
    const int ew = std::min(std::abs(cornerWidth), w);
    const int eh = std::min(std::abs(cornerHeight), h);
    if (ew == 0 || eh == 0)
        return RectangleSpans(box);
    const RECT corner = {0, 0, ew, eh};
    SpanList out;
    for (int y = box.top; y < box.bottom; ++y) {
        int row = -1;
        if (y - box.top < eh / 2)
            row = y - box.top;
        else if (box.bottom - 1 - y < eh / 2)
            row = eh - 1 - (box.bottom - 1 - y);
        int x1 = box.left;
        int x2 = box.right;
        int c1, c2;
        if (row >= 0 && EllipseRow(corner, row, c1, c2)) {
            x1 = box.left + c1;
            x2 = box.right - (ew - c2);
        }
        if (x1 < x2)
            out.push_back({y, x1, x2});
    }
    return out;
}

SpanList PolygonSpans(const POINT* points, int count, int fillMode)
{
    SpanList out;
    if (points == nullptr || count < 3)
        return out;
    int top = points[0].y;
    int bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    std::vector<Crossing> work;
    std::vector<Span> spans;
    for (int y = top; y < bottom; ++y)
        PolygonRow(points, count, fillMode, y, work, spans);
    return Normalize(spans);
}

SpanList WideLineSpans(POINT a, POINT b, int width)
{
    std::vector<Span> spans;
    if (width < 1)
        return spans;
    // The pen covers `width` rows across a horizontal line, centred on it:
    // an odd pen is centred on the pixel, an even one on the pixel's corner.
    const double r = width / 2.0;
    const double off = (width % 2 == 1) ? 0.0 : 0.5;
    const double bx = b.x - a.x;
    const double by = b.y - a.y;
    const int reach = width / 2 + 1;
    const int y0 = std::min(a.y, b.y) - reach;
    const int y1 = std::max(a.y, b.y) + reach;
    for (int y = y0; y <= y1; ++y) {
        double lo, hi;
        if (!CapsuleRow(bx, by, r, y - a.y + off, lo, hi))
            continue;
        const int x1 = (int)std::floor(lo - off) + 1;
        const int x2 = (int)std::ceil(hi - off);
        if (x1 < x2)
            spans.push_back({y, a.x + x1, a.x + x2});
    }
    return Normalize(spans);
}

SpanList WidePolylineSpans(const POINT* points, int count, int width)
{
    SpanList out;
    for (int i = 0; i + 1 < count; ++i) {
        if (points[i].x == points[i + 1].x && points[i].y == points[i + 1].y)
            continue;
        out = Union(out, WideLineSpans(points[i], points[i + 1], width));
    }
    return out;
}

namespace {

const double kTwoPi = 6.283185307179586;

double RadialAngle(double u, double v)
{
    if (u == 0 && v == 0)
        return 0;
    double a = std::atan2(v, u);
    return a < 0 ? a + kTwoPi : a;
}

// Offsets from the box's centre in half pixels, y upward.
double HalfU(const RECT& box, double x2) { return x2 - ((double)box.left + box.right); }
double HalfV(const RECT& box, double y2) { return ((double)box.top + box.bottom) - y2; }

void ArcEndHalf(const RECT& box, POINT toward, double& u, double& v)
{
    const double su = HalfU(box, 2.0 * toward.x);
    const double sv = HalfV(box, 2.0 * toward.y);
    const double a = std::max(2.0 * (box.right - box.left) - 1, 1.0) / 2;
    const double b = std::max(2.0 * (box.bottom - box.top) - 1, 1.0) / 2;
    const double norm = std::sqrt((su / a) * (su / a) + (sv / b) * (sv / b));
    if (norm == 0) {
        u = a;
        v = 0;
        return;
    }
    u = su / norm;
    v = sv / norm;
}

}  // namespace

bool InArcRange(const RECT& box, POINT start, POINT end, int x, int y)
{
    const double a1 = RadialAngle(HalfU(box, 2.0 * start.x), HalfV(box, 2.0 * start.y));
    const double a2 = RadialAngle(HalfU(box, 2.0 * end.x), HalfV(box, 2.0 * end.y));
    if (a1 == a2)
        return true;
    const double t = RadialAngle(HalfU(box, 2.0 * x + 1), HalfV(box, 2.0 * y + 1));
    const double span = std::fmod(a2 - a1 + 2 * kTwoPi, kTwoPi);
    return std::fmod(t - a1 + 2 * kTwoPi, kTwoPi) <= span;
}

SpanList ArcFilter(const SpanList& shape, const RECT& box, POINT start, POINT end)
{
    std::vector<Span> out;
    for (const Span& s : shape) {
        int runStart = 0;
        bool open = false;
        for (int x = s.x1; x <= s.x2; ++x) {
            const bool in = x < s.x2 && InArcRange(box, start, end, x, s.y);
            if (in && !open) {
                runStart = x;
                open = true;
            } else if (!in && open) {
                out.push_back({s.y, runStart, x});
                open = false;
            }
        }
    }
    return Normalize(out);
}

SpanList PieSpans(const RECT& box, POINT start, POINT end)
{
    return ArcFilter(EllipseSpans(box), box, start, end);
}

SpanList ChordSpans(const RECT& box, POINT start, POINT end)
{
    const SpanList ellipse = EllipseSpans(box);
    double u1, v1, u2, v2;
    ArcEndHalf(box, start, u1, v1);
    ArcEndHalf(box, end, u2, v2);
    const double du = u2 - u1;
    const double dv = v2 - v1;
    if (std::fabs(du) < 1e-9 && std::fabs(dv) < 1e-9)
        return ellipse;
    // Counter-clockwise from start to end, the arc lies right of the chord.
    std::vector<Span> out;
    for (const Span& s : ellipse) {
        const double v = HalfV(box, 2.0 * s.y + 1) - v1;
        int runStart = 0;
        bool open = false;
        for (int x = s.x1; x <= s.x2; ++x) {
            const double u = HalfU(box, 2.0 * x + 1) - u1;
            const bool in = x < s.x2 && du * v - dv * u <= 1e-9;
            if (in && !open) {
                runStart = x;
                open = true;
            } else if (!in && open) {
                out.push_back({s.y, runStart, x});
                open = false;
            }
        }
    }
    return Normalize(out);
}

POINT ArcEndPoint(const RECT& box, POINT toward)
{
    double u, v;
    ArcEndHalf(box, toward, u, v);
    const double x = (u + box.left + box.right - 1) / 2;
    const double y = (box.top + box.bottom - 1 - v) / 2;
    // Halves round up whatever the sign, so the point moves with the box.
    return {(int)std::floor(x + 0.5), (int)std::floor(y + 0.5)};
}

std::vector<POINT> OrderAround(const SpanList& pixels, const RECT& box, POINT start)
{
    struct Keyed {
        double angle;
        double distance;
        POINT p;
    };
    const double a0 = RadialAngle(HalfU(box, 2.0 * start.x), HalfV(box, 2.0 * start.y));
    std::vector<Keyed> keyed;
    for (const Span& s : pixels)
        for (int x = s.x1; x < s.x2; ++x) {
            const double u = HalfU(box, 2.0 * x + 1);
            const double v = HalfV(box, 2.0 * s.y + 1);
            keyed.push_back({std::fmod(RadialAngle(u, v) - a0 + 2 * kTwoPi, kTwoPi), u * u + v * v, {x, s.y}});
        }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.angle != b.angle ? a.angle < b.angle : a.distance < b.distance;
    });
    std::vector<POINT> out;
    for (const Keyed& k : keyed)
        out.push_back(k.p);
    return out;
}

RECT InflateBox(const RECT& box, int by)
{
    return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

}  // namespace gdraw

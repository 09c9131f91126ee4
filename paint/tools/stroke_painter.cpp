// The stroke painter: footprints, their convex hull and the round brush's
// band.
#include "stroke_painter.h"

#include "band_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Paints the area a brush covers on its way between two points. PaintStroke first orders the ends
// so that p1 has the larger y. For the round brush it fills an ellipse at each end and the
// quadrilateral from RoundBand between them; for the other shapes it puts the corners of both
// footprints in one array, reduces that with ConvexHull and fills a single polygon. The halves
// come from HalvesOf throughout, so that the pieces meet.
const double kPi = 3.14159265358979323846;

struct Halves {
    int wl, wr, ht, hb;
};

// The odd pixel goes to the right and bottom: 9 splits into 4 and 5, and 1 into 0 and 1. The two
// halves always add up to the full size.
Halves HalvesOf(int w, int h) { return Halves{w / 2, w - w / 2, h / 2, h - h / 2}; }

// The pseudo-angle of the vector from the pivot, 0 to 360 like a true
// angle. A point equal to the pivot has angle 0 (no 0 / 0).
double PseudoAngle(POINT pivot, POINT p)
{
    int dx = p.x - pivot.x;
    int dy = p.y - pivot.y;
    int sum = std::abs(dx) + std::abs(dy);
    // Only the order of the results matters, so a ratio replaces atan2: (1, 1) gives 0.5 and 45,
    // (-1, 1) gives 1.5 and 135. Points in one direction give equal values, which the sort relies
    // on.
    double t = sum ? (double)dy / sum : 0.0;
    if (dx < 0)
        t = 2 - t;
    else if (dy < 0)
        t = t + 4;
    return t * 90;
}

long SquaredDistance(POINT a, POINT b)
{
    long dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Positive when o -> a -> b turns the way the sorted points run.
long Cross(POINT o, POINT a, POINT b)
{
    return (long)(a.x - o.x) * (b.y - o.y) - (long)(a.y - o.y) * (b.x - o.x);
}

// The band between the two ellipses of the round brush; p1 has the larger y.
void RoundBand(POINT p1, POINT p2, int w, int h, POINT quad[5])
{
    Halves half = HalvesOf(w, h);
    // Equal x is handled apart, which also covers a click, where both points are the same.
    double theta = p1.x == p2.x ? -kPi / 2 : std::atan2((double)(p1.y - p2.y), (double)(p2.x - p1.x));
    double s = std::fabs(std::sin(theta));
    double c = std::cos(theta);
    int right = (int)(s * half.wr) + 1;
    int left = (int)(s * half.wl);
    // The side displaced downwards takes the lower half (and the pixel of
    // the exclusive edge), the other the upper half.
    int downRight = c > 0 ? (int)(c * half.hb) + 1 : (int)(c * half.ht);
    int downLeft = c > 0 ? (int)(c * half.ht) : (int)(c * half.hb) - 1;
    // Takes back the extra pixel when the band would be wider than the brush. For a vertical
    // stroke with w = 9, right is 6 and left is 4, so right drops to 5.
    if (right + left > w)
        --right;
    if (std::abs(downRight + downLeft) > h) {
        if (c > 0)
            --downRight;
        else
            ++downLeft;
    }
    quad[0] = POINT{p2.x + right, p2.y + downRight};
    quad[1] = POINT{p2.x - left, p2.y - downLeft};
    quad[2] = POINT{p1.x - left, p1.y - downLeft};
    quad[3] = POINT{p1.x + right, p1.y + downRight};
    quad[4] = quad[0];
}

BOOL Ellipse(HANDLE band, HDC dc, POINT p, int w, int h)
{
    Halves half = HalvesOf(w, h);
    return BandEllipse(band, dc, p.x - half.wl, p.y - half.ht, p.x + half.wr + 1, p.y + half.hb + 1);
}

} // namespace

Footprint BrushFootprint(int lineWidth, int aspectRatio)
{
    int h = std::max(1, lineWidth);
    // The division truncates, so 9 at 250 gives 2, and 1 at 250 gives 0, which is raised to 1.
    int w = std::max(1, (int)((long)lineWidth * aspectRatio / 1000));
    return Footprint{w, h};
}

void FootprintCorners(int shape, int x, int y, int w, int h, POINT corners[4])
{
    // A bar is a rectangle one pixel thick: a size of 1 has the halves 0 and 1.
    if (shape == kShapeHorizontalBar)
        h = 1;
    if (shape == kShapeVerticalBar)
        w = 1;
    Halves half = HalvesOf(w, h);
    switch (shape) {
    case kShapeDiamond:
        corners[0] = POINT{x, y - half.ht};
        corners[1] = POINT{x + half.wr, y};
        corners[2] = POINT{x, y + half.hb};
        corners[3] = POINT{x - half.wl, y};
        return;
    // A diagonal line has no area to fill, so its second edge is the first moved by (1, 1), across
    // the line. A 4 x 4 footprint at (50, 50) runs from (52, 48) to (48, 52).
    case kShapeRising:
        corners[0] = POINT{x + half.wr, y - half.ht};
        corners[1] = POINT{x - half.wl, y + half.hb};
        corners[2] = POINT{corners[1].x + 1, corners[1].y + 1};
        corners[3] = POINT{corners[0].x + 1, corners[0].y + 1};
        return;
    case kShapeFalling:
        corners[0] = POINT{x + half.wr, y + half.hb};
        corners[1] = POINT{x - half.wl, y - half.ht};
        corners[2] = POINT{corners[1].x + 1, corners[1].y - 1};
        corners[3] = POINT{corners[0].x + 1, corners[0].y - 1};
        return;
    default:  // square and both bars
        corners[0] = POINT{x - half.wl, y - half.ht};
        corners[1] = POINT{x + half.wr, y - half.ht};
        corners[2] = POINT{x + half.wr, y + half.hb};
        corners[3] = POINT{x - half.wl, y + half.hb};
        return;
    }
}

int ConvexHull(POINT* points, int count)
{
    if (count < 3)
        return count;
    // With the smallest y, then the smallest x, as pivot, the other points have angles from 0 to
    // below 180.
    POINT* pivot = std::min_element(points, points + count, [](POINT a, POINT b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    std::swap(points[0], *pivot);
    POINT origin = points[0];
    std::sort(points + 1, points + count, [origin](POINT a, POINT b) {
        double angleA = PseudoAngle(origin, a), angleB = PseudoAngle(origin, b);
        if (angleA != angleB)
            return angleA < angleB;
        // Of points in one direction the nearest comes first, so that the scan drops it when the
        // farther one follows.
        return SquaredDistance(origin, a) < SquaredDistance(origin, b);
    });
    int kept = 1;
    for (int i = 1; i < count; ++i) {
        // Zero is dropped as well as a wrong turn, which removes repeated points and points in the
        // middle of an edge. Kept never passes i, so the hull can be built in place.
        while (kept >= 2 && Cross(points[kept - 2], points[kept - 1], points[i]) <= 0)
            --kept;
        if (kept == 1 && points[i].x == origin.x && points[i].y == origin.y)
            continue;
        points[kept++] = points[i];
    }
    // Two distinct points such as (5, 5) and (9, 5) become three by repeating (9, 5). The array
    // has room, since count is at least 3 here.
    while (kept < 3) {
        points[kept] = points[kept - 1];
        ++kept;
    }
    return kept;
}

// The height comes before the width here, while the helpers take the width first.
BOOL PaintStroke(POINT current, POINT previous, int shape, int h, int w, HDC dc, HANDLE bandBitmap)
{
    POINT p1 = previous, p2 = current;
    // RoundBand relies on this order; the hull does not depend on it.
    if (p2.y > p1.y)
        std::swap(p1, p2);
    if (shape == kShapeCircle) {
        POINT quad[5];
        RoundBand(p1, p2, w, h, quad);
        return Ellipse(bandBitmap, dc, p1, w, h) && Ellipse(bandBitmap, dc, p2, w, h) &&
               BandPolygon(bandBitmap, dc, quad, 5);
    }
    POINT points[8];
    FootprintCorners(shape, p1.x, p1.y, w, h, points);
    FootprintCorners(shape, p2.x, p2.y, w, h, points + 4);
    int count = ConvexHull(points, 8);
    return BandPolygon(bandBitmap, dc, points, count);
}

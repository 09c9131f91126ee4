// OUTPUT: polylines with solid and styled pens, and scanlines. Every other
// style is left to GDI, which breaks shapes into scanlines and polylines.
#include "kavex801.h"

#include <algorithm>
#include <cstdlib>

namespace kavex {

namespace {

// Dash patterns, one bit a style step (most significant first), indexed by
// pen style PS_SOLID .. PS_DASHDOTDOT.
const BYTE kStyleMasks[5] = {0xFF, 0xFC, 0xAA, 0xE4, 0xEA};

// Style steps: a step along an axis advances by the aspect of that axis, a
// diagonal step by the diagonal aspect; a style bit lasts kStyleLength.
const int kAspectAxis = 36;
const int kAspectDiagonal = 51;
const int kStyleLength = 102;

struct LineDrawing {
    Surface surface;
    RECT clip;
    Rop2 rop;
    BYTE ink;     // pen colour as a pixel value
    BYTE paper;   // gap colour as a pixel value
    bool gaps;    // gaps are drawn (opaque background)
    BYTE mask;    // dash pattern
    long style;   // style position of the next pixel
};

void PlotStyled(LineDrawing& l, int x, int y, bool diagonal)
{
    int bit = static_cast<int>((l.style / kStyleLength) % 8);
    bool on = ((l.mask << bit) & 0x80) != 0;
    if ((on || l.gaps) && InRect(l.clip, x, y))
        CombinePixel(l.surface, x, y, on ? l.ink : l.paper, l.rop);
    l.style += diagonal ? kAspectDiagonal : kAspectAxis;
}

// The pixels from a towards b, b itself excluded; the minor coordinate is
// rounded to the nearer pixel, a half back towards a.
void DrawLine(LineDrawing& l, POINT a, POINT b)
{
    long dx = static_cast<long>(b.x) - a.x, dy = static_cast<long>(b.y) - a.y;
    long major = std::max(std::labs(dx), std::labs(dy));
    long minor = std::min(std::labs(dx), std::labs(dy));
    bool xMajor = std::labs(dx) >= std::labs(dy);
    int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    long previous = 0;
    for (long i = 0; i < major; ++i) {
        long m = (2 * i * minor + major - 1) / (2 * major);
        long x = a.x + sx * (xMajor ? i : m);
        long y = a.y + sy * (xMajor ? m : i);
        PlotStyled(l, static_cast<int>(x), static_cast<int>(y), i > 0 && m != previous);
        previous = m;
    }
}

int Polyline(const Surface& s, int count, const POINT* points, const PhysicalPen* pen, const DRAWMODE& mode,
             const RECT* clip)
{
    if (!pen || !points)
        return 0;
    LineDrawing l;
    l.surface = s;
    l.clip = SurfaceClip(s, clip);
    if (!LookupRop2(mode.Rop2, &l.rop))
        return 0;
    if (pen->style == PS_NULL)
        return 1;
    l.ink = SurfaceValue(s, pen->colour);
    l.paper = SurfaceValue(s, mode.bkColor);
    l.gaps = mode.bkMode == OPAQUE;
    l.mask = kStyleMasks[pen->style <= PS_DASHDOTDOT ? pen->style : PS_SOLID];
    l.style = 0;
    for (int i = 0; i + 1 < count; ++i)
        DrawLine(l, points[i], points[i + 1]);
    return 1;
}

// points[0].y is the row; each later point a span {left, right exclusive}.
int Scanlines(const Surface& s, int count, const POINT* points, const PhysicalPen* pen, const PhysicalBrush* brush,
              const DRAWMODE& mode, const RECT* clip)
{
    Rop2 rop;
    if (!points || count < 1 || (!brush && !pen) || !LookupRop2(mode.Rop2, &rop))
        return 0;
    if (brush ? (brush->flags & kBrushHollow) != 0 : pen->style == PS_NULL)
        return 1;
    RECT bounds = SurfaceClip(s, clip);
    int y = points[0].y;
    if (y < bounds.top || y >= bounds.bottom)
        return 1;
    for (int i = 1; i < count; ++i) {
        int x1 = std::max(points[i].x, bounds.left);
        int x2 = std::min(points[i].y, bounds.right);
        if (x1 < x2)
            FillSpan(s, y, x1, x2, brush, pen ? pen->colour : 0, rop);
    }
    return 1;
}

}  // namespace

int OUTPUT(LPPDEVICE lpDestDev, int nStyle, int nCount, POINT* lpPoints, LPPPEN lpPPen, LPPBRUSH lpPBrush,
           DRAWMODE* lpDrawMode, const RECT* lpClipRect)
{
    if (nStyle == OS_ENDNSCAN)
        return 1;  // a run of scanlines needs no closing work here
    if (nStyle != OS_POLYLINE && nStyle != OS_SCANLINES && nStyle != OS_BEGINNSCAN)
        return 0;
    Surface s;
    if (!lpDrawMode || nCount < 0 || !ResolveSurface(lpDestDev, &s))
        return 0;
    const auto* pen = static_cast<const PhysicalPen*>(lpPPen);
    if (nStyle == OS_POLYLINE)
        return Polyline(s, nCount, lpPoints, pen, *lpDrawMode, lpClipRect);
    return Scanlines(s, nCount, lpPoints, pen, static_cast<const PhysicalBrush*>(lpPBrush), *lpDrawMode,
                     lpClipRect);
}

int END_SCANLINE(LPPDEVICE lpDestDev, int, int nCount, POINT* lpPoints, LPPPEN lpPPen, LPPBRUSH lpPBrush,
                 DRAWMODE* lpDrawMode, const RECT* lpClipRect)
{
    return OUTPUT(lpDestDev, OS_ENDNSCAN, nCount, lpPoints, lpPPen, lpPBrush, lpDrawMode, lpClipRect);
}

}  // namespace kavex

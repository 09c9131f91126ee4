// Rectangle, RoundRect, Ellipse, Arc, Chord, Pie and Polygon.
//
// The driver is offered each shape first (OUTPUT with the shape's style).
// When it declines, the interior goes out as spans of the brush and the
// outline with the pen: one pixel wide it is the shape's boundary, wider it
// is the ring between the shape grown by half the pen and shrunk by the
// other half (kept inside the box for PS_INSIDEFRAME). With a null pen the
// interior covers the box less its right column and bottom row, as a
// one-pixel outline would have left it. A thin styled pen runs its dashes
// round a curved outline in counter-clockwise order, pixel by pixel.
#include <cstdlib>
#include <vector>

#include "draw_output.h"
#include "pen_style.h"
#include "gdi_draw.h"
#include "shape_raster.h"

namespace {

using gdi::DcToDevice;
using gdi::DdiResult;
using gdi::DeviceContext;
using namespace gdraw;

enum class Kind { Rectangle, RoundRect, Ellipse, Arc, Chord, Pie };

struct BoxShape {
    Kind kind;
    RECT box;     // device coordinates, normalised
    SIZE corner;  // RoundRect
    POINT start;  // Arc, Chord, Pie
    POINT end;
};

int OutputStyle(Kind kind)
{
    switch (kind) {
    case Kind::Rectangle: return OS_RECTANGLE;
    case Kind::RoundRect: return OS_ROUNDRECT;
    case Kind::Ellipse: return OS_ELLIPSE;
    case Kind::Arc: return OS_ARC;
    case Kind::Chord: return OS_CHORD;
    case Kind::Pie: return OS_PIE;
    }
    return 0;
}

// The shape's area in `box`, its own box grown or shrunk; a round
// rectangle's corners grow and shrink with it.
SpanList Area(const BoxShape& s, const RECT& box)
{
    switch (s.kind) {
    case Kind::Rectangle: return RectangleSpans(box);
    case Kind::RoundRect: {
        const int gx = (box.right - box.left) - (s.box.right - s.box.left);
        const int gy = (box.bottom - box.top) - (s.box.bottom - s.box.top);
        const int cw = s.corner.cx + gx;
        const int ch = s.corner.cy + gy;
        return RoundRectSpans(box, cw > 0 ? cw : 0, ch > 0 ? ch : 0);
    }
    case Kind::Ellipse:
    case Kind::Arc: return EllipseSpans(box);
    case Kind::Chord: return ChordSpans(box, s.start, s.end);
    case Kind::Pie: return PieSpans(box, s.start, s.end);
    }
    return SpanList();
}

SpanList LineSpans(POINT a, POINT b, int width)
{
    if (width > 1)
        return WideLineSpans(a, b, width);
    const POINT pts[2] = {a, b};
    return Union(PolylinePixels(pts, 2), Normalize({{b.y, b.x, b.x + 1}}));
}

// n / 2 rounded down, whatever the sign, so that it moves with the shape.
int FloorHalf(int n)
{
    return n >= 0 ? n / 2 : -((1 - n) / 2);
}

// The straight edges of chords and pies, which growing and shrinking the
// area does not outline.
SpanList StraightEdges(const BoxShape& s, int width)
{
    const POINT p1 = ArcEndPoint(s.box, s.start);
    const POINT p2 = ArcEndPoint(s.box, s.end);
    if (s.kind == Kind::Chord)
        return LineSpans(p1, p2, width);
    const POINT centre = {FloorHalf(s.box.left + s.box.right - 1), FloorHalf(s.box.top + s.box.bottom - 1)};
    return Union(LineSpans(centre, p1, width), LineSpans(centre, p2, width));
}

// A thin outline's pixels, each run handed to the driver as a polyline;
// the pixel fallback follows inside StrokePolyline.
bool StrokeSpans(DeviceContext& dc, const SpanList& spans)
{
    for (const Span& s : WithinClipBounds(dc, spans)) {
        const POINT run[2] = {{s.x1, s.y}, {s.x2, s.y}};
        if (!StrokePolyline(dc, run, 2))
            return false;
    }
    return true;
}

bool SimulateBoxShape(DeviceContext& dc, const BoxShape& s, const PenInfo& pen, bool brush)
{
    const RECT& b = s.box;
    SpanList border;
    SpanList fill;
    if (pen.null) {
        fill = Area(s, {b.left, b.top, b.right - 1, b.bottom - 1});
    } else if (pen.width == 1) {
        const SpanList area = Area(s, b);
        border = s.kind == Kind::Arc ? ArcFilter(Boundary(area), b, s.start, s.end) : Boundary(area);
        fill = Subtract(area, border);
    } else {
        const bool inside = pen.style == PS_INSIDEFRAME;
        const RECT outerBox = inside ? b : InflateBox(b, pen.width / 2);
        const RECT innerBox = InflateBox(b, inside ? -pen.width : -(pen.width - pen.width / 2));
        const SpanList outer = Area(s, outerBox);
        const SpanList inner = Area(s, innerBox);
        if (s.kind == Kind::Rectangle || s.kind == Kind::RoundRect || s.kind == Kind::Ellipse) {
            border = Subtract(outer, inner);
        } else {
            const SpanList ring = Subtract(EllipseSpans(outerBox), EllipseSpans(innerBox));
            border = ArcFilter(ring, b, s.start, s.end);
            if (s.kind != Kind::Arc)
                border = Union(border, StraightEdges(s, pen.width));
        }
        fill = Subtract(inner, border);
    }
    if (brush && s.kind != Kind::Arc && !FillSpans(dc, fill, Paint::Brush))
        return false;
    if (pen.null)
        return true;
    if (pen.width > 1)
        return FillSpans(dc, border, Paint::Pen);
    const int w = b.right - b.left;
    const int h = b.bottom - b.top;
    if (s.kind == Kind::Rectangle && w >= 2 && h >= 2) {
        // As a path, so that a styled pen's dashes run round the frame.
        const POINT frame[5] = {{b.left, b.top}, {b.right - 1, b.top}, {b.right - 1, b.bottom - 1},
                                {b.left, b.bottom - 1}, {b.left, b.top}};
        return StrokePolyline(dc, frame, 5);
    }
    if (IsStyled(pen.style)) {
        const POINT from = s.kind == Kind::Arc || s.kind == Kind::Chord || s.kind == Kind::Pie
                               ? s.start
                               : POINT{b.right, FloorHalf(b.top + b.bottom)};
        return PlotStyled(dc, pen, OrderAround(border, b, from));
    }
    return StrokeSpans(dc, border);
}

BOOL DrawBoxShape(HDC hdc, BoxShape s, int x1, int y1, int x2, int y2)
{
    DeviceContext* dc = gdi::LookupDC(hdc);
    if (dc == nullptr)
        return FALSE;
    s.box = gdi::DcRectToDevice(*dc, {x1, y1, x2, y2});
    const PenInfo pen = PenOf(*dc);
    const bool brush = s.kind != Kind::Arc && HasBrush(*dc);
    if (pen.null && !brush)
        return TRUE;
    std::vector<POINT> points = {{s.box.left, s.box.top}, {s.box.right, s.box.bottom}};
    if (s.kind == Kind::RoundRect)
        points.push_back({s.corner.cx, s.corner.cy});
    if (s.kind == Kind::Arc || s.kind == Kind::Chord || s.kind == Kind::Pie) {
        points.push_back(s.start);
        points.push_back(s.end);
    }
    const DdiResult r = gdi::DcOutput(*dc, OutputStyle(s.kind), (int)points.size(), points.data(), !pen.null, brush);
    if (r != DdiResult::Declined)
        return r == DdiResult::Done ? TRUE : FALSE;
    return SimulateBoxShape(*dc, s, pen, brush) ? TRUE : FALSE;
}

BOOL DrawArcShape(Kind kind, HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    DeviceContext* dc = gdi::LookupDC(hdc);
    if (dc == nullptr)
        return FALSE;
    const BoxShape s = {kind, {}, {0, 0}, DcToDevice(*dc, {x3, y3}), DcToDevice(*dc, {x4, y4})};
    return DrawBoxShape(hdc, s, x1, y1, x2, y2);
}

}  // namespace

BOOL Rectangle(HDC hdc, int X1, int Y1, int X2, int Y2)
{
    return DrawBoxShape(hdc, {Kind::Rectangle, {}, {0, 0}, {0, 0}, {0, 0}}, X1, Y1, X2, Y2);
}

BOOL RoundRect(HDC hdc, int X1, int Y1, int X2, int Y2, int X3, int Y3)
{
    DeviceContext* dc = gdi::LookupDC(hdc);
    if (dc == nullptr)
        return FALSE;
    const SIZE corner = {std::abs(gdi::DcScaleX(*dc, X3)), std::abs(gdi::DcScaleY(*dc, Y3))};
    return DrawBoxShape(hdc, {Kind::RoundRect, {}, corner, {0, 0}, {0, 0}}, X1, Y1, X2, Y2);
}

BOOL Ellipse(HDC hdc, int X1, int Y1, int X2, int Y2)
{
    return DrawBoxShape(hdc, {Kind::Ellipse, {}, {0, 0}, {0, 0}, {0, 0}}, X1, Y1, X2, Y2);
}

BOOL Arc(HDC hdc, int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    return DrawArcShape(Kind::Arc, hdc, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

BOOL Chord(HDC hdc, int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    return DrawArcShape(Kind::Chord, hdc, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

BOOL Pie(HDC hdc, int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    return DrawArcShape(Kind::Pie, hdc, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

BOOL Polygon(HDC hdc, const POINT* lpPoints, int nCount)
{
    DeviceContext* dc = gdi::LookupDC(hdc);
    if (dc == nullptr || lpPoints == nullptr || nCount < 2)
        return FALSE;
    std::vector<POINT> points(lpPoints, lpPoints + nCount);
    for (POINT& p : points)
        p = DcToDevice(*dc, p);
    const PenInfo pen = PenOf(*dc);
    const bool brush = HasBrush(*dc);
    if (pen.null && !brush)
        return TRUE;
    const bool winding = dc->s.polyFillMode == WINDING;
    const DdiResult r = gdi::DcOutput(*dc, winding ? OS_WINDPOLYGON : OS_ALTPOLYGON, nCount, points.data(),
                                      !pen.null, brush);
    if (r != DdiResult::Declined)
        return r == DdiResult::Done ? TRUE : FALSE;
    std::vector<POINT> closed = points;
    closed.push_back(points[0]);
    const int count = (int)closed.size();
    SpanList border;
    if (!pen.null)
        border = pen.width > 1 ? WidePolylineSpans(closed.data(), count, pen.width)
                               : PolylinePixels(closed.data(), count);
    if (brush) {
        const SpanList area = PolygonSpans(points.data(), nCount, winding ? kFillWinding : kFillAlternate);
        if (!FillSpans(*dc, Subtract(area, border), Paint::Brush))
            return FALSE;
    }
    if (pen.null)
        return TRUE;
    const bool ok = pen.width > 1 ? FillSpans(*dc, border, Paint::Pen) : StrokePolyline(*dc, closed.data(), count);
    return ok ? TRUE : FALSE;
}

int SetPolyFillMode(HDC hdc, int nPolyFillMode)
{
    DeviceContext* dc = gdi::LookupDC(hdc);
    if (dc == nullptr || (nPolyFillMode != ALTERNATE && nPolyFillMode != WINDING))
        return 0;
    const int old = dc->s.polyFillMode;
    dc->s.polyFillMode = nPolyFillMode;
    return old;
}

int GetPolyFillMode(HDC hdc)
{
    DeviceContext* dc = gdi::LookupDC(hdc);
    return dc != nullptr ? dc->s.polyFillMode : 0;
}

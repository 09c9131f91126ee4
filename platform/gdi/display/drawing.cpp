// Drawing entry points of the built-in drivers, over the raster-operation
// engine.
#include "drawing.h"

#include "physical_objects.h"

#include <algorithm>
#include <cstdlib>

namespace display {
namespace {

// Dash patterns of the styled pens, in pixels: on, off, on, off, ...
struct DashPattern {
    int count;
    int lengths[6];
};
// Indexed by style - PS_DASH, so the rows must stay in the order of the pen style constants. Each
// count is even, so a pattern ends on a gap and starts again with a dash.
const DashPattern kDashes[] = {
    {2, {18, 6}},                  // PS_DASH
    {2, {3, 3}},                   // PS_DOT
    {4, {9, 6, 3, 6}},             // PS_DASHDOT
    {6, {9, 3, 3, 3, 3, 3}},       // PS_DASHDOTDOT
};

// Where a styled line stands in its dash pattern; it carries on from one
// segment of a polyline to the next.
struct Dasher {
    const DashPattern* pattern = nullptr;  // null: solid
    int part = 0;
    // Pixels still to come in the current part; a styled pen keeps this above zero between calls.
    int left = 0;

    explicit Dasher(WORD style) {
        // Other styles leave the pattern null and draw solid. PS_NULL does not get this far, as
        // Polyline returns before it makes a Dasher.
        if (style >= PS_DASH && style <= PS_DASHDOTDOT) {
            pattern = &kDashes[style - PS_DASH];
            left = pattern->lengths[0];
        }
    }
    // Whether the next pixel is a dash (else a gap).
    bool Next() {
        if (pattern == nullptr) return true;
        // Even parts are dashes and odd parts gaps. The answer is taken before the count moves on,
        // so the last pixel of a part still belongs to it: with PS_DASH, call 18 returns true and
        // switches to part 1, and calls 19 to 24 return false.
        const bool on = (part & 1) == 0;
        if (--left == 0) {
            part = (part + 1) % pattern->count;
            left = pattern->lengths[part];
        }
        return on;
    }
};

struct Clip {
    int left, top, right, bottom;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Limits the caller's rectangle to the surface, so pixels that pass Contains exist. A rectangle
// wholly outside leaves left >= right or top >= bottom, and then Contains is false everywhere.
Clip ClipOf(const rop::Surface& s, const RECT* clip) {
    Clip c{0, 0, s.width, s.height};
    if (clip) {
        c.left = std::max(c.left, clip->left);
        c.top = std::max(c.top, clip->top);
        c.right = std::min(c.right, clip->right);
        c.bottom = std::min(c.bottom, clip->bottom);
    }
    return c;
}

// The largest pixel value, counted over bits and planes together: 1 bit in 4 planes gives 15.
int ValueMask(const rop::Surface& s) {
    return (1 << (s.bitsPixel * s.planes)) - 1;
}

void Plot(const rop::Surface& s, int x, int y, BYTE code, DWORD colour) {
    const uint64_t old = uint64_t(rop::GetPixelValue(s, x, y));
    // The colour takes the pattern's place in the raster operation and the source is 0. The mask
    // is needed because an inverting operation also sets bits above the pixel's depth: on 4 bits,
    // inverting 5 must store 10.
    rop::SetPixelValue(s, x, y, int(rop::Apply(code, colour, 0, old) & uint64_t(ValueMask(s))));
}

rop::Pattern SolidPattern(DWORD colour) {
    rop::Pattern p;
    const BYTE v = BYTE(colour);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) p.colour[y][x] = v;
        // The monochrome rows follow the lowest bit of the colour, so they are all ones or all
        // zeros.
        p.mono[y] = (v & 1) ? 0xFF : 0x00;
    }
    return p;
}

BYTE DrawModeCode(const DRAWMODE* drawMode) {
    return rop::CodeOfDrawMode(drawMode ? drawMode->Rop2 : R2_COPYPEN);
}

// The first point gives the row in y; each further point is a span from its x up to, but not
// including, its y. Points {0,10} and {5,9} fill pixels 5 to 8 of row 10. A brush takes precedence
// over the pen, and a null style or a row outside the clip counts as done with nothing drawn.
int Scanlines(const Target& t, int count, const POINT* points, const PhysicalPen* pen,
              const PhysicalBrush* brush, const DRAWMODE* drawMode, const RECT* clip) {
    if (count < 1 || points == nullptr) return 0;
    if (brush && brush->style == BS_NULL) return 1;
    if (!brush && (!pen || pen->style == PS_NULL)) return 1;
    const rop::Pattern pattern = brush ? brush->pattern : SolidPattern(pen->colour);
    const Clip c = ClipOf(t.surface, clip);
    const int y = points[0].y;
    if (y < c.top || y >= c.bottom) return 1;
    const BYTE code = DrawModeCode(drawMode);
    for (int i = 1; i < count; ++i) {
        const int left = std::max(points[i].x, c.left), right = std::min(points[i].y, c.right);
        if (right > left) rop::Blt(t.surface, left, y, nullptr, 0, 0, right - left, 1, code, &pattern, 0, 0, {0, 0});
    }
    return 1;
}

// One segment from a to b, b itself left out (the next segment starts there).
void Line(const Target& t, POINT a, POINT b, const PhysicalPen& pen, Dasher& dasher, const DRAWMODE* drawMode,
          const Clip& clip) {
    const BYTE code = DrawModeCode(drawMode);
    const bool opaqueGaps = drawMode && drawMode->bkMode == OPAQUE;
    const DWORD gapColour = drawMode ? drawMode->bkColor : 0;
    const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    const int stepX = b.x > a.x ? 1 : -1, stepY = b.y > a.y ? 1 : -1;
    // One pixel for each step along the longer axis, so a segment whose ends coincide draws
    // nothing.
    const int steps = std::max(dx, dy);
    int x = a.x, y = a.y;
    // The running error decides when the shorter axis steps. From (0,0) to (4,2) it starts at 2
    // and the pixels are (0,0), (1,0), (2,1) and (3,1); (4,2) is left to the next segment.
    int error = (dx > dy ? dx : -dy) / 2;
    for (int i = 0; i < steps; ++i) {
        // Called before the clip test so that hidden pixels also use up the pattern; otherwise the
        // dashes would shift with the clip rectangle.
        const bool on = dasher.Next();
        if (clip.Contains(x, y) && (on || opaqueGaps)) Plot(t.surface, x, y, code, on ? pen.colour : gapColour);
        // Both tests need the error from before this step, since the first one changes it.
        const int e = error;
        if (e > -dx) {
            error -= dy;
            x += stepX;
        }
        if (e < dy) {
            error += dx;
            y += stepY;
        }
    }
}

int Polyline(const Target& t, int count, const POINT* points, const PhysicalPen* pen, const DRAWMODE* drawMode,
             const RECT* clip) {
    if (pen == nullptr || points == nullptr) return 0;
    if (pen->style == PS_NULL) return 1;
    if (pen->width > 1) return DDI_DECLINED;  // wide lines are GDI's
    const Clip c = ClipOf(t.surface, clip);
    Dasher dasher(pen->style);
    // One Dasher serves the whole polyline, so dashes run on around corners. The very last point
    // is not drawn, and fewer than two points draw nothing.
    for (int i = 0; i + 1 < count; ++i) Line(t, points[i], points[i + 1], *pen, dasher, drawMode, c);
    return 1;
}

}  // namespace

int BitBlt(LPPDEVICE dst, int dx, int dy, LPPDEVICE src, int sx, int sy, int w, int h, DWORD rop,
           LPPBRUSH brush, DRAWMODE* drawMode) {
    if ((rop >> 24) != 0) return 0;
    // The operation code sits in bits 16 to 23: SRCCOPY, 0x00CC0020, gives 0xCC. A value with
    // higher bits set is refused above.
    const BYTE code = BYTE(rop >> 16);
    Target d, s;
    if (!ResolveTarget(dst, &d)) return 0;
    const bool usesSource = rop::UsesSource(code);
    // The source is resolved only if the operation reads it, so a plain pattern fill may pass a
    // null source.
    if (usesSource && !ResolveTarget(src, &s)) return 0;
    const PhysicalBrush* b = static_cast<const PhysicalBrush*>(brush);
    if (rop::UsesPattern(code)) {
        if (b == nullptr) return 0;
        if (b->style == BS_NULL) return 1;  // a hollow brush paints nothing
    }
    // Without a draw mode, text is index 0 and background the last index of the table, 255 for 256
    // colours.
    rop::Colours colours{0, BYTE(d.colours->count - 1)};
    if (drawMode) colours = rop::Colours{BYTE(drawMode->TextColor), BYTE(drawMode->bkColor)};
    return rop::Blt(d.surface, dx, dy, usesSource ? &s.surface : nullptr, sx, sy, w, h, code,
                    b ? &b->pattern : nullptr, 0, 0, colours)
               ? 1
               : 0;
}

int Output(LPPDEVICE dst, int style, int count, POINT* points, LPPPEN pen, LPPBRUSH brush,
           DRAWMODE* drawMode, const RECT* clip) {
    Target t;
    if (!ResolveTarget(dst, &t)) return 0;
    const PhysicalPen* p = static_cast<const PhysicalPen*>(pen);
    const PhysicalBrush* b = static_cast<const PhysicalBrush*>(brush);
    switch (style) {
        case OS_SCANLINES:
        case OS_BEGINNSCAN:
            return Scanlines(t, count, points, p, b, drawMode, clip);
        // Nothing is left to finish, because Scanlines draws its spans at once.
        case OS_ENDNSCAN:
            return 1;
        case OS_POLYLINE:
            return Polyline(t, count, points, p, drawMode, clip);
        default:  // shapes: GDI breaks them into scanlines and polylines
            return 0;
    }
}

DWORD Pixel(LPPDEVICE dst, int x, int y, DWORD colour, DRAWMODE* drawMode) {
    Target t;
    if (!ResolveTarget(dst, &t)) return DDI_OUT_OF_RANGE;
    const rop::Surface& s = t.surface;
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return DDI_OUT_OF_RANGE;
    // A null draw mode turns the call into a read that returns the pixel value; with one, the
    // pixel is written through its raster operation and the result is 1.
    if (drawMode == nullptr) return DWORD(rop::GetPixelValue(s, x, y));
    Plot(s, x, y, DrawModeCode(drawMode), colour);
    return 1;
}

// Searches one row from x, the start pixel included, and returns the first x that matches, or -1
// at the surface's edge. Without SCANLR_FIND_EQUAL it stops at the first pixel of a different
// colour.
int ScanLR(LPPDEVICE dst, int x, int y, DWORD colour, int style) {
    Target t;
    if (!ResolveTarget(dst, &t)) return DDI_OUT_OF_RANGE;
    const rop::Surface& s = t.surface;
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return DDI_OUT_OF_RANGE;
    // Pixel values have no bits above the depth, so extra bits in the colour would keep it from
    // ever matching.
    const int value = int(colour) & ValueMask(s);
    const bool wantEqual = (style & SCANLR_FIND_EQUAL) != 0;
    const int step = (style & SCANLR_LEFT) ? -1 : 1;
    for (; x >= 0 && x < s.width; x += step)
        if ((rop::GetPixelValue(s, x, y) == value) == wantEqual) return x;
    return -1;
}

// Declines before anything is drawn. DcStretchBlt accepts that answer only for the first clip
// rectangle and then does the stretch itself through BitBlt calls.
int StretchBlt(LPPDEVICE, int, int, int, int, LPPDEVICE, int, int, int, int, DWORD, LPPBRUSH, DRAWMODE*,
               const RECT*) {
    return DDI_DECLINED;
}

// Draws nothing and says so in the result, as ExtTextOut below does.
DWORD StrBlt(LPPDEVICE, int, int, const RECT*, LPCSTR, int, const FONTINFO*, DRAWMODE*, const TEXTXFORM*) {
    return DDI_TEXT_DECLINED;
}

DWORD ExtTextOut(LPPDEVICE, int, int, const RECT*, LPCSTR, int, const FONTINFO*, DRAWMODE*, const TEXTXFORM*,
                 const SHORT*, const RECT*, WORD) {
    return DDI_TEXT_DECLINED;
}

int EnumDFonts(LPPDEVICE, LPCSTR, DDI_ENUMFONTSPROC, void*) {
    return 1;  // no device fonts
}

}  // namespace display

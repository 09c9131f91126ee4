// Realisation of pens and brushes for the built-in drivers.
//
// Brushes carry both forms of their pattern: palette values for colour
// targets and one bit per pixel for monochrome ones, so one realised brush
// serves a colour device and the monochrome bitmaps of its memory contexts.
// Colours that a target cannot show exactly are dithered (ordered 8 x 8)
// on monochrome and 16-colour targets and matched to the nearest entry on
// 256-colour ones.
#include "physical_objects.h"

#include <algorithm>

namespace display {
namespace {

// Ordered-dither thresholds 0-63.
const BYTE kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21},
};

// Hatch styles HS_HORIZONTAL .. HS_DIAGCROSS, one byte per row, 1 = line.
const BYTE kHatches[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // forward diagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // backward diagonal
    {0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08},  // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagonal cross
};

BYTE Clamp(int v) {
    return BYTE(std::min(255, std::max(0, v)));
}

// A logical pattern before alignment: a value and a mono bit per pixel.
struct Cells {
    BYTE value[8][8];
    bool white[8][8];
};

void FillSolid(const Target& t, DWORD logical, Cells& c) {
    bool exact = false;
    const int index = MatchColour(t, logical, &exact);
    const COLORREF rgb = DDI_ISINDEXCOLOR(logical) ? ColourOf(*t.colours, index) : (logical & 0xFFFFFF);
    const int grey = GreyLevel(rgb);
    const bool dither = !exact && t.colours->count <= 16;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int threshold = kBayer[y][x];
            c.white[y][x] = grey * 64 / 255 > threshold;
            if (!dither) {
                c.value[y][x] = BYTE(index);
                continue;
            }
            // Spread each component by up to half a step of the coarse palette.
            const int offset = (threshold * 2 - 63) * 2;
            const COLORREF moved = RGB(Clamp(GetRValue(rgb) + offset), Clamp(GetGValue(rgb) + offset),
                                       Clamp(GetBValue(rgb) + offset));
            c.value[y][x] = BYTE(NearestIndex(*t.colours, moved));
        }
}

// Two-colour patterns (hatches, monochrome pattern bitmaps): `fore` where
// the mask is set, `back` elsewhere.
void FillTwoColour(const Target& t, const BYTE mask[8], DWORD fore, DWORD back, Cells& c) {
    Cells f{}, b{};
    FillSolid(t, fore, f);
    FillSolid(t, back, b);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool set = (mask[y] >> (7 - x)) & 1;
            c.value[y][x] = set ? f.value[y][x] : b.value[y][x];
            c.white[y][x] = set ? f.white[y][x] : b.white[y][x];
        }
}

bool FillFromBitmap(const Target& t, const DDILOGBRUSH& brush, Cells& c) {
    if (brush.lbPattern == nullptr) return false;
    const rop::Surface s = SurfaceOfBitmap(*brush.lbPattern);
    if (!rop::ValidSurface(s) || s.width < 8 || s.height < 8) return false;
    if (rop::IsMono(s)) {
        // 0 bits draw in the text colour, 1 bits in the background colour.
        BYTE mask[8];
        for (int y = 0; y < 8; ++y) {
            mask[y] = 0;
            for (int x = 0; x < 8; ++x)
                if (rop::GetPixelValue(s, x, y) == 0) mask[y] = BYTE(mask[y] | (0x80 >> x));
        }
        FillTwoColour(t, mask, brush.lbColor, brush.lbBkColor, c);
        return true;
    }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int v = rop::GetPixelValue(s, x, y);
            c.value[y][x] = BYTE(v);
            c.white[y][x] = GreyLevel(ColourOf(*t.colours, v)) >= 128;
        }
    return true;
}

// Pattern pixel (0, 0) lands on the brush origin.
void Align(const Cells& c, POINT origin, rop::Pattern& p) {
    for (int y = 0; y < 8; ++y) {
        const int sy = (y - origin.y) & 7;
        p.mono[y] = 0;
        for (int x = 0; x < 8; ++x) {
            const int sx = (x - origin.x) & 7;
            p.colour[y][x] = c.value[sy][sx];
            if (c.white[sy][sx]) p.mono[y] = BYTE(p.mono[y] | (0x80 >> x));
        }
    }
}

DWORD RealizePen(const Target& t, const LOGPEN* in, PhysicalPen* out) {
    if (out == nullptr) return sizeof(PhysicalPen);
    if (in == nullptr) return 0;
    out->style = WORD(in->lopnStyle);
    out->width = WORD(std::max(0, in->lopnWidth.x));
    out->colour = in->lopnStyle == PS_NULL ? 0 : DWORD(MatchColour(t, in->lopnColor));
    return sizeof(PhysicalPen);
}

DWORD RealizeBrush(const Target& t, const DDILOGBRUSH* in, PhysicalBrush* out, const POINT* origin) {
    if (out == nullptr) return sizeof(PhysicalBrush);
    if (in == nullptr) return 0;
    Cells cells{};
    *out = PhysicalBrush{};
    switch (in->lbStyle) {
        case BS_NULL:
            out->style = BS_NULL;
            return sizeof(PhysicalBrush);
        case BS_HATCHED:
            if (in->lbHatch < HS_HORIZONTAL || in->lbHatch > HS_DIAGCROSS) return 0;
            FillTwoColour(t, kHatches[in->lbHatch], in->lbColor, in->lbBkColor, cells);
            out->style = BS_HATCHED;
            break;
        case BS_PATTERN:
        case BS_DIBPATTERN:
            if (!FillFromBitmap(t, *in, cells)) return 0;
            out->style = BS_PATTERN;
            break;
        default:  // solid, and any style a driver does not know
            FillSolid(t, in->lbColor, cells);
            out->style = BS_SOLID;
            break;
    }
    Align(cells, origin ? *origin : POINT{0, 0}, out->pattern);
    return sizeof(PhysicalBrush);
}

}  // namespace

int MatchColour(const Target& target, DWORD logical, bool* exact) {
    if (DDI_ISINDEXCOLOR(logical)) {
        if (exact) *exact = true;
        return int(logical & 0xFF) % target.colours->count;
    }
    return NearestIndex(*target.colours, logical & 0xFFFFFF, exact);
}

DWORD RealizeObject(LPPDEVICE device, int style, const void* in, void* out, const void* info) {
    if (style < 0) return 1;  // deleting: nothing of ours to free
    Target t;
    if (!ResolveTarget(device, &t)) return 0;
    switch (style) {
        case OBJ_PEN:
            return RealizePen(t, static_cast<const LOGPEN*>(in), static_cast<PhysicalPen*>(out));
        case OBJ_BRUSH:
            return RealizeBrush(t, static_cast<const DDILOGBRUSH*>(in), static_cast<PhysicalBrush*>(out),
                                static_cast<const POINT*>(info));
        default:  // no device fonts
            return 0;
    }
}

DWORD ColorInfo(LPPDEVICE device, DWORD colour, DWORD* physical) {
    Target t;
    if (!ResolveTarget(device, &t)) return 0;
    if (physical == nullptr) return ColourOf(*t.colours, int(colour & 0xFF));
    const int index = MatchColour(t, colour);
    *physical = DWORD(index);
    return ColourOf(*t.colours, index);
}

int EnumObj(LPPDEVICE device, int style, DDI_ENUMOBJPROC callback, void* data) {
    Target t;
    if (!ResolveTarget(device, &t) || callback == nullptr) return 0;
    int result = 1;
    for (int i = 0; i < t.colours->count; ++i) {
        const COLORREF c = ColourOf(*t.colours, i);
        if (style == OBJ_PEN) {
            for (UINT penStyle = PS_SOLID; penStyle <= PS_DASHDOTDOT; ++penStyle) {
                LOGPEN pen{penStyle, {0, 0}, c};
                if ((result = callback(&pen, data)) == 0) return 0;
            }
        } else if (style == OBJ_BRUSH) {
            LOGBRUSH brush{BS_SOLID, c, 0};
            if ((result = callback(&brush, data)) == 0) return 0;
        } else {
            return 1;
        }
    }
    return result;
}

}  // namespace display

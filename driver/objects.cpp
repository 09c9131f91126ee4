// Physical pens and brushes (REALIZEOBJECT) and the enumeration of the
// device's own pens and brushes (ENUMOBJ).
#include "kavex801.h"

#include <cstring>

namespace kavex {

namespace {

// Turns logical pens and brushes into the packed records that the drawing code reads, and lists
// the pens and brushes the device offers. A brush is built in two stages: its style gives an 8 x 8
// picture of colour-table indices, which is then shifted to the brush origin and stored both as
// indices and as monochrome bits. PatternWord later reads those rows back as eight-byte words for
// the span fillers. The realised records hold no pointers, so deleting one leaves nothing to
// release.
const DWORD kPenSize = sizeof(PhysicalPen);
const DWORD kBrushSize = sizeof(PhysicalBrush);

DWORD RealizePen(const LOGPEN& logical, PhysicalPen* pen)
{
    UINT style = logical.lopnStyle;
    // Pens wider than 1 and unknown styles fall back to solid: a dashed pen of width 3 is stored
    // as PS_SOLID. The stored style therefore stays within PS_SOLID to PS_NULL.
    if (style > PS_NULL || logical.lopnWidth.x > 1)
        style = PS_SOLID;
    pen->style = static_cast<WORD>(style);
    // The null pen draws nothing, so its colour is kept as it came.
    pen->colour = style == PS_NULL ? logical.lopnColor : PhysicalOfLogical(logical.lopnColor);
    return 1;
}

// An 8 x 8 picture of colour-table indices, before alignment.
struct Picture {
    BYTE index[8][8];
};

void FillPicture(Picture* p, BYTE index)
{
    std::memset(p->index, index, sizeof p->index);
}

bool HatchBit(int hatch, int r, int c)
{
    switch (hatch) {
    case HS_HORIZONTAL:
        return r == 4;
    case HS_VERTICAL:
        return c == 4;
    case HS_FDIAGONAL:
        return c == r;
    case HS_BDIAGONAL:
        return c == 7 - r;
    case HS_CROSS:
        return r == 4 || c == 4;
    // HatchPicture has already refused values outside the range, so only the diagonal cross gets
    // here.
    default:  // HS_DIAGCROSS
        return c == r || c == 7 - r;
    }
}

bool HatchPicture(int hatch, BYTE ink, BYTE paper, Picture* p)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return false;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            p->index[r][c] = HatchBit(hatch, r, c) ? ink : paper;
    return true;
}

// The top-left 8 x 8 pixels of a pattern bitmap (repeated when smaller); a
// monochrome one draws its 0 bits in `ink` and its 1 bits in `paper`.
bool PatternPicture(const PBITMAP* bitmap, BYTE ink, BYTE paper, Picture* p)
{
    Surface s;
    if (!bitmap || DdiDeviceType(bitmap) != 0 || !ResolveSurface(const_cast<PBITMAP*>(bitmap), &s))
        return false;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            // The remainders repeat a small bitmap: with a width of 4, column 5 reads column 1
            // again.
            BYTE v = GetPixelValue(s, c % s.width, r % s.height);
            p->index[r][c] = IsMono(s) ? (v ? paper : ink) : v;
        }
    return true;
}

int Wrap8(int v)
{
    // The % operator keeps the sign of v, so -3 gives -3 first; adding 8 and reducing again gives
    // 5.
    return ((v % 8) + 8) % 8;
}

// Stores the picture so that its pixel (0, 0) falls on the brush origin.
void AlignPicture(const Picture& p, POINT origin, PhysicalBrush* brush)
{
    int ox = Wrap8(origin.x), oy = Wrap8(origin.y);
    for (int r = 0; r < 8; ++r) {
        BYTE mono = 0;
        for (int c = 0; c < 8; ++c) {
            // With an x origin of 3, column 3 takes picture column 0, and column 0 takes (0 - 3) &
            // 7 = 5.
            BYTE index = p.index[(r - oy) & 7][(c - ox) & 7];
            brush->colour[r][c] = index;
            // Eight shifts move column 0 up to bit 7, the leftmost pixel of the row.
            mono = static_cast<BYTE>((mono << 1) | MonoBitOfIndex(index));
        }
        brush->mono[r] = mono;
    }
}

DWORD RealizeBrush(const DDILOGBRUSH& logical, const POINT* origin, PhysicalBrush* brush)
{
    // A hollow brush returns before any pattern is stored, so clearing first keeps its rows
    // defined.
    std::memset(brush, 0, sizeof *brush);
    brush->foreground = PhysicalOfLogical(logical.lbColor);
    brush->background = PhysicalOfLogical(logical.lbBkColor);
    BYTE ink = PhysicalIndex(brush->foreground), paper = PhysicalIndex(brush->background);
    WORD style = logical.lbStyle > BS_PATTERN ? static_cast<WORD>(BS_SOLID) : logical.lbStyle;
    brush->style = style;
    Picture picture;
    switch (style) {
    case BS_NULL:
        brush->flags = kBrushHollow;
        return 1;
    case BS_HATCHED:
        if (!HatchPicture(logical.lbHatch, ink, paper, &picture))
            return 0;
        break;
    case BS_PATTERN:
        if (!PatternPicture(logical.lbPattern, ink, paper, &picture))
            return 0;
        break;
    default:
        brush->flags = kBrushSolid;
        FillPicture(&picture, ink);
        break;
    }
    AlignPicture(picture, origin ? *origin : POINT{0, 0}, brush);
    return 1;
}

}  // namespace

uint64_t PatternWord(const PhysicalBrush& brush, bool mono, int y, long x)
{
    if (mono)
        return Replicate(brush.mono[y & 7]);
    uint64_t word = 0;
    // Runs from the last pixel down so that pixel x ends in the lowest byte, which a little-endian
    // store puts first in memory.
    for (int j = 7; j >= 0; --j)
        word = (word << 8) | brush.colour[y & 7][(x + j) & 7];
    return word;
}

DWORD REALIZEOBJECT(LPPDEVICE, int nStyle, const void* lpInObj, void* lpOutObj, const void* lpInfo)
{
    if (nStyle < 0)
        return 1;
    switch (nStyle) {
    case OBJ_PEN:
        // A null output pointer asks for the size alone, and lpInObj is then not looked at.
        if (!lpOutObj)
            return kPenSize;
        return lpInObj ? RealizePen(*static_cast<const LOGPEN*>(lpInObj), static_cast<PhysicalPen*>(lpOutObj)) : 0;
    case OBJ_BRUSH:
        if (!lpOutObj)
            return kBrushSize;
        return lpInObj ? RealizeBrush(*static_cast<const DDILOGBRUSH*>(lpInObj), static_cast<const POINT*>(lpInfo),
                                      static_cast<PhysicalBrush*>(lpOutObj))
                       : 0;
    default:  // no device fonts; nothing else is realised
        return 0;
    }
}

namespace {

// The reserved colours in the order the device lists them.
BYTE ReservedColour(int i)
{
    // Positions 0 to 9 give indices 255 down to 246, and 10 to 19 give 9 down to 0.
    return static_cast<BYTE>(i < 10 ? 255 - i : 19 - i);
}
const int kReservedColours = 20;

}  // namespace

int ENUMOBJ(LPPDEVICE, int nStyle, DDI_ENUMOBJPROC lpCallback, void* lpClientData)
{
    if (nStyle != OBJ_PEN && nStyle != OBJ_BRUSH)
        return 1;
    if (!lpCallback)
        return 0;
    int result = 1;
    // Pens come in five styles of twenty colours, up to 100 calls; brushes are solid only, up to
    // 20. A callback result of 0 ends the listing early.
    int styles = nStyle == OBJ_PEN ? PS_DASHDOTDOT + 1 : 1;
    for (int style = 0; style < styles; ++style)
        for (int i = 0; i < kReservedColours; ++i) {
            COLORREF colour = EntryRgb(ReservedColour(i));
            if (nStyle == OBJ_PEN) {
                LOGPEN pen{static_cast<UINT>(style), {0, 0}, colour};
                result = lpCallback(&pen, lpClientData);
            } else {
                LOGBRUSH brush{BS_SOLID, colour, 0};
                result = lpCallback(&brush, lpClientData);
            }
            if (result == 0)
                return 0;
        }
    return result;
}

}  // namespace kavex

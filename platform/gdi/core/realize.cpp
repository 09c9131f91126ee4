// Colours and realised objects: logical colours resolved through the DC's
// palette, pens and brushes realised by the driver, the DRAWMODE.
#include "dc_internal.h"

#include <cstdlib>

namespace gdi {

namespace {

// The top byte of a COLORREF says how to read the rest: 0x01000005 is palette index 5, and 0x02
// marks an RGB value to be matched to the palette.
constexpr BYTE kPaletteIndexTag = 0x01;
constexpr BYTE kPaletteRgbTag = 0x02;

COLORREF PlainRgb(COLORREF color)
{
    return color & 0x00FFFFFFUL;
}

COLORREF EntryRgb(const PALETTEENTRY& e)
{
    return RGB(e.peRed, e.peGreen, e.peBlue);
}

// The stock palette does not count as the DC's own.
bool HasOwnPalette(const DeviceContext& dc)
{
    const GdiObject* palette = LookupObject(dc.s.palette);
    return palette && !palette->stock;
}

// Deletes a physical object through the driver and forgets it.
void DropPhysical(DeviceContext& dc, int kind, std::vector<BYTE>& physical)
{
    if (!physical.empty() && dc.device->entries.RealizeObject)
        dc.device->entries.RealizeObject(DcSurface(dc), -kind, nullptr, physical.data(), nullptr);
    physical.clear();
}

// Asks the driver for the size, then builds the object.
bool Realize(DeviceContext& dc, int kind, const void* logical, const void* info, std::vector<BYTE>& out)
{
    DDI_REALIZEOBJECT realize = dc.device->entries.RealizeObject;
    LPPDEVICE surface = DcSurface(dc);
    if (!realize || !surface)
        return false;
    // With no output buffer the driver returns the size it needs. Zero counts as failure, and so
    // does a size above 65536 bytes.
    DWORD size = realize(surface, kind, logical, nullptr, info);
    if (size == 0 || size > 0x10000)
        return false;
    out.assign(size, 0);
    // If this second call fails, out keeps its zeroed bytes. A caller that reads a non-empty
    // buffer as a realised object must clear it, as the pen and brush code does.
    return realize(surface, kind, logical, out.data(), info) != 0;
}

}  // namespace

// Resolves a COLORREF to either a plain RGB value or a device index wrapped by DDI_INDEXCOLOR.
// Index colours use the DC's palette; PALETTERGB colours use the nearest palette or system entry
// on a palette device and plain RGB elsewhere.
DWORD DcLogicalColor(DeviceContext& dc, COLORREF color)
{
    BYTE tag = static_cast<BYTE>(color >> 24);
    PaletteObject* palette = LookupPalette(dc.s.palette);
    if (tag == kPaletteIndexTag && palette) {
        UINT index = LOWORD(color);
        // An index past the end uses entry 0, which exists because palettes are not created or
        // resized to zero entries.
        if (index >= palette->entries.size())
            index = 0;
        BYTE device = 0;
        if (dc.device->hasPalette() && PaletteIndexToDevice(dc, index, &device))
            return DDI_INDEXCOLOR(device);
        return EntryRgb(palette->entries[index]);
    }
    if (tag == kPaletteRgbTag && palette && dc.device->hasPalette()) {
        UINT index = HasOwnPalette(dc) ? GetNearestPaletteIndex(dc.s.palette, PlainRgb(color)) : 0;
        BYTE device = 0;
        if (HasOwnPalette(dc) && PaletteIndexToDevice(dc, index, &device))
            return DDI_INDEXCOLOR(device);
        // Reached with the stock palette, or when the index could not be mapped: the colour is
        // matched straight against the system palette.
        return DDI_INDEXCOLOR(NearestSystemIndex(PlainRgb(color)));
    }
    return PlainRgb(color);
}

DWORD DcPhysicalColor(DeviceContext& dc, COLORREF color)
{
    DWORD logical = DcLogicalColor(dc, color);
    // Preset so that a device without ColorInfo still yields the logical colour.
    DWORD physical = logical;
    if (dc.device->entries.ColorInfo && DcSurface(dc))
        dc.device->entries.ColorInfo(DcSurface(dc), logical, &physical);
    return physical;
}

COLORREF DcColorOfPhysical(DeviceContext& dc, DWORD physical)
{
    if (!dc.device->entries.ColorInfo || !DcSurface(dc))
        return PlainRgb(physical);
    // A null third argument asks ColorInfo for the other direction, from physical to logical.
    return PlainRgb(dc.device->entries.ColorInfo(DcSurface(dc), physical, nullptr));
}

// Returns the cached physical pen, building it if invalid. Null means there is nothing to draw
// with: a null pen, or a driver that could not realise it. The pointer holds until the pen is next
// dropped or rebuilt.
LPPPEN DcPhysicalPen(DeviceContext& dc)
{
    if (!dc.penValid) {
        DropPhysical(dc, OBJ_PEN, dc.physPen);
        // Set before the attempt, so a failed realisation is remembered and not repeated for each
        // drawing call.
        dc.penValid = true;
        const PenObject* pen = LookupPen(dc.s.pen);
        if (pen && pen->logPen.lopnStyle != PS_NULL) {
            LOGPEN device = pen->logPen;
            // The logical width is scaled to device units. The absolute value is needed because a
            // mapping with a flipped axis gives a negative result.
            device.lopnWidth = {std::abs(DcScaleX(dc, pen->logPen.lopnWidth.x)), 0};
            device.lopnColor = DcLogicalColor(dc, pen->logPen.lopnColor);
            if (!Realize(dc, OBJ_PEN, &device, nullptr, dc.physPen))
                dc.physPen.clear();
        }
    }
    return dc.physPen.empty() ? nullptr : dc.physPen.data();
}

// Builds a physical brush into the caller's buffer without touching the DC's cached one. DIB
// patterns must already be converted to BS_PATTERN, since that style is refused here.
bool DcRealizeBrush(DeviceContext& dc, const LOGBRUSH& logBrush, const BitmapObject* pattern,
                    std::vector<BYTE>& out)
{
    DDILOGBRUSH brush{};
    brush.lbStyle = static_cast<WORD>(logBrush.lbStyle);
    brush.lbColor = DcLogicalColor(dc, logBrush.lbColor);
    brush.lbBkColor = DcLogicalColor(dc, dc.s.bkColor);
    switch (logBrush.lbStyle) {
    case BS_NULL:
        return false;
    case BS_SOLID:
        break;
    case BS_INDEXED:
        brush.lbStyle = BS_SOLID;
        // The index is given the palette tag so that DcLogicalColor looks it up, and the driver
        // sees an ordinary solid brush.
        brush.lbColor = DcLogicalColor(dc, PALETTEINDEX(LOWORD(logBrush.lbColor)));
        break;
    case BS_HATCHED:
        brush.lbHatch = static_cast<SHORT>(logBrush.lbHatch);
        break;
    case BS_PATTERN:
        if (!pattern)
            return false;
        // Pattern brushes take their colours from the DC: text colour here, background colour
        // above. A change of either needs the brush realised again.
        brush.lbColor = DcLogicalColor(dc, dc.s.textColor);
        brush.lbPattern = &pattern->header;
        break;
    default:
        return false;
    }
    // The brush origin is relative to the DC: a DC origin of 100 and a brush origin of 3 align the
    // pattern at 103.
    POINT origin{dc.origin.x + dc.s.brushOrg.x, dc.origin.y + dc.s.brushOrg.y};
    return Realize(dc, OBJ_BRUSH, &brush, &origin, out);
}

LPPBRUSH DcPhysicalBrush(DeviceContext& dc)
{
    if (!dc.brushValid) {
        DropPhysical(dc, OBJ_BRUSH, dc.physBrush);
        dc.brushValid = true;
        if (const BrushObject* brush = LookupBrush(dc.s.brush)) {
            LOGBRUSH logBrush = brush->logBrush;
            // Declared outside the if because pattern points into it, and it must live until
            // DcRealizeBrush returns.
            std::unique_ptr<BitmapObject> dibPattern;
            const BitmapObject* pattern = brush->pattern.get();
            if (logBrush.lbStyle == BS_DIBPATTERN) {
                dibPattern = DibPatternBitmap(dc, brush->packedDib, brush->dibUsage);
                pattern = dibPattern.get();
                // Changes the local copy alone; the brush object keeps its DIB style for
                // GetObject.
                logBrush.lbStyle = BS_PATTERN;
            }
            if (!DcRealizeBrush(dc, logBrush, pattern, dc.physBrush))
                dc.physBrush.clear();
        }
    }
    return dc.physBrush.empty() ? nullptr : dc.physBrush.data();
}

// Rebuilds the DRAWMODE from the DC state when it is marked invalid. Colours are stored in both
// logical and physical form.
DRAWMODE* DcDrawMode(DeviceContext& dc)
{
    if (!dc.drawModeValid) {
        DRAWMODE& m = dc.drawMode;
        m = DRAWMODE{};
        m.Rop2 = static_cast<SHORT>(dc.s.rop2);
        m.bkMode = static_cast<SHORT>(dc.s.bkMode);
        m.LbkColor = DcLogicalColor(dc, dc.s.bkColor);
        m.LTextColor = DcLogicalColor(dc, dc.s.textColor);
        m.bkColor = DcPhysicalColor(dc, dc.s.bkColor);
        m.TextColor = DcPhysicalColor(dc, dc.s.textColor);
        m.TBreakExtra = static_cast<SHORT>(DcScaleX(dc, dc.s.breakExtra));
        m.BreakCount = static_cast<SHORT>(dc.s.breakCount);
        // Shares the extra space among the breaks: 10 units over 3 breaks give 3 each with 1 left
        // over. Without breaks the fields stay 0 and the division is skipped.
        if (dc.s.breakCount > 0) {
            m.BreakExtra = static_cast<SHORT>(m.TBreakExtra / dc.s.breakCount);
            m.BreakRem = static_cast<SHORT>(m.TBreakExtra % dc.s.breakCount);
        }
        m.CharacterExtra = static_cast<SHORT>(DcScaleX(dc, dc.s.charExtra));
        dc.drawModeValid = true;
    }
    return &dc.drawMode;
}

namespace {

bool IsMonochrome(DeviceContext& dc)
{
    return DcSurfaceBits(dc) * DcSurfacePlanes(dc) == 1;
}

}  // namespace

// Returns a copy, so the adjustment for one blit does not leak into the DC's cached mode. src may
// be null for blits with no source.
DRAWMODE BlitDrawMode(DeviceContext& dc, DeviceContext* src)
{
    DRAWMODE mode = *DcDrawMode(dc);
    // When a colour source goes to a monochrome target, the background colour comes from the
    // source DC, because the source pixels are judged against it.
    if (src && IsMonochrome(dc) && !IsMonochrome(*src)) {
        mode.bkColor = DcPhysicalColor(*src, src->s.bkColor);
        mode.LbkColor = DcLogicalColor(*src, src->s.bkColor);
    }
    return mode;
}

// Must run while the device and its surface are still usable, as the driver is called to delete
// the objects. Invalidating afterwards makes the next request build them again.
void DcFreeRealised(DeviceContext& dc)
{
    DropPhysical(dc, OBJ_PEN, dc.physPen);
    DropPhysical(dc, OBJ_BRUSH, dc.physBrush);
    dc.invalidateRealised();
}

}  // namespace gdi

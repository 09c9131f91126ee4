// BitBlt, PatBlt, GetPixel and SetPixel.
#include "dc_internal.h"

using namespace gdi;

namespace {

// GetPixel and SetPixel return this when the DC is unknown or the point lies outside its clip
// rectangles.
constexpr COLORREF kInvalidColor = 0xFFFFFFFFUL;

}  // namespace

BOOL BitBlt(HDC hdcDest, int X, int Y, int nWidth, int nHeight, HDC hdcSrc, int XSrc, int YSrc, DWORD dwRop)
{
    DeviceContext* dc = LookupDC(hdcDest);
    if (!dc)
        return FALSE;
    // This test comes before hdcSrc is looked up, so a raster operation that needs no source works
    // with a null source DC.
    if (!RopUsesSource(dwRop))
        return PatBlt(hdcDest, X, Y, nWidth, nHeight, dwRop);
    DeviceContext* src = LookupDC(hdcSrc);
    if (!src)
        return FALSE;
    RECT dest = DcRectToDevice(*dc, {X, Y, X + nWidth, Y + nHeight});
    RECT source = DcRectToDevice(*src, {XSrc, YSrc, XSrc + nWidth, YSrc + nHeight});
    // Both sizes are compared in device pixels. If 10 logical units give 20 pixels here and 10 on
    // the source, the call becomes a stretch even though the caller passed one width.
    int w = dest.right - dest.left, h = dest.bottom - dest.top;
    // Different scales of the two mapping modes make it a stretch.
    if (source.right - source.left != w || source.bottom - source.top != h)
        return DcStretchBlt(*dc, dest.left, dest.top, w, h, src, source.left, source.top, source.right - source.left,
                            source.bottom - source.top, dwRop) == DdiResult::Done;
    return DcBitBlt(*dc, dest.left, dest.top, w, h, src, source.left, source.top, dwRop) == DdiResult::Done;
}

BOOL PatBlt(HDC hdc, int X, int Y, int nWidth, int nHeight, DWORD dwRop)
{
    DeviceContext* dc = LookupDC(hdc);
    // A raster operation that reads a source is refused because DcBitBlt is called below with no
    // source DC.
    if (!dc || RopUsesSource(dwRop))
        return FALSE;
    RECT r = DcRectToDevice(*dc, {X, Y, X + nWidth, Y + nHeight});
    return DcBitBlt(*dc, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, 0, 0, dwRop) == DdiResult::Done;
}

COLORREF GetPixel(HDC hdc, int X, int Y)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return kInvalidColor;
    POINT p = DcToDevice(*dc, {X, Y});
    DWORD physical;
    if (!DcGetPixel(*dc, p.x, p.y, &physical))
        return kInvalidColor;
    return DcColorOfPhysical(*dc, physical);
}

COLORREF SetPixel(HDC hdc, int X, int Y, COLORREF crColor)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return kInvalidColor;
    POINT p = DcToDevice(*dc, {X, Y});
    // The clip and context tests are made here because the driver is called directly, with an
    // altered drawing mode, and not through DcSetPixel.
    if (!RectsContain(DcClipRects(*dc), p.x, p.y) || !dc->device->entries.Pixel || dc->type == DcType::Info)
        return kInvalidColor;
    DWORD physical = DcPhysicalColor(*dc, crColor);
    // SetPixel stores the colour whatever the drawing mode.
    DRAWMODE mode = *DcDrawMode(*dc);
    // The change is made in a local copy, so the DC's own mode still applies to later drawing.
    mode.Rop2 = R2_COPYPEN;
    dc->device->entries.Pixel(DcSurface(*dc), p.x, p.y, physical, &mode);
    // The result is the colour the physical value stands for, which can differ from crColor when
    // the device cannot show it exactly.
    return DcColorOfPhysical(*dc, physical);
}

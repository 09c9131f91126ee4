// Pens and brushes: the Create... calls.
#include "dc_internal.h"
#include "kernel_memory.h"

#include <cstdlib>
#include <cstring>

using namespace gdi;

namespace {

HBRUSH AddBrush(std::unique_ptr<BrushObject> brush)
{
    return AddObject(std::move(brush));
}

// The third argument lands in lbHatch, whose meaning follows the style: a hatch index, or the
// source handle for pattern brushes.
std::unique_ptr<BrushObject> NewBrush(UINT style, COLORREF color, int hatch)
{
    auto brush = std::make_unique<BrushObject>();
    brush->logBrush = {style, color, hatch};
    return brush;
}

// A private copy of a bitmap's pixels, so that the brush outlives it.
std::unique_ptr<BitmapObject> CopyBitmap(const BitmapObject& source)
{
    const PBITMAP& h = source.header;
    // Built with the same dimensions and depth as the source so that the pixel buffers match. The
    // result is null if MakeBitmap fails, and callers must test for it.
    auto copy = MakeBitmap(h.bmWidth, h.bmHeight, h.bmPlanes, h.bmBitsPixel);
    if (copy)
        std::memcpy(copy->bits.data(), source.bits.data(), source.bits.size());
    return copy;
}

}  // namespace

HPEN CreatePen(int nStyle, int nWidth, COLORREF crColor)
{
    if (nStyle < PS_SOLID || nStyle > PS_INSIDEFRAME)
        return 0;
    auto pen = std::make_unique<PenObject>();
    // A negative width is stored as its absolute value, so -3 becomes 3. Zero is kept as it is.
    pen->logPen = {static_cast<UINT>(nStyle), {std::abs(nWidth), 0}, crColor};
    return AddObject(std::move(pen));
}

HPEN CreatePenIndirect(const LOGPEN* lpLogPen)
{
    if (!lpLogPen)
        return 0;
    // Only the x part of the width is used. Style checks are left to CreatePen.
    return CreatePen(static_cast<int>(lpLogPen->lopnStyle), lpLogPen->lopnWidth.x, lpLogPen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF crColor)
{
    return AddBrush(NewBrush(BS_SOLID, crColor, 0));
}

HBRUSH CreateHatchBrush(int nIndex, COLORREF crColor)
{
    if (nIndex < HS_HORIZONTAL || nIndex > HS_DIAGCROSS)
        return 0;
    return AddBrush(NewBrush(BS_HATCHED, crColor, nIndex));
}

HBRUSH CreatePatternBrush(HBITMAP hBitmap)
{
    BitmapObject* bitmap = LookupBitmap(hBitmap);
    if (!bitmap)
        return 0;
    // The bitmap handle is stored as a record of the source, while drawing uses the copy in
    // pattern. The caller may therefore delete the bitmap after this call.
    auto brush = NewBrush(BS_PATTERN, 0, hBitmap);
    brush->pattern = CopyBitmap(*bitmap);
    if (!brush->pattern)
        return 0;
    return AddBrush(std::move(brush));
}

// Keeps the packed DIB as raw bytes. It is turned into a bitmap when DcPhysicalBrush realises the
// brush, because that needs a DC.
HBRUSH CreateDIBPatternBrush(HGLOBAL hPackedDIB, UINT wUsage)
{
    if (wUsage != DIB_RGB_COLORS && wUsage != DIB_PAL_COLORS)
        return 0;
    const BYTE* packed = static_cast<const BYTE*>(GlobalLock(hPackedDIB));
    if (!packed)
        return 0;
    DWORD size = GlobalSize(hPackedDIB);
    auto brush = NewBrush(BS_DIBPATTERN, wUsage, hPackedDIB);
    // The bytes must be copied before GlobalUnlock, after which the pointer may no longer be
    // valid. The brush then does not depend on the caller's memory block.
    brush->packedDib.assign(packed, packed + size);
    brush->dibUsage = wUsage;
    GlobalUnlock(hPackedDIB);
    return AddBrush(std::move(brush));
}

// Sends each style to the call that checks and builds it, so the same limits hold by either route.
HBRUSH CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    if (!lpLogBrush)
        return 0;
    switch (lpLogBrush->lbStyle) {
    case BS_SOLID:
    case BS_NULL:
    // For an indexed brush lbColor carries a palette index in its low word. It is stored untouched
    // and resolved against the DC's palette at realisation.
    case BS_INDEXED:
        return AddBrush(NewBrush(lpLogBrush->lbStyle, lpLogBrush->lbColor, 0));
    case BS_HATCHED:
        return CreateHatchBrush(lpLogBrush->lbHatch, lpLogBrush->lbColor);
    case BS_PATTERN:
        return CreatePatternBrush(static_cast<HBITMAP>(lpLogBrush->lbHatch));
    case BS_DIBPATTERN:
        // For this style lbHatch holds the memory handle and the low word of lbColor the colour
        // usage.
        return CreateDIBPatternBrush(static_cast<HGLOBAL>(lpLogBrush->lbHatch), LOWORD(lpLogBrush->lbColor));
    default:
        return 0;
    }
}

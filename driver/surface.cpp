// What a drawing call draws on, found from the header GDI passes: a
// non-zero type word is this driver's screen, a zero one a memory bitmap.
#include "kavex801.h"

#include <algorithm>

namespace kavex {

// Turns the device header of a call into a Surface and reaches lines and pixels through it.
// ResolveSurface fills the record from the screen state or a checked bitmap header, SurfaceClip
// bounds the work, and ScanLine gives the line address that the pixel helpers index. A screen line
// goes through the one bank window, so its pointer holds only until another bank is selected.
Surface ScreenSurface()
{
    Surface s;
    s.kind = SurfaceKind::Screen;
    s.width = kScreenWidth;
    s.height = kScreenHeight;
    s.bits = gState.window;
    s.stride = kScreenLineBytes;
    s.scanSegment = kBankLines;
    s.segmentBytes = kBankBytes;
    return s;
}

namespace {

bool ResolveBitmap(const PBITMAP& b, Surface* s)
{
    if (!b.bmBits || b.bmWidth == 0 || b.bmHeight == 0 || b.bmPlanes != 1)
        return false;
    long minimumBytes;
    if (b.bmBitsPixel == 8) {
        s->kind = SurfaceKind::Colour;
        minimumBytes = b.bmWidth;
    } else if (b.bmBitsPixel == 1) {
        s->kind = SurfaceKind::Mono;
        // One bit a pixel, rounded up to whole bytes: 21 pixels need 3 bytes.
        minimumBytes = (b.bmWidth + 7) / 8;
    } else {
        return false;
    }
    if (b.bmWidthBytes < minimumBytes)
        return false;
    s->width = b.bmWidth;
    s->height = b.bmHeight;
    s->bits = b.bmBits;
    s->stride = b.bmWidthBytes;
    s->scanSegment = 0;
    s->segmentBytes = 0;
    if (b.bmSegmentIndex != 0) {
        // Scan lines never cross a segment.
        if (b.bmScanSegment == 0 || static_cast<long>(b.bmScanSegment) * s->stride > DDI_SEGMENT_BYTES)
            return false;
        s->scanSegment = b.bmScanSegment;
        s->segmentBytes = static_cast<long>(b.bmSegmentIndex) * DDI_SEGMENT_BYTES;
    }
    return true;
}

}  // namespace

bool ResolveSurface(LPPDEVICE device, Surface* surface)
{
    if (!device)
        return false;
    // The type word must be tested first, since only a zero one lets the header be read as a
    // memory bitmap.
    if (DdiDeviceType(device) != 0) {
        if (!gState.screenEnabled || !gState.window)
            return false;
        *surface = ScreenSurface();
        return true;
    }
    return ResolveBitmap(*static_cast<const PBITMAP*>(device), surface);
}

// The result may be empty or have its edges crossed when the clip lies outside the surface;
// callers test left < right and top < bottom.
RECT SurfaceClip(const Surface& s, const RECT* clip)
{
    RECT r{0, 0, s.width, s.height};
    if (clip) {
        r.left = std::max(r.left, clip->left);
        r.top = std::max(r.top, clip->top);
        r.right = std::min(r.right, clip->right);
        r.bottom = std::min(r.bottom, clip->bottom);
    }
    return r;
}

BYTE* ScanLine(const Surface& s, int y)
{
    if (s.kind == SurfaceKind::Screen) {
        // The bank must be selected before the address is used, as the offset counts from the
        // window's start.
        SelectBank(BankOfPixel(0, y));
        return s.bits + WindowOffsetOfPixel(0, y);
    }
    if (s.scanSegment == 0)
        return s.bits + static_cast<long>(y) * s.stride;
    return s.bits + static_cast<long>(y / s.scanSegment) * s.segmentBytes +
           static_cast<long>(y % s.scanSegment) * s.stride;
}

BYTE GetPixelValue(const Surface& s, int x, int y)
{
    const BYTE* row = ScanLine(s, y);
    // The leftmost pixel is the top bit: x = 10 reads bit 5 of byte 1.
    if (IsMono(s))
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    return row[x];
}

void SetPixelValue(const Surface& s, int x, int y, BYTE value)
{
    BYTE* row = ScanLine(s, y);
    if (IsMono(s)) {
        BYTE mask = static_cast<BYTE>(0x80 >> (x & 7));
        row[x >> 3] = value ? (row[x >> 3] | mask) : (row[x >> 3] & ~mask);
    } else {
        row[x] = value;
    }
}

BYTE SurfaceValue(const Surface& s, DWORD physical)
{
    BYTE index = PhysicalIndex(physical);
    return IsMono(s) ? MonoBitOfIndex(index) : index;
}

}  // namespace kavex

// PIXEL (read or combine one pixel) and SCANLR (search a row for a colour).
#include "kavex801.h"

namespace kavex {

namespace {

// Whether pixel x is a candidate: equal to the value, or different.
bool Candidate(const Surface& s, int x, int y, BYTE value, bool equal)
{
    return (GetPixelValue(s, x, y) == value) == equal;
}

// On a monochrome row, the next x to look at when the whole byte of x holds
// no candidate bit, stepping in direction `step`; else x.
int SkipMonoByte(const Surface& s, int x, int y, BYTE value, bool equal, int step)
{
    bool atByteStart = step > 0 ? (x & 7) == 0 : (x & 7) == 7;
    if (!IsMono(s) || !atByteStart)
        return x;
    BYTE byte = ScanLine(s, y)[x >> 3];
    BYTE candidateBit = equal ? value : static_cast<BYTE>(!value);
    BYTE empty = candidateBit ? 0x00 : 0xFF;
    return byte == empty ? x + 8 * step : x;
}

}  // namespace

DWORD PIXEL(LPPDEVICE lpDestDev, int X, int Y, DWORD dwPhysColor, DRAWMODE* lpDrawMode)
{
    Surface s;
    if (!ResolveSurface(lpDestDev, &s))
        return 0;
    if (!Contains(s, X, Y))
        return DDI_OUT_OF_RANGE;
    if (!lpDrawMode) {
        BYTE v = GetPixelValue(s, X, Y);
        return IsMono(s) ? (v ? 255 : 0) : v;
    }
    Rop2 rop;
    if (!LookupRop2(lpDrawMode->Rop2, &rop))
        return 0;
    CombinePixel(s, X, Y, SurfaceValue(s, dwPhysColor), rop);
    return 1;
}

int SCANLR(LPPDEVICE lpDestDev, int X, int Y, DWORD dwPhysColor, int nStyle)
{
    Surface s;
    if (!ResolveSurface(lpDestDev, &s) || !Contains(s, X, Y))
        return DDI_OUT_OF_RANGE;
    BYTE value = SurfaceValue(s, dwPhysColor);
    bool equal = (nStyle & SCANLR_FIND_EQUAL) != 0;
    int step = (nStyle & SCANLR_LEFT) ? -1 : 1;
    for (int x = X; x >= 0 && x < s.width;) {
        int next = SkipMonoByte(s, x, Y, value, equal, step);
        if (next != x) {
            x = next;
            continue;
        }
        if (Candidate(s, x, Y, value, equal))
            return x;
        x += step;
    }
    return -1;
}

}  // namespace kavex

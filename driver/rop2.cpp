// The sixteen two-operand drawing modes of pens, scanlines and pixels:
// result = kind(destination, (pen AND andMask) XOR xorMask), inverted when
// the flag is set. Each span is worked a machine word at a time.
#include "kavex801.h"

#include <cstring>

namespace kavex {

namespace {

// Indexed by drawing mode - 1 (R2_BLACK .. R2_WHITE).
const BYTE kRop2Kind[16] = {
    kRop2Set, kRop2Or,  kRop2And, kRop2Set, kRop2Or,  kRop2Xor, kRop2Xor, kRop2And,
    kRop2And, kRop2Xor, kRop2Or,  kRop2Or,  kRop2Set, kRop2And, kRop2Or,  kRop2Set,
};
// Inverting the result supplies the modes that need the destination inverted. Mode 5, pen AND NOT
// destination, is worked as NOT (destination OR NOT pen): destination 0x0F and pen 0x3C give 0x0F
// | 0xC3 = 0xCF, inverted to 0x30.
const BYTE kRop2Invert[16] = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0};
// A zero mask drops the pen and leaves the XOR mask as a constant operand: mode 6 XORs the
// destination with 0xFF, and mode 11 ORs it with 0.
const BYTE kRop2AndMask[16] = {
    0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00,
};
const BYTE kRop2XorMask[16] = {
    0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF,
};

template <typename T>
T Combine(T d, T q, const Rop2& rop, T invert)
{
    T r;
    switch (rop.kind) {
    case kRop2Set:
        r = q;
        break;
    case kRop2And:
        r = d & q;
        break;
    case kRop2Or:
        r = d | q;
        break;
    default:
        r = d ^ q;
        break;
    }
    return r ^ invert;
}

template <int Kind>
void Span(BYTE* dst, uint64_t q, uint64_t invert, long n)
{
    // Only the kind matters here, since q is already masked and the inversion is passed
    // separately. As a template constant it lets the switch in Combine be settled at compile time.
    Rop2 rop{static_cast<BYTE>(Kind), 0, 0, 0};
    long i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t d;
        std::memcpy(&d, dst + i, 8);
        d = Combine<uint64_t>(d, q, rop, invert);
        std::memcpy(dst + i, &d, 8);
    }
    // The tail starts at a multiple of 8, so it takes q from its low byte again: for n = 11, bytes
    // 8 to 10 use bytes 0 to 2 of q.
    for (int k = 0; i < n; ++i, ++k)
        dst[i] = Combine<BYTE>(dst[i], static_cast<BYTE>(q >> (8 * k)), rop, static_cast<BYTE>(invert));
}

}  // namespace

bool LookupRop2(int mode, Rop2* rop)
{
    if (mode < R2_BLACK || mode > R2_WHITE)
        return false;
    int i = mode - 1;
    *rop = {kRop2Kind[i], kRop2Invert[i], kRop2AndMask[i], kRop2XorMask[i]};
    return true;
}

BYTE ApplyRop2(BYTE dst, BYTE pen, const Rop2& rop)
{
    BYTE q = static_cast<BYTE>((pen & rop.andMask) ^ rop.xorMask);
    return Combine<BYTE>(dst, q, rop, rop.invert ? 0xFF : 0);
}

void CombinePixel(const Surface& s, int x, int y, BYTE value, const Rop2& rop)
{
    if (IsMono(s)) {
        // The bit is widened to a full byte so that the masks and inversion act on it as on a
        // colour index; the result is 0 or 0xFF, and & 1 brings it back to a bit.
        BYTE d = GetPixelValue(s, x, y) ? 0xFF : 0;
        SetPixelValue(s, x, y, ApplyRop2(d, value ? 0xFF : 0, rop) & 1);
    } else {
        SetPixelValue(s, x, y, ApplyRop2(GetPixelValue(s, x, y), value, rop));
    }
}

void ApplyRop2Span(BYTE* dst, uint64_t pen, long n, const Rop2& rop)
{
    uint64_t q = (pen & Replicate(rop.andMask)) ^ Replicate(rop.xorMask);
    uint64_t invert = rop.invert ? ~0ULL : 0;
    // The mode is chosen once a span, never per pixel.
    switch (rop.kind) {
    case kRop2Set:
        Span<kRop2Set>(dst, q, invert, n);
        break;
    case kRop2And:
        Span<kRop2And>(dst, q, invert, n);
        break;
    case kRop2Or:
        Span<kRop2Or>(dst, q, invert, n);
        break;
    default:
        Span<kRop2Xor>(dst, q, invert, n);
        break;
    }
}

void FillSpan(const Surface& s, int y, int x1, int x2, const PhysicalBrush* brush, DWORD penColour, const Rop2& rop)
{
    // On the screen this selects the row's bank; nothing below selects another, so the pointer
    // holds for the whole span.
    BYTE* line = ScanLine(s, y);
    if (IsMono(s)) {
        uint64_t word = brush ? PatternWord(*brush, true, y, x1)
                              : Replicate(MonoBitOfIndex(PhysicalIndex(penColour)) ? 0xFF : 0);
        // The span must not be empty. Whole bytes are combined, and the neighbouring pixels in the
        // end bytes are then put back.
        ApplyMonoBytes(line, x1, x2 - x1, [&](BYTE* bytes, long n) { ApplyRop2Span(bytes, word, n, rop); });
        return;
    }
    uint64_t word = brush ? PatternWord(*brush, false, y, x1) : Replicate(PhysicalIndex(penColour));
    ApplyRop2Span(line + x1, word, x2 - x1, rop);
}

}  // namespace kavex

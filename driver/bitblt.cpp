// BITBLT: the 256 ternary raster operations between the screen, 8-bit
// colour and 1-bit monochrome bitmaps. Each scan line is brought into the
// destination's form (monochrome sources drawn on colour, colour sources
// drawn on monochrome, bit alignment), then handed to the scan-line
// function the operation's descriptor names.
#include "kavex801.h"
#include "rop_table.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kavex {

namespace {

// How a source scan line becomes the destination's form.
enum class Fetch { None, Colour, MonoToColour, Mono, ColourToMono };

struct Blit {
    Surface dst;
    Surface src;
    Fetch fetch = Fetch::None;
    long dx = 0, dy = 0, sx = 0, sy = 0, w = 0, h = 0;
    bool sameSurface = false;  // source and destination share their bits
    BYTE text = 0;             // monochrome 0 bits on colour
    BYTE background = 0;       // monochrome 1 bits on colour, and 1 on monochrome
    uint64_t expand[256];      // MonoToColour: a source byte as eight pixels
    uint64_t pattern[8];       // by destination row mod 8
};

// Cuts [*a, *a + *extent) to [0, limit), moving *b with *a.
void ClipAxis(long* a, long* b, long* extent, long limit)
{
    if (*a < 0) {
        *b -= *a;
        *extent += *a;
        *a = 0;
    }
    if (*a + *extent > limit)
        *extent = limit - *a;
}

Fetch FetchOf(const Surface& dst, const Surface& src)
{
    if (IsMono(dst))
        return IsMono(src) ? Fetch::Mono : Fetch::ColourToMono;
    return IsMono(src) ? Fetch::MonoToColour : Fetch::Colour;
}

void PreparePattern(Blit& b, const PhysicalBrush* brush)
{
    for (int r = 0; r < 8; ++r)
        b.pattern[r] = brush ? PatternWord(*brush, IsMono(b.dst), r, b.dx) : 0;
}

void PrepareExpansion(Blit& b)
{
    for (int v = 0; v < 256; ++v) {
        uint64_t word = 0;
        for (int j = 7; j >= 0; --j)
            word = (word << 8) | (((v >> (7 - j)) & 1) ? b.background : b.text);
        b.expand[v] = word;
    }
}

// Eight source bits from bit position `bit` of a monochrome scan line;
// bits outside the line read 0.
BYTE MonoBitsAt(const BYTE* line, long lineBytes, long bit)
{
    long index = bit >= 0 ? bit / 8 : -((7 - bit) / 8);
    int offset = static_cast<int>(bit - index * 8);
    unsigned hi = (index >= 0 && index < lineBytes) ? line[index] : 0;
    unsigned lo = (index + 1 >= 0 && index + 1 < lineBytes) ? line[index + 1] : 0;
    return static_cast<BYTE>((((hi << 8) | lo) << offset) >> 8);
}

long MonoLineBytes(const Surface& s)
{
    return (s.width + 7) / 8;
}

// The source of row `row` in the destination's form: for a colour
// destination the pixels from dx on, for a monochrome one the bytes from
// the destination's first byte on, bit for bit.
const BYTE* FetchSource(const Blit& b, long row, BYTE* temp)
{
    const BYTE* line = ScanLine(b.src, static_cast<int>(b.sy + row));
    switch (b.fetch) {
    case Fetch::Colour:
        // The screen shows one bank at a time, and a line read while the
        // same line is written must be read whole first.
        if (b.src.kind == SurfaceKind::Screen || (b.sameSurface && b.sy == b.dy)) {
            std::memcpy(temp, line + b.sx, static_cast<size_t>(b.w));
            return temp;
        }
        return line + b.sx;
    case Fetch::MonoToColour: {
        long first = b.sx >> 3, last = (b.sx + b.w - 1) >> 3;
        for (long i = first; i <= last; ++i)
            std::memcpy(temp + 8 * (i - first), &b.expand[line[i]], 8);
        return temp + (b.sx & 7);
    }
    case Fetch::Mono: {
        if ((b.sx & 7) == (b.dx & 7) && !(b.sameSurface && b.sy == b.dy))
            return line + (b.sx >> 3);
        long n = ((b.dx + b.w - 1) >> 3) - (b.dx >> 3) + 1;
        long bit = b.sx - (b.dx & 7);
        for (long j = 0; j < n; ++j)
            temp[j] = MonoBitsAt(line, MonoLineBytes(b.src), bit + 8 * j);
        return temp;
    }
    case Fetch::ColourToMono: {
        long n = ((b.dx + b.w - 1) >> 3) - (b.dx >> 3) + 1;
        std::memset(temp, 0, static_cast<size_t>(n));
        long at = b.dx & 7;
        for (long i = 0; i < b.w; ++i, ++at)
            if (line[b.sx + i] == b.background)
                temp[at >> 3] |= static_cast<BYTE>(0x80 >> (at & 7));
        return temp;
    }
    default:
        return nullptr;
    }
}

void Run(const Blit& b, RopRowFunction row)
{
    std::vector<BYTE> temp(static_cast<size_t>(b.w + 16));
    // Bottom-up when the destination lies below the source on one surface,
    // so that no source line is overwritten before it is read.
    bool upwards = b.sameSurface && b.dy > b.sy;
    for (long k = 0; k < b.h; ++k) {
        long r = upwards ? b.h - 1 - k : k;
        const BYTE* src = b.fetch == Fetch::None ? nullptr : FetchSource(b, r, temp.data());
        BYTE* line = ScanLine(b.dst, static_cast<int>(b.dy + r));
        uint64_t pattern = b.pattern[(b.dy + r) & 7];
        if (IsMono(b.dst))
            ApplyMonoBytes(line, b.dx, b.w, [&](BYTE* bytes, long n) { row(bytes, src, pattern, n); });
        else
            row(line + b.dx, src, pattern, b.w);
    }
}

}  // namespace

int BITBLT(LPPDEVICE lpDestDev, int DestX, int DestY, LPPDEVICE lpSrcDev, int SrcX, int SrcY, int XExt, int YExt,
           DWORD Rop3, LPPBRUSH lpPBrush, DRAWMODE* lpDrawMode)
{
    if (Rop3 & 0xFF000000UL)
        return 0;
    WORD descriptor = RopDescriptor(static_cast<BYTE>(Rop3 >> 16));
    Blit b;
    if (!ResolveSurface(lpDestDev, &b.dst))
        return 0;
    bool readsSource = (descriptor & kRopReadsSource) != 0;
    bool readsPattern = (descriptor & kRopReadsPattern) != 0;
    if (readsSource && !ResolveSurface(lpSrcDev, &b.src))
        return 0;
    const auto* brush = static_cast<const PhysicalBrush*>(lpPBrush);
    if (readsPattern && !brush)
        return 0;
    b.dx = DestX, b.dy = DestY, b.sx = SrcX, b.sy = SrcY, b.w = XExt, b.h = YExt;
    if (readsSource) {
        b.fetch = FetchOf(b.dst, b.src);
        if (b.fetch == Fetch::MonoToColour || b.fetch == Fetch::ColourToMono) {
            if (!lpDrawMode)
                return 0;
            b.text = PhysicalIndex(lpDrawMode->TextColor);
            b.background = PhysicalIndex(lpDrawMode->bkColor);
        }
        ClipAxis(&b.sx, &b.dx, &b.w, b.src.width);
        ClipAxis(&b.sy, &b.dy, &b.h, b.src.height);
    }
    // Nothing is ever written outside the destination either.
    ClipAxis(&b.dx, &b.sx, &b.w, b.dst.width);
    ClipAxis(&b.dy, &b.sy, &b.h, b.dst.height);
    if (b.w <= 0 || b.h <= 0 || (readsPattern && (brush->flags & kBrushHollow)))
        return 1;
    b.sameSurface = readsSource && b.src.bits == b.dst.bits;
    if (b.fetch == Fetch::MonoToColour)
        PrepareExpansion(b);
    PreparePattern(b, readsPattern ? brush : nullptr);
    Run(b, RopRowOf(descriptor));
    return 1;
}

}  // namespace kavex

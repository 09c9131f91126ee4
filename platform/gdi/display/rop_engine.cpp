// The ternary raster-operation engine: one word-wide function per code.
//
// A code's truth table (bit (P<<2)|(S<<1)|D of the code byte) is turned at
// compile time into the cheaper of two exact forms: an XOR of AND-terms
// (algebraic normal form) or an XOR of OR-terms (the same form of the dual
// function), so SRCCOPY is a plain copy, SRCPAINT one OR and the rarer
// three-operand codes a handful of bit operations per 64-bit word.
//
// Every scan line is reduced to the same job: a destination byte run, a
// source byte run already in the destination's format and phase, and a
// pattern word whose bytes repeat every 8 bytes. 1-bit rows additionally
// restore the bits outside the rectangle in their first and last bytes.
#include "rop_engine.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace rop {
namespace {

// Coefficients of the algebraic normal form: bit m set when the AND of the
// operands in m (bit 2 P, bit 1 S, bit 0 D; m = 0 is the constant 1) is a term.
constexpr BYTE NormalForm(BYTE table) {
    BYTE form = 0;
    for (int m = 0; m < 8; ++m) {
        int c = 0;
        for (int x = 0; x < 8; ++x)
            if ((x & ~m) == 0) c ^= (table >> x) & 1;
        form = BYTE(form | (c << m));
    }
    return form;
}

// The dual g(x) = NOT f(NOT x); its AND-terms are f's OR-terms.
constexpr BYTE Dual(BYTE table) {
    BYTE g = 0;
    for (int x = 0; x < 8; ++x)
        if (((table >> (7 - x)) & 1) == 0) g = BYTE(g | (1 << x));
    return g;
}

constexpr int BitCount(int v) {
    int n = 0;
    for (; v; v &= v - 1) ++n;
    return n;
}

// Bit operations needed by a form's terms (the constant is an inversion).
constexpr int Cost(BYTE form) {
    int terms = 0, ops = 0;
    for (int m = 1; m < 8; ++m)
        if ((form >> m) & 1) {
            ++terms;
            ops += BitCount(m) - 1;
        }
    return ops + (terms > 0 ? terms - 1 : 0) + (form & 1);
}

template <bool Or>
inline uint64_t Join(uint64_t a, uint64_t b) {
    if constexpr (Or)
        return a | b;
    else
        return a & b;
}

template <BYTE Form, bool Or>
inline uint64_t Terms(uint64_t p, uint64_t s, uint64_t d) {
    uint64_t r = 0;
    if constexpr ((Form & 0x02) != 0) r ^= d;
    if constexpr ((Form & 0x04) != 0) r ^= s;
    if constexpr ((Form & 0x08) != 0) r ^= Join<Or>(s, d);
    if constexpr ((Form & 0x10) != 0) r ^= p;
    if constexpr ((Form & 0x20) != 0) r ^= Join<Or>(p, d);
    if constexpr ((Form & 0x40) != 0) r ^= Join<Or>(p, s);
    if constexpr ((Form & 0x80) != 0) r ^= Join<Or>(Join<Or>(p, s), d);
    return r;
}

template <BYTE Code>
struct Op {
    static constexpr BYTE andForm = NormalForm(Code);
    static constexpr BYTE orForm = NormalForm(Dual(Code));
    static constexpr bool useOr = Cost(orForm) < Cost(andForm);
    // f = NOT(c XOR (XOR of NOT or-terms)): the NOTs cancel in pairs.
    static constexpr bool invert =
        useOr ? ((1 ^ (orForm & 1) ^ (BitCount(orForm >> 1) & 1)) != 0) : ((andForm & 1) != 0);
    static constexpr bool readsD = (andForm & 0xAA) != 0;
    static constexpr bool readsS = (andForm & 0xCC) != 0;
    static constexpr bool readsP = (andForm & 0xF0) != 0;

    static uint64_t Eval(uint64_t p, uint64_t s, uint64_t d) {
        const uint64_t r = Terms<useOr ? orForm : andForm, useOr>(p, s, d);
        return invert ? ~r : r;
    }
};

// One scan line: n bytes of d combined with n bytes of s (in d's format)
// and the pattern word p, whose byte k belongs to every byte i with
// i mod 8 = k.
template <BYTE Code>
void Row(BYTE* __restrict d, const BYTE* __restrict s, size_t n, uint64_t p) {
    using O = Op<Code>;
    if constexpr (O::andForm == 0x04) {  // the source unchanged: the library's copy is fastest
        std::memcpy(d, s, n);
        return;
    }
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t sv = 0, dv = 0;
        if constexpr (O::readsS) std::memcpy(&sv, s + i, 8);
        if constexpr (O::readsD) std::memcpy(&dv, d + i, 8);
        const uint64_t r = O::Eval(p, sv, dv);
        std::memcpy(d + i, &r, 8);
    }
    if (i < n) {
        const size_t k = n - i;
        uint64_t sv = 0, dv = 0;
        if constexpr (O::readsS) std::memcpy(&sv, s + i, k);
        if constexpr (O::readsD) std::memcpy(&dv, d + i, k);
        const uint64_t r = O::Eval(p, sv, dv);
        std::memcpy(d + i, &r, k);
    }
}

using RowFn = void (*)(BYTE*, const BYTE*, size_t, uint64_t);
using EvalFn = uint64_t (*)(uint64_t, uint64_t, uint64_t);

struct Uses {
    bool source, pattern, destination;
};

template <size_t... I>
constexpr std::array<RowFn, 256> MakeRows(std::index_sequence<I...>) {
    return {{&Row<BYTE(I)>...}};
}
template <size_t... I>
constexpr std::array<EvalFn, 256> MakeEvals(std::index_sequence<I...>) {
    return {{&Op<BYTE(I)>::Eval...}};
}
template <size_t... I>
constexpr std::array<Uses, 256> MakeUses(std::index_sequence<I...>) {
    return {{Uses{Op<BYTE(I)>::readsS, Op<BYTE(I)>::readsP, Op<BYTE(I)>::readsD}...}};
}

constexpr std::array<RowFn, 256> kRows = MakeRows(std::make_index_sequence<256>());
constexpr std::array<EvalFn, 256> kEvals = MakeEvals(std::make_index_sequence<256>());
constexpr std::array<Uses, 256> kUses = MakeUses(std::make_index_sequence<256>());

// The forms are exact: every code reproduces its own truth table.
constexpr bool FormsExact() {
    for (int code = 0; code < 256; ++code) {
        for (int form = 0; form < 2; ++form) {
            const BYTE f = NormalForm(form ? Dual(BYTE(code)) : BYTE(code));
            for (int x = 0; x < 8; ++x) {
                int v = 0;
                for (int m = 0; m < 8; ++m)
                    if ((f >> m) & 1) v ^= form ? int((x & m) == 0) : int((x & m) == m);
                if (form) v = 1 ^ v;  // f(x) = NOT g(NOT x)
                if (v != ((code >> x) & 1)) return false;
            }
        }
    }
    return true;
}
static_assert(FormsExact(), "operation forms must reproduce their truth tables");

uint64_t RotateRight(uint64_t v, unsigned bits) {
    return bits == 0 ? v : (v >> bits) | (v << (64 - bits));
}

BYTE RotateLeft8(BYTE v, unsigned bits) {
    return bits == 0 ? v : BYTE((v << bits) | (v >> (8 - bits)));
}

// The three ways a scan line is worked on.
enum class Kind { Mono, Bytes, Other };

Kind KindOf(const Surface& s) {
    if (s.planes == 1 && s.bitsPixel == 1) return Kind::Mono;
    if (s.planes == 1 && s.bitsPixel == 8) return Kind::Bytes;
    return Kind::Other;
}

long PlaneRowBytes(const Surface& s) {
    return (long(s.width) * s.bitsPixel + 7) / 8;
}

int ValueMask(const Surface& s) {
    return (1 << (s.bitsPixel * s.planes)) - 1;
}

// One scan line of a 4-bit or multi-plane surface as one byte per pixel.
void Unpack(const Surface& s, const BYTE* row, long long x, int n, BYTE* out) {
    if (s.bitsPixel == 4) {
        for (int t = 0; t < n; ++t) {
            const long long px = x + t;
            out[t] = BYTE(px & 1 ? row[px >> 1] & 0x0F : row[px >> 1] >> 4);
        }
        return;
    }
    for (int t = 0; t < n; ++t) {
        const long long px = x + t;
        const int bit = 7 - int(px & 7);
        int v = 0;
        for (int p = 0; p < s.planes; ++p) v |= ((row[p * s.planeBytes + (px >> 3)] >> bit) & 1) << p;
        out[t] = BYTE(v);
    }
}

void Pack(const Surface& s, BYTE* row, long long x, int n, const BYTE* in) {
    if (s.bitsPixel == 4) {
        for (int t = 0; t < n; ++t) {
            const long long px = x + t;
            BYTE& b = row[px >> 1];
            b = px & 1 ? BYTE((b & 0xF0) | (in[t] & 0x0F)) : BYTE((b & 0x0F) | (in[t] << 4));
        }
        return;
    }
    for (int t = 0; t < n; ++t) {
        const long long px = x + t;
        const BYTE bit = BYTE(0x80 >> (px & 7));
        for (int p = 0; p < s.planes; ++p) {
            BYTE& b = row[p * s.planeBytes + (px >> 3)];
            b = (in[t] >> p) & 1 ? BYTE(b | bit) : BYTE(b & ~bit);
        }
    }
}

// The rectangle after clipping; w or h <= 0 when nothing is left.
struct Area {
    long long dx, dy, sx, sy, w, h;
};

void ClipEdge(long long& moved, long long& other, long long& extent, long long limit) {
    if (moved < 0) {
        other -= moved;
        extent += moved;
        moved = 0;
    }
    extent = std::min(extent, limit - moved);
}

Area Clip(const Surface& dst, const Surface* src, Area a) {
    if (src) {
        ClipEdge(a.sx, a.dx, a.w, src->width);
        ClipEdge(a.sy, a.dy, a.h, src->height);
    }
    ClipEdge(a.dx, a.sx, a.w, dst.width);
    ClipEdge(a.dy, a.sy, a.h, dst.height);
    return a;
}

uint64_t LoadBigEndian(const BYTE* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return __builtin_bswap64(v);
}

void StoreBigEndian(BYTE* p, uint64_t v) {
    v = __builtin_bswap64(v);
    std::memcpy(p, &v, 8);
}

// Fills `out` with n bytes holding the source pixels sx - phase .. of one
// monochrome row; only the bits of pixels sx .. sx + w - 1 are meaningful.
void StageMonoFromMono(const BYTE* row, long rowBytes, long long sx, int phase, size_t n, BYTE* out) {
    const long long first = sx - phase + 8;  // + 8 keeps the division below exact
    const unsigned shift = unsigned(first & 7);
    const long long q0 = first / 8 - 1;
    auto get = [&](long long q) -> unsigned { return q >= 0 && q < rowBytes ? row[q] : 0u; };
    auto one = [&](long long q) -> BYTE {
        return BYTE(shift == 0 ? get(q) : (get(q) << shift) | (get(q + 1) >> (8 - shift)));
    };
    size_t j = 0;
    for (; j < n && q0 + (long long)j < 0; ++j) out[j] = one(q0 + (long long)j);
    // Eight bytes at a time while the nine bytes they draw on lie in the row.
    for (; j + 8 <= n && q0 + (long long)j + 8 < rowBytes; j += 8) {
        const BYTE* at = row + q0 + j;
        const uint64_t v = shift == 0 ? LoadBigEndian(at)
                                      : (LoadBigEndian(at) << shift) | (at[8] >> (8 - shift));
        StoreBigEndian(out + j, v);
    }
    for (; j < n; ++j) out[j] = one(q0 + (long long)j);
}

// Colour pixels to monochrome at bit `phase` of out[0]: background -> 1.
void StageMonoFromValues(const BYTE* px, int phase, int w, size_t n, BYTE background, BYTE* out) {
    std::memset(out, 0, n);
    for (int t = 0; t < w; ++t)
        if (px[t] == background) out[(phase + t) >> 3] |= BYTE(0x80 >> ((phase + t) & 7));
}

// Monochrome pixels to colour: 0 -> text, 1 -> background.
void StageValuesFromMono(const BYTE* row, long long sx, int w, Colours colours, BYTE* out) {
    for (int t = 0; t < w; ++t) {
        const long long x = sx + t;
        const bool set = (row[x >> 3] >> (7 - (x & 7))) & 1;
        out[t] = set ? colours.background : colours.text;
    }
}

uint64_t ColourPatternWord(const Pattern& p, long long y, long long x, int originX, int originY) {
    uint64_t word;
    std::memcpy(&word, p.colour[(y - originY) & 7], 8);
    return RotateRight(word, unsigned(((x - originX) & 7) * 8));
}

uint64_t MonoPatternWord(const Pattern& p, long long y, long long x, int originX, int originY) {
    const BYTE row = p.mono[(y - originY) & 7];
    return 0x0101010101010101ull * RotateLeft8(row, unsigned(((x & ~7LL) - originX) & 7));
}

BYTE Merge(BYTE original, BYTE drawn, BYTE mask) {
    return BYTE((original & ~mask) | (drawn & mask));
}

// Everything one blit needs for each of its scan lines.
struct Job {
    const Surface& dst;
    const Surface* src;
    Area a;
    Kind dstKind, srcKind;
    int phase;       // bit of the first pixel in its byte (monochrome targets)
    size_t n;        // bytes the kernel runs over
    bool inPlace;    // the source is read where it lies
    RowFn row;
    const Pattern* pattern;
    int originX, originY;
    Colours colours;
    std::vector<BYTE> stage, values, target;
};

// The source scan line in the destination's representation.
const BYTE* SourceRow(Job& j, long long r) {
    const Surface& src = *j.src;
    const int w = int(j.a.w);
    const BYTE* srow = ScanLine(src, int(j.a.sy + r));
    if (j.inPlace) return srow + (j.srcKind == Kind::Mono ? j.a.sx >> 3 : j.a.sx);
    if (j.srcKind == Kind::Mono && j.dstKind == Kind::Mono) {
        StageMonoFromMono(srow, PlaneRowBytes(src), j.a.sx, j.phase, j.n, j.stage.data());
        return j.stage.data();
    }
    if (j.srcKind == Kind::Mono) {
        StageValuesFromMono(srow, j.a.sx, w, j.colours, j.stage.data());
        return j.stage.data();
    }
    const BYTE* values = srow + j.a.sx;
    if (j.srcKind == Kind::Other) {
        Unpack(src, srow, j.a.sx, w, j.values.data());
        values = j.values.data();
    }
    if (j.dstKind == Kind::Mono) {
        StageMonoFromValues(values, j.phase, w, j.n, j.colours.background, j.stage.data());
        return j.stage.data();
    }
    if (j.srcKind == Kind::Other) return values;
    std::memcpy(j.stage.data(), values, size_t(w));  // a scan line copied onto itself
    return j.stage.data();
}

void RunRow(Job& j, long long r) {
    const long long y = j.a.dy + r;
    const BYTE* s = j.src ? SourceRow(j, r) : nullptr;
    BYTE* drow = ScanLine(j.dst, int(y));
    uint64_t p = 0;
    if (j.pattern)
        p = j.dstKind == Kind::Mono ? MonoPatternWord(*j.pattern, y, j.a.dx, j.originX, j.originY)
                                    : ColourPatternWord(*j.pattern, y, j.a.dx, j.originX, j.originY);
    if (j.dstKind == Kind::Bytes) {
        j.row(drow + j.a.dx, s, j.n, p);
        return;
    }
    if (j.dstKind == Kind::Other) {
        Unpack(j.dst, drow, j.a.dx, int(j.a.w), j.target.data());
        j.row(j.target.data(), s, j.n, p);
        Pack(j.dst, drow, j.a.dx, int(j.a.w), j.target.data());
        return;
    }
    BYTE* d = drow + (j.a.dx >> 3);
    const BYTE first = d[0], last = d[j.n - 1];
    j.row(d, s, j.n, p);
    const BYTE firstMask = BYTE(0xFF >> j.phase);
    const int endBits = int((j.phase + j.a.w) & 7);
    const BYTE lastMask = endBits == 0 ? BYTE(0xFF) : BYTE(0xFF << (8 - endBits));
    if (j.n == 1) {
        d[0] = Merge(first, d[0], BYTE(firstMask & lastMask));
    } else {
        d[0] = Merge(first, d[0], firstMask);
        d[j.n - 1] = Merge(last, d[j.n - 1], lastMask);
    }
}

}  // namespace

BYTE* ScanLine(const Surface& s, int y) {
    if (s.scanSegment > 0) return s.bits + long(y / s.scanSegment) * s.segmentBytes + long(y % s.scanSegment) * s.widthBytes;
    return s.bits + long(y) * s.widthBytes;
}

int GetPixelValue(const Surface& s, int x, int y) {
    const BYTE* row = ScanLine(s, y);
    if (s.bitsPixel == 8) return row[x];
    if (s.bitsPixel == 4) return x & 1 ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    int v = 0;
    for (int p = 0; p < s.planes; ++p) v |= ((row[p * s.planeBytes + (x >> 3)] >> (7 - (x & 7))) & 1) << p;
    return v;
}

void SetPixelValue(const Surface& s, int x, int y, int value) {
    BYTE* row = ScanLine(s, y);
    const BYTE v = BYTE(value & ValueMask(s));
    if (s.bitsPixel == 8)
        row[x] = v;
    else
        Pack(s, row, x, 1, &v);
}

bool IsMono(const Surface& s) {
    return s.bitsPixel * s.planes == 1;
}

bool ValidSurface(const Surface& s) {
    if (s.bits == nullptr || s.width < 0 || s.height < 0) return false;
    const bool format = (s.planes == 1 && (s.bitsPixel == 1 || s.bitsPixel == 4 || s.bitsPixel == 8)) ||
                        (s.bitsPixel == 1 && s.planes > 1 && s.planes <= 8);
    if (!format) return false;
    const long planeRow = PlaneRowBytes(s);
    if (s.planes > 1 && s.planeBytes < planeRow) return false;
    if (s.widthBytes < (s.planes - 1) * s.planeBytes + planeRow) return false;
    return s.scanSegment == 0 || s.segmentBytes >= long(s.scanSegment) * s.widthBytes;
}

bool UsesSource(BYTE code) { return kUses[code].source; }
bool UsesPattern(BYTE code) { return kUses[code].pattern; }
bool UsesDestination(BYTE code) { return kUses[code].destination; }

uint64_t Apply(BYTE code, uint64_t pattern, uint64_t source, uint64_t destination) {
    return kEvals[code](pattern, source, destination);
}

BYTE CodeOfDrawMode(int rop2) {
    if (rop2 < 1 || rop2 > 16) return 0;
    const int table = rop2 - 1;  // bit (P<<1)|D
    BYTE code = 0;
    for (int x = 0; x < 8; ++x) {
        const int p = (x >> 2) & 1, d = x & 1;
        if ((table >> ((p << 1) | d)) & 1) code = BYTE(code | (1 << x));
    }
    return code;
}

bool Blt(const Surface& dst, int dx, int dy, const Surface* src, int sx, int sy, int w, int h,
         BYTE code, const Pattern* pattern, int originX, int originY, Colours colours) {
    const Uses uses = kUses[code];
    if (!ValidSurface(dst)) return false;
    if (uses.source && (src == nullptr || !ValidSurface(*src))) return false;
    if (uses.pattern && pattern == nullptr) return false;
    if (!uses.source) src = nullptr;
    if (!uses.pattern) pattern = nullptr;

    const Area a = Clip(dst, src, Area{dx, dy, sx, sy, w, h});
    if (a.w <= 0 || a.h <= 0) return true;

    const Kind dstKind = KindOf(dst);
    const Kind srcKind = src ? KindOf(*src) : Kind::Bytes;
    const int phase = dstKind == Kind::Mono ? int(a.dx & 7) : 0;
    const size_t n = dstKind == Kind::Mono ? size_t((phase + a.w + 7) >> 3) : size_t(a.w);
    const bool sameSurface = src && src->bits == dst.bits;
    // The source is read where it lies when it already has the destination's
    // layout and bit phase and cannot be overwritten before it is read.
    const bool sameRow = sameSurface && a.dy == a.sy;
    const bool inPlace = src && srcKind == dstKind && dstKind != Kind::Other && !sameRow &&
                         (dstKind != Kind::Mono || (a.sx & 7) == phase);
    Job job{dst, src, a, dstKind, srcKind, phase, n, inPlace, kRows[code], pattern, originX, originY, colours,
            {}, {}, {}};
    if (src && !inPlace) job.stage.resize(std::max<size_t>(n, size_t(a.w)));
    if (srcKind == Kind::Other) job.values.resize(size_t(a.w));
    if (dstKind == Kind::Other) job.target.resize(size_t(a.w));

    const bool bottomUp = sameSurface && a.dy > a.sy;
    for (long long i = 0; i < a.h; ++i) RunRow(job, bottomUp ? a.h - 1 - i : i);
    return true;
}

}  // namespace rop

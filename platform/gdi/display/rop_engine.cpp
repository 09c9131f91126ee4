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

bool ValidSurface(const Surface& s) {
    if (s.bits == nullptr || s.width < 0 || s.height < 0) return false;
    if (s.bitsPixel == 8) return s.widthBytes >= s.width;
    if (s.bitsPixel == 1) return s.widthBytes >= (s.width + 7) / 8;
    return false;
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
void StageMonoFromMono(const BYTE* row, int rowBytes, long long sx, int phase, size_t n, BYTE* out) {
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

void StageMonoFromColour(const BYTE* row, long long sx, int phase, int w, size_t n, BYTE background, BYTE* out) {
    std::memset(out, 0, n);
    const BYTE* px = row + sx;
    for (int t = 0; t < w; ++t)
        if (px[t] == background) out[(phase + t) >> 3] |= BYTE(0x80 >> ((phase + t) & 7));
}

void StageColourFromMono(const BYTE* row, long long sx, int w, Colours colours, BYTE* out) {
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

}  // namespace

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

    const Area a = Clip(dst, src, Area{dx, dy, sx, sy, w, h});
    if (a.w <= 0 || a.h <= 0) return true;
    const int width = int(a.w);

    const bool sameSurface = src && src->bits == dst.bits;
    const bool bottomUp = sameSurface && a.dy > a.sy;
    const bool mono = dst.bitsPixel == 1;
    const int phase = mono ? int(a.dx & 7) : 0;
    const size_t n = mono ? size_t((phase + width + 7) >> 3) : size_t(width);
    // The source is read in place when it already has the destination's
    // format and bit phase and cannot be overwritten before it is read.
    const bool sameRow = sameSurface && a.dy == a.sy;
    const bool inPlace = src && src->bitsPixel == dst.bitsPixel && !sameRow && (!mono || (a.sx & 7) == phase);
    const bool staged = src && !inPlace;
    std::vector<BYTE> stage(staged ? n : 0);

    const BYTE firstMask = BYTE(0xFF >> phase);
    const int endBits = int((phase + width) & 7);
    const BYTE lastMask = endBits == 0 ? BYTE(0xFF) : BYTE(0xFF << (8 - endBits));
    const RowFn row = kRows[code];

    for (long long i = 0; i < a.h; ++i) {
        const long long r = bottomUp ? a.h - 1 - i : i;
        BYTE* drow = dst.bits + (a.dy + r) * (long long)dst.widthBytes;
        const BYTE* srow = src ? src->bits + (a.sy + r) * (long long)src->widthBytes : nullptr;
        const BYTE* s = nullptr;
        if (inPlace) {
            s = srow + (mono ? a.sx >> 3 : a.sx);
        } else if (src) {
            if (mono && src->bitsPixel == 1)
                StageMonoFromMono(srow, (src->width + 7) / 8, a.sx, phase, n, stage.data());
            else if (mono)
                StageMonoFromColour(srow, a.sx, phase, width, n, colours.background, stage.data());
            else if (src->bitsPixel == 1)
                StageColourFromMono(srow, a.sx, width, colours, stage.data());
            else
                std::memcpy(stage.data(), srow + a.sx, n);
            s = stage.data();
        }
        uint64_t p = 0;
        if (uses.pattern)
            p = mono ? MonoPatternWord(*pattern, a.dy + r, a.dx, originX, originY)
                     : ColourPatternWord(*pattern, a.dy + r, a.dx, originX, originY);
        if (!mono) {
            row(drow + a.dx, s, n, p);
            continue;
        }
        BYTE* d = drow + (a.dx >> 3);
        const BYTE first = d[0], last = d[n - 1];
        row(d, s, n, p);
        if (n == 1) {
            d[0] = Merge(first, d[0], BYTE(firstMask & lastMask));
        } else {
            d[0] = Merge(first, d[0], firstMask);
            d[n - 1] = Merge(last, d[n - 1], lastMask);
        }
    }
    return true;
}

}  // namespace rop

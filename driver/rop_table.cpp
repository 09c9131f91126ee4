// The descriptor table and the template area of the ternary raster
// operations (see rop_table.h), both built at compile time from the truth
// tables of the codes.
#include "rop_table.h"

#include <cstring>
#include <utility>

namespace kavex {

namespace {

constexpr bool ReadsSource(BYTE code)
{
    return (((code >> 2) ^ code) & 0x33) != 0;
}

constexpr bool ReadsPattern(BYTE code)
{
    return (((code >> 4) ^ code) & 0x0F) != 0;
}

constexpr bool ReadsDestination(BYTE code)
{
    return (((code >> 1) ^ code) & 0x55) != 0;
}

// The algebraic normal form of a truth table: bit m of the answer says that
// the AND of the operands in m (bit 2 P, bit 1 S, bit 0 D) is one of the
// terms whose exclusive or gives the operation.
constexpr BYTE NormalForm(BYTE code)
{
    unsigned a = code;
    for (int step = 1; step < 8; step <<= 1)
        for (int i = 0; i < 8; ++i)
            if (i & step)
                a ^= ((a >> (i ^ step)) & 1u) << i;
    return static_cast<BYTE>(a);
}

constexpr int Operands(int term)
{
    return (term & 1) + ((term >> 1) & 1) + ((term >> 2) & 1);
}

// Word operations of a template: the ANDs inside its terms and the
// exclusive ors between them.
constexpr int Operations(BYTE templ)
{
    BYTE form = NormalForm(templ);
    int terms = 0, ands = 0;
    for (int m = 1; m < 8; ++m)
        if (form & (1 << m)) {
            ++terms;
            ands += Operands(m) - 1;
        }
    return ands + (terms > 0 ? terms - 1 : 0);
}

constexpr int kTemplateLengths[8] = {2, 3, 4, 5, 7, 9, 11, 13};

constexpr int LengthClass(BYTE templ)
{
    int length = Operations(templ) + 2;
    int k = 0;
    while (kTemplateLengths[k] < length)
        ++k;
    return k;
}

// The source and the pattern alone need no template.
constexpr BYTE kSourceCode = 0xCC;
constexpr BYTE kPatternCode = 0xF0;

// Templates are the 128 codes with a 0 result for P = S = D = 0 (even
// codes), less the two stored unchanged, numbered from 1.
constexpr int kTemplateCount = 126;

constexpr int TemplateOffset(BYTE templ)
{
    if (templ == kSourceCode || templ == kPatternCode)
        return 0;
    return 1 + templ / 2 - (templ > kSourceCode) - (templ > kPatternCode);
}

constexpr BYTE TemplateAt(int position)
{
    int half = position;
    if (half >= kSourceCode / 2)
        ++half;
    if (half >= kPatternCode / 2)
        ++half;
    return static_cast<BYTE>(2 * half);
}

constexpr std::array<WORD, 128> BuildDescriptors()
{
    std::array<WORD, 128> table{};
    for (int c = 0; c < 128; ++c) {
        BYTE code = static_cast<BYTE>(c);
        bool inverted = (code & 1) != 0;
        BYTE templ = inverted ? static_cast<BYTE>(~code) : code;
        unsigned d = static_cast<unsigned>(TemplateOffset(templ)) |
                     (static_cast<unsigned>(LengthClass(templ)) << kRopLengthShift);
        if (ReadsSource(code))
            d |= kRopReadsSource;
        if (ReadsPattern(code))
            d |= kRopReadsPattern;
        if (inverted)
            d |= kRopInverted;
        table[c] = static_cast<WORD>(d);
    }
    return table;
}

// ---------------------------------------------------------------------------
// Scan-line functions

// The operation of a template on whole words, one term of its normal form
// after another; terms it lacks cost nothing.
template <BYTE Templ>
inline uint64_t Evaluate(uint64_t p, uint64_t s, uint64_t d)
{
    constexpr BYTE form = NormalForm(Templ);
    uint64_t r = 0;
    if constexpr ((form & 0x02) != 0)
        r ^= d;
    if constexpr ((form & 0x04) != 0)
        r ^= s;
    if constexpr ((form & 0x08) != 0)
        r ^= s & d;
    if constexpr ((form & 0x10) != 0)
        r ^= p;
    if constexpr ((form & 0x20) != 0)
        r ^= p & d;
    if constexpr ((form & 0x40) != 0)
        r ^= p & s;
    if constexpr ((form & 0x80) != 0)
        r ^= p & s & d;
    return r;
}

template <BYTE Templ, bool Inverted>
void TemplateRow(BYTE* dst, const BYTE* src, uint64_t pattern, long n)
{
    constexpr bool readsSource = ReadsSource(Templ);
    constexpr bool readsDestination = ReadsDestination(Templ);
    long i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t s = 0, d = 0;
        if constexpr (readsSource)
            std::memcpy(&s, src + i, 8);
        if constexpr (readsDestination)
            std::memcpy(&d, dst + i, 8);
        uint64_t r = Evaluate<Templ>(pattern, s, d);
        if constexpr (Inverted)
            r = ~r;
        std::memcpy(dst + i, &r, 8);
    }
    if (i == n)
        return;
    // The last bytes of the line through a word-sized buffer.
    size_t rest = static_cast<size_t>(n - i);
    BYTE sb[8] = {}, db[8] = {};
    if constexpr (readsSource)
        std::memcpy(sb, src + i, rest);
    std::memcpy(db, dst + i, rest);
    uint64_t s, d;
    std::memcpy(&s, sb, 8);
    std::memcpy(&d, db, 8);
    uint64_t r = Evaluate<Templ>(pattern, s, d);
    if constexpr (Inverted)
        r = ~r;
    std::memcpy(db, &r, 8);
    std::memcpy(dst + i, db, rest);
}

void SourceRow(BYTE* dst, const BYTE* src, uint64_t, long n)
{
    std::memmove(dst, src, static_cast<size_t>(n));
}

void NotSourceRow(BYTE* dst, const BYTE* src, uint64_t, long n)
{
    for (long i = 0; i < n; ++i)
        dst[i] = static_cast<BYTE>(~src[i]);
}

void PatternRow(BYTE* dst, const BYTE*, uint64_t pattern, long n)
{
    long i = 0;
    for (; i + 8 <= n; i += 8)
        std::memcpy(dst + i, &pattern, 8);
    std::memcpy(dst + i, &pattern, static_cast<size_t>(n - i));
}

void NotPatternRow(BYTE* dst, const BYTE* src, uint64_t pattern, long n)
{
    PatternRow(dst, src, ~pattern, n);
}

struct RopTemplate {
    RopRowFunction plain;
    RopRowFunction inverted;
};

template <size_t... Position>
constexpr std::array<RopTemplate, sizeof...(Position)> BuildTemplateArea(std::index_sequence<Position...>)
{
    return {{{&TemplateRow<TemplateAt(Position), false>, &TemplateRow<TemplateAt(Position), true>}...}};
}

constexpr std::array<RopTemplate, kTemplateCount> kTemplateArea =
    BuildTemplateArea(std::make_index_sequence<kTemplateCount>());

static_assert(TemplateAt(kTemplateCount - 1) == 0xFE, "the template area ends with the last even code");
static_assert(TemplateOffset(TemplateAt(kTemplateCount - 1)) == kTemplateCount, "offsets number the area");
static_assert(LengthClass(0x96) == 2, "P xor S xor D: two operations, a fetch and a store");

}  // namespace

const std::array<WORD, 128> kRopDescriptors = BuildDescriptors();

WORD RopDescriptor(BYTE code)
{
    if (code < 0x80)
        return kRopDescriptors[code];
    return static_cast<WORD>(kRopDescriptors[255 - code] ^ kRopInverted);
}

int RopTemplateLength(WORD descriptor)
{
    return kTemplateLengths[(descriptor & kRopLengthMask) >> kRopLengthShift];
}

RopRowFunction RopRowOf(WORD descriptor)
{
    int offset = descriptor & kRopTemplateMask;
    bool inverted = (descriptor & kRopInverted) != 0;
    if (offset == 0) {
        if (descriptor & kRopReadsSource)
            return inverted ? NotSourceRow : SourceRow;
        return inverted ? NotPatternRow : PatternRow;
    }
    const RopTemplate& t = kTemplateArea[static_cast<size_t>(offset - 1)];
    return inverted ? t.inverted : t.plain;
}

}  // namespace kavex

// The colour pairs of the ordered methods on a target palette: for every
// source colour a lower and an upper target index and the mixing level at
// which a pixel takes the upper one. One table is cached between calls.
#include "halftone_pairs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

const int kPairSteps = 10;

int Distance(COLORREF a, COLORREF b)
{
    return 30 * std::abs(GetRValue(a) - GetRValue(b)) + 50 * std::abs(GetGValue(a) - GetGValue(b)) +
           20 * std::abs(GetBValue(a) - GetBValue(b));
}

int ClampChannel(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

COLORREF AddDifference(COLORREF c, int dr, int dg, int db)
{
    return RGB(ClampChannel(GetRValue(c) + dr), ClampChannel(GetGValue(c) + dg), ClampChannel(GetBValue(c) + db));
}

// Of two different indexes, the one with the lowest differing bit set goes
// second, so that neighbouring colours dither with the same phase. The
// swapped pair takes its upper colour exactly where the unswapped one took
// its lower: the matrix values run 1 .. levels - 1, so the complement of
// "level >= value" is "levels - 1 - level >= value".
void OrderPair(ColourPair* pair, int levels)
{
    const int differing = pair->lower ^ pair->upper;
    if (differing == 0)
        return;
    const int lowest = differing & -differing;
    if (pair->lower & lowest) {
        const BYTE lower = pair->lower;
        pair->lower = pair->upper;
        pair->upper = lower;
        pair->level = (WORD)std::max(0, levels - 1 - pair->level);
    }
}

// Colour targets: the nearest colour, and the one reached by pushing the
// colour further away from it.
ColourPair ColourPairFor(COLORREF colour, HANDLE targetPalette, const PaletteColours& target, int levels)
{
    const int first = NearestPaletteIndex(targetPalette, colour);
    const COLORREF firstColour = SourceColour(target, first);
    ColourPair pair = {(BYTE)first, (BYTE)first, 0};
    if (firstColour == colour)
        return pair;
    const int dr = GetRValue(colour) - GetRValue(firstColour);
    const int dg = GetGValue(colour) - GetGValue(firstColour);
    const int db = GetBValue(colour) - GetBValue(firstColour);
    int second = first;
    COLORREF pushed = colour;
    for (int step = 0; step < kPairSteps && second == first; ++step) {
        pushed = AddDifference(pushed, dr, dg, db);
        second = NearestPaletteIndex(targetPalette, pushed);
    }
    // Not exact, so the first distance is above 0.
    const int d1 = Distance(colour, firstColour);
    const int d2 = Distance(colour, SourceColour(target, second));
    pair.upper = (BYTE)second;
    pair.level = (WORD)(levels * d1 / (d1 + d2));
    return pair;
}

// Grey targets: the nearest target greys below and above the level.
ColourPair GreyPairFor(int level, const PaletteColours& target, int levels)
{
    int below = -1;
    int above = -1;
    for (int i = 0; i < target.count; ++i) {
        const int grey = GetRValue(target.colour[i]);
        if (grey <= level && (below < 0 || grey > GetRValue(target.colour[below])))
            below = i;
        if (grey >= level && (above < 0 || grey < GetRValue(target.colour[above])))
            above = i;
    }
    // Outside the target's greys only one side exists: take that entry.
    if (below < 0)
        below = above;
    if (above < 0)
        above = below;
    ColourPair pair = {(BYTE)(below < 0 ? 0 : below), (BYTE)(above < 0 ? 0 : above), 0};
    const int lo = GetRValue(SourceColour(target, pair.lower));
    const int hi = GetRValue(SourceColour(target, pair.upper));
    // An exact grey has lo = hi: that entry alone.
    if (hi > lo)
        pair.level = (WORD)(levels * (level - lo) / (hi - lo));
    return pair;
}

struct PairCache {
    bool valid = false;
    PaletteColours source;
    PaletteColours target;
    int exponent = 0;
    int levels = 0;
    PairTable table;
};

PairCache Cache;

bool SameColours(const PaletteColours& a, const PaletteColours& b)
{
    return a.count == b.count && a.grey == b.grey &&
           std::memcmp(a.colour, b.colour, sizeof(COLORREF) * (size_t)a.count) == 0;
}

void BuildPairTable(const PaletteColours& source, HANDLE targetPalette, const PaletteColours& target, int exponent,
                    int levels, PairTable* table)
{
    for (int j = 0; j < 256; ++j) {
        const COLORREF colour = SourceColour(source, j);
        ColourPair pair;
        if (target.grey)
            pair = GreyPairFor(AdjustedGreyLevel(colour, exponent), target, levels);
        else
            pair = ColourPairFor(BrightnessAdjustedColour(colour, exponent), targetPalette, target, levels);
        OrderPair(&pair, levels);
        table->pair[j] = pair;
    }
}

}  // namespace

const PairTable& LookUpPairTable(const PaletteColours& source, HANDLE targetPalette, const PaletteColours& target,
                                 int exponent, int levels)
{
    if (!(Cache.valid && Cache.exponent == exponent && Cache.levels == levels && SameColours(Cache.source, source) &&
          SameColours(Cache.target, target))) {
        BuildPairTable(source, targetPalette, target, exponent, levels, &Cache.table);
        Cache.source = source;
        Cache.target = target;
        Cache.exponent = exponent;
        Cache.levels = levels;
        Cache.valid = true;
    }
    return Cache.table;
}

void DropPairCache() { Cache.valid = false; }

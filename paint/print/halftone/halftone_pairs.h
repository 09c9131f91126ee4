// The colour-pair table of the ordered methods on a target palette.
#pragma once

#include "halftone_internal.h"

// A pixel of a source colour takes `upper` when the pair's level reaches
// the matrix value at its place, else `lower`.
struct ColourPair {
    BYTE lower, upper;
    WORD level;  // 0 .. levels
};

struct PairTable {
    ColourPair pair[256];  // by source index
};

// The table for the request, from the one-entry cache when the same source
// and target colours, exponent and levels were asked for last; the cache
// compares colours, not handles, so a freed and reused handle never finds a
// stale table.
const PairTable& LookUpPairTable(const PaletteColours& source, HANDLE targetPalette, const PaletteColours& target,
                                 int exponent, int levels);
void DropPairCache();

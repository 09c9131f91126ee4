// The ternary raster operations: the descriptor table of the 256 operation
// codes and the scan-line functions it leads to.
//
// A code's truth table gives, for pattern P, source S and destination D,
// the result bit (code >> ((P << 2) | (S << 1) | D)) & 1. The table holds
// one descriptor word for each code 0x00-0x7F; a code c >= 0x80 uses the
// descriptor of 255 - c with bit 15 inverted:
//   bits 0-9    the operation's template in the template area, 0 for none
//               (the source or the pattern is stored unchanged);
//   bits 10-12  the template's length class (2, 3, 4, 5, 7, 9, 11 or 13:
//               its word operations plus a fetch and a store, rounded up);
//   bit 13      the operation reads the source;
//   bit 14      the operation reads the pattern;
//   bit 15      the result is inverted.
// A template computes, a machine word at a time, the code whose result for
// P = S = D = 0 is 0 (the code or its inverse); each is a function made at
// compile time from the truth table, so no pixel ever tests the operation.
#pragma once

#include "types.h"

#include <array>
#include <cstdint>

namespace kavex {

const WORD kRopTemplateMask = 0x03FF;
const int kRopLengthShift = 10;
const WORD kRopLengthMask = 0x1C00;
const WORD kRopReadsSource = 0x2000;
const WORD kRopReadsPattern = 0x4000;
const WORD kRopInverted = 0x8000;

extern const std::array<WORD, 128> kRopDescriptors;

WORD RopDescriptor(BYTE code);
// The template length in bytes that bits 10-12 select.
int RopTemplateLength(WORD descriptor);

// One scan line: dst[i] = op(pattern byte i mod 8, src[i], dst[i]) for i in
// [0, n). src may be null when the operation reads no source.
typedef void (*RopRowFunction)(BYTE* dst, const BYTE* src, uint64_t pattern, long n);
RopRowFunction RopRowOf(WORD descriptor);

}  // namespace kavex

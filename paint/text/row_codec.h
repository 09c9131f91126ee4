// The row codec of VNX bitmap glyphs: a glyph body is a sequence of groups,
// each an optional repeat byte (1-31), a code byte and the operands of every
// row the group produces. docs/fonts.md lists the codes.
#pragma once

#include "types.h"

#include <cstddef>

enum class RowCodecResult {
    Ok,
    OutOfData,      // the body ends before every row is complete
    UnknownCode,    // a code byte the codec does not define
    NoPreviousRow,  // a code that refers to the previous row, on row 0
};

// Decodes `height` rows of `rowBytes` bytes from the body into `rows`.
// Runs longer than what remains of a row, and repeats beyond the last row,
// are cut to what remains; bytes after the last row are ignored.
RowCodecResult DecodeRows(const BYTE* body, size_t bodySize, int rowBytes, int height, BYTE* rows);

// Codes `height` rows of `rowBytes` bytes into `out`; returns the size of
// the body, or 0 when it would not fit `capacity` (or there is no row).
size_t EncodeRows(const BYTE* rows, int rowBytes, int height, BYTE* out, size_t capacity);

// The largest body EncodeRows can make for such rows.
size_t LargestBody(int rowBytes, int height);

// The codes.
enum : BYTE {
    kRowMaxRepeat = 31,
    kRowLiteral = 98,
    kRowSameAsPrevious = 99,
    kRowAllOnes = 100,
    kRowAllZeros = 101,
    kRowFill = 102,
    kRowByteRuns = 104,       // 104-107: masks 0x00, 0x40, 0x80, 0xC0
    kRowByteRunsXor = 108,    // 108-111: the same, then XOR the previous row
    kRowBitRuns = 112,        // 112 starts with 0 bits, 113 with 1 bits
    kRowBitRunsXor = 114,     // 114, 115: the same, then XOR the previous row
    kRowXorSelf = 116         // previous XOR previous: all zero
};

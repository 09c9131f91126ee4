// The PackBits run-length scheme of TIFF (compression 32773).
#pragma once

#include <cstddef>
#include <cstdint>

// Decodes exactly `wanted` bytes into dest from `available` coded bytes.
// → the coded bytes consumed, or -1 when the input ends first or a run
// would pass the end of the output (a hostile strip never writes or reads
// outside either buffer).
long PackBitsDecode(uint8_t* dest, size_t wanted, const uint8_t* src, size_t available);

// Codes one row; dest must hold PackBitsWorstCase(count) bytes.
// → the coded length.
size_t PackBitsEncodeRow(uint8_t* dest, const uint8_t* src, size_t count);
inline size_t PackBitsWorstCase(size_t count) { return count + (count + 127) / 128; }

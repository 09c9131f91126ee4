// The run-length coding of PCX files: a byte 0xC0..0xFF is a count (its low
// six bits) for the byte after it; any other byte stands for itself.
#pragma once

#include <cstddef>
#include <cstdint>

// A run that did not fit into the last span: it continues the next one, so
// a run that crosses the end of a scan line goes on at the next line.
struct PcxRunState {
    uint8_t value = 0;
    unsigned left = 0;
    bool countPending = false;  // a count byte was the last byte of the input
    unsigned pendingCount = 0;
};

// Fills up to `wanted` bytes of dest from `available` coded bytes; *consumed
// is the coded bytes taken. → the bytes produced (less than wanted only when
// the input ran out). Never writes past dest + wanted.
size_t PcxDecodeSpan(PcxRunState* state, uint8_t* dest, size_t wanted, const uint8_t* src, size_t available,
                     size_t* consumed);

// Codes one plane's line; no run crosses it. dest must hold 2 x count bytes.
// → the coded length.
size_t PcxEncodeLine(uint8_t* dest, const uint8_t* src, size_t count);

// Codes rows of a band: each row's planes in turn, plane 0 first; plane p of
// row r starts at r x rowStride + p x planeStride. → the coded length; dest
// must hold 2 x rows x planes x bytesPerLine bytes.
size_t PcxEncodeBand(uint8_t* dest, const uint8_t* src, int rows, int bytesPerLine, int rowStride, int planes,
                     int planeStride);

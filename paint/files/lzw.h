// TIFF LZW (compression 5): codes of 9 to 12 bits, most significant bit
// first, Clear 256, EndOfInformation 257, first free code 258.
#pragma once

#include <cstddef>
#include <cstdint>

// The decoder's string table, kept by the caller between strips.
struct LzwDecodeTable {
    uint16_t prefix[4096];
    uint8_t suffix[4096];
    uint8_t first[4096];
    uint16_t length[4096];
};

// Decodes a strip that must give exactly `wanted` bytes. Standard files
// widen the code when the next free code reaches 511, 1023 and 2047; files
// of our own older writer widened one code earlier, and are taken too.
// False when input, code space or output runs out, when a code lies beyond
// the table, or when the strip gives fewer bytes than wanted.
bool LzwDecodeStrip(LzwDecodeTable* table, uint8_t* dest, size_t wanted, const uint8_t* src,
                    size_t available);

// The encoder's search tree: for each code its first child, and lower and
// higher siblings ordered by their byte.
struct LzwEncodeTable {
    uint16_t child[4096];
    uint16_t lower[4096];
    uint16_t higher[4096];
    uint8_t byte[4096];
};

// The most bytes a strip of `count` bytes can code to.
inline size_t LzwWorstCase(size_t count) { return (count + 2) * 12 / 8 + (count / 4000 + 2) * 2 + 8; }

// Codes a strip in standard TIFF LZW; dest must hold LzwWorstCase(count)
// bytes. → the coded length.
size_t LzwEncodeStrip(LzwEncodeTable* table, uint8_t* dest, const uint8_t* src, size_t count);

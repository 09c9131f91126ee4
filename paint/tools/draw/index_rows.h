// Conversion between the packed rows of a GDI bitmap (as GetBitmapBits
// gives them) and rows of one palette index a byte.
#pragma once

#include "windows.h"

// Where the rows of each plane lie in a block of GetBitmapBits bytes.
struct PackedLayout {
    int bitsPerPixel;
    int planes;
    int rowBytes;     // of one row of one plane
    int rows;         // of the bitmap the block came from
    bool interleaved;  // Windows 2: the planes of row 0, then of row 1, ...
};

// TRUE for the formats index access understands.
BOOL IsIndexFormat(int bitsPerPixel, int planes);
// The layout GetBitmapBits uses now for a bitmap of the format.
PackedLayout MakePackedLayout(int bitsPerPixel, int planes, int rowBytes, int rows);
// count pixels from column x0 of row `row` of the block, one index a byte.
void UnpackIndexes(const BYTE* block, const PackedLayout& layout, int row, int x0, int count, BYTE* out);
void PackIndexes(BYTE* block, const PackedLayout& layout, int row, int x0, int count, const BYTE* in);

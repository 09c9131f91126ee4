// The tile's mask, worked out on palette indexes: 1 where the tile's index
// is not the transparency colour's.
#include "tile.h"

#include "band_draw.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

// Rows of tile indexes read at a time stay below this many bytes.
const int kChunkBytes = 32767;

std::unique_ptr<BYTE[]> TryAllocate(size_t bytes) { return std::unique_ptr<BYTE[]>(new (std::nothrow) BYTE[bytes]); }

bool IsTwoColour(const ImageSlot& tile) { return tile.bitsPerPixel * tile.planes == 1; }

// Turns a chunk of indexes into mask bits in place; true when any is 1.
bool MaskChunk(BYTE* indexes, size_t count, int transparent)
{
    bool opaque = false;
    for (size_t i = 0; i < count; i++) {
        indexes[i] = indexes[i] != transparent;
        opaque = opaque || indexes[i];
    }
    return opaque;
}

BOOL FillMask(const ImageSlot& tile, HANDLE mask, int transparent, BOOL* opaque)
{
    const int width = tile.width;
    int rows = std::max(1, std::min(tile.height, kChunkBytes / width));
    std::unique_ptr<BYTE[]> chunk;
    while (!(chunk = TryAllocate((size_t)rows * width)) && rows > 1)
        rows /= 2;
    if (!chunk)
        return FALSE;
    for (int top = 0; top < tile.height; top += rows) {
        const int bottom = std::min(tile.height, top + rows) - 1;
        if (!ReadIndexRect(tile.pixels, 0, 0, top, width - 1, bottom, chunk.get()))
            return FALSE;
        if (MaskChunk(chunk.get(), (size_t)width * (bottom - top + 1), transparent))
            *opaque = TRUE;
        if (!WriteIndexRect(mask, 0, 0, top, width - 1, bottom, chunk.get(), width))
            return FALSE;
    }
    return TRUE;
}

}  // namespace

int TileTransparentIndex(const ImageSlot& tile, COLORREF transparency)
{
    // A two-colour tile is copied as it is, inverted unless the colour is black.
    if (IsTwoColour(tile))
        return (transparency & 0xFFFFFF) == 0 ? 0 : 1;
    return NearestPaletteIndex(tile.palette, transparency);
}

HANDLE MakeTileMask(const ImageSlot& tile, COLORREF transparency, BOOL* opaque)
{
    if (!opaque || !tile.pixels || tile.width < 1 || tile.height < 1)
        return 0;
    *opaque = FALSE;
    HANDLE mask = CreateBandBitmap(tile.width, tile.height, 1, 1);
    if (mask && !FillMask(tile, mask, TileTransparentIndex(tile, transparency), opaque)) {
        FreeBandBitmap(mask);
        mask = 0;
    }
    return mask;
}

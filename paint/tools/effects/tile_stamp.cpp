// The tile as one operation stamps it: its pixels (repeated into a larger
// stamp when it is small) with their mask, copied through the mask.
#include "tile.h"

#include "band_draw.h"

#include <memory>
#include <new>

namespace {

// Rounds up, so the repeats reach minimumSide: a side of 10 with a minimum of 64 gives (64 + 10 -
// 1) / 10 = 7 repeats, 70 pixels.
int Repeats(int side, int minimumSide) { return side >= minimumSide ? 1 : (minimumSide + side - 1) / side; }

// The tile repeated across x times and down y times, in a new band bitmap.
HANDLE RepeatTile(const ImageSlot& tile, int across, int down)
{
    const int width = tile.width * across, height = tile.height * down;
    // The nothrow allocations give null on failure, which ends in the 0 return below just as a
    // failed bitmap does.
    std::unique_ptr<BYTE[]> source(new (std::nothrow) BYTE[(size_t)tile.width * tile.height]);
    std::unique_ptr<BYTE[]> repeated(new (std::nothrow) BYTE[(size_t)width * height]);
    HANDLE pixels = source && repeated ? CreateBandBitmap(width, height, tile.planes, tile.bitsPerPixel) : 0;
    if (!pixels || !ReadIndexRect(tile.pixels, 0, 0, 0, tile.width - 1, tile.height - 1, source.get())) {
        FreeBandBitmapIfAny(pixels);
        return 0;
    }
    for (int y = 0; y < height; y++) {
        // The remainders wrap back to the tile's first row and column at each seam, so the copy
        // continues without a gap.
        const BYTE* row = &source[(size_t)(y % tile.height) * tile.width];
        for (int x = 0; x < width; x++)
            repeated[(size_t)y * width + x] = row[x % tile.width];
    }
    if (!WriteIndexRect(pixels, 0, 0, 0, width - 1, height - 1, repeated.get(), width)) {
        FreeBandBitmap(pixels);
        return 0;
    }
    return pixels;
}

}  // namespace

BOOL MakeTileStamp(const ImageSlot& tile, COLORREF transparency, int minimumSide, TileStamp* stamp)
{
    if (!stamp || !tile.pixels || tile.width < 1 || tile.height < 1)
        return FALSE;
    *stamp = TileStamp{};
    // This shares the tile's pixel handle. While ownsPixels stays FALSE, FreeTileStamp leaves
    // those pixels to the tile.
    stamp->picture = tile;
    const int across = Repeats(tile.width, minimumSide), down = Repeats(tile.height, minimumSide);
    if (across > 1 || down > 1) {
        stamp->picture.pixels = RepeatTile(tile, across, down);
        stamp->picture.width = tile.width * across;
        stamp->picture.height = tile.height * down;
        stamp->ownsPixels = TRUE;
    }
    // The mask is made from the repeated picture, not the tile, so one source offset fits both in
    // StampTile.
    if (stamp->picture.pixels)
        stamp->mask = MakeTileMask(stamp->picture, transparency, &stamp->opaque);
    if (stamp->mask)
        return TRUE;
    // Frees a repeated copy whose mask could not be made, and leaves the stamp zeroed for a later
    // FreeTileStamp.
    FreeTileStamp(stamp);
    return FALSE;
}

void FreeTileStamp(TileStamp* stamp)
{
    if (!stamp)
        return;
    if (stamp->ownsPixels)
        FreeBandBitmapIfAny(stamp->picture.pixels);
    // The mask belongs to the stamp whether or not the pixels do. Zeroing the record afterwards
    // keeps a second call from freeing the same handles again.
    FreeBandBitmapIfAny(stamp->mask);
    *stamp = TileStamp{};
}

BOOL StampTile(HANDLE destBand, HDC destDC, const RECT& bounds, const TileStamp& stamp, int x, int y)
{
    const RECT wanted = {x, y, x + stamp.picture.width - 1, y + stamp.picture.height - 1};
    RECT inside;
    // A stamp wholly outside bounds counts as success, since FALSE would make TileLine and
    // LayTiles stop early.
    if (!IntersectInclusive(&inside, &wanted, &bounds))
        return TRUE;
    // The source offset skips what bounds cut off: a stamp at x = -3 with bounds from 0 is read
    // from its column 3.
    return BandMaskedBlit(destBand, destDC, inside.left, inside.top, inside.right - inside.left + 1,
                          inside.bottom - inside.top + 1, stamp.picture.pixels, 0, inside.left - x, inside.top - y,
                          stamp.mask, 0);
}

BOOL LayTiles(HANDLE destBand, HDC destDC, const RECT& bounds, const RECT& area, const TileStamp& stamp)
{
    RECT covered;
    if (!IntersectInclusive(&covered, &area, &bounds))
        return TRUE;
    const int width = stamp.picture.width, height = stamp.picture.height;
    // Only the stamps that meet the covered part are copied; held to it, the
    // last ones are cut at the area's right and bottom.
    const int firstX = area.left + (covered.left - area.left) / width * width;
    // Rounds down to a whole number of stamps from the area's corner, so the pattern does not
    // shift with bounds. With area.top 10, covered.top 100 and height 64, the first row is 10 + 90
    // / 64 * 64 = 74.
    const int firstY = area.top + (covered.top - area.top) / height * height;
    for (int y = firstY; y <= covered.bottom; y += height) {
        for (int x = firstX; x <= covered.right; x += width) {
            if (!StampTile(destBand, destDC, covered, stamp, x, y))
                return FALSE;
        }
    }
    return TRUE;
}

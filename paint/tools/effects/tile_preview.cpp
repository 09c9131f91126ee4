// The tile as the pattern box shows it under Tile Pattern: repeated over
// the ColorBox, the box's own fill showing where the tile has the
// transparency colour.
#include "tile.h"

#include "pattern_box.h"

namespace {

// The box's pixels have the tile's indexes only in a bitmap of its format.
bool DrawsTileFormat(HDC dc)
{
    int bits = 0, planes = 0;
    return DCBitmapFormat(dc, &bits, &planes) && bits == Tile.picture.bitsPerPixel &&
           planes == Tile.picture.planes;
}

}  // namespace

void DrawTilePreview(HDC dc, const RECT& box)
{
    // From one pixel inside the top-left corner; the outline is drawn over the edge.
    const RECT inside = {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    if (!dc || !TileFitsImage(CurrentSlot()) || inside.right < inside.left || inside.bottom < inside.top ||
        !DrawsTileFormat(dc))
        return;
    TileStamp stamp;
    if (!MakeTileStamp(Tile.picture, CurrentColour(CELL_EFFECT), 1, &stamp))
        return;
    if (stamp.opaque)
        LayTiles(0, dc, inside, inside, stamp);
    FreeTileStamp(&stamp);
}

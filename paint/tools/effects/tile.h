// The tile pattern of the Tile Pattern effect: the record that holds it
// (laid out as the cutout record, as far as the tile needs it), its mask
// and the stamping of tiles through that mask. LoadTile, TileRect and
// TileLine (effects.h) are built on these.
#pragma once

#include "imagestore.h"

// The cutout flags the tile uses: its picture is loaded, and belongs to it.
enum { kTileSourcePixels = 0x0020, kTileOwnsPixels = 0x0040 };

struct TileRecord {
    char fileName[IMAGE_NAME_SIZE];  // "" until Get Tile Pattern chose one
    RECT sourceRect;                 // 0, 0, width - 1, height - 1 of the picture
    // The picture as loaded for the image that was current then (not opened
    // as its own picture, so converted to that image's kind): its own
    // pixels and palette.
    ImageSlot picture;
    WORD flags;
};
extern TileRecord Tile;

// Get Tile Pattern chose name: the loaded tile is discarded, name kept for
// the next use and the pattern box told to rebuild (PATBOX_REBUILD).
void TilePatternChosen(LPCSTR name);
// Frees the tile's picture (the name stays, so the next use loads it
// again): when another file is chosen, a palette changes, and at shutdown.
void DiscardTile();
BOOL TileLoaded();
// Whether the loaded tile has the image's format and palette, so that its
// palette indexes mean the image's colours.
BOOL TileFitsImage(const ImageSlot& image);

// The index of the tile's pixels that count as the transparency colour:
// for a two-colour tile 0 when the colour is black and 1 otherwise, else
// the palette index nearest to it.
int TileTransparentIndex(const ImageSlot& tile, COLORREF transparency);
// A one-bit band bitmap of the tile's size: 1 where the tile's pixel
// differs from the transparency colour. *opaque tells whether any bit is
// 1. 0 when the tile cannot be read or the bitmap cannot be made.
HANDLE MakeTileMask(const ImageSlot& tile, COLORREF transparency, BOOL* opaque);

// The tile's pixels and mask as one operation stamps them.
struct TileStamp {
    ImageSlot picture;  // the tile's pixels, or a copy repeated side by side
    HANDLE mask;
    BOOL opaque;        // some pixel differs from the transparency colour
    BOOL ownsPixels;    // picture.pixels is the repeated copy
};
// A stamp of the tile and its mask for the transparency colour. A tile
// narrower or lower than minimumSide is first repeated until the stamp is
// at least that wide and high, so that laying tiles over a rectangle takes
// few copies. FALSE when the bitmaps cannot be made.
BOOL MakeTileStamp(const ImageSlot& tile, COLORREF transparency, int minimumSide, TileStamp* stamp);
void FreeTileStamp(TileStamp* stamp);
// Copies the stamp to (x, y) of the destination through its mask, held to
// bounds (destination pixels, inclusive).
BOOL StampTile(HANDLE destBand, HDC destDC, const RECT& bounds, const TileStamp& stamp, int x, int y);
// Stamps laid side by side from area's top-left corner, the last ones cut
// at its right and bottom, only where they meet bounds.
BOOL LayTiles(HANDLE destBand, HDC destDC, const RECT& bounds, const RECT& area, const TileStamp& stamp);

// The pattern box's preview: the loaded tile repeated over box (client
// pixels of dc, inclusive) through its mask for the effect cell's colour.
// Nothing is drawn without a loaded tile of dc's bitmap format.
void DrawTilePreview(HDC dc, const RECT& box);

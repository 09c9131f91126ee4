// The tile pattern: its record, loading its picture on first use, and the
// tiles laid over a rectangle or stamped along a line.
#include "tile.h"

#include "band_draw.h"
#include "effects.h"
#include "globals.h"
#include "pattern_box.h"
#include "picture_files.h"
#include "settings.h"

#include <algorithm>
#include <climits>
#include <cstdio>

TileRecord Tile = {};

namespace {

const RECT kEverything = {INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};

// A small tile is repeated into a stamp at least this wide and high before
// it is laid over a rectangle.
const int kRectangleStampSide = 64;

// The buffer's picture pixels and the tile's stamp for the transparency
// colour, made for one operation and freed with it.
class TileWork {
public:
    TileWork(DrawingBuffer* buffer, int minimumSide) : buffer_(buffer)
    {
        if (TileLoaded() && FitsBuffer() && ClipEffectRect(buffer, kEverything, &bounds_))
            ready_ = MakeTileStamp(Tile.picture, CurrentColour(CELL_EFFECT), minimumSide, &stamp_);
    }
    ~TileWork() { FreeTileStamp(&stamp_); }
    TileWork(const TileWork&) = delete;
    TileWork& operator=(const TileWork&) = delete;

    BOOL Ready() const { return ready_; }
    // A tile of nothing but the transparency colour changes no pixel.
    BOOL ChangesNothing() const { return !stamp_.opaque; }
    const RECT& Bounds() const { return bounds_; }
    const TileStamp& Stamp() const { return stamp_; }

private:
    // Indexes are copied as they are: the tile must be of the buffer's format.
    BOOL FitsBuffer() const
    {
        BITMAP header;
        return buffer_ && ReadBandBitmapHeader(buffer_->bandBitmap, BAND_HEADER_BYTES, &header) &&
               header.bmBitsPixel == Tile.picture.bitsPerPixel && header.bmPlanes == Tile.picture.planes;
    }

    DrawingBuffer* buffer_;
    RECT bounds_ = {};
    TileStamp stamp_ = {};
    BOOL ready_ = FALSE;
};

void RepaintPatternBox()
{
    if (PatternBox.window)
        InvalidateRect(PatternBox.window, nullptr, FALSE);
}

}  // namespace

void TilePatternChosen(LPCSTR name)
{
    DiscardTile();
    std::snprintf(Tile.fileName, sizeof Tile.fileName, "%s", name ? name : "");
    if (Startup.paletteWindow)
        PostMessage(Startup.paletteWindow, PATBOX_REBUILD, 0, 0);
}

void DiscardTile()
{
    FreeBandBitmapIfAny(Tile.picture.pixels);
    if (Tile.picture.palette)
        VmFree(Tile.picture.palette);
    Tile.picture = ImageSlot{};
    Tile.sourceRect = RECT{};
    Tile.flags = 0;
}

BOOL TileLoaded() { return (Tile.flags & kTileSourcePixels) && Tile.picture.pixels; }

BOOL TileFitsImage(const ImageSlot& image)
{
    const ImageSlot& tile = Tile.picture;
    if (!TileLoaded() || !image.pixels || tile.bitsPerPixel != image.bitsPerPixel || tile.planes != image.planes)
        return FALSE;
    return tile.bitsPerPixel * tile.planes == 1 || PalettesEqual(tile.palette, image.palette);
}

BOOL LoadTile()
{
    // A tile loaded for an image of another kind is loaded anew for this one.
    if (TileLoaded() && !TileFitsImage(CurrentSlot()))
        DiscardTile();
    if (TileLoaded())
        return TRUE;
    if (!Tile.fileName[0])
        return FALSE;
    HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
    // Not opened as its own picture: the loader converts it to the current image's kind.
    ImageSlot picture = {};
    WORD code = CurrentSlot().pixels ? CurrentSlot().formatCode : (WORD)FORMAT_PCX;
    const BOOL ok = LoadImageFile(Startup.mainWindow, &picture, Tile.fileName, &code);
    if (ok) {
        Tile.picture = picture;
        Tile.sourceRect = RECT{0, 0, picture.width - 1, picture.height - 1};
        Tile.flags = kTileSourcePixels | kTileOwnsPixels;
    }
    SetCursor(previous);
    if (ok)
        RepaintPatternBox();
    return ok;
}

BOOL TileRect(DrawingBuffer* buffer, HDC dc, const RECT& rect)
{
    if (!dc || !buffer)
        return FALSE;
    TileWork work(buffer, kRectangleStampSide);
    if (!work.Ready())
        return FALSE;
    return work.ChangesNothing() || LayTiles(buffer->bandBitmap, dc, work.Bounds(), rect, work.Stamp());
}

BOOL TileLine(DrawingBuffer* buffer, HDC dc, POINT start, POINT end)
{
    if (!dc || !buffer)
        return FALSE;
    TileWork work(buffer, 1);
    if (!work.Ready())
        return FALSE;
    if (work.ChangesNothing())
        return TRUE;
    const int every = std::max(1, Settings.lineWidth);
    LineStepper stepper;
    StartLine(&stepper, start, end);
    int step = 0;
    do {
        if (step++ % every == 0 &&
            !StampTile(buffer->bandBitmap, dc, work.Bounds(), work.Stamp(), stepper.x, stepper.y))
            return FALSE;
    } while (StepLine(&stepper));
    return TRUE;
}

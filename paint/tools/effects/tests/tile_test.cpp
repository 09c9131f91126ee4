// The tile pattern on band bitmaps: its mask, tiles laid over rectangles
// (cut at the right and bottom) and stamped along lines.
#include "effects.h"
#include "tile.h"

#include "effect_buffer_fixture.h"
#include "band_draw.h"
#include "pattern_box.h"
#include "settings.h"

#include <vector>

namespace {

// Checks the tile drawing code by comparing whole pictures, index by index, with what a small
// model predicts. The fixture fills a 12 x 12 buffer with one index, makes it the current slot and
// sets the transparency colour. A test then loads a tile through MakeTile, draws, and reads all
// pixels back, so a stray write outside the target shows as well as a wrong pixel inside it. The
// tile, the pattern box, the settings and the current slot are global state shared with the code
// under test, so SetUp must run before a tile is made and TearDown discards it.
const int kSize = 12;
const BYTE kPicture = 9;      // the index the picture is filled with
const BYTE kClear = 2;        // the tiles' transparency colour
const COLORREF kWhite = RGB(255, 255, 255);

// Red alone differs for every index 0 to 15, so no two entries share a colour and a colour lookup
// has one exact answer. Index 2 gives (32, 223, 80).
COLORREF ColourOf(int index) { return RGB(index * 16, 255 - index * 16, (index * 40) & 0xFF); }

void SetTransparency(COLORREF colour) { PatternBox.current[CELL_EFFECT - CELL_PRIMARY].colour = colour; }

// A 16-colour picture in the current slot, drawn into a 12 x 12 8-bit
// drawing buffer; the tile is set up by each test.
class TileTest : public EffectBufferTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        std::vector<COLORREF> colours(16);
        for (int i = 0; i < 16; ++i)
            colours[i] = ColourOf(i);
        ASSERT_NO_FATAL_FAILURE(MakeBuffer(kSize, kSize, colours));
        // The slot and the drawing buffer share one band bitmap, so this has to follow MakeBuffer,
        // which creates it.
        CurrentSlot().pixels = buffer_.bandBitmap;
        CurrentSlot().bitsPerPixel = 8;
        CurrentSlot().planes = 1;
        Fill(buffer_.bandBitmap, kSize, kSize, kPicture);
        SetTransparency(ColourOf(kClear));
        // One pixel a step is the default for line tests; a test that needs wider spacing sets its
        // own value after this.
        Settings.lineWidth = 1;
    }
    void TearDown() override
    {
        // Tile is global and would otherwise carry its pixels and palette into the next test.
        DiscardTile();
        EffectBufferTest::TearDown();
    }
    // The rectangle's corners are inclusive, hence width - 1 and height - 1. A failed ASSERT here
    // leaves only this helper, not the calling test.
    static void Fill(HANDLE band, int width, int height, BYTE index)
    {
        std::vector<BYTE> pixels((size_t)width * height, index);
        ASSERT_TRUE(WriteIndexRect(band, 0, 0, 0, width - 1, height - 1, pixels.data(), width));
    }
    // The tile from rows of indexes, with a copy of the picture's palette.
    void MakeTile(const std::vector<std::vector<BYTE>>& rows, int bits = 8)
    {
        // The width comes from the first row, so rows must not be empty and each must hold at
        // least that many indexes.
        const int height = (int)rows.size(), width = (int)rows[0].size();
        HANDLE band = CreateBandBitmap(width, height, 1, bits);
        ASSERT_NE(band, 0);
        for (int y = 0; y < height; ++y)
            ASSERT_TRUE(WriteIndexRect(band, 0, 0, y, width - 1, y, rows[y].data(), width));
        // The previous tile has to go before MakeScratchSlot overwrites the record that refers to
        // it.
        DiscardTile();
        MakeScratchSlot(&Tile.picture, band);
        // The tile gets its own copy, so a test can later edit the picture's palette and make the
        // two differ.
        Tile.picture.palette = CopyPalette(palette_);
        Tile.sourceRect = RECT{0, 0, width - 1, height - 1};
        // The tile takes over the band bitmap here; tests do not free it themselves.
        Tile.flags = kTileSourcePixels | kTileOwnsPixels;
        tile_ = rows;
    }
    // What a tile laid with its corner at (x0, y0) leaves at (x, y).
    BYTE TiledAt(int x, int y, int x0, int y0) const
    {
        // Holds only for x >= x0 and y >= y0, since % of a negative number is not positive in C++,
        // and only over a picture filled with kPicture. With a 5-wide tile at x0 = 1, x = 7 gives
        // column (7 - 1) % 5 = 1.
        const int h = (int)tile_.size(), w = (int)tile_[0].size();
        const BYTE index = tile_[(y - y0) % h][(x - x0) % w];
        return index == kClear ? kPicture : index;
    }
    std::vector<std::vector<BYTE>> tile_;
};

std::vector<BYTE> MaskBits(HANDLE mask, int width, int height)
{
    std::vector<BYTE> bits((size_t)width * height);
    EXPECT_TRUE(ReadIndexRect(mask, 0, 0, 0, width - 1, height - 1, bits.data()));
    return bits;
}

TEST_F(TileTest, MaskIsOneWhereTheTileDiffersFromTheTransparencyColour)
{
    MakeTile({{1, kClear, 3}, {kClear, 5, kClear}});
    BOOL opaque = FALSE;
    HANDLE mask = MakeTileMask(Tile.picture, ColourOf(kClear), &opaque);
    ASSERT_NE(mask, 0);
    EXPECT_EQ(MaskBits(mask, 3, 2), (std::vector<BYTE>{1, 0, 1, 0, 1, 0}));
    EXPECT_TRUE(opaque);
    FreeBandBitmap(mask);
    // A colour not in the palette counts as its nearest entry.
    const COLORREF nearBy = ColourOf(5) + 1;
    mask = MakeTileMask(Tile.picture, nearBy, &opaque);
    EXPECT_EQ(MaskBits(mask, 3, 2), (std::vector<BYTE>{1, 1, 1, 1, 0, 1}));
    FreeBandBitmap(mask);
}

TEST_F(TileTest, TwoColourMaskIsTheTileInvertedUnlessTheColourIsBlack)
{
    // The tile's palette is still the 16-colour copy, without black or white in it, so the
    // expected bits follow from the transparency colour alone.
    MakeTile({{0, 1, 1}, {1, 0, 0}}, 1);
    const struct {
        COLORREF transparency;
        std::vector<BYTE> bits;
    } cases[] = {{RGB(0, 0, 0), {0, 1, 1, 1, 0, 0}}, {kWhite, {1, 0, 0, 0, 1, 1}}, {RGB(0, 0, 200), {1, 0, 0, 0, 1, 1}}};
    for (const auto& c : cases) {
        BOOL opaque = FALSE;
        HANDLE mask = MakeTileMask(Tile.picture, c.transparency, &opaque);
        ASSERT_NE(mask, 0);
        EXPECT_EQ(MaskBits(mask, 3, 2), c.bits) << std::hex << c.transparency;
        FreeBandBitmap(mask);
    }
}

TEST_F(TileTest, RectangleIsCoveredFromItsCornerWithTilesCutAtRightAndBottom)
{
    MakeTile({{1, kClear, 3, 4, 5}, {6, 7, kClear, 10, 11}, {kClear, 13, 14, 15, 1}});
    const RECT rect = {1, 2, 8, 8};  // 8 x 7: two tiles across (5 + 3), three down (3 + 3 + 1)
    ASSERT_TRUE(TileRect(&buffer_, dc_, rect));
    const std::vector<BYTE> pixels = Pixels();
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool inside = x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
            EXPECT_EQ(pixels[y * kSize + x], inside ? TiledAt(x, y, rect.left, rect.top) : kPicture) << x << "," << y;
        }
    }
}

TEST_F(TileTest, WideTileIsRepeatedOnlyDownAndCutAtTheRight)
{
    std::vector<std::vector<BYTE>> rows(2, std::vector<BYTE>(70));
    // In the visible part, row 0 is transparent at tile columns 0, 2 and 7: 0 and 7 by the
    // multiple of 7, 2 because its index equals kClear. Row 1 is transparent at column 6, as 18 %
    // 16 = 2.
    for (int x = 0; x < 70; ++x) {
        rows[0][x] = (BYTE)(x % 7 == 0 ? kClear : x % 16);
        rows[1][x] = (BYTE)((x * 3) % 16);
    }
    MakeTile(rows);
    const RECT rect = {2, 1, 11, 10};
    ASSERT_TRUE(TileRect(&buffer_, dc_, rect));
    const std::vector<BYTE> pixels = Pixels();
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // No test against rect.right is needed, as 11 is the last column of the buffer.
            const bool inside = x >= rect.left && y >= rect.top && y <= rect.bottom;
            EXPECT_EQ(pixels[y * kSize + x], inside ? TiledAt(x, y, rect.left, rect.top) : kPicture) << x << "," << y;
        }
    }
}

TEST_F(TileTest, RectangleBeyondThePictureKeepsItsTilesAlignedAndWritesNothingOutside)
{
    MakeTile({{1, 3}, {4, 5}});
    buffer_.width = 10;  // the band bitmap is wider than the picture it holds
    // The tiles count from (-3, -1), not from the first visible pixel. Pixel (0, 0) is therefore
    // tile column 3 % 2 = 1 and row 1 % 2 = 1, index 5. Columns 10 and 11 exist in the bitmap but
    // must keep index 9.
    const RECT rect = {-3, -1, 20, 4};
    ASSERT_TRUE(TileRect(&buffer_, dc_, rect));
    const std::vector<BYTE> pixels = Pixels();
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool changed = x < 10 && y <= rect.bottom;
            EXPECT_EQ(pixels[y * kSize + x], changed ? TiledAt(x, y, rect.left, rect.top) : kPicture) << x << "," << y;
        }
    }
}

TEST_F(TileTest, TileOfOnlyTheTransparencyColourChangesNothing)
{
    MakeTile({{kClear, kClear}, {kClear, kClear}});
    const std::vector<BYTE> before = Pixels();
    // Drawing nothing visible still counts as success, unlike drawing with no tile loaded, which
    // returns FALSE.
    EXPECT_TRUE(TileRect(&buffer_, dc_, RECT{0, 0, kSize - 1, kSize - 1}));
    EXPECT_TRUE(TileLine(&buffer_, dc_, POINT{0, 0}, POINT{11, 7}));
    EXPECT_EQ(Pixels(), before);
}

TEST_F(TileTest, LineStampsATileAtTheStartAndEveryLineWidthThStep)
{
    MakeTile({{4, 4}, {4, kClear}});
    Settings.lineWidth = 3;
    ASSERT_TRUE(TileLine(&buffer_, dc_, POINT{0, 3}, POINT{10, 3}));  // steps 0, 3, 6, 9
    const std::vector<BYTE> pixels = Pixels();
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Each stamp has its top left corner on the line, so it covers columns 0 and 1 of
            // every three in row 3, and only column 0 in row 4, where the tile's last pixel is
            // transparent. The stamp at 9 ends at column 10.
            const int column = x % 3;
            BYTE expected = kPicture;
            if (x <= 10 && y == 3 && column < 2)
                expected = 4;
            else if (x <= 10 && y == 4 && column == 0)
                expected = 4;
            EXPECT_EQ(pixels[y * kSize + x], expected) << x << "," << y;
        }
    }
}

TEST_F(TileTest, LineOfOnePixelTilesHitsTheSamePixelsBothWays)
{
    MakeTile({{6}});
    ASSERT_TRUE(TileLine(&buffer_, dc_, POINT{1, 1}, POINT{8, 4}));
    const std::vector<BYTE> forward = Pixels();
    // Wiping the forward line keeps its pixels from standing in for any the reverse line misses.
    Fill(buffer_.bandBitmap, kSize, kSize, kPicture);
    ASSERT_TRUE(TileLine(&buffer_, dc_, POINT{8, 4}, POINT{1, 1}));
    EXPECT_EQ(Pixels(), forward);
    int stamped = 0;
    for (BYTE index : forward)
        stamped += index == 6;
    // From x = 1 to x = 8 there are 8 columns, both ends included, and the line moves further
    // across than down.
    EXPECT_EQ(stamped, 8);  // one a step along the major axis
    EXPECT_EQ(forward[1 * kSize + 1], 6);
    EXPECT_EQ(forward[4 * kSize + 8], 6);
}

TEST_F(TileTest, NothingIsDrawnWithoutATileOfThePicturesFormat)
{
    const std::vector<BYTE> before = Pixels();
    EXPECT_FALSE(TileRect(&buffer_, dc_, RECT{0, 0, 5, 5}));  // none loaded
    // A 1-bit tile against the 8-bit buffer: a tile is loaded, but its format is wrong.
    MakeTile({{1, 0}}, 1);
    EXPECT_FALSE(TileRect(&buffer_, dc_, RECT{0, 0, 5, 5}));
    EXPECT_FALSE(TileLine(&buffer_, dc_, POINT{0, 0}, POINT{5, 5}));
    EXPECT_FALSE(TileRect(&buffer_, 0, RECT{0, 0, 5, 5}));
    EXPECT_FALSE(TileRect(nullptr, dc_, RECT{0, 0, 5, 5}));
    EXPECT_EQ(Pixels(), before);
}

TEST_F(TileTest, TileFitsOnlyAnImageOfItsFormatAndPalette)
{
    MakeTile({{1, 2}});
    EXPECT_TRUE(TileFitsImage(CurrentSlot()));
    // Entry 3 is not used by the tile's pixels 1 and 2, yet a difference there is enough to refuse
    // the tile.
    SetPaletteEntry(palette_, 3, RGB(1, 2, 3));
    EXPECT_FALSE(TileFitsImage(CurrentSlot()));
    // MakeTile copies the palette as just edited, so the palettes agree again and the refusal
    // comes from the format.
    MakeTile({{1, 0}}, 1);
    EXPECT_FALSE(TileFitsImage(CurrentSlot()));
    DiscardTile();
    EXPECT_FALSE(TileFitsImage(CurrentSlot()));
}

TEST_F(TileTest, ChoosingAFileDiscardsTheLoadedTile)
{
    MakeTile({{1, 2}});
    TilePatternChosen("C:\\TILES\\NEXT.PCX");
    EXPECT_FALSE(TileLoaded());
    EXPECT_EQ(Tile.picture.pixels, 0);
    EXPECT_STREQ(Tile.fileName, "C:\\TILES\\NEXT.PCX");
}

TEST_F(TileTest, PreviewRepeatsTheTileInsideTheBoxOutline)
{
    MakeTile({{1, kClear, 3}, {4, 5, kClear}});
    const int width = 9, height = 6;
    HDC dc = FormatMemoryDC(8, 1);
    ASSERT_NE(dc, 0);
    HBITMAP bitmap = CreateBitmap(width, height, 1, 8, nullptr);
    ASSERT_NE(bitmap, 0);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    std::vector<BYTE> pixels((size_t)width * height, kPicture);
    ASSERT_TRUE(WriteIndexRect(0, dc, 0, 0, width - 1, height - 1, pixels.data(), width));
    // The outermost pixels must stay untouched, so tiling starts at (1, 1) and fills 7 x 4: two
    // whole 3-pixel tiles and one column of a third, two rows of tiles down.
    DrawTilePreview(dc, RECT{0, 0, width - 1, height - 1});
    ASSERT_TRUE(ReadIndexRect(0, dc, 0, 0, width - 1, height - 1, pixels.data()));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside = x > 0 && x < width - 1 && y > 0 && y < height - 1;
            EXPECT_EQ(pixels[y * width + x], inside ? TiledAt(x, y, 1, 1) : kPicture) << x << "," << y;
        }
    }
    // GDI does not delete a bitmap that is still selected into a device context, so the old one
    // goes back first.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(TileTest, TwoColourTileOnATwoColourPictureKeepsThePictureUnderTheTransparencyColour)
{
    HANDLE picture = CreateBandBitmap(kSize, kSize, 1, 1);
    ASSERT_NE(picture, 0);
    // The current slot stays the 8-bit picture from SetUp, so the 1-bit tile is accepted here by
    // the format of the buffer drawn into.
    DrawingBuffer buffer = {picture, 0, 0, kSize, kSize};
    HDC dc = BandBitmapMemoryDC(picture);
    ASSERT_NE(dc, 0);
    MakeTile({{0, 1}}, 1);
    const struct {
        BYTE picture;
        COLORREF transparency;
        std::vector<BYTE> row;
    } cases[] = {{1, RGB(0, 0, 0), {1, 1, 1, 1}},
                 {0, RGB(0, 0, 0), {0, 1, 0, 1}},
                 {1, kWhite, {0, 1, 0, 1}},
                 {0, kWhite, {0, 0, 0, 0}}};
    for (const auto& c : cases) {
        Fill(picture, kSize, kSize, c.picture);
        SetTransparency(c.transparency);
        ASSERT_TRUE(TileRect(&buffer, dc, RECT{0, 0, 3, 0}));
        std::vector<BYTE> row(4);
        ASSERT_TRUE(ReadIndexRect(picture, 0, 0, 0, 3, 0, row.data()));
        EXPECT_EQ(row, c.row) << int(c.picture) << " " << std::hex << c.transparency;
    }
    DeleteDC(dc);
    FreeBandBitmap(picture);
}

}  // namespace

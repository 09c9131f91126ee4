// Rendering views from their drawing buffers: 1:1, magnified with and
// without the grid, reduced, black-and-white images, and 8-bit pictures
// through the display's own indexes for their colours.
#include "views_fixture.h"

#include <vector>

namespace {

// Keeps a display DC and a memory DC for each test. The 8-bit tests read one byte per pixel, so
// they count on a 256-colour display.
class RenderTest : public ViewsTest {
protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        screen_ = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        memory_ = CreateCompatibleDC(screen_);
    }

    void TearDown() override
    {
        DeleteDC(memory_);
        DeleteDC(screen_);
        ViewsTest::TearDown();
    }

    // Renders the view's window rectangle (0, 0)-(size-1, size-1) into a
    // bitmap of the display's format (or one bit) and returns its bytes.
    std::vector<BYTE> Render(const ViewRecord& view, int size, BOOL mono)
    {
        // The colour bitmap is made from screen_ because memory_ starts with a monochrome bitmap
        // selected, and a bitmap compatible with it would be monochrome too.
        HBITMAP bitmap = mono ? CreateBitmap(size, size, 1, 1, nullptr) : CreateCompatibleBitmap(screen_, size, size);
        HGDIOBJ previous = SelectObject(memory_, bitmap);
        // RenderView takes inclusive corners, so size - 1 covers all size pixels.
        EXPECT_TRUE(RenderView(memory_, view, RECT{0, 0, size - 1, size - 1}));
        // The bitmap has to leave the DC before it can be deleted.
        SelectObject(memory_, previous);
        // Device bitmap rows are padded to an even number of bytes. The sizes the tests use (16,
        // 24, 30, 32) are even, so they can address 8-bit pixels as y * size + x.
        std::vector<BYTE> bits((size_t)BitmapRowBytes(size, mono ? 1 : 8) * size);
        GetBitmapBits(bitmap, (LONG)bits.size(), bits.data());
        DeleteObject(bitmap);
        return bits;
    }

    void CoverWholeImage(ViewRecord& view)
    {
        // The corners are inclusive: a 16 by 16 image gives (0, 0)-(15, 15). RenderView returns
        // FALSE for a view without a drawing buffer, so tests that expect pixels call this first.
        RECT all{0, 0, ImageSlots[0].width - 1, ImageSlots[0].height - 1};
        ASSERT_TRUE(ExtendDrawingBuffer(view, &all));
    }

    // The display index that shows the picture's palette entry `index`.
    int Shown(int index)
    {
        HANDLE display = ReadDisplayPalette(memory_);
        int shown = NearestPaletteIndex(display, GetPaletteEntry(ImageSlots[0].palette, index));
        VmFree(display);
        return shown;
    }

    HDC screen_ = 0;
    HDC memory_ = 0;
};

int ImageIndex(int x, int y) { return PixelIndex(ImageSlots[0].pixels, x, y); }

TEST_F(RenderTest, EightBitPicturesShowTheirOwnColours)
{
    // The display's colours in reverse order: every index differs from the
    // display index of its colour.
    MakeImage(16, 16, 8);
    HANDLE display = ReadDisplayPalette(memory_);
    ASSERT_EQ(PaletteCount(display), 256);
    for (int i = 0; i < 256; ++i) {
        // Pixel (0, 0) holds index 2, whose colour is now the display's entry 253. Copying the
        // index unmapped would show display entry 2 instead.
        SetPaletteEntry(ImageSlots[0].palette, i, GetPaletteEntry(display, 255 - i));
    }
    CoverWholeImage(Views[0]);
    std::vector<BYTE> bits = Render(Views[0], 16, FALSE);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Colours are compared rather than indexes, because a display palette may hold the
            // same colour twice and either index would be right.
            ASSERT_EQ(GetPaletteEntry(display, bits[y * 16 + x]), GetPaletteEntry(ImageSlots[0].palette, ImageIndex(x, y)))
                << x << "," << y;
        }
    }
    VmFree(display);
}

TEST_F(RenderTest, GridAtRateFourIsEveryFourthColumnAndRow)
{
    MakeImage(16, 16, 8);
    ViewRecord& view = Views[0];
    view.zoomIn = 4;
    view.flags |= kViewGrid;
    CoverWholeImage(view);
    std::vector<BYTE> bits = Render(view, 32, FALSE);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            BOOL column = x % 4 == 3;
            BOOL row = y % 4 == 3;
            // MakeImage puts black at index 0 and white at 1, the colours of grid lines and
            // crossings. Window pixel (3, 1) is a line, (3, 3) a crossing, and (5, 1) shows image
            // pixel (1, 0), which holds index 3.
            int expected = Shown(column && row ? 1 : (column || row ? 0 : ImageIndex(x / 4, y / 4)));
            ASSERT_EQ(bits[y * 32 + x], expected) << x << "," << y;
        }
    }
}

TEST_F(RenderTest, RateThreeHasNoGrid)
{
    MakeImage(16, 16, 8);
    ViewRecord& view = Views[0];
    view.zoomIn = 3;
    // The flag is set, yet the grid needs a rate above 3, so window column 2 must still show image
    // column 0 and not a line.
    view.flags |= kViewGrid;
    CoverWholeImage(view);
    std::vector<BYTE> bits = Render(view, 30, FALSE);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            ASSERT_EQ(bits[y * 30 + x], Shown(ImageIndex(x / 3, y / 3))) << x << "," << y;
        }
    }
}

TEST_F(RenderTest, ReducedShowsEveryDthPixelAndWhiteBeyondTheImage)
{
    MakeImage(40, 40, 8);
    ViewRecord& view = Views[0];
    view.zoomOut = 2;
    // With origin 4 and reduction 2, window columns 0 to 17 show image columns 4 to 38. Column 18
    // would be image column 40, the first one outside.
    view.originX = 4;
    CoverWholeImage(view);
    std::vector<BYTE> bits = Render(view, 24, FALSE);
    BYTE white = bits[23 * 24 + 23];  // window row 23 is image row 46, beyond the image
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            int imageX = 4 + 2 * x;
            int imageY = 2 * y;
            int expected = imageX < 40 && imageY < 40 ? Shown(ImageIndex(imageX, imageY)) : white;
            ASSERT_EQ(bits[y * 24 + x], expected) << x << "," << y;
        }
    }
    // White is sampled from the rendering itself, so it must at least differ from the dark blue of
    // image pixel (0, 0).
    EXPECT_NE(white, Shown(ImageIndex(0, 0)));
}

TEST_F(RenderTest, BlackAndWhiteImageCopiedAsItIs)
{
    MakeImage(16, 16, 1);
    ViewRecord& view = Views[0];
    CoverWholeImage(view);
    std::vector<BYTE> bits = Render(view, 16, TRUE);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The leftmost pixel is the highest bit of its byte, and a row of 16 takes two bytes:
            // x = 10 is bit 5 of the second byte.
            int bit = (bits[y * 2 + x / 8] >> (7 - x % 8)) & 1;
            ASSERT_EQ(bit, ImageIndex(x, y)) << x << "," << y;
        }
    }
}

TEST_F(RenderTest, NoBufferDrawsNothing)
{
    MakeImage(16, 16, 8);
    HDC dc = memory_;
    // The image exists, but CoverWholeImage was not called, so the view has no drawing buffer.
    EXPECT_FALSE(RenderView(dc, Views[0], RECT{0, 0, 9, 9}));
    EXPECT_FALSE(RenderView(dc, Views[1], RECT{0, 0, 9, 9}));  // a view without image
}

}  // namespace

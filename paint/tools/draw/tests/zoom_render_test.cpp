// Zoomed rendering of a view into a band bitmap: each drawing-buffer pixel
// magnified to a C x C block with the grid in the last column and row of
// each block when C > 3, or every K-th pixel of every K-th row.
#include "draw_fixture.h"
#include "views.h"

namespace {

const int kBufferWidth = 90, kBufferHeight = 70;
// Palette indexes, not colours: SetUp puts pure black and pure white at these two entries.
const BYTE kBlack = 3, kWhite = 7;

// The view finds its pixels through slot 0, which ties together the image, its palette and its
// drawing buffer. Tests set just zoom and flags, then compare the destination with Source.
class ZoomRender : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        ASSERT_EQ(AllocateImage(0, 400, 300, 8, 1), 0);
        HANDLE palette = NewPalette(256);
        // The entries start as dark blues, from 40 to 167, so that after the two lines below
        // indexes 3 and 7 alone hold pure black and white. The index expected for a grid pixel is
        // then unambiguous.
        for (int i = 0; i < 256; i++)
            SetPaletteEntry(palette, i, RGB(0, 0, 40 + i / 2));
        SetPaletteEntry(palette, kBlack, RGB(0, 0, 0));
        SetPaletteEntry(palette, kWhite, RGB(255, 255, 255));
        ImageSlots[0].palette = palette;
        HANDLE bands = CreateBandBitmap(kBufferWidth, kBufferHeight, 1, 8);
        source_ = IndexPattern(kBufferWidth, kBufferHeight, 256, 5);
        ASSERT_TRUE(WriteIndexRect(bands, 0, 0, 0, kBufferWidth - 1, kBufferHeight - 1, source_.data(),
                                   kBufferWidth));
        // The buffer starts at image pixel (8, 6); the view at (10, 9).
        DrawingBuffers[0] = DrawingBuffer{bands, 8, 6, kBufferWidth, kBufferHeight};
        view_.slot = 0;
        view_.originX = 10;
        view_.originY = 9;
        view_.zoomIn = 1;
        view_.zoomOut = 1;
        destination_ = CreateBandBitmap(kDestWidth, kDestHeight, 1, 8);
        // Index 0 everywhere marks the pixels that a render has not written.
        FillBand(destination_, BLACKNESS);
    }
    void TearDown() override
    {
        FreeBandBitmap(destination_);
        StoreTest::TearDown();
    }
    // The buffer pixel under window pixel (x, y) of the view.
    BYTE Source(int x, int y) const
    {
        // The view starts 2 columns and 3 rows into the buffer. With zoomIn 4, window column 9
        // gives 2 + 9 / 4 = 4; with zoomOut 2, column 5 gives 2 + 10 = 12.
        const int bx = view_.originX - 8 + FloorDivide(x * view_.zoomOut, view_.zoomIn);
        const int by = view_.originY - 6 + FloorDivide(y * view_.zoomOut, view_.zoomIn);
        return source_[(size_t)by * kBufferWidth + bx];
    }
    std::vector<BYTE> Destination() const
    {
        std::vector<BYTE> all((size_t)kDestWidth * kDestHeight);
        EXPECT_TRUE(ReadIndexRect(destination_, 0, 0, 0, kDestWidth - 1, kDestHeight - 1, all.data()));
        return all;
    }
    static const int kDestWidth = 300, kDestHeight = 200;
    std::vector<BYTE> source_;
    ViewRecord view_ = {};
    HANDLE destination_ = 0;
};

TEST_F(ZoomRender, FourTimesWithTheGrid)
{
    view_.zoomIn = 4;
    view_.flags = kViewGrid;
    const RECT client = {0, 0, 99, 79};
    ASSERT_TRUE(ZoomInRender(destination_, 0, 5, 7, 200, 200, view_, client));
    const std::vector<BYTE> out = Destination();
    for (int y = 0; y <= client.bottom; y++) {
        for (int x = 0; x <= client.right; x++) {
            // In blocks of 4 the grid takes window columns and rows 3, 7, 11 and so on. Lines are
            // black, and a pixel where two of them cross is white.
            const bool lineX = (x + 1) % 4 == 0, lineY = (y + 1) % 4 == 0;
            const BYTE expected = lineX && lineY ? kWhite : (lineX || lineY ? kBlack : Source(x, y));
            ASSERT_EQ(out[(size_t)(y + 7) * kDestWidth + x + 5], expected) << x << "," << y;
        }
    }
    // Outside the client rectangle nothing changes.
    EXPECT_EQ(out[(size_t)6 * kDestWidth + 5], 0);
    // Client columns 0 to 99 land at 5 to 104, so 105 is the first one to the right.
    EXPECT_EQ(out[(size_t)7 * kDestWidth + 105], 0);
}

TEST_F(ZoomRender, ThreeTimesHasNoGrid)
{
    view_.zoomIn = 3;
    // The grid flag is set on purpose: at a factor of 3 it must have no effect.
    view_.flags = kViewGrid;
    const RECT client = {0, 0, 59, 44};
    ASSERT_TRUE(ZoomInRender(destination_, 0, 0, 0, kDestWidth, kDestHeight, view_, client));
    const std::vector<BYTE> out = Destination();
    for (int y = 0; y <= client.bottom; y++)
        for (int x = 0; x <= client.right; x++)
            ASSERT_EQ(out[(size_t)y * kDestWidth + x], Source(x, y)) << x << "," << y;
}

TEST_F(ZoomRender, ReducedKeepsEveryKthPixel)
{
    view_.zoomOut = 2;
    // The last client pixel (39, 29) reads buffer pixel (80, 61), still inside 90 x 70, so nothing
    // is clipped.
    const RECT client = {0, 0, 39, 29};
    ASSERT_TRUE(ZoomOutRender(destination_, 0, 0, 0, kDestWidth, kDestHeight, view_, client));
    const std::vector<BYTE> out = Destination();
    for (int y = 0; y <= client.bottom; y++)
        for (int x = 0; x <= client.right; x++)
            ASSERT_EQ(out[(size_t)y * kDestWidth + x], Source(x, y)) << x << "," << y;
}

TEST_F(ZoomRender, OnlyWindowPixelsOverTheBufferAndTheAreaAreWritten)
{
    view_.zoomIn = 2;
    // The buffer ends at window column 2 x (90 - 2) - 1 = 175; the area
    // allows 150 columns and 20 rows.
    const RECT client = {0, 0, 299, 199};
    ASSERT_TRUE(ZoomInRender(destination_, 0, 0, 0, 150, 20, view_, client));
    const std::vector<BYTE> out = Destination();
    // Column 149 and row 19 are the last that the area allows, and 150 and 20 must keep their 0.
    EXPECT_EQ(out[149], Source(149, 0));
    EXPECT_EQ(out[150], 0);
    EXPECT_EQ(out[(size_t)19 * kDestWidth], Source(0, 19));
    EXPECT_EQ(out[(size_t)20 * kDestWidth], 0);

    // A single row starting at client row 25 goes to an area that also starts at y 25: the area's
    // corner receives the client rectangle's corner, not window pixel (0, 0). The render above
    // stopped at row 19, so this row was still blank.
    const RECT row = {0, 25, 299, 25};
    ASSERT_TRUE(ZoomInRender(destination_, 0, 0, 25, kDestWidth, 1, view_, row));
    const std::vector<BYTE> wide = Destination();
    // Window column 175 reads buffer column 2 + 87 = 89, the last one. Column 176 would need 90
    // and stays unwritten.
    EXPECT_EQ(wide[(size_t)25 * kDestWidth + 175], Source(175, 25));
    EXPECT_EQ(wide[(size_t)25 * kDestWidth + 176], 0);
}

TEST_F(ZoomRender, RefusesTheWrongDirectionAndNoBuffer)
{
    // zoomIn is still 1 here, so the view is reduced and belongs to ZoomOutRender.
    view_.zoomOut = 2;
    const RECT client = {0, 0, 9, 9};
    EXPECT_FALSE(ZoomInRender(destination_, 0, 0, 0, 10, 10, view_, client));
    view_.zoomOut = 1;
    view_.zoomIn = 2;
    EXPECT_FALSE(ZoomOutRender(destination_, 0, 0, 0, 10, 10, view_, client));
    // The zoom now suits ZoomInRender, so the refusal comes from the slot, which names no image
    // and thus no drawing buffer.
    view_.slot = kNoImage;
    EXPECT_FALSE(ZoomInRender(destination_, 0, 0, 0, 10, 10, view_, client));
}

}  // namespace

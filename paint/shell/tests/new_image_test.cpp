// The New command's arithmetic: bits per colour count, the estimate and the
// palettes of new pictures.
#include "imagestore.h"
#include "new_image.h"
#include "shell_test_support.h"

namespace {

class NewImageTest : public ShellTest {};

// Each count is rounded up to a depth that holds it. Beyond 16 colours the depth goes straight to
// 8 bits, so 17 gives 8 and not 5. A count above 256 reports an error box and gives 0.
TEST_F(NewImageTest, ColourBitsByCount)
{
    const struct {
        int count, bits;
    } cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {8, 3}, {9, 4}, {16, 4}, {17, 8}, {256, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(ColourBits(c.count), c.bits) << c.count;
    int bits = -1;
    AnsweringBoxes([&] { bits = ColourBits(257); });
    EXPECT_EQ(bits, 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("Unknown number of colors in NewDlg"), std::string::npos);
}

// The estimate is the size of a one-plane bitmap at the depth for the colour count: 1 bit for 2
// colours, 8 bits for 256.
TEST_F(NewImageTest, EstimateIsZeroBelowOnePixel)
{
    EXPECT_EQ(NewImageEstimate(0, 400, 256), 0u);
    EXPECT_EQ(NewImageEstimate(600, -1, 2), 0u);
    EXPECT_EQ(NewImageEstimate(640, 480, 2), BandBitmapSize(640, 480, 1, 1));
    EXPECT_EQ(NewImageEstimate(640, 480, 256), BandBitmapSize(640, 480, 1, 8));
}

// With TRUE the index itself is the gray level of all three components. With FALSE the entries are
// coloured, but entry 255 is white in both palettes.
TEST_F(NewImageTest, PalettesOfNewPictures)
{
    EXPECT_EQ(NewPaletteColour(128, TRUE), RGB(128, 128, 128));
    EXPECT_EQ(NewPaletteColour(255, TRUE), RGB(255, 255, 255));
    EXPECT_EQ(NewPaletteColour(1, FALSE), RGB(85, 0, 0));
    EXPECT_EQ(NewPaletteColour(6, FALSE), RGB(0, 43, 0));
    EXPECT_EQ(NewPaletteColour(255, FALSE), RGB(255, 255, 255));
}

} // namespace

// Block transfers between formats (the colour rules of monochrome and
// colour bitmaps), StretchBlt in every stretch mode with mirroring, pixels.
#include "core_test_support.h"

#include <cstring>

namespace {

// A 1-bit picture from rows of '#' (black, 0) and '.' (white, 1).
void Draw(BitmapDC& target, const std::vector<std::string>& rows)
{
    // All bits start at 0, which is black, so only the white pixels need to be set.
    std::vector<BYTE> b(static_cast<size_t>(target.rowBytes()) * rows.size(), 0);
    // The leftmost pixel is the highest bit of its byte: column 10 is bit 0x20 of byte 1.
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '.')
                b[y * target.rowBytes() + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    target.setBytes(b);
}

// The reverse of Draw for the top left w x h pixels. Comparing rows of text makes a failed test
// show both pictures.
std::vector<std::string> Picture(const BitmapDC& target, int w, int h)
{
    std::vector<BYTE> b = target.bytes();
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x)
            row += target.value(b, x, y) ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

// The expected rows have the size of the extents without their sign.
struct StretchCase {
    const char* name;
    int mode;
    int width, height;  // destination extents (negative: mirrored)
    std::vector<std::string> expected;
};

TEST(CoreBlit, StretchBltInEveryModeAndDirection)
{
    // The second row differs from its mirror image and from the first row, so both kinds of
    // mirroring change the picture.
    const std::vector<std::string> source = {"#..#", "..##"};
    // Shrinking to 2 x 1 turns each 2 x 2 block into one pixel. The left block is "#." over "..":
    // dropping keeps its top left pixel, black; AND gives black because one pixel is black; OR
    // gives white because one is white.
    const StretchCase cases[] = {
        {"enlarge", COLORONCOLOR, 8, 4, {"##....##", "##....##", "....####", "....####"}},
        {"shrink drops", COLORONCOLOR, 2, 1, {"#."}},
        {"shrink ANDs black", BLACKONWHITE, 2, 1, {"##"}},
        {"shrink ORs white", WHITEONBLACK, 2, 1, {".."}},
        {"mirror left to right", COLORONCOLOR, -4, 2, {"#..#", "##.."}},
        {"mirror top to bottom", COLORONCOLOR, 4, -2, {"..##", "#..#"}},
    };
    for (const StretchCase& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapDC from(4, 2, 1, 1), to(8, 4, 1, 1);
        Draw(from, source);
        PatBlt(to.dc(), 0, 0, 8, 4, WHITENESS);
        SetStretchBltMode(to.dc(), c.mode);
        // A negative extent covers x + extent to x.
        int x = c.width < 0 ? -c.width : 0, y = c.height < 0 ? -c.height : 0;
        // With a width of -4 the call starts at x = 4 and fills columns 0 to 3, so the result is
        // at the top left in all cases.
        ASSERT_TRUE(StretchBlt(to.dc(), x, y, c.width, c.height, from.dc(), 0, 0, 4, 2, SRCCOPY));
        int w = c.width < 0 ? -c.width : c.width, h = c.height < 0 ? -c.height : c.height;
        EXPECT_EQ(Picture(to, w, h), c.expected);
    }
}

TEST(CoreBlit, ColourToMonochromeMarksTheSourceBackgroundColour)
{
    if (DisplayBits() != 8)
        GTEST_SKIP() << "the display is not an 8-bit device";
    BitmapDC colour(4, 1, 1, 8), mono(4, 1, 1, 1);
    SetPixel(colour.dc(), 0, 0, RGB(255, 0, 0));
    SetPixel(colour.dc(), 1, 0, RGB(0, 0, 255));
    SetPixel(colour.dc(), 2, 0, RGB(255, 0, 0));
    SetPixel(colour.dc(), 3, 0, RGB(255, 255, 255));
    // Pixels of this colour become 1 and all others 0. The white pixel therefore turns black,
    // which shows that the match and not the brightness decides.
    SetBkColor(colour.dc(), RGB(255, 0, 0));
    ASSERT_TRUE(BitBlt(mono.dc(), 0, 0, 4, 1, colour.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(Picture(mono, 4, 1), std::vector<std::string>{".#.#"});
}

TEST(CoreBlit, MonochromeToColourUsesTheDestinationTextAndBackgroundColours)
{
    if (DisplayBits() != 8)
        GTEST_SKIP() << "the display is not an 8-bit device";
    BitmapDC mono(3, 1, 1, 1), colour(3, 1, 1, 8);
    Draw(mono, {"#.#"});
    // Bits of 0 take the text colour and bits of 1 the background colour, both from the
    // destination DC.
    SetTextColor(colour.dc(), RGB(0, 0, 255));
    SetBkColor(colour.dc(), RGB(0, 255, 0));
    ASSERT_TRUE(BitBlt(colour.dc(), 0, 0, 3, 1, mono.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(colour.dc(), 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(colour.dc(), 1, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(colour.dc(), 2, 0), RGB(0, 0, 255));
}

TEST(CoreBlit, OverlappingCopiesOnOneBitmapKeepThePicture)
{
    BitmapDC target(8, 3, 1, 1);
    Draw(target, {"#.##....", "........", "........"});
    // Source row 1 is also the destination of row 0. A plain copy from the top down would
    // overwrite it before it is read, and the picture would appear in row 2 as well.
    ASSERT_TRUE(BitBlt(target.dc(), 1, 1, 7, 2, target.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(Picture(target, 8, 3), (std::vector<std::string>{"#.##....", ".#.##...", "........"}));
}

TEST(CoreBlit, DibPatternBrushesPaintTheirPatternFromTheBrushOrigin)
{
    // A packed DIB: header, colour table and bits follow each other without gaps. A DWORD per row
    // gives the 4-byte alignment of DIB rows, with the 8 pixels in its first byte.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
        DWORD rows[8];
    } packed{{sizeof(BITMAPINFOHEADER), 8, 8, 1, 1, BI_RGB, 0, 0, 0, 0, 0},
             {{0, 0, 0, 0}, {255, 255, 255, 0}},
             {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};  // a checkerboard
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof packed);
    std::memcpy(GlobalLock(block), &packed, sizeof packed);
    GlobalUnlock(block);
    HBRUSH brush = CreateDIBPatternBrush(block, DIB_RGB_COLORS);
    ASSERT_NE(brush, 0);
    BitmapDC target(4, 2, 1, 1);
    SelectObject(target.dc(), brush);
    PatBlt(target.dc(), 0, 0, 4, 2, PATCOPY);
    const std::vector<std::string> board = Picture(target, 4, 2);
    // The top row is the DIB's last: 0x55.
    EXPECT_EQ(board, (std::vector<std::string>{"#.#.", ".#.#"}));
    // Moving the origin by one column swaps black and white in the checkerboard.
    SetBrushOrg(target.dc(), 1, 0);  // the pattern moves with the origin
    PatBlt(target.dc(), 0, 0, 4, 2, PATCOPY);
    EXPECT_EQ(Picture(target, 4, 2), (std::vector<std::string>{".#.#", "#.#."}));
    // The brush has to leave the DC before it is deleted.
    SelectObject(target.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    // The memory block still belongs to the test and is freed after the brush made from it.
    GlobalFree(block);
}

TEST(CoreBlit, PixelsOutsideTheSurfaceAreRefused)
{
    BitmapDC target(2, 2, 1, 1);
    // Gives the pixels a known colour, so that the one set next stands out.
    PatBlt(target.dc(), 0, 0, 2, 2, BLACKNESS);
    EXPECT_EQ(SetPixel(target.dc(), 1, 1, RGB(255, 255, 255)), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(target.dc(), 1, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(target.dc(), 0, 1), RGB(0, 0, 0));
    // Column 2 is the first one past the right edge; the result is the invalid colour, which no
    // RGB value equals.
    EXPECT_EQ(GetPixel(target.dc(), 2, 0), 0xFFFFFFFFu);
    EXPECT_EQ(SetPixel(target.dc(), -1, 0, 0), 0xFFFFFFFFu);
}

}  // namespace

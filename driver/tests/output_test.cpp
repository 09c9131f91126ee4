// OUTPUT (polylines and scanlines), PIXEL and SCANLR, with the sixteen
// two-operand drawing modes checked against their definition.
#include "driver_test_support.h"

namespace kavex_test {
namespace {

// Result bit = bit ((P << 1) | D) of (mode - 1), for each bit.
BYTE Rop2Definition(int mode, BYTE p, BYTE d)
{
    // For R2_COPYPEN, 13, mode - 1 is binary 1100: bits 2 and 3 are set, the two cases where P is
    // 1, so the result is the pen. For R2_XORPEN, 7, it is 0110, and 0x3C with 0xA5 gives 0x99.
    BYTE r = 0;
    for (int b = 0; b < 8; ++b)
        r |= static_cast<BYTE>((((mode - 1) >> ((((p >> b) & 1) << 1) | ((d >> b) & 1))) & 1) << b);
    return r;
}

class OutputTest : public DriverTest {
protected:
    PhysicalPen Pen(BYTE index, UINT style = PS_SOLID)
    {
        // Width 1 matters for styled pens, as wider ones are realised as solid.
        LOGPEN logical{style, {1, 0}, DDI_INDEXCOLOR(index)};
        PhysicalPen pen;
        EXPECT_EQ(REALIZEOBJECT(nullptr, OBJ_PEN, &logical, &pen, nullptr), 1u);
        return pen;
    }
};

TEST_F(OutputTest, ShapesAreLeftToGdi)
{
    MemoryBitmap b(16, 16, 8);
    PhysicalPen pen = Pen(1);
    DRAWMODE mode = Mode();
    POINT points[4] = {{0, 0}, {5, 5}, {9, 2}, {0, 0}};
    // A return of 0 tells GDI that the driver did not draw the shape and that it has to break it
    // down itself.
    for (int style : {OS_ARC, OS_RECTANGLE, OS_ELLIPSE, OS_ALTPOLYGON, OS_WINDPOLYGON, OS_PIE, OS_CHORD})
        EXPECT_EQ(OUTPUT(b.device(), style, 4, points, &pen, nullptr, &mode, nullptr), 0) << style;
    EXPECT_EQ(OUTPUT(b.device(), OS_ENDNSCAN, 0, nullptr, nullptr, nullptr, &mode, nullptr), 1);
    // The separately exported entry must answer the end of a scan sequence just as OUTPUT does.
    EXPECT_EQ(END_SCANLINE(b.device(), OS_ENDNSCAN, 0, nullptr, nullptr, nullptr, &mode, nullptr), 1);
}

TEST_F(OutputTest, ScanlinesUnderEveryDrawingMode)
{
    for (int bitsPixel : {8, 1})
        for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
            MemoryBitmap b(70, 3, bitsPixel);
            for (int x = 0; x < 70; ++x)
                b.set(x, 1, bitsPixel == 1 ? random_() & 1 : static_cast<BYTE>(random_()));
            // The blit needs neither brush nor drawing mode, since a source copy between equal
            // formats uses no pattern and no colour conversion.
            MemoryBitmap before(70, 3, bitsPixel);
            ASSERT_EQ(BITBLT(before.device(), 0, 0, b.device(), 0, 0, 70, 3, SRCCOPY, nullptr, nullptr), 1);
            PhysicalPen pen = Pen(bitsPixel == 1 ? 255 : 0x3C);
            DRAWMODE m = Mode(mode);
            POINT points[] = {{0, 1}, {3, 13}, {20, 61}};
            ASSERT_EQ(OUTPUT(b.device(), OS_SCANLINES, 3, points, &pen, nullptr, &m, nullptr), 1);
            for (int x = 0; x < 70; ++x) {
                bool inside = (x >= 3 && x < 13) || (x >= 20 && x < 61);
                BYTE d = before.get(x, 1);
                // A monochrome pixel is widened to a full byte for the definition and cut back to
                // one bit afterwards.
                BYTE expected = bitsPixel == 1 ? Rop2Definition(mode, 0xFF, d ? 0xFF : 0) & 1
                                               : Rop2Definition(mode, 0x3C, d);
                ASSERT_EQ(b.get(x, 1), inside ? expected : d) << bitsPixel << " mode " << mode << " x " << x;
            }
        }
}

TEST_F(OutputTest, ScanlinesWithTheBrushInsideTheClip)
{
    MemoryBitmap b(32, 4, 8), pattern(8, 8, 8);
    for (int x = 0; x < 8; ++x)
        pattern.set(x, 2, static_cast<BYTE>(x + 1));
    PhysicalBrush brush = PatternBrush(pattern, {0, 0});
    DRAWMODE mode = Mode(R2_COPYPEN);
    RECT clip{4, 0, 20, 4};
    POINT points[] = {{0, 2}, {0, 32}};
    EXPECT_EQ(OUTPUT(b.device(), OS_SCANLINES, 2, points, nullptr, &brush, &mode, &clip), 1);
    // The clip's right edge is exclusive: x 4 gives 5, x 19 gives 4, and x 20 stays 0.
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(b.get(x, 2), x >= 4 && x < 20 ? (x & 7) + 1 : 0) << x;
    POINT none[] = {{0, 2}, {0, 32}};
    // With neither pen nor brush there is nothing to draw with, and the call is refused.
    EXPECT_EQ(OUTPUT(b.device(), OS_SCANLINES, 2, none, nullptr, nullptr, &mode, nullptr), 0);
}

TEST_F(OutputTest, PolylineLeavesOutItsLastPoint)
{
    MemoryBitmap b(20, 20, 8);
    PhysicalPen pen = Pen(9);
    DRAWMODE mode = Mode();
    POINT points[] = {{2, 3}, {12, 3}, {12, 13}, {2, 3}};
    ASSERT_EQ(OUTPUT(b.device(), OS_POLYLINE, 4, points, &pen, nullptr, &mode, nullptr), 1);
    for (int x = 2; x <= 12; ++x)
        EXPECT_EQ(b.get(x, 3), 9) << x;
    for (int y = 3; y < 13; ++y)
        EXPECT_EQ(b.get(12, y), 9) << y;
    EXPECT_EQ(b.get(12, 13), 9);  // start of the diagonal
    // The closing segment runs from (12, 13) to (2, 3) at 45 degrees, so its midpoint is exactly
    // (7, 8).
    EXPECT_EQ(b.get(7, 8), 9);
    EXPECT_EQ(b.get(1, 3), 0);
    EXPECT_EQ(b.get(13, 3), 0);
    EXPECT_EQ(b.get(12, 14), 0);
}

TEST_F(OutputTest, StyledPensLeaveGaps)
{
    MemoryBitmap b(200, 2, 8);
    PhysicalPen pen = Pen(9, PS_DASH);
    DRAWMODE mode = Mode(R2_COPYPEN, 0, 4);
    mode.bkMode = TRANSPARENT;
    // The left out end point is x 200, so the line fills the bitmap's 200 columns exactly.
    POINT points[] = {{0, 0}, {200, 0}};
    ASSERT_EQ(OUTPUT(b.device(), OS_POLYLINE, 2, points, &pen, nullptr, &mode, nullptr), 1);
    mode.bkMode = OPAQUE;
    POINT opaque[] = {{0, 1}, {200, 1}};
    ASSERT_EQ(OUTPUT(b.device(), OS_POLYLINE, 2, opaque, &pen, nullptr, &mode, nullptr), 1);
    // Dashes of about 17 pixels, gaps of about 6; opaque gaps in the
    // background colour.
    int on = 0, gaps = 0;
    // A period of about 23 pixels fits eight times in 200 with 16 left over, giving near 8 * 17 +
    // 16 = 152 pen pixels and 8 gaps. The limits allow for some difference in dash lengths. Both
    // lines start their dashes at x 0, so the opaque row can be checked against the transparent
    // one.
    for (int x = 0; x < 200; ++x) {
        on += b.get(x, 0) == 9;
        gaps += x > 0 && b.get(x, 0) == 0 && b.get(x - 1, 0) == 9;
        EXPECT_EQ(b.get(x, 1), b.get(x, 0) == 9 ? 9 : 4) << x;
    }
    EXPECT_EQ(b.get(0, 0), 9);
    EXPECT_GE(on, 140);
    EXPECT_LE(on, 155);
    EXPECT_GE(gaps, 7);
    EXPECT_LE(gaps, 9);
}

TEST_F(OutputTest, PixelUnderEveryDrawingMode)
{
    MemoryBitmap colour(8, 1, 8), mono(8, 1, 1);
    for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
        DRAWMODE m = Mode(mode);
        // The pixel is reset for each mode because the previous one changed it. Together 0xA5 and
        // 0x3C contain all four pairings of pen and destination bits.
        colour.set(3, 0, 0xA5);
        EXPECT_EQ(PIXEL(colour.device(), 3, 0, MakePhysicalColour(0x3C, true), &m), 1u);
        EXPECT_EQ(colour.get(3, 0), Rop2Definition(mode, 0x3C, 0xA5)) << mode;
        for (BYTE d : {0, 1}) {
            mono.set(5, 0, d);
            // The neighbours in the same byte are set to 1 and 0, so a write that sets or clears
            // more than its own bit shows up.
            mono.set(4, 0, 1);
            mono.set(6, 0, 0);
            EXPECT_EQ(PIXEL(mono.device(), 5, 0, MakePhysicalColour(255, true), &m), 1u);
            EXPECT_EQ(mono.get(5, 0), Rop2Definition(mode, 0xFF, d ? 0xFF : 0) & 1) << mode;
            EXPECT_EQ(mono.get(4, 0), 1);
            EXPECT_EQ(mono.get(6, 0), 0);
        }
    }
}

TEST_F(OutputTest, PixelReadsAndRefusals)
{
    MemoryBitmap colour(8, 2, 8), mono(8, 2, 1);
    colour.set(2, 1, 77);
    mono.set(2, 1, 1);
    // Without a drawing mode PIXEL reads instead of writing. It returns the colour index, and for
    // monochrome bitmaps 255 or 0.
    EXPECT_EQ(PIXEL(colour.device(), 2, 1, 0, nullptr), 77u);
    EXPECT_EQ(PIXEL(mono.device(), 2, 1, 0, nullptr), 255u);
    EXPECT_EQ(PIXEL(mono.device(), 3, 1, 0, nullptr), 0u);
    for (POINT p : {POINT{8, 0}, POINT{0, 2}, POINT{-1, 0}})
        EXPECT_EQ(PIXEL(colour.device(), p.x, p.y, 0, nullptr), DDI_OUT_OF_RANGE);
    // Video memory lines are 1024 bytes long, so x 640 does exist in memory; the limit is the
    // visible 640 by 480.
    EXPECT_EQ(PIXEL(screen(), 640, 0, 0, nullptr), DDI_OUT_OF_RANGE);
    EXPECT_EQ(PIXEL(screen(), 0, 480, 0, nullptr), DDI_OUT_OF_RANGE);
    EXPECT_EQ(PIXEL(nullptr, 0, 0, 0, nullptr), 0u);
    EXPECT_TRUE(colour.guardsIntact());
}

TEST_F(OutputTest, ScanLR)
{
    for (int x = 0; x < 640; ++x)
        SetScreenPixel(x, 100, x < 300 ? 5 : 6);
    // The line is now 5 up to x 299, 6 from 300 to 638, and 5 again at 639.
    SetScreenPixel(639, 100, 5);
    // SCANLR_FIND_EQUAL looks for the first pixel of the colour, and without it for the first of
    // another colour. The start pixel itself counts, so a search from 639 for 5 returns 639;
    // reaching the edge without a match returns -1.
    struct Case {
        int x, y, colour, style, result;
    } cases[] = {
        {0, 100, 6, SCANLR_FIND_EQUAL, 300},
        {0, 100, 5, 0, 300},
        {400, 100, 5, SCANLR_FIND_EQUAL | SCANLR_LEFT, 299},
        {400, 100, 6, SCANLR_LEFT, 299},
        {639, 100, 5, 0, -1},
        {639, 100, 5, SCANLR_FIND_EQUAL, 639},
        {299, 100, 7, SCANLR_FIND_EQUAL, -1},
        {640, 100, 5, 0, DDI_OUT_OF_RANGE},
        {0, 480, 5, 0, DDI_OUT_OF_RANGE},
        {-1, 0, 5, 0, DDI_OUT_OF_RANGE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SCANLR(screen(), c.x, c.y, MakePhysicalColour(static_cast<BYTE>(c.colour), true), c.style), c.result)
            << c.x << " " << c.colour << " " << c.style;
}

TEST_F(OutputTest, ScanLROnMonochromeSkipsBytes)
{
    MemoryBitmap b(100, 1, 1);
    // Pixel 70 is bit 6 of byte 8, so a search from the left passes eight whole black bytes and
    // one from x 99 comes back over several more.
    b.set(70, 0, 1);
    DWORD white = MakePhysicalColour(255, true), black = MakePhysicalColour(0, true);
    EXPECT_EQ(SCANLR(b.device(), 0, 0, white, SCANLR_FIND_EQUAL), 70);
    EXPECT_EQ(SCANLR(b.device(), 99, 0, white, SCANLR_FIND_EQUAL | SCANLR_LEFT), 70);
    EXPECT_EQ(SCANLR(b.device(), 0, 0, black, 0), 70);
    // Starting one pixel beyond the white one and moving away from it must find nothing.
    EXPECT_EQ(SCANLR(b.device(), 71, 0, white, SCANLR_FIND_EQUAL), -1);
    EXPECT_EQ(SCANLR(b.device(), 69, 0, white, SCANLR_FIND_EQUAL | SCANLR_LEFT), -1);
}

}  // namespace
}  // namespace kavex_test

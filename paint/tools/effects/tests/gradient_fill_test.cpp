// The gradient fill on band bitmaps (grey and black-and-white pictures),
// the ramp made a window of rows at a time, and the gradient sample.
#include "effects.h"

#include "../../../imagestore/tests/store_fixture.h"
#include "band_draw.h"
#include "halftone.h"
#include "pattern_box.h"
#include "settings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

void SetColours(COLORREF secondary, COLORREF background)
{
    PatternBox.current[CELL_SECONDARY - CELL_PRIMARY].colour = secondary;
    PatternBox.current[CELL_BACKGROUND - CELL_PRIMARY].colour = background;
}

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

// A picture of width x height in the current slot: 8-bit with the greys
// 0 .. 255 (index = level), or 1-bit black and white.
class GradientFillTest : public StoreTest {
protected:
    void Make(int width, int height, int bits)
    {
        palette_ = NewPalette(bits == 8 ? 256 : 2);
        ASSERT_NE(palette_, 0);
        for (int i = 0; i < PaletteCount(palette_); ++i) {
            const int level = bits == 8 ? i : 255 * i;
            SetPaletteEntry(palette_, i, RGB(level, level, level));
        }
        CurrentSlot().palette = palette_;
        CurrentSlot().colours = bits == 8 ? 256 : 2;
        buffer_.bandBitmap = CreateBandBitmap(width, height, 1, bits);
        ASSERT_NE(buffer_.bandBitmap, 0);
        buffer_.width = width;
        buffer_.height = height;
        dc_ = BandBitmapMemoryDC(buffer_.bandBitmap);
        ASSERT_NE(dc_, 0);
        std::vector<BYTE> seven((size_t)width * height, bits == 8 ? 7 : 0);
        ASSERT_TRUE(WriteIndexRect(buffer_.bandBitmap, dc_, 0, 0, width - 1, height - 1, seven.data(), width));
    }
    void SetUp() override
    {
        StoreTest::SetUp();
        Settings = DefaultSettings();
        SetColours(kBlack, kWhite);
    }
    void TearDown() override
    {
        DeleteDCIfAny(dc_);
        FreeBandBitmapIfAny(buffer_.bandBitmap);
        CurrentSlot().palette = 0;
        if (palette_)
            VmFree(palette_);
        StoreTest::TearDown();
    }
    BOOL Fill(int type, const RECT& rect)
    {
        Settings.gradientType = type;
        return GradientFillRect(&buffer_, dc_, rect);
    }
    int At(int x, int y)
    {
        BYTE index = 0;
        EXPECT_TRUE(ReadIndexRect(buffer_.bandBitmap, dc_, x, y, x, y, &index));
        return index;
    }
    HANDLE palette_ = 0;
    DrawingBuffer buffer_ = {0, 0, 0, 0, 0};
    HDC dc_ = 0;
};

TEST_F(GradientFillTest, TwoPixelsWideGiveTheTwoEndColoursInsideTheRectangleOnly)
{
    Make(6, 4, 8);
    SetColours(RGB(40, 40, 40), RGB(200, 200, 200));
    ASSERT_TRUE(Fill(kGradientHorizontal, RECT{2, 1, 3, 2}));
    for (int y = 1; y <= 2; ++y) {
        EXPECT_EQ(At(2, y), 40);
        EXPECT_EQ(At(3, y), 200);
    }
    for (POINT p : {POINT{1, 1}, POINT{4, 2}, POINT{2, 0}, POINT{3, 3}})
        EXPECT_EQ(At(p.x, p.y), 7) << p.x << "," << p.y;
}

// Band k of a 1000-pixel ramp covers columns k x 1000 / 256 .. (k + 1) x
// 1000 / 256 - 1 at level k; its grey is the secondary-to-background mix at
// weight (k x 1000 + 127) / 255.
TEST_F(GradientFillTest, ThousandPixelsWideGive256BandsOfTheRampColours)
{
    Make(1000, 2, 8);
    ASSERT_TRUE(Fill(kGradientHorizontal, RECT{0, 0, 999, 1}));
    for (int k = 0; k < 256; ++k) {
        const int weight = (k * 1000 + 127) / 255;
        const int grey = weight * 255 / 1000;
        for (int x = k * 1000 / 256; x < (k + 1) * 1000 / 256; ++x)
            ASSERT_EQ(At(x, 1), grey) << "band " << k << " column " << x;
    }
}

TEST_F(GradientFillTest, VerticalRampRunsDownAndRadialIsLightestInTheMiddle)
{
    Make(9, 9, 8);
    ASSERT_TRUE(Fill(kGradientVertical, RECT{0, 0, 8, 8}));
    EXPECT_EQ(At(4, 0), 0);
    EXPECT_EQ(At(4, 8), 255);
    EXPECT_LT(At(0, 3), At(8, 5));
    ASSERT_TRUE(Fill(kGradientRadial, RECT{0, 0, 8, 8}));
    EXPECT_EQ(At(4, 4), 255);
    for (int i = 0; i < 9; ++i) {
        for (POINT p : {POINT{i, 0}, POINT{i, 8}, POINT{0, i}, POINT{8, i}})
            EXPECT_EQ(At(p.x, p.y), 0) << p.x << "," << p.y;
    }
    EXPECT_GT(At(3, 3), At(2, 2));
    EXPECT_GT(At(4, 4), At(3, 3));
}

// The ramp palette takes the record's brightness (the rendering applies it
// no second time), and a background darker than the secondary colour takes
// the weights of the reversed grey, mirrored: a lightening brightness
// lightens the middle of the ramp whichever way the ramp runs.
TEST_F(GradientFillTest, BrightnessShapesTheRampInBothDirections)
{
    Make(256, 1, 8);
    Settings.halftone[HALFTONE_GRADIENT].brightness = 200;
    const double power = BrightnessExponent(200) / 256.0;
    const int light = (int)std::floor(std::pow(128 / 255.0, power) * 1000) * 255 / 1000;
    ASSERT_TRUE(Fill(kGradientHorizontal, RECT{0, 0, 255, 0}));
    EXPECT_EQ(At(128, 0), light);
    EXPECT_GT(light, 128);
    SetColours(kWhite, kBlack);
    ASSERT_TRUE(Fill(kGradientHorizontal, RECT{0, 0, 255, 0}));
    EXPECT_EQ(At(0, 0), 255);
    EXPECT_EQ(At(255, 0), 0);
    // Level 127 takes the weight of grey 128, mirrored: the same grey as
    // level 128 of the forward ramp.
    EXPECT_EQ(At(127, 0), light);
}

// On a two-colour picture the ramp is halftoned: white pixels get denser
// from left to right, from all black to all white.
TEST_F(GradientFillTest, BlackAndWhitePictureGetsRisingDensity)
{
    Make(64, 16, 1);
    ASSERT_TRUE(Fill(kGradientHorizontal, RECT{0, 0, 63, 15}));
    int previous = -1;
    for (int block = 0; block < 8; ++block) {
        int white = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = block * 8; x < block * 8 + 8; ++x) {
                const int pixel = At(x, y);
                ASSERT_TRUE(pixel == 0 || pixel == 1);
                white += pixel;
            }
        }
        EXPECT_GE(white, previous) << "block " << block;
        previous = white;
    }
    EXPECT_EQ(At(0, 0), 0);
    EXPECT_EQ(At(63, 15), 1);
}

TEST_F(GradientFillTest, NothingHappensWithoutContextBufferOrRamp)
{
    Make(8, 8, 8);
    EXPECT_FALSE(GradientFillRect(&buffer_, 0, RECT{0, 0, 7, 7}));
    EXPECT_FALSE(GradientFillRect(nullptr, dc_, RECT{0, 0, 7, 7}));
    EXPECT_FALSE(Fill(kGradientHorizontal, RECT{8, 0, 12, 7}));  // outside the buffer
    EXPECT_FALSE(Fill(99, RECT{0, 0, 7, 7}));
    PlatformFaultArm(FAULT_GLOBALALLOC, 0, -1);
    EXPECT_FALSE(Fill(kGradientHorizontal, RECT{0, 0, 7, 7}));
    PlatformFaultClearAll();
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(At(x, x), 7);
}

// A rectangle reaching past the buffer keeps its whole ramp: the part
// inside shows the ramp's own columns there.
TEST_F(GradientFillTest, ClippedRectangleKeepsItsWholeRamp)
{
    Make(4, 2, 8);
    ASSERT_TRUE(Fill(kGradientHorizontal, RECT{-4, 0, 3, 1}));
    // Eight bands of levels ceil(k x 255 / 7); columns 0 .. 3 are bands 4 .. 7.
    for (int x = 0; x < 4; ++x) {
        const int level = ((x + 4) * 255 + 6) / 7;
        EXPECT_EQ(At(x, 0), (level * 1000 + 127) / 255 * 255 / 1000) << x;
    }
}

// The sample drawn on a 24 x 24 bitmap of the 8-bit format, first white,
// with the greys 0 .. 255 as the image palette.
class GradientSampleTest : public GradientFillTest {
protected:
    void SetUp() override
    {
        GradientFillTest::SetUp();
        Make(1, 1, 8);
        bitmap_ = CreateBitmap(kSide, kSide, 1, 8, nullptr);
        memory_ = FormatMemoryDC(8, 1);
        ASSERT_TRUE(bitmap_ && memory_);
        previous_ = SelectObject(memory_, bitmap_);
        const RECT all = {0, 0, kSide, kSide};
        FillRect(memory_, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    }
    void TearDown() override
    {
        SelectObject(memory_, previous_);
        DeleteDCIfAny(memory_);
        DeleteObjectIfAny(bitmap_);
        GradientFillTest::TearDown();
    }
    void Sample(int type, const RECT& rect)
    {
        Settings.gradientType = type;
        GradientSample(memory_, rect);
    }
    int Grey(int x, int y) { return GetRValue(GetPixel(memory_, x, y)); }
    static const int kSide = 24;
    HBITMAP bitmap_ = 0;
    HDC memory_ = 0;
    HGDIOBJ previous_ = 0;
};

TEST_F(GradientSampleTest, FiveSolidBandsInTheLayoutOfTheType)
{
    // Band i of 5 is 255 x i / 4.
    const int band[5] = {0, 63, 127, 191, 255};
    Sample(kGradientHorizontal, RECT{2, 2, 11, 5});
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Grey(2 + 2 * i, 3), band[i]) << i;
        EXPECT_EQ(Grey(3 + 2 * i, 5), band[i]) << i;
    }
    EXPECT_EQ(Grey(12, 3), 255);
    EXPECT_EQ(Grey(2, 6), 255);
    Sample(kGradientVertical, RECT{14, 0, 16, 9});
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Grey(15, 2 * i + 1), band[i]) << i;
    // Radial on 20 x 20: rings 2 pixels apart, the background in the middle.
    Sample(kGradientRadial, RECT{2, 2, 21, 21});
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Grey(3 + 2 * i, 11), band[i]) << i;
        EXPECT_EQ(Grey(11, 20 - 2 * i), band[i]) << i;
    }
    EXPECT_EQ(Grey(11, 11), 255);
}

TEST_F(GradientSampleTest, SmallAndHugeRectangles)
{
    SetColours(RGB(40, 40, 40), RGB(200, 200, 200));
    Sample(kGradientHorizontal, RECT{0, 0, 0, 3});  // one column: the first band is empty
    EXPECT_EQ(Grey(0, 0), 200);
    Sample(kGradientVertical, RECT{4, 0, 32770, 3});
    Sample(kGradientRadial, RECT{8, 0, 9, 40000});
    EXPECT_EQ(Grey(4, 0), 255);
    EXPECT_EQ(Grey(8, 0), 255);
}

TEST(GradientLevelRows, WindowsOfRowsMatchTheWholeRamp)
{
    struct Case {
        int type, width, height, first, rows;
    };
    const Case cases[] = {{kGradientHorizontal, 7, 5, 2, 3}, {kGradientVertical, 3, 300, 100, 77},
                          {kGradientRadial, 9, 9, 4, 1},     {kGradientRadial, 11, 6, 0, 6},
                          {104, 40, 23, 17, 6},              {103, 5, 9, 8, 1}};
    for (const Case& c : cases) {
        std::vector<BYTE> whole((size_t)c.width * c.height);
        ASSERT_TRUE(GradientLevels(c.type, c.width, c.height, whole.data()));
        std::vector<BYTE> window((size_t)c.width * c.rows);
        ASSERT_TRUE(GradientLevelRows(c.type, c.width, c.height, c.first, c.rows, window.data()));
        EXPECT_TRUE(std::equal(window.begin(), window.end(), whole.begin() + (size_t)c.first * c.width))
            << c.type << " " << c.width << "x" << c.height << " from " << c.first;
    }
    BYTE row[4];
    EXPECT_FALSE(GradientLevelRows(kGradientHorizontal, 4, 3, 3, 1, row));
    EXPECT_FALSE(GradientLevelRows(kGradientHorizontal, 4, 3, -1, 1, row));
    EXPECT_FALSE(GradientLevelRows(kGradientHorizontal, 4, 3, 0, 0, row));
}

} // namespace

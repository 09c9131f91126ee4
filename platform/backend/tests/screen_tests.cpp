// The emulated screen: its record from the settings, and the colours its
// pixels show at each depth.
#include "backend.h"
#include "platform.h"
#include "vga.h"

#include <gtest/gtest.h>

namespace {

// Checks the screen that the backend builds from the ScreenWidth, ScreenHeight and ScreenBits
// settings. The tests get a screen from MakeScreen, write raw bytes into its pixels and compare
// the colours that ScreenPixelColor gives back. Settings, screen and VGA state outlive a single
// test, so SetUp and TearDown reset them around each one.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VgaReset();
        BackendScreenReset();
    }
    void TearDown() override
    {
        // The overrides go first, so that the screen reset after them leaves no test size behind.
        for (const char* key : {"ScreenWidth", "ScreenHeight", "ScreenBits"})
            PlatformSettingOverride(key, nullptr);
        BackendScreenReset();
        VgaReset();
    }
    static Screen* MakeScreen(const char* width, const char* height, const char* bits)
    {
        PlatformSettingOverride("ScreenWidth", width);
        PlatformSettingOverride("ScreenHeight", height);
        PlatformSettingOverride("ScreenBits", bits);
        // Without this reset a second call in the same test could get the earlier record, at its
        // old size and depth.
        BackendScreenReset();
        return BackendScreen();
    }
};

TEST_F(ScreenTest, RecordFollowsTheSettings)
{
    struct Case {
        const char* width;
        const char* height;
        const char* bits;
        int expectWidth, expectHeight, expectBits, expectStride;
    };
    // Rows are padded to a multiple of four bytes: 641 pixels at 1 bit need 81 bytes and take 84.
    // The last two cases hold unusable values, and each falls back to its default.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, 1024, 768, 8, 1024},
        {"640", "480", "8", 640, 480, 8, 640},
        {"641", "350", "8", 641, 350, 8, 644},
        {"640", "350", "4", 640, 350, 4, 320},
        {"641", "300", "1", 641, 300, 1, 84},
        {"0", "-5", "3", 1024, 768, 8, 1024},
        {"9000", "wide", "16", 1024, 768, 8, 1024},
    };
    for (const Case& c : cases) {
        const Screen* screen = MakeScreen(c.width, c.height, c.bits);
        SCOPED_TRACE(::testing::Message() << (c.width ? c.width : "-") << "x" << (c.height ? c.height : "-"));
        EXPECT_EQ(screen->width, c.expectWidth);
        EXPECT_EQ(screen->height, c.expectHeight);
        EXPECT_EQ(screen->bitsPerPixel, c.expectBits);
        EXPECT_EQ(screen->stride, c.expectStride);
        ASSERT_NE(screen->pixels, nullptr);
        // The last byte of the last row, which shows that the buffer covers stride times height
        // and starts cleared.
        EXPECT_EQ(screen->pixels[screen->stride * screen->height - 1], 0);
    }
}

TEST_F(ScreenTest, EightBitPixelsShowThroughTheDac)
{
    Screen* screen = MakeScreen("16", "4", "8");
    outp(VGA_DAC_WRITE_INDEX_PORT, 200);
    outp(VGA_DAC_DATA_PORT, 63);
    outp(VGA_DAC_DATA_PORT, 33);
    outp(VGA_DAC_DATA_PORT, 0);
    screen->pixels[2 * screen->stride + 15] = 200;
    // Red is the low byte of the result: DAC level 63 shows as FF, 33 as 87 and 0 as 00.
    EXPECT_EQ(ScreenPixelColor(15, 2), 0x000087FFu);
    EXPECT_EQ(ScreenPixelColor(14, 2), 0u);
    // Reprogramming the DAC changes what the same pixel shows.
    outp(VGA_DAC_WRITE_INDEX_PORT, 200);
    for (int c = 0; c < 3; ++c)
        outp(VGA_DAC_DATA_PORT, 0);
    EXPECT_EQ(ScreenPixelColor(15, 2), 0u);
}

TEST_F(ScreenTest, PackedPixelsReadLeftToRight)
{
    Screen* screen = MakeScreen("10", "2", "4");
    // The high four bits are the left pixel.
    screen->pixels[screen->stride] = 0x1E;  // row 1: blue, then yellow
    EXPECT_EQ(ScreenPixelColor(0, 1), VgaStandardColor(1));
    EXPECT_EQ(ScreenPixelColor(1, 1), VgaStandardColor(14));
    EXPECT_EQ(ScreenPixelColor(0, 0), 0u);

    screen = MakeScreen("10", "2", "1");
    // 0x40 sets the second bit from the left in the second byte, so x is 8 + 1.
    screen->pixels[screen->stride + 1] = 0x40;  // row 1, x = 9
    EXPECT_EQ(ScreenPixelColor(9, 1), 0x00FFFFFFu);
    EXPECT_EQ(ScreenPixelColor(8, 1), 0u);
}

TEST_F(ScreenTest, OutsidePixelsHaveNoColour)
{
    MakeScreen("8", "8", "8");
    // One step beyond each edge; valid coordinates run from 0 to 7.
    const POINT outside[] = {{-1, 0}, {0, -1}, {8, 0}, {0, 8}};
    for (const POINT& p : outside)
        EXPECT_EQ(ScreenPixelColor(p.x, p.y), SCREEN_NO_COLOR) << p.x << "," << p.y;
}

TEST_F(ScreenTest, ResizeKeepsTheDepth)
{
    MakeScreen("64", "64", "4");
    ASSERT_TRUE(BackendResizeScreen(100, 30));
    const Screen* screen = BackendScreen();
    EXPECT_EQ(screen->width, 100);
    EXPECT_EQ(screen->height, 30);
    EXPECT_EQ(screen->bitsPerPixel, 4);
    // 100 pixels at 4 bits take 50 bytes, padded to 52.
    EXPECT_EQ(screen->stride, 52);
    EXPECT_FALSE(BackendResizeScreen(0, 30));
    EXPECT_FALSE(BackendResizeScreen(100, 8193));
    // A refused resize leaves the earlier screen in place.
    EXPECT_EQ(BackendScreen()->width, 100);
}

}  // namespace

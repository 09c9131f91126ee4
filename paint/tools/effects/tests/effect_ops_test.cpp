// Blend's rows and rectangles, the table mapping on a band bitmap, and the
// gradient ramps.
#include "effects.h"

#include "effect_buffer_fixture.h"
#include "band_draw.h"

#include <vector>

namespace {

// An 8-bit picture of greys 0, 1, ..., 255 (index = level) in the current slot.
class EffectOpsTest : public EffectBufferTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // A failed ASSERT only leaves MakeBuffer itself; the wrapper ends SetUp too, before Fill
        // writes to a bitmap that may not exist.
        ASSERT_NO_FATAL_FAILURE(MakeBuffer(kSize, kSize, GreyLevels()));
        Fill(255);
    }
    void Fill(BYTE index) { Write(std::vector<BYTE>(kSize * kSize, index)); }
    void Set(int x, int y, BYTE index) { ASSERT_TRUE(WriteIndexRect(buffer_.bandBitmap, dc_, x, y, x, y, &index, 1)); }
    int At(int x, int y)
    {
        BYTE index = 0;
        EXPECT_TRUE(ReadIndexRect(buffer_.bandBitmap, dc_, x, y, x, y, &index));
        return index;
    }
    static const int kSize = 12;
};

TEST_F(EffectOpsTest, BlendUsesThePixelsAsTheyWereBefore)
{
    Set(5, 5, 0);
    ASSERT_TRUE(BlendRect(&buffer_, dc_, RECT{2, 2, 8, 8}));
    // The dot counts twice and its four neighbours once each, with 2 added for rounding: (2 x 0 +
    // 4 x 255 + 2) / 6 = 170. A neighbour worked out from that 170 instead of the old 0 would be
    // 241, not 212.
    EXPECT_EQ(At(5, 5), (4 * 255 + 2) / 6);
    // Each neighbour of the dot: (2 x 255 + 3 x 255 + 0 + 2) / 6, from the
    // dot's old colour, not its blended one.
    for (POINT p : {POINT{4, 5}, POINT{6, 5}, POINT{5, 4}, POINT{5, 6}})
        EXPECT_EQ(At(p.x, p.y), (5 * 255 + 2) / 6) << p.x << "," << p.y;
    EXPECT_EQ(At(4, 4), 255);  // a diagonal neighbour matches all four of its own
}

TEST_F(EffectOpsTest, BlendKeepsBordersFlatAreasAndTinyRectangles)
{
    Set(3, 3, 0);
    Set(4, 3, 0);
    ASSERT_TRUE(BlendRect(&buffer_, dc_, RECT{3, 3, 4, 4}));  // 2 x 2: no interior
    EXPECT_EQ(At(3, 3), 0);
    EXPECT_EQ(At(4, 4), 255);
    ASSERT_TRUE(BlendRect(&buffer_, dc_, RECT{3, 2, 6, 6}));  // the dots lie on its left border and inside
    EXPECT_EQ(At(3, 3), 0);
    // Column 4 is interior, and of its neighbours only the left one is a dot: (0 + 0 + 3 x 255 +
    // 2) / 6 = 127.
    EXPECT_NE(At(4, 3), 0);
    EXPECT_EQ(At(9, 9), 255);  // outside
    // A flat area must not drift through rounding: (6 x 77 + 2) / 6 is 77 again.
    Fill(77);
    ASSERT_TRUE(BlendRect(&buffer_, dc_, RECT{0, 0, kSize - 1, kSize - 1}));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            EXPECT_EQ(At(x, y), 77);
    EXPECT_FALSE(BlendRect(&buffer_, 0, RECT{0, 0, 5, 5}));
    EXPECT_FALSE(BlendRect(nullptr, dc_, RECT{0, 0, 5, 5}));
}

TEST_F(EffectOpsTest, ColorTableMapsOnlyTheClippedRectangle)
{
    BYTE table[256];
    // The table inverts, so a mapped background pixel turns from 255 to 0 and an untouched one
    // stays 255.
    for (int i = 0; i < 256; ++i)
        table[i] = (BYTE)(255 - i);
    Set(8, 8, 10);
    // Reaches past the buffer's right and bottom: held to its pixels.
    ASSERT_TRUE(ApplyColorTable(&buffer_, dc_, RECT{8, 8, 40, 40}, table));
    EXPECT_EQ(At(8, 8), 245);
    EXPECT_EQ(At(kSize - 1, kSize - 1), 0);
    EXPECT_EQ(At(7, 8), 255);
    EXPECT_EQ(At(8, 7), 255);
    EXPECT_FALSE(ApplyColorTable(&buffer_, dc_, RECT{20, 20, 30, 30}, table));
    EXPECT_FALSE(ApplyColorTable(&buffer_, 0, RECT{0, 0, 3, 3}, table));
    EXPECT_EQ(At(0, 0), 255);
}

std::vector<BYTE> Ramp(int type, int width, int height)
{
    // Starts at 7, so that a pixel left out of a small ramp shows as a wrong level.
    std::vector<BYTE> levels(width * height, 7);
    EXPECT_TRUE(GradientLevels(type, width, height, levels.data()));
    return levels;
}

TEST(GradientLevels, LinearRampsRunFromZeroTo255)
{
    EXPECT_EQ(Ramp(kGradientHorizontal, 2, 1), (std::vector<BYTE>{0, 255}));
    // The middle band is 255 / 2 rounded up, 128.
    EXPECT_EQ(Ramp(kGradientVertical, 1, 3), (std::vector<BYTE>{0, 128, 255}));
    EXPECT_EQ(Ramp(103, 2, 3), Ramp(kGradientVertical, 2, 3));
    std::vector<BYTE> wide = Ramp(kGradientHorizontal, 1000, 1);
    // 1000 columns are held to 256 bands, so band k has level k and the level changes 255 times;
    // the count starts at 1 for the first band.
    int bands = 1;
    for (int x = 1; x < 1000; ++x) {
        ASSERT_GE(wide[x], wide[x - 1]);
        bands += wide[x] != wide[x - 1];
    }
    EXPECT_EQ(bands, 256);
    EXPECT_EQ(wide[0], 0);
    EXPECT_EQ(wide[999], 255);
    BYTE level;
    // Refused for the zero width, then for a type without a ramp.
    EXPECT_FALSE(GradientLevels(kGradientHorizontal, 0, 1, &level));
    EXPECT_FALSE(GradientLevels(99, 1, 1, &level));
}

TEST(GradientLevels, RadialRampOnASquareGivesConcentricSquares)
{
    // Nine pixels make five bands from edge to middle, with levels 0, 64, 128, 192 and 255, so
    // only pixel (4, 4) has 255.
    const int n = 9;
    for (int type : {(int)kGradientRadial, 104}) {
        std::vector<BYTE> levels = Ramp(type, n, n);
        EXPECT_EQ(levels[4 * n + 4], 255);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // The distance to the nearest edge; the diagonal pixel (ring, ring) stands for its
                // whole ring.
                int ring = std::min(std::min(x, y), std::min(n - 1 - x, n - 1 - y));
                EXPECT_EQ(levels[y * n + x], levels[ring * n + ring]) << x << "," << y;
            }
        }
        for (int ring = 1; ring <= 4; ++ring)
            EXPECT_GT(levels[ring * n + ring], levels[(ring - 1) * n + ring - 1]);
        EXPECT_EQ(levels[0], 0);
    }
}

} // namespace

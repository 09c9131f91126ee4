// The Brightness, Contrast and Tint colour changes, their 256-entry tables
// and the table cache.
#include "effects.h"

#include "../../../imagestore/tests/store_fixture.h"

namespace {

const Hls kMiddleGrey = {-1, 500, 0};
const Hls kWhite = {-1, 1000, 0};
const Hls kBlack = {-1, 0, 0};

struct LightnessCase {
    const char* name;
    Hls (*change)(Hls, Hls);
    Hls level;
    int before, after;
};

TEST(EffectHls, LightnessFollowsTheLevel)
{
    const LightnessCase cases[] = {
        {"middle grey brightness keeps", BrightnessHls, kMiddleGrey, 300, 300},
        {"white brightens by 250", BrightnessHls, kWhite, 300, 550},
        {"black darkens by 250", BrightnessHls, kBlack, 300, 50},
        {"brightness held to 1000", BrightnessHls, kWhite, 900, 1000},
        {"brightness held to 0", BrightnessHls, kBlack, 100, 0},
        {"contrast 750 keeps", ContrastHls, {-1, 750, 0}, 320, 320},
        {"contrast 500 flattens", ContrastHls, kMiddleGrey, 900, 500},
        {"contrast 1000 doubles", ContrastHls, kWhite, 600, 700},
        {"doubled contrast held to 0", ContrastHls, kWhite, 100, 0},
        {"divisions truncate towards zero", ContrastHls, {-1, 625, 0}, 499, 500},
    };
    for (const LightnessCase& c : cases) {
        Hls colour = {1200, c.before, 400};
        Hls changed = c.change(colour, c.level);
        EXPECT_EQ(changed.lightness, c.after) << c.name;
        EXPECT_EQ(changed.hue, 1200) << c.name;
        EXPECT_EQ(changed.saturation, 400) << c.name;
    }
}

TEST(EffectHls, TintSaturatesTowardsItsHue)
{
    const COLORREF red = RGB(200, 40, 40);
    const Hls redHls = RgbToHls(200, 40, 40);
    // A grey tint changes only the saturation, by (Lt - 500) / 5.
    Hls lightGrey = {-1, 800, 0};
    Hls changed = TintHls(redHls, red, lightGrey, RGB(204, 204, 204));
    EXPECT_EQ(changed.hue, redHls.hue);
    EXPECT_EQ(changed.lightness, redHls.lightness);
    EXPECT_EQ(changed.saturation, std::min(1000, redHls.saturation + 60));
    // A grey entry takes the tint's own hue.
    const COLORREF blue = RGB(60, 60, 240);
    const Hls blueHls = RgbToHls(60, 60, 240);
    Hls grey = RgbToHls(128, 128, 128);
    changed = TintHls(grey, RGB(128, 128, 128), blueHls, blue);
    EXPECT_EQ(changed.hue, blueHls.hue);
    EXPECT_EQ(changed.lightness, grey.lightness);
    // A coloured entry takes the hue of the three-to-one mixture.
    changed = TintHls(redHls, red, blueHls, blue);
    EXPECT_EQ(changed.hue, RgbToHls((3 * 200 + 60) / 4, (3 * 40 + 60) / 4, (3 * 40 + 240) / 4).hue);
    // A grey entry under a grey tint stays grey.
    changed = TintHls(grey, RGB(128, 128, 128), lightGrey, RGB(204, 204, 204));
    EXPECT_EQ(changed.saturation, 0);
}

class EffectTableTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        DropEffectTable();
        palette_ = MakePalette({RGB(0, 0, 0), RGB(64, 64, 64), RGB(128, 128, 128), RGB(192, 192, 192),
                                RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)});
        ASSERT_NE(palette_, 0);
    }
    void TearDown() override
    {
        DropEffectTable();
        VmFree(palette_);
        StoreTest::TearDown();
    }
    HANDLE palette_ = 0;
};

TEST_F(EffectTableTest, NeutralLevelsMapEveryIndexToItself)
{
    const struct {
        int kind;
        COLORREF level;
    } neutral[] = {{kTableBrightness, RGB(128, 128, 128)}, {kTableContrast, RGB(191, 191, 191)}};
    for (const auto& n : neutral) {
        BYTE table[256];
        ASSERT_TRUE(BuildEffectTable(n.kind, n.level, palette_, table));
        for (int i = 0; i < 256; ++i)
            EXPECT_EQ(table[i], i) << "kind " << n.kind << " index " << i;
    }
}

// Every grey of a full ramp: the integer HLS round trip loses a level for
// some of them, which must not show as a change under a neutral level.
TEST_F(EffectTableTest, NeutralLevelsKeepEveryGreyOfAFullRamp)
{
    HANDLE ramp = NewPalette(256);
    ASSERT_NE(ramp, 0);
    for (int g = 0; g < 256; ++g)
        SetPaletteEntry(ramp, g, RGB(g, g, g));
    // (No grey has the lightness 750 of a neutral contrast.)
    const COLORREF levels[][2] = {{kTableBrightness, RGB(128, 128, 128)}, {kTableTint, RGB(90, 90, 90)}};
    for (const auto& level : levels) {
        BYTE table[256];
        ASSERT_TRUE(BuildEffectTable((int)level[0], level[1], ramp, table));
        for (int i = 0; i < 256; ++i)
            EXPECT_EQ(table[i], i) << "kind " << level[0] << " grey " << i;
    }
    VmFree(ramp);
}

TEST_F(EffectTableTest, WhiteBrightnessMovesGreysUpAQuarter)
{
    BYTE table[256];
    ASSERT_TRUE(BuildEffectTable(kTableBrightness, RGB(255, 255, 255), palette_, table));
    EXPECT_EQ(table[0], 1);  // black to 64
    EXPECT_EQ(table[1], 2);
    EXPECT_EQ(table[3], 4);
    EXPECT_EQ(table[4], 4);
    EXPECT_EQ(table[200], 200);  // past the palette: unchanged
    EXPECT_FALSE(BuildEffectTable(kTableNone, 0, palette_, table));
    EXPECT_FALSE(BuildEffectTable(kTableBrightness, 0, 0, table));
}

TEST_F(EffectTableTest, CacheReusesTheTableForTheSameKindAndLevel)
{
    const BYTE* table = CachedEffectTable(kTableBrightness, RGB(255, 255, 255), palette_);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table[0], 1);
    // The palette changes in place: the same request keeps the old table,
    // another level colour or kind builds a new one.
    SetPaletteEntry(palette_, 1, RGB(10, 200, 10));
    EXPECT_EQ(CachedEffectTable(kTableBrightness, RGB(255, 255, 255), palette_)[0], 1);
    // Black brightened to grey 63 is now nearer black than grey 128.
    EXPECT_EQ(CachedEffectTable(kTableBrightness, RGB(254, 255, 255), palette_)[0], 0);
    EXPECT_EQ(CachedEffectTable(kTableContrast, RGB(191, 191, 191), palette_)[1], 1);
    EXPECT_EQ(CachedEffectTable(kTableContrast, RGB(191, 191, 191), 0), nullptr);
}

} // namespace

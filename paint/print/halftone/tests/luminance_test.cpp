// The brightness exponent, the adjusted luminance and the gradient palette.
#include "halftone_fixture.h"

namespace {

TEST(BrightnessExponent, FollowsTheSquaredCurveAwayFromNeutral)
{
    struct Case {
        int brightness, exponent;
    };
    // a = max(255 - b, 8), q = a / 128, squared above 1, in 256ths.
    const Case cases[] = {{128, 256}, {127, 256}, {129, 252}, {1, 1008}, {0, 1016}, {255, 16}, {250, 16}, {64, 570}};
    for (const Case& c : cases)
        EXPECT_EQ(BrightnessExponent(c.brightness), c.exponent) << c.brightness;
}

TEST(AdjustedLuminance, IsLinearAtNeutralAndBendsOtherwise)
{
    EXPECT_EQ(AdjustedLuminance(RGB(128, 128, 128), 256), 502);
    EXPECT_EQ(AdjustedLuminance(RGB(127, 127, 127), 256), 498);
    EXPECT_EQ(AdjustedLuminance(RGB(0, 0, 0), 256), 0);
    EXPECT_EQ(AdjustedLuminance(RGB(255, 255, 255), 256), 1000);
    // Y of pure green is 150; (150 / 255)^2 = 0.346...
    EXPECT_EQ(AdjustedLuminance(RGB(0, 255, 0), 512), 346);
    // Darker with brightness 1, lighter with 255; the ends stay.
    const int grey = AdjustedLuminance(RGB(128, 128, 128), 256);
    EXPECT_LT(AdjustedLuminance(RGB(128, 128, 128), BrightnessExponent(1)), grey / 4);
    EXPECT_GT(AdjustedLuminance(RGB(128, 128, 128), BrightnessExponent(255)), 950);
    EXPECT_EQ(AdjustedLuminance(RGB(0, 0, 0), BrightnessExponent(255)), 0);
    EXPECT_EQ(AdjustedLuminance(RGB(255, 255, 255), BrightnessExponent(1)), 1000);
}

TEST(BrightnessAdjustedColour, ScalesLightnessAndLeavesBlackAlone)
{
    // Black has a linear luminance of 0 and must not be divided by it.
    EXPECT_EQ(BrightnessAdjustedColour(RGB(0, 0, 0), BrightnessExponent(200)), RGB(0, 0, 0));
    EXPECT_EQ(BrightnessAdjustedColour(RGB(10, 20, 30), 256), RGB(10, 20, 30));
    // Lighter at a high brightness, darker at a low one, with the hue kept.
    const COLORREF lighter = BrightnessAdjustedColour(RGB(128, 0, 0), BrightnessExponent(220));
    const COLORREF darker = BrightnessAdjustedColour(RGB(128, 0, 0), BrightnessExponent(40));
    EXPECT_GT(GetRValue(lighter), 128);
    EXPECT_LT(GetRValue(darker), 128);
    EXPECT_EQ(RgbToHls(GetRValue(lighter), GetGValue(lighter), GetBValue(lighter)).hue, 0);
    // Lightness is capped at 1000: white stays white.
    EXPECT_EQ(BrightnessAdjustedColour(RGB(255, 255, 255), BrightnessExponent(255)), RGB(255, 255, 255));
}

class GradientPalette : public HalftoneTest {};

TEST_F(GradientPalette, RunsFromTheFirstColourToTheSecond)
{
    HANDLE ramp = MakeGradientPalette(RGB(0, 0, 0), RGB(255, 255, 255), Record(HALFTONE_BAYER, 8));
    ASSERT_NE(ramp, 0);
    EXPECT_EQ(PaletteCount(ramp), 256);
    EXPECT_EQ(GetPaletteEntry(ramp, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPaletteEntry(ramp, 255), RGB(255, 255, 255));
    // h = (128 x 1000 + 127) / 255 = 502; 255 x 502 / 1000 = 128.
    EXPECT_EQ(GetPaletteEntry(ramp, 128), RGB(128, 128, 128));
    VmFree(ramp);

    // Red to blue, blue being darker: h from grey 255 - i, then 1000 - h.
    ramp = MakeGradientPalette(RGB(255, 0, 0), RGB(0, 0, 255), Record(HALFTONE_BAYER, 8));
    EXPECT_EQ(GetPaletteEntry(ramp, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPaletteEntry(ramp, 255), RGB(0, 0, 255));
    // i = 64: grey 191 gives h = 749, so 1000 - h = 251.
    EXPECT_EQ(GetPaletteEntry(ramp, 64), RGB(255 * 749 / 1000, 0, 255 * 251 / 1000));
    VmFree(ramp);
}

TEST_F(GradientPalette, BetweenEqualColoursKeepsThatColour)
{
    HANDLE ramp = MakeGradientPalette(RGB(200, 100, 50), RGB(200, 100, 50), Record(HALFTONE_BAYER, 8, 90));
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(GetPaletteEntry(ramp, i), RGB(200, 100, 50)) << i;
    VmFree(ramp);
}

TEST_F(GradientPalette, FollowsTheBrightnessCurve)
{
    HANDLE linear = MakeGradientPalette(RGB(0, 0, 0), RGB(255, 255, 255), Record(HALFTONE_BAYER, 8));
    HANDLE dark = MakeGradientPalette(RGB(0, 0, 0), RGB(255, 255, 255), Record(HALFTONE_BAYER, 8, 1));
    EXPECT_LT(GetRValue(GetPaletteEntry(dark, 128)), GetRValue(GetPaletteEntry(linear, 128)) / 4);
    VmFree(linear);
    VmFree(dark);
}

}  // namespace

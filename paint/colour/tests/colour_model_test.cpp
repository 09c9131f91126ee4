// The colour model: RGB <-> HLS in the integer units, and the pattern sets.
#include <gtest/gtest.h>

#include "../colour_model.h"

#include <cstdlib>

namespace {

struct HlsCase {
    COLORREF colour;
    int hue, lightness, saturation;
};

// Worked from the integer rules: lightness (max + min) x 500 / 255;
// saturation d x 1000 / sum, with 510 - sum for sums of 256 and more; the
// sextant value x 3 / 5 as hue.
const HlsCase kHlsCases[] = {
    {RGB(255, 0, 0), 0, 500, 1000},      {RGB(0, 255, 0), 1200, 500, 1000},
    {RGB(0, 0, 255), 2400, 500, 1000},   {RGB(255, 255, 0), 600, 500, 1000},
    {RGB(0, 255, 255), 1800, 500, 1000}, {RGB(255, 0, 255), 3000, 500, 1000},
    {RGB(128, 0, 0), 0, 250, 1000},      {RGB(255, 128, 128), 0, 750, 1000},
    {RGB(200, 100, 50), 199, 490, 600},  {RGB(10, 20, 200), 2368, 411, 904},
    {RGB(0, 0, 0), -1, 0, 0},            {RGB(255, 255, 255), -1, 1000, 0},
    {RGB(77, 77, 77), -1, 301, 0},       {RGB(255, 0, 1), 3598, 500, 1000},
};

TEST(ColourModel, RgbToHlsFollowsTheIntegerRules)
{
    for (const HlsCase& c : kHlsCases) {
        const Hls hls = ColourToHls(c.colour);
        EXPECT_EQ(hls.hue, c.hue) << std::hex << c.colour;
        EXPECT_EQ(hls.lightness, c.lightness) << std::hex << c.colour;
        EXPECT_EQ(hls.saturation, c.saturation) << std::hex << c.colour;
    }
}

TEST(ColourModel, RoundTripsComeBackWithinTheUnitsRounding)
{
    // Primaries, secondaries, black and white come back exactly; any colour
    // comes back within 2 of each component.
    const COLORREF exact[] = {RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255), RGB(255, 255, 0),
                              RGB(0, 255, 255), RGB(255, 0, 255), RGB(0, 0, 0),   RGB(255, 255, 255)};
    for (COLORREF c : exact) {
        const Hls hls = ColourToHls(c);
        EXPECT_EQ(HlsToRgb(hls.hue, hls.lightness, hls.saturation), c) << std::hex << c;
    }
    int worst = 0;
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 17) {
            for (int b = 0; b < 256; b += 13) {
                const Hls hls = RgbToHls(r, g, b);
                const COLORREF back = HlsToRgb(hls.hue, hls.lightness, hls.saturation);
                worst = std::max({worst, std::abs(GetRValue(back) - r), std::abs(GetGValue(back) - g),
                                  std::abs(GetBValue(back) - b)});
            }
        }
    }
    EXPECT_LE(worst, 2);
}

TEST(ColourModel, HlsToRgbTurnsAnyHueIntoRange)
{
    EXPECT_EQ(HlsToRgb(1200 + 3600, 500, 1000), RGB(0, 255, 0));
    EXPECT_EQ(HlsToRgb(2400 - 3600, 500, 1000), RGB(0, 0, 255));
    // No saturation: a grey of the lightness, whatever the hue.
    EXPECT_EQ(HlsToRgb(-1, 500, 0), RGB(127, 127, 127));
    EXPECT_EQ(HlsToRgb(900, 1000, 0), RGB(255, 255, 255));
}

TEST(ColourModel, GreyLevelWeighsTheChannels)
{
    EXPECT_EQ(ColourGreyLevel(RGB(255, 0, 0)), 76);
    EXPECT_EQ(ColourGreyLevel(RGB(0, 255, 0)), 150);
    EXPECT_EQ(ColourGreyLevel(RGB(0, 0, 255)), 28);
    EXPECT_EQ(ColourGreyLevel(RGB(255, 255, 255)), 255);
}

TEST(PatternSets, DefaultsAreFortyEightGreysAndTheColourCube)
{
    ResetPatternSets();
    EXPECT_EQ(ReadPatternColour(48, 0), RGB(0, 0, 0));
    EXPECT_EQ(ReadPatternColour(48, 1), RGB(5, 5, 5));
    EXPECT_EQ(ReadPatternColour(48, 24), RGB(130, 130, 130));
    EXPECT_EQ(ReadPatternColour(48, 47), RGB(255, 255, 255));
    EXPECT_EQ(ReadPatternColour(256, 0), RGB(0, 0, 0));
    EXPECT_EQ(ReadPatternColour(256, 5), RGB(255, 0, 0));
    // Red fastest, then green (seven levels), then blue.
    EXPECT_EQ(ReadPatternColour(256, 6), RGB(0, 43, 0));
    EXPECT_EQ(ReadPatternColour(256, 42), RGB(0, 0, 85));
    EXPECT_EQ(ReadPatternColour(256, 250), RGB(213, 255, 255));
    EXPECT_EQ(ReadPatternColour(256, 251), RGB(0x3F, 0x3F, 0x3F));
    EXPECT_EQ(ReadPatternColour(256, 255), RGB(255, 255, 255));
}

TEST(PatternSets, ColoursGoToTheSetOfTheCellCount)
{
    ResetPatternSets();
    // With 48 cells the grey level is stored; reading gives that grey.
    EXPECT_TRUE(WritePatternColour(48, 3, RGB(255, 0, 0)));
    EXPECT_EQ(ReadPatternColour(48, 3), RGB(76, 76, 76));
    EXPECT_EQ(ReadPatternColour(256, 3), RGB(170, 0, 0));
    EXPECT_TRUE(WritePatternColour(256, 3, RGB(1, 2, 3)));
    EXPECT_EQ(ReadPatternColour(256, 3), RGB(1, 2, 3));
    EXPECT_EQ(ReadPatternColour(48, 3), RGB(76, 76, 76));
    // Other counts and indexes outside the set change and read nothing.
    EXPECT_FALSE(WritePatternColour(40, 0, RGB(1, 1, 1)));
    EXPECT_FALSE(WritePatternColour(48, 48, RGB(1, 1, 1)));
    EXPECT_FALSE(WritePatternColour(256, -1, RGB(1, 1, 1)));
    EXPECT_EQ(ReadPatternColour(2, 0), 0u);
    EXPECT_EQ(ReadPatternColour(48, 48), 0u);
}

}  // namespace

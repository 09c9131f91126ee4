// Conversions between red, green, blue and hue, lightness, saturation, in
// the integer units the palettes store (hue in tenths of a degree, lightness
// and saturation in thousandths).
#include "imagestore.h"

#include <algorithm>

// Converts colours both ways in integer arithmetic. RgbToHls works from the largest and smallest
// component; HlsToRgb derives two bounds, m1 and m2, and HueValue picks a level between them for
// each component, with the hue shifted by 120 degrees. Divisions truncate, so a round trip can
// lose a step: grey 128 becomes lightness 501 and returns as 127.
Hls RgbToHls(int red, int green, int blue)
{
    const int maxValue = std::max({red, green, blue});
    const int minValue = std::min({red, green, blue});
    Hls result;
    result.lightness = (maxValue + minValue) * 500 / 255;
    if (maxValue == minValue) {
        result.hue = -1;
        result.saturation = 0;
        return result;
    }
    const int delta = maxValue - minValue;
    int sum = maxValue + minValue;
    // Light colours divide by their distance from white. The components differ here, so the
    // divisor is at least 1.
    if (sum >= 256)
        sum = 510 - sum;
    result.saturation = delta * 1000 / sum;
    int sextant;
    if (red == maxValue)
        sextant = (green - blue) * 1000 / delta;
    else if (green == maxValue)
        sextant = (blue - red) * 1000 / delta + 2000;
    else
        sextant = (red - green) * 1000 / delta + 4000;
    if (sextant < 0)
        sextant += 6000;
    // Thousandths of a 60-degree sextant become tenths of a degree: pure blue has 4000, which
    // gives 2400.
    result.hue = sextant * 3 / 5;
    return result;
}

static int HueValue(int m1, int m2, int hue)
{
    while (hue < 0)
        hue += 3600;
    while (hue >= 3600)
        hue -= 3600;
    if (hue < 600)
        return m1 + (m2 - m1) * hue / 600;
    if (hue < 1800)
        return m2;
    if (hue < 2400)
        return m1 + (m2 - m1) * (2400 - hue) / 600;
    return m1;
}

COLORREF HlsToRgb(int hue, int lightness, int saturation)
{
    if (saturation == 0) {
        const int level = lightness * 255 / 1000;
        return RGB(level, level, level);
    }
    const int m2 = lightness <= 500 ? lightness * (1000 + saturation) / 1000
                                    : lightness + saturation - lightness * saturation / 1000;
    const int m1 = 2 * lightness - m2;
    const int red = HueValue(m1, m2, hue + 1200) * 255 / 1000;
    const int green = HueValue(m1, m2, hue) * 255 / 1000;
    const int blue = HueValue(m1, m2, hue - 1200) * 255 / 1000;
    return RGB(red, green, blue);
}

// Brightness as an exponent on luminance, the adjusted luminance and the
// brightness-adjusted colour every method starts from, and the gradient
// palette built on the same curve.
#include "halftone_internal.h"
#include "../../colour/colour_model.h"

#include <algorithm>
#include <cmath>

namespace {

const int kLinearExponent = 256;
const int kNeutralBrightness = 128;

int LinearLuminance(int y) { return (y * 1000 + 127) / 255; }

}  // namespace

int BrightnessExponent(int brightness)
{
    if (brightness == kNeutralBrightness)
        return kLinearExponent;
    const double a = std::max(255 - brightness, 8);
    double q = a / 128.0;
    if (q > 1.0)
        q = q * q;
    return (int)std::floor(q * kLinearExponent);
}

int AdjustedLuminance(COLORREF colour, int exponent)
{
    const int y = ColourGreyLevel(colour);
    if (exponent == kLinearExponent)
        return LinearLuminance(y);
    const double adjusted = std::pow(y / 255.0, exponent / (double)kLinearExponent) * 1000.0;
    return std::clamp((int)std::floor(adjusted), 0, 1000);
}

int AdjustedGreyLevel(COLORREF colour, int exponent) { return (AdjustedLuminance(colour, exponent) * 255 + 500) / 1000; }

COLORREF BrightnessAdjustedColour(COLORREF colour, int exponent)
{
    colour &= 0x00FFFFFF;
    const int linear = LinearLuminance(ColourGreyLevel(colour));
    // The linear luminance of black is 0: black stays black.
    if (exponent == kLinearExponent || linear == 0)
        return colour;
    const Hls hls = ColourToHls(colour);
    const long lightness = std::min(1000L, (long)hls.lightness * AdjustedLuminance(colour, exponent) / linear);
    return HlsToRgb(hls.hue, (int)lightness, hls.saturation) & 0x00FFFFFF;
}

HANDLE MakeGradientPalette(COLORREF first, COLORREF second, const HalftoneSettings& settings)
{
    HANDLE palette = NewPalette(256);
    if (!palette)
        return 0;
    const int exponent = BrightnessExponent(settings.brightness);
    const bool reversed = ColourGreyLevel(second) < ColourGreyLevel(first);
    for (int i = 0; i < 256; ++i) {
        const int level = reversed ? 255 - i : i;
        int h = AdjustedLuminance(RGB(level, level, level), exponent);
        if (reversed)
            h = 1000 - h;
        // One division per channel, so that a ramp between equal colours
        // keeps that colour exactly.
        auto mix = [h](int a, int b) { return (a * (1000 - h) + b * h) / 1000; };
        const COLORREF entry = RGB(mix(GetRValue(first), GetRValue(second)), mix(GetGValue(first), GetGValue(second)),
                                   mix(GetBValue(first), GetBValue(second)));
        if (!SetPaletteEntry(palette, i, entry)) {
            VmFree(palette);
            return 0;
        }
    }
    return palette;
}

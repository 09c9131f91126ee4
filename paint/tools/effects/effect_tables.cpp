// The 256-entry colour tables of Brightness, Contrast and Tint: each palette
// colour is changed in HLS form and mapped back to its nearest palette index,
// so that painting maps indexes and never computes colours per pixel.
#include "effects.h"

#include <algorithm>

namespace {

int Clamp1000(int value) { return std::clamp(value, 0, 1000); }

Hls HlsOf(COLORREF colour) { return RgbToHls(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

struct TableCache {
    int kind;
    COLORREF level;
    HANDLE palette;
    BYTE table[256];
};
TableCache Cache = {kTableNone, 0, 0, {}};

} // namespace

Hls BrightnessHls(Hls colour, Hls level)
{
    colour.lightness = Clamp1000(colour.lightness + (level.lightness - 500) / 2);
    return colour;
}

Hls ContrastHls(Hls colour, Hls level)
{
    int k = 2 * level.lightness - 1000;
    colour.lightness = Clamp1000((colour.lightness - 500) * k / 500 + 500);
    return colour;
}

Hls TintHls(Hls colour, COLORREF rgb, Hls level, COLORREF levelRgb)
{
    // A grey entry under a grey tint has no hue to saturate towards: it stays grey.
    if (colour.saturation == 0 && level.saturation == 0)
        return colour;
    int d = (level.lightness - 500) / 5;
    Hls result = colour;
    result.saturation = Clamp1000(colour.saturation + d);
    if (level.saturation == 0)
        return result;
    if (colour.saturation == 0) {
        result.hue = level.hue;
        return result;
    }
    int red = (3 * GetRValue(rgb) + GetRValue(levelRgb)) / 4;
    int green = (3 * GetGValue(rgb) + GetGValue(levelRgb)) / 4;
    int blue = (3 * GetBValue(rgb) + GetBValue(levelRgb)) / 4;
    Hls mixture = RgbToHls(red, green, blue);
    // A mixture that comes out grey keeps the entry's own hue.
    if (mixture.hue >= 0)
        result.hue = mixture.hue;
    return result;
}

BOOL BuildEffectTable(int kind, COLORREF level, HANDLE palette, BYTE* table)
{
    int count = PaletteCount(palette);
    if (count <= 0 || !table || kind < kTableBrightness || kind > kTableContrast)
        return FALSE;
    count = std::min(count, 256);
    Hls levelHls = HlsOf(level);
    for (int i = 0; i < 256; ++i)
        table[i] = (BYTE)i;
    for (int i = 0; i < count; ++i) {
        COLORREF rgb = GetPaletteEntry(palette, i) & 0xFFFFFF;
        Hls colour = HlsOf(rgb);
        Hls changed = kind == kTableBrightness ? BrightnessHls(colour, levelHls)
                      : kind == kTableContrast ? ContrastHls(colour, levelHls)
                                               : TintHls(colour, rgb, levelHls, level);
        // An unchanged colour keeps its index: the integer round trip through
        // HLS can lose a level (grey 126 comes back as 125).
        if (changed.hue == colour.hue && changed.lightness == colour.lightness &&
            changed.saturation == colour.saturation)
            continue;
        int nearest = NearestPaletteIndex(palette, HlsToRgb(changed.hue, changed.lightness, changed.saturation));
        table[i] = (BYTE)(nearest >= 0 ? nearest : i);
    }
    return TRUE;
}

const BYTE* CachedEffectTable(int kind, COLORREF level, HANDLE palette)
{
    level &= 0xFFFFFF;
    if (Cache.kind == kind && Cache.level == level && Cache.palette == palette && kind != kTableNone)
        return Cache.table;
    Cache.kind = kTableNone;
    if (!BuildEffectTable(kind, level, palette, Cache.table))
        return nullptr;
    Cache.kind = kind;
    Cache.level = level;
    Cache.palette = palette;
    return Cache.table;
}

void DropEffectTable() { Cache.kind = kTableNone; }

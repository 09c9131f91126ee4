/*
 * Builds new palettes from triples, default colours or grey levels and puts them on images. A
 * builder returns 0 when NewPalette gives none, and its loop is skipped then. GiveImagePalette
 * frees the image's former palette, so a handle given to one image must not serve another.
 */
#include "picture_palette.h"

#include "imagestore.h"

HANDLE PaletteFromTriples(const uint8_t* rgb, int count)
{
    HANDLE palette = NewPalette(count);
    for (int i = 0; palette && i < count; i++)
        SetPaletteEntry(palette, i, RGB(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]));
    return palette;
}

HANDLE BlackWhitePalette()
{
    const uint8_t rgb[] = {0, 0, 0, 255, 255, 255};
    return PaletteFromTriples(rgb, 2);
}

HANDLE DefaultColourPalette(int count)
{
    HANDLE palette = NewPalette(count);
    for (int i = 0; palette && i < count; i++)
        SetPaletteEntry(palette, i, DefaultColour(i));
    return palette;
}

HANDLE GreyRampPalette(int count)
{
    HANDLE palette = NewPalette(count);
    for (int i = 0; palette && i < count; i++) {
        // Four entries give 0, 85, 170 and 255. A single entry takes level 0, since count - 1
        // would divide by zero.
        const int level = count > 1 ? i * 255 / (count - 1) : 0;
        SetPaletteEntry(palette, i, RGB(level, level, level));
    }
    return palette;
}

HANDLE WidenedPalette(HANDLE palette)
{
    const int count = palette ? PaletteCount(palette) : 0;
    const bool grey = count > 2 && PaletteKind(palette) == PALETTE_GREY;
    HANDLE wide = NewPalette(MAX_PALETTE_ENTRIES);
    for (int i = 0; wide && i < MAX_PALETTE_ENTRIES; i++) {
        const COLORREF colour = i < count ? GetPaletteEntry(palette, i) : grey ? RGB(i, i, i) : DefaultColour(i);
        SetPaletteEntry(wide, i, colour);
    }
    return wide;
}

void GiveImagePalette(ImageSlot* image, HANDLE palette)
{
    // Giving the image its own palette again must not free it.
    if (image->palette && image->palette != palette)
        VmFree(image->palette);
    image->palette = palette;
}

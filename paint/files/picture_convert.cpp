// After a picture is read: bringing it into the colour kind it lives in,
// through the halftone engine with the Screen settings at neutral
// brightness.
#include "picture_files.h"

#include "globals.h"
#include "halftone.h"
#include "imagestore.h"
#include "picture_palette.h"

namespace {

// The image a picture loaded not as its own has to fit: the current image,
// when it is another record and holds pixels; null for a picture opened as
// its own (or with no image to fit), which keeps its own colours.
const ImageSlot* HostImage(const ImageSlot* image)
{
    const ImageSlot& current = CurrentSlot();
    if ((image->flags & IMAGE_OWN_FORMAT) || &current == image || !current.pixels)
        return nullptr;
    return &current;
}

DWORD ColoursOf(int bitsPerPixel, int planes)
{
    const int bits = bitsPerPixel * planes;
    return bits >= 32 ? 0xFFFFFFFFu : (DWORD)1 << bits;
}

// Replaces the pixels by new ones of the given format, filled by halftoning
// the old ones to black and white (mono) or to the indexes of `palette`,
// which the image then takes. `palette` belongs to the call: on failure it
// is freed and the image is left as it was.
BOOL Reduce(ImageSlot* image, int bitsPerPixel, int planes, HANDLE palette, bool mono)
{
    HANDLE pixels = palette ? CreateBandBitmap(image->width, image->height, planes, bitsPerPixel) : 0;
    HalftoneSettings settings = Settings.halftone[HALFTONE_SCREEN];
    settings.brightness = 128;
    settings.reserved = 0;
    ImageRows rows = {};
    const HalftoneRowSource source = ImageRegionRows(&rows, image->pixels, 0, 0);
    const HalftoneDestination destination = HalftoneToImage(pixels, 0, 0);
    BOOL ok = pixels != 0;
    if (ok && mono)
        ok = HalftoneToMono(destination, image->width, image->height, source, settings, image->palette);
    else if (ok)
        ok = HalftoneToPalette(destination, image->width, image->height, source, settings, image->palette, palette);
    FreeImageRows(&rows);
    BITMAP header;
    ok = ok && ReadBandBitmapHeader(pixels, BAND_HEADER_BYTES, &header);
    if (!ok) {
        FreeBandBitmapIfAny(pixels);
        if (palette)
            VmFree(palette);
        return FALSE;
    }
    FreeBandBitmapIfAny(image->pixels);
    image->pixels = pixels;
    image->bitsPerPixel = header.bmBitsPixel;
    image->planes = header.bmPlanes;
    image->rowBytes = header.bmWidthBytes;
    image->colours = ColoursOf(header.bmBitsPixel, header.bmPlanes);
    GiveImagePalette(image, palette);
    return TRUE;
}

// To the current image's palette, bits and planes.
BOOL FitToHost(ImageSlot* image, const ImageSlot& host)
{
    return Reduce(image, host.bitsPerPixel, host.planes, CopyPalette(host.palette), false);
}

BOOL FinishBlackWhite(ImageSlot* image, const ImageSlot* host)
{
    if (host)
        return host->colours == 2 || FitToHost(image, *host);
    if (!(image->flags & IMAGE_OWN_FORMAT) || LoadOptions.keepBlackWhite)
        return TRUE;
    // The colours of a new colour image: black and white are entries 0 and
    // 255 there, so the picture keeps its look.
    return Reduce(image, 8, 1, DefaultColourPalette(MAX_PALETTE_ENTRIES), false);
}

BOOL FinishColours(ImageSlot* image, const ImageSlot* host)
{
    if (host && host->colours == 2)
        return Reduce(image, 1, 1, BlackWhitePalette(), true);
    if (host)
        return PalettesEqual(image->palette, host->palette) || FitToHost(image, *host);
    if (image->palette && PaletteCount(image->palette) >= MAX_PALETTE_ENTRIES)
        return TRUE;
    // The widened palette begins with the picture's own entries: every index
    // keeps its colour, so the pixels need no conversion.
    HANDLE wide = WidenedPalette(image->palette);
    if (!wide)
        return FALSE;
    GiveImagePalette(image, wide);
    image->colours = MAX_PALETTE_ENTRIES;
    return TRUE;
}

}  // namespace

BOOL FinishLoadedImage(ImageSlot* image)
{
    if (!image || !image->pixels)
        return FALSE;
    const ImageSlot* host = HostImage(image);
    const bool blackWhite = image->bitsPerPixel == 1 && image->planes == 1;
    if (blackWhite ? FinishBlackWhite(image, host) : FinishColours(image, host))
        return TRUE;
    MemoryErrorBox();
    return FALSE;
}

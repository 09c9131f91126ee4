// Snapshots of the screen as PNG files: the screen's colour indexes with
// the colours they show as the PNG palette, so the file is exact and small.
#include "backend.h"
#include "screen_colours.h"

#include <png.h>

#include <vector>

// Unpacks the screen to one index byte per pixel, builds a colour map covering every index of the
// depth, and has libpng write the two as a palette image. A null path or a failed write gives
// FALSE.
BOOL ScreenWritePng(const char* path)
{
    if (!path)
        return FALSE;
    const Screen& screen = *BackendScreen();
    std::vector<png_byte> indexes(static_cast<size_t>(screen.width) * screen.height);
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            indexes[static_cast<size_t>(y) * screen.width + x] = static_cast<png_byte>(ScreenPixelIndex(screen, x, y));

    int colours = ScreenColorCount(screen);
    std::vector<png_byte> colormap(static_cast<size_t>(colours) * 3);
    for (int i = 0; i < colours; ++i) {
        COLORREF colour = ScreenIndexColor(screen, i);
        // COLORREF holds red in its lowest byte and the colour map wants red first, so 0x000000FF
        // is stored as FF 00 00.
        colormap[3 * i] = static_cast<png_byte>(colour & 0xFF);
        colormap[3 * i + 1] = static_cast<png_byte>((colour >> 8) & 0xFF);
        colormap[3 * i + 2] = static_cast<png_byte>((colour >> 16) & 0xFF);
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(screen.width);
    image.height = static_cast<png_uint_32>(screen.height);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(colours);
    // The row stride is the plain width because the unpacked rows carry no padding, unlike those
    // of the screen.
    int written = png_image_write_to_file(&image, path, 0, indexes.data(), screen.width, colormap.data());
    png_image_free(&image);
    return written ? TRUE : FALSE;
}

// Reading snapshots back with libpng; see snapshot_image.h.
#include "snapshot_image.h"

#include <png.h>

bool ReadSnapshot(const char* path, SnapshotImage* image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path))
        return false;
    png.format = PNG_FORMAT_RGB;
    image->rgb.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image->rgb.data(), 0, nullptr))
        return false;
    image->width = static_cast<int>(png.width);
    image->height = static_cast<int>(png.height);
    return true;
}

bool NearColour(const unsigned char* pixel, unsigned rgb)
{
    auto near = [](int a, int b) { return a - b <= 4 && b - a <= 4; };
    return near(pixel[0], (rgb >> 16) & 0xFF) && near(pixel[1], (rgb >> 8) & 0xFF) && near(pixel[2], rgb & 0xFF);
}

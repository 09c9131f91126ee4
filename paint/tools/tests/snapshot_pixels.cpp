// Checks pixels of a snapshot that a script test wrote, read with libpng.
//   snapshot_pixels FILE.png X,Y=RRGGBB ...
// Prints each pixel that differs and exits 1, or exits 0.
#include <png.h>

#include <cstdio>
#include <vector>

namespace {

struct Image {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<png_byte> rgb;
};

bool ReadPng(const char* path, Image* image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path))
        return false;
    png.format = PNG_FORMAT_RGB;
    image->rgb.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image->rgb.data(), 0, nullptr))
        return false;
    image->width = png.width;
    image->height = png.height;
    return true;
}

// The screen shows colours through a 6-bit DAC: a component may differ by
// a few steps from the colour asked for.
bool Near(unsigned a, unsigned b) { return a + 4 >= b && b + 4 >= a; }

bool Check(const Image& image, const char* expectation)
{
    unsigned x, y, colour;
    if (std::sscanf(expectation, "%u,%u=%x", &x, &y, &colour) != 3 || x >= image.width || y >= image.height) {
        std::printf("%s: not a pixel of the snapshot\n", expectation);
        return false;
    }
    const png_byte* p = &image.rgb[3 * ((size_t)y * image.width + x)];
    unsigned r = colour >> 16, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
    if (Near(p[0], r) && Near(p[1], g) && Near(p[2], b))
        return true;
    std::printf("%s: the snapshot has %02X%02X%02X\n", expectation, p[0], p[1], p[2]);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: snapshot_pixels FILE.png X,Y=RRGGBB ...\n");
        return 2;
    }
    Image image;
    if (!ReadPng(argv[1], &image)) {
        std::printf("%s: cannot read the snapshot\n", argv[1]);
        return 1;
    }
    bool ok = true;
    for (int i = 2; i < argc; ++i)
        ok = Check(image, argv[i]) && ok;
    return ok ? 0 : 1;
}

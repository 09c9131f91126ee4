// Screen snapshots: the PNG read back by libpng shows the same colours as
// the screen, pixel for pixel, at every depth.
#include "backend.h"
#include "platform.h"
#include "vga.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Fills a small screen with a byte pattern, saves it with ScreenWritePng, reads the file back
// through libpng as plain RGB and compares each pixel with ScreenPixelColor. The fixture gives
// each test its own temporary folder, and afterwards removes it and undoes the setting overrides,
// the screen and the VGA state.
class ScreenPngTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VgaReset();
        // mkdtemp writes the real name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/screen-png-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        path = folder + "/screen.png";
    }
    void TearDown() override
    {
        // The file goes first because rmdir removes only an empty folder; if no file was written,
        // unlink merely fails.
        unlink(path.c_str());
        rmdir(folder.c_str());
        for (const char* key : {"ScreenWidth", "ScreenHeight", "ScreenBits"})
            PlatformSettingOverride(key, nullptr);
        BackendScreenReset();
        VgaReset();
    }
    static Screen* MakeScreen(const char* bits)
    {
        // A width of 37 leaves padding in the rows at every depth: the stride is 8 bytes at 1 bit,
        // 20 at 4 bits and 40 at 8 bits. A mix-up of width and stride therefore shows.
        PlatformSettingOverride("ScreenWidth", "37");
        PlatformSettingOverride("ScreenHeight", "11");
        PlatformSettingOverride("ScreenBits", bits);
        // Settings are read only when a screen is made, so the old one has to go for the overrides
        // to count.
        BackendScreenReset();
        return BackendScreen();
    }
    // Reads the file as 8-bit RGB; empty on failure.
    std::vector<png_byte> ReadBack(png_uint_32& width, png_uint_32& height)
    {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        std::vector<png_byte> rgb;
        if (!png_image_begin_read_from_file(&image, path.c_str()))
            return rgb;
        image.format = PNG_FORMAT_RGB;
        // PNG_IMAGE_SIZE depends on the format, which must be set before it: 37 * 11 * 3 = 1221
        // bytes.
        rgb.resize(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
            rgb.clear();
        width = image.width;
        height = image.height;
        png_image_free(&image);
        return rgb;
    }

    std::string folder;
    std::string path;
};

TEST_F(ScreenPngTest, SnapshotHasTheScreenColours)
{
    // A DAC with distinct colours, so that a wrong index shows.
    for (int i = 0; i < 256; ++i)
        VideoBiosSetDacRegister(static_cast<WORD>(i), static_cast<BYTE>(i % 64), static_cast<BYTE>(63 - i % 64),
                                static_cast<BYTE>(i / 4));
    for (const char* bits : {"8", "4", "1"}) {
        SCOPED_TRACE(bits);
        Screen* screen = MakeScreen(bits);
        // As 37 is odd, the bytes run through all 256 values before repeating. The padding is
        // filled too, so reading it by mistake gives wrong pixels instead of zeros.
        for (int i = 0; i < screen->stride * screen->height; ++i)
            screen->pixels[i] = static_cast<BYTE>(i * 37 + 11);
        ASSERT_TRUE(ScreenWritePng(path.c_str()));

        png_uint_32 width = 0, height = 0;
        std::vector<png_byte> rgb = ReadBack(width, height);
        ASSERT_FALSE(rgb.empty());
        ASSERT_EQ(width, 37u);
        ASSERT_EQ(height, 11u);
        int wrong = 0;
        for (int y = 0; y < screen->height; ++y)
            for (int x = 0; x < screen->width; ++x) {
                const png_byte* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
                COLORREF read = p[0] | p[1] << 8 | p[2] << 16;
                // The counter is reached only on a mismatch, so all of them are counted but just
                // the first three are printed.
                if (read != ScreenPixelColor(x, y) && wrong++ < 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << read << " not "
                                  << ScreenPixelColor(x, y);
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(ScreenPngTest, UnwritablePathFails)
{
    MakeScreen("8");
    // The folder "missing" is never made, so the file cannot be created.
    EXPECT_FALSE(ScreenWritePng((folder + "/missing/screen.png").c_str()));
    EXPECT_FALSE(ScreenWritePng(nullptr));
}

}  // namespace

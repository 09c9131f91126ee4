// QV3: the palette manager, device-independent bitmaps and the mode flags.
#include "extension_fixture.h"

#include <cstring>

using namespace exttest;

namespace {

// Calls the library through one loaded Extension and checks its answers against what GDI itself
// reports. Each test gets its own display context from SetUp. TearDown also lifts the WinFlags
// override, so that flags forced by one test do not reach the next.
class Qv3 : public ::testing::Test {
protected:
    void SetUp() override { screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr); }
    void TearDown() override
    {
        DeleteDC(screen);
        PlatformSettingOverride("WinFlags", nullptr);
    }
    HDC screen = 0;
    Extension qv3{"QV3.DLL"};
};

TEST_F(Qv3, ExportsItsEntryAndWep) { CheckExports(qv3); }

TEST_F(Qv3, FunctionThreeAnswersThePlatformsFlags)
{
    for (const char* flags : {"0x0213", "0x0025", "0x0211", "0x10421"}) {
        PlatformSettingOverride("WinFlags", flags);
        EXPECT_EQ(WORD(qv3.Call(0, EXT_WINDOWS_FLAGS, 0, nullptr)), LOWORD(GetWinFlags())) << flags;
    }
    PlatformSettingOverride("WinFlags", "0x0013");
    EXPECT_TRUE(qv3.Call(0, EXT_WINDOWS_FLAGS, 0, nullptr) & WF_STANDARD);
}

TEST_F(Qv3, RealizingAPaletteReachesTheSystemPaletteAndKeepsTheSelection)
{
    PaletteBlock block(2);
    block[0] = PALETTEENTRY{1, 2, 3, 0};
    block[1] = PALETTEENTRY{250, 128, 9, 0};
    // Without a palette block the call answers 0, even though the handle is given; with both it
    // answers 1.
    EXPECT_EQ(qv3.Call(screen, EXT_REALIZE_PALETTE, block.Handle(), nullptr), 0);
    EXPECT_EQ(qv3.Call(screen, EXT_REALIZE_PALETTE, block.Handle(), block.Palette()), 1);
    PaletteBlock system(256);
    EXPECT_EQ(qv3.Call(screen, EXT_READ_PALETTE, system.Handle(), system.Palette()), 256);
    int found = 0;
    // Three bytes are compared: red, green and blue, without the flags byte, which may differ in
    // the system palette.
    for (int i = 0; i < 256; ++i)
        found += std::memcmp(&system[i], &block[1], 3) == 0;
    EXPECT_GE(found, 1);
    // The context has its own palette selected again.
    EXPECT_EQ(SelectPalette(screen, GetStockObject(DEFAULT_PALETTE), FALSE), GetStockObject(DEFAULT_PALETTE));
}

TEST_F(Qv3, DibBitsGoInAndOutOfABitmap)
{
    // Black and white, so that the pixels come back exactly.
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateBitmap(8, 2, 1, 1, nullptr);
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info = {};
    info.header = BITMAPINFOHEADER{40, 8, 2, 1, 1, 0, 0, 0, 0, 2, 0};
    info.colours[1] = RGBQUAD{255, 255, 255, 0};
    BYTE bits[8] = {0xA5, 0, 0, 0, 0x3C, 0, 0, 0};  // rows padded to 4 bytes
    DIBTRANSFER transfer = {0, 0, 8, 2, 0, 0, 0, 2, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS};
    EXPECT_EQ(qv3.Call(memory, EXT_SET_DIBITS, bitmap, &transfer), 2);
    BYTE back[8] = {};
    transfer.lpBits = back;
    EXPECT_EQ(qv3.Call(memory, EXT_GET_DIBITS, bitmap, &transfer), 2);
    // Eight pixels at one bit fill one byte, so bytes 0 and 4 hold the two rows and the padding is
    // not compared.
    EXPECT_EQ(back[0], 0xA5);
    EXPECT_EQ(back[4], 0x3C);
    // Drawing to the device goes through the context and needs the bitmap selected, while the get
    // and set calls above need it unselected.
    HGDIOBJ old = SelectObject(memory, bitmap);
    transfer.lpBits = bits;
    EXPECT_EQ(qv3.Call(memory, EXT_SET_DIBITS_TO_DEVICE, 0, &transfer), 2);
    for (WORD function : {EXT_SET_DIBITS_TO_DEVICE, EXT_GET_DIBITS, EXT_SET_DIBITS})
        EXPECT_EQ(qv3.Call(memory, function, bitmap, nullptr), 0) << function;
    // Function numbers outside the known ones answer 0 even with a valid transfer block.
    for (WORD function : {WORD(0), WORD(7), WORD(0xFFFF)})
        EXPECT_EQ(qv3.Call(memory, function, bitmap, &transfer), 0) << function;
    // The bitmap must leave the context before it can be deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

}  // namespace

// A band bitmap sent to a device as device-independent rows arrives pixel
// for pixel at its position, band by band.
#include "draw_fixture.h"

namespace {

using DeviceDib = StoreTest;

// The default colours are the device's colours, so that every palette
// index arrives as itself.
HANDLE DefaultPalette()
{
    // The caller owns the palette and releases it with VmFree.
    HANDLE palette = NewPalette(256);
    for (int i = 0; i < 256; i++)
        SetPaletteEntry(palette, i, DefaultColour(i));
    return palette;
}

TEST_F(DeviceDib, EightBitBandsArriveAtTheirPlace)
{
    const Format f = {"grey_3x2", 200, 300, 1, 8};
    HANDLE bands = CreateBandBitmap(f.width, f.height, 1, 8);
    const std::vector<BYTE> pattern = IndexPattern(f.width, f.height, 256, 6);
    ASSERT_TRUE(WriteIndexRect(bands, 0, 0, 0, f.width - 1, f.height - 1, pattern.data(), f.width));
    HANDLE palette = DefaultPalette();
    // The device is larger by exactly the offset, so the image placed at (20, 10) ends on its last
    // pixel, (219, 309).
    Plain device(f.width + 20, f.height + 10, 1, 8);
    HDC extension = BandBitmapMemoryDC(bands);
    ASSERT_TRUE(BandToDeviceDib(device.dc, POINT{20, 10}, bands, extension, palette));
    std::vector<BYTE> out((size_t)f.width * f.height);
    // Reading starts at the same offset, with inclusive corners, so out lines up with pattern byte
    // for byte. A shift by even one pixel, or a band put in the wrong place, would show.
    ASSERT_TRUE(ReadIndexRect(0, device.dc, 20, 10, f.width + 19, f.height + 9, out.data()));
    EXPECT_EQ(out, pattern);
    DeleteDC(extension);
    VmFree(palette);
    FreeBandBitmap(bands);
}

TEST_F(DeviceDib, OneBitBandsTakeThePaletteColours)
{
    const Format f = {"mono", 400, 1000, 1, 1};
    HANDLE bands = CreateBandBitmap(f.width, f.height, 1, 1);
    const std::vector<BYTE> pattern = IndexPattern(f.width, f.height, 2, 7);
    ASSERT_TRUE(WriteIndexRect(bands, 0, 0, 0, f.width - 1, f.height - 1, pattern.data(), f.width));
    // Index 0 is black and index 1 white, as on a monochrome device, so each bit should arrive
    // unchanged.
    HANDLE palette = MakePalette({RGB(0, 0, 0), RGB(255, 255, 255)});
    Plain device(f.width, f.height, 1, 1);
    HDC extension = BandBitmapMemoryDC(bands);
    // At 400 x 1000 the bitmap has several strips and band rows, so the rows sent must join up in
    // both directions.
    ASSERT_TRUE(BandToDeviceDib(device.dc, POINT{0, 0}, bands, extension, palette));
    std::vector<BYTE> out((size_t)f.width * f.height);
    ASSERT_TRUE(ReadIndexRect(0, device.dc, 0, 0, f.width - 1, f.height - 1, out.data()));
    EXPECT_EQ(out, pattern);
    DeleteDC(extension);
    VmFree(palette);
    FreeBandBitmap(bands);
}

TEST_F(DeviceDib, RefusedWithoutTheWindowsThreeLibraryOrForOtherFormats)
{
    HANDLE bands = CreateBandBitmap(64, 64, 1, 8);
    HANDLE nibbles = CreateBandBitmap(64, 64, 1, 4);
    Plain device(64, 64, 1, 8);
    HDC extension = BandBitmapMemoryDC(bands);
    // Bands of 4 bits are refused although the extension DC is there.
    EXPECT_FALSE(BandToDeviceDib(device.dc, POINT{0, 0}, nibbles, extension, 0));
    // Here the format is accepted, and it is the missing extension DC that makes the call fail.
    EXPECT_FALSE(BandToDeviceDib(device.dc, POINT{0, 0}, bands, 0, 0));
    // The Windows 2 library answers neither transfer.
    Startup.winMajor = 2;
    // This check comes last because the version stays at 2 for the rest of the test and would be a
    // second reason for the refusals above.
    EXPECT_FALSE(BandToDeviceDib(device.dc, POINT{0, 0}, bands, extension, 0));
    DeleteDC(extension);
    FreeBandBitmap(nibbles);
    FreeBandBitmap(bands);
}

}  // namespace

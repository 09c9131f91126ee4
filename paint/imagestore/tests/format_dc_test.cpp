// Memory DCs per format: the 256-colour driver with the cached driver DC
// and its colour table, the display for the rest, and the format query.
#include <cstring>

#include "store_fixture.h"

namespace {

// A 256-entry grey palette with pure red at one index.
HANDLE GreysWithRedAt(int index)
{
    HANDLE palette = NewPalette(256);
    for (int i = 0; i < 256; i++)
        SetPaletteEntry(palette, i, i == index ? RGB(255, 0, 0) : RGB(i, i, i));
    return palette;
}

// The index a red brush paints in an 8-bit bitmap through FormatMemoryDC.
int RedIndex()
{
    HDC dc = FormatMemoryDC(8, 1);
    if (!dc)
        return -1;
    HBITMAP bitmap = CreateBitmap(8, 2, 1, 8, nullptr);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const HGDIOBJ oldBrush = SelectObject(dc, red);
    PatBlt(dc, 0, 0, 8, 2, PATCOPY);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldBitmap);
    DeleteObject(red);
    DeleteDC(dc);
    BYTE bits[16] = {};
    GetBitmapBits(bitmap, sizeof bits, bits);
    DeleteObject(bitmap);
    return bits[5];
}

TEST_F(StoreTest, DriverCacheStandsForThePaletteItWasMadeWith)
{
    CurrentSlot().palette = GreysWithRedAt(7);
    EXPECT_EQ(RedIndex(), 7);
    VmFree(CurrentSlot().palette);
    CurrentSlot().palette = GreysWithRedAt(9);
    EXPECT_EQ(RedIndex(), 7);  // the cached driver device still has the old table
    DropDriverDC();
    EXPECT_EQ(RedIndex(), 9);
}

TEST_F(StoreTest, FormatsGoToTheirDevice)
{
    HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HDC mono = FormatMemoryDC(1, 1);
    HDC eight = FormatMemoryDC(0, 0);
    ASSERT_NE(mono, 0);
    ASSERT_NE(eight, 0);
    // The driver's device is 640 x 480; the system display is what the
    // platform shows, even when it has 256 colours itself.
    EXPECT_EQ(GetDeviceCaps(eight, HORZRES), 640);
    EXPECT_EQ(GetDeviceCaps(mono, HORZRES), GetDeviceCaps(display, HORZRES));
    EXPECT_NE(GetDeviceCaps(display, HORZRES), 640) << "the headless screen should differ from the driver";

    int bits = 0, planes = 0;
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 8, nullptr);
    const HGDIOBJ old = SelectObject(eight, bitmap);
    ASSERT_TRUE(DCBitmapFormat(eight, &bits, &planes));
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(planes, 1);
    SelectObject(eight, old);
    ASSERT_TRUE(DCBitmapFormat(mono, &bits, &planes));  // the default 1 x 1 bitmap
    EXPECT_EQ(bits, 1);
    ASSERT_TRUE(DCBitmapFormat(display, &bits, &planes));
    EXPECT_EQ(bits, GetDeviceCaps(display, BITSPIXEL));
    EXPECT_EQ(planes, GetDeviceCaps(display, PLANES));
    DeleteObject(bitmap);

    HANDLE bands = CreateBandBitmap(20, 20, 1, 8);
    HDC forBands = BandBitmapMemoryDC(bands);
    EXPECT_EQ(GetDeviceCaps(forBands, HORZRES), 640);
    EXPECT_EQ(BandBitmapMemoryDC(0), 0);
    for (HDC dc : {display, mono, eight, forBands})
        DeleteDC(dc);
    FreeBandBitmap(bands);
}

TEST_F(StoreTest, DriverNameFollowsTheWindowsVersionAndFailuresGiveNoContext)
{
    EXPECT_STREQ(DriverModuleName(), "QV381");
    Startup.winMajor = 2;
    EXPECT_STREQ(DriverModuleName(), "QV281");
    Startup.winMajor = 3;
    PlatformFaultArm(FAULT_CREATEDC, 0, -1);
    EXPECT_EQ(FormatMemoryDC(8, 1), 0);
    EXPECT_EQ(FormatMemoryDC(1, 1), 0);
    PlatformFaultClearAll();
    UseDiskFree(400000000);
    PlatformFaultArm(FAULT_CREATEBITMAP, 0, -1);
    int bits = 0, planes = 0;
    FreeScratchBitmap();
    HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_FALSE(DCBitmapFormat(dc, &bits, &planes));
    PlatformFaultClearAll();
    DeleteDC(dc);
    DeleteDCIfAny(0);
    DeleteObjectIfAny(0);
    FreeBandBitmapIfAny(0);
}

}  // namespace

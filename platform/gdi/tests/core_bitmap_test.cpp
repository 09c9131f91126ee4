// Device-dependent bitmaps: formats and row sizes, bits in and out in both
// plane layouts, segmented bitmaps, compatible formats, fault injection.
#include "core_test_support.h"
#include "../gdi_internal.h"
#include "platform.h"

#include <numeric>

namespace {

// Tests GDI bitmaps from creation and bit transfer to resources and failing calls. The round trip
// runs over a table of formats with the row size expected for each, while the other tests build
// the bitmaps they need. Tests that override a setting or arm a fault undo it themselves, so that
// it does not reach the tests after them.
struct FormatCase {
    int width, height, planes, bits, widthBytes;
};

// Each plane's row is rounded up to 16 bits: 7 pixels at 4 bits are 28 bits, so 4 bytes, and 17
// pixels at 1 bit also take 4.
const FormatCase kFormats[] = {
    {100, 1, 1, 1, 14},  // rows padded to 16 bits
    {3, 2, 1, 8, 4},
    {7, 3, 1, 4, 4},
    {17, 2, 3, 1, 4},
    {5, 3, 4, 1, 2},
};

// Counts up from 1 and wraps after 255. The largest format in the table needs 24 bytes, so every
// byte of a test is different and a swapped one shows.
std::vector<BYTE> Sequence(size_t n)
{
    std::vector<BYTE> bytes(n);
    std::iota(bytes.begin(), bytes.end(), BYTE{1});
    return bytes;
}

TEST(CoreBitmap, FormatsRoundTripTheirBits)
{
    for (const FormatCase& f : kFormats) {
        SCOPED_TRACE(testing::Message() << f.width << "x" << f.height << " planes " << f.planes << " bits " << f.bits);
        HBITMAP h = CreateBitmap(f.width, f.height, f.planes, f.bits, nullptr);
        ASSERT_NE(h, 0);
        BITMAP bm{};
        ASSERT_EQ(GetObject(h, sizeof bm, &bm), static_cast<int>(sizeof bm));
        EXPECT_EQ(bm.bmWidthBytes, f.widthBytes);
        EXPECT_EQ(bm.bmPlanes, f.planes);
        EXPECT_EQ(bm.bmBitsPixel, f.bits);
        size_t size = static_cast<size_t>(f.widthBytes) * f.height * f.planes;
        // The eight extra bytes hold 0xEE, to show a write past the end of the bits.
        std::vector<BYTE> in = Sequence(size), out(size + 8, 0xEE);
        EXPECT_EQ(SetBitmapBits(h, static_cast<DWORD>(size), in.data()), static_cast<LONG>(size));
        // Asking for more than the bitmap holds gives what it holds.
        EXPECT_EQ(GetBitmapBits(h, static_cast<LONG>(out.size()), out.data()), static_cast<LONG>(size));
        EXPECT_TRUE(std::equal(in.begin(), in.end(), out.begin()));
        EXPECT_EQ(out[size], 0xEE);
        DeleteObject(h);
    }
}

TEST(CoreBitmap, PlanesComeOneAfterAnotherOnWindows3AndInterleavedOnWindows2)
{
    // 8 x 2 pixels, 3 planes: each plane row is 2 bytes.
    const std::vector<BYTE> planesApart = {0x11, 0, 0x12, 0, 0x21, 0, 0x22, 0, 0x31, 0, 0x32, 0};
    // The high digit of a byte is its plane and the low digit its row: 0x21 is plane 2, row 1.
    const std::vector<BYTE> rowsInterleaved = {0x11, 0, 0x21, 0, 0x31, 0, 0x12, 0, 0x22, 0, 0x32, 0};
    HBITMAP h = CreateBitmap(8, 2, 3, 1, planesApart.data());
    ASSERT_NE(h, 0);
    std::vector<BYTE> out(planesApart.size());
    GetBitmapBits(h, static_cast<LONG>(out.size()), out.data());
    EXPECT_EQ(out, planesApart);
    // The bitmap already exists, so this shows that the layout is chosen at the transfer and not
    // at creation.
    PlatformSettingOverride("WindowsVersion", "2.11");
    GetBitmapBits(h, static_cast<LONG>(out.size()), out.data());
    EXPECT_EQ(out, rowsInterleaved);
    // Written in the interleaved order and read back below in the other one, which checks the
    // conversion on the way in too.
    SetBitmapBits(h, static_cast<DWORD>(rowsInterleaved.size()), rowsInterleaved.data());
    PlatformSettingOverride("WindowsVersion", nullptr);
    GetBitmapBits(h, static_cast<LONG>(out.size()), out.data());
    EXPECT_EQ(out, planesApart);
    DeleteObject(h);
}

TEST(CoreBitmap, LargeBitmapsAreSegmentedWithoutScanLinesCrossingSegments)
{
    // More than 65536 bytes, so the bitmap needs a second segment.
    const int w = 300, h = 300;  // 90000 bytes at 8 bits
    HBITMAP handle = CreateBitmap(w, h, 1, 8, nullptr);
    ASSERT_NE(handle, 0);
    const PBITMAP& header = gdi::LookupBitmap(handle)->header;
    EXPECT_EQ(header.bmSegmentIndex, 1);
    // 65536 / 300 = 218 whole rows fit, and the 136 bytes left over are fill.
    EXPECT_EQ(header.bmScanSegment, 65536 / w);
    EXPECT_EQ(header.bmFillBytes, 65536 % w);
    // Row 218 starts at 65536 and not at 218 * 300 = 65400, because the fill bytes are skipped.
    EXPECT_EQ(DdiScanLine(&header, header.bmScanSegment), header.bmBits + 65536);
    std::vector<BYTE> in(static_cast<size_t>(w) * h), out(in.size());
    // Each row starts 300 * 7 + 1 = 2101 higher than the one before, 53 modulo 256, so shifted or
    // repeated rows are noticed.
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = static_cast<BYTE>(i * 7 + i / w);
    SetBitmapBits(handle, static_cast<DWORD>(in.size()), in.data());
    // The caller's buffer holds 90000 bytes without the fill between segments.
    EXPECT_EQ(GetBitmapBits(handle, static_cast<LONG>(out.size()), out.data()), static_cast<LONG>(out.size()));
    EXPECT_EQ(in, out);
    DeleteObject(handle);
}

TEST(CoreBitmap, CompatibleBitmapsTakeTheFormatOfTheDeviceOrOfTheSelectedBitmap)
{
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAP bm{};
    HBITMAP a = CreateCompatibleBitmap(screen, 10, 10);
    GetObject(a, sizeof bm, &bm);
    // Compares the product, which is the colour depth whether the device uses planes or packed
    // pixels.
    EXPECT_EQ(bm.bmBitsPixel * bm.bmPlanes, GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES));
    // A new memory DC holds a 1 x 1 monochrome bitmap.
    HBITMAP b = CreateCompatibleBitmap(memory, 10, 10);
    GetObject(b, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmPlanes, 1);
    DeleteObject(a);
    DeleteObject(b);
    DeleteDC(memory);
    DeleteDC(screen);
}

TEST(CoreBitmap, LoadBitmapMakesDisplayBitmapsFromResources)
{
    HINSTANCE self = PlatformProgramInstance();
    HBITMAP colours = LoadBitmap(self, MAKEINTRESOURCE(1));
    ASSERT_NE(colours, 0);
    HDC memory = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(memory, colours);
    // Colours the display shows exactly come back unchanged.
    const COLORREF top[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)};
    // The expected colour is what the device makes of the RGB value, so the test does not depend
    // on the display's depth.
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(GetPixel(memory, x, 0), GetNearestColor(memory, top[x])) << x;
    EXPECT_EQ(GetPixel(memory, 0, 1), RGB(0, 0, 0));
    // A two-colour picture becomes a monochrome bitmap.
    HBITMAP mono = LoadBitmap(self, MAKEINTRESOURCE(2));
    BITMAP bm{};
    GetObject(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // This also takes the colour bitmap out of the DC, so that it can be deleted below.
    SelectObject(memory, mono);
    EXPECT_EQ(GetPixel(memory, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(memory, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(LoadBitmap(self, MAKEINTRESOURCE(3)), 0);
    // Restores the DC's first bitmap, as a selected bitmap should not be deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(colours);
    DeleteObject(mono);
}

TEST(CoreBitmap, BadArgumentsAndInjectedFaultsFail)
{
    EXPECT_EQ(CreateBitmap(0, 5, 1, 1, nullptr), 0);
    EXPECT_EQ(CreateBitmap(5, -1, 1, 1, nullptr), 0);
    // Two planes of 8 bits are refused, as are 3 bits per pixel in the next call.
    EXPECT_EQ(CreateBitmap(5, 5, 2, 8, nullptr), 0);
    EXPECT_EQ(CreateBitmap(5, 5, 1, 3, nullptr), 0);
    EXPECT_EQ(CreateBitmapIndirect(nullptr), 0);
    // The fault hits one call: the first creation fails and the same call then succeeds.
    PlatformFaultArm(FAULT_CREATEBITMAP, 0, 1);
    EXPECT_EQ(CreateBitmap(5, 5, 1, 1, nullptr), 0);
    HBITMAP h = CreateBitmap(5, 5, 1, 1, nullptr);
    EXPECT_NE(h, 0);
    PlatformFaultClearAll();
    BYTE buffer[4];
    EXPECT_EQ(GetBitmapBits(0, 4, buffer), 0);
    // A valid handle of another object type must be refused just like a null one.
    HBRUSH notABitmap = CreateSolidBrush(0);
    EXPECT_EQ(GetBitmapBits(notABitmap, 4, buffer), 0);
    DeleteObject(notABitmap);
    EXPECT_EQ(SetBitmapBits(h, 4, nullptr), 0);
    // Returns the previous dimension, which is 0 for a new bitmap.
    EXPECT_EQ(SetBitmapDimension(h, 120, 80), 0u);
    EXPECT_EQ(GetBitmapDimension(h), static_cast<DWORD>(MAKELONG(120, 80)));
    DeleteObject(h);
}

}  // namespace

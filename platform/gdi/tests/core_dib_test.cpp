// Device-independent bitmaps: each depth in and out of device bitmaps,
// both header kinds, palette-index colour tables, placement of bottom-up
// rows on the device, and stretching.
#include "core_test_support.h"

#include <cstring>

namespace {

// A BITMAPINFO with room for a 256-entry colour table.
struct DibInfo {
    // The header must stay first with the table directly after it, because the struct is passed to
    // GDI by casting its address to BITMAPINFO.
    BITMAPINFOHEADER header;
    // 256 entries is the table of the deepest indexed format, 8 bits, so GetDIBits has room to
    // fill in its colours at each depth used here.
    RGBQUAD colours[256];
};

// Zeroing the struct leaves biCompression at BI_RGB, biClrUsed at 0, which means the full table
// for the depth, and a table of black entries. A positive height means that the rows are stored
// bottom-up.
DibInfo MakeInfo(int width, int height, int bits)
{
    DibInfo info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bits);
    return info;
}

// The result points into the caller's struct and is valid only as long as that lives. Calls to
// GetDIBits cast for themselves, since they need a writable header.
const BITMAPINFO* AsInfo(const DibInfo& info)
{
    return reinterpret_cast<const BITMAPINFO*>(&info);
}

// DIB rows are padded to a multiple of 4 bytes. For 13 pixels of 4 bits, (52 + 31) / 32 = 2 whole
// units, so 8 bytes; at 24 bits, (312 + 31) / 32 = 10, so 40 bytes.
int RowBytes(int width, int bits)
{
    return (width * bits + 31) / 32 * 4;
}

// The static colours of the display: indexes whose colours are distinct.
const int kStaticIndexes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255};

// The tests compare palette indexes of an 8-bit display, so on other displays SetUp skips them
// before it creates a DC. TearDown runs even then, with screen still 0.
class CoreDib : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (DisplayBits() != 8)
            GTEST_SKIP() << "the display is not an 8-bit device";
        screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    }
    void TearDown() override { DeleteDC(screen); }
    HDC screen = 0;
};

TEST_F(CoreDib, EachDepthRoundTripsThroughADisplayBitmap)
{
    // A width of 13 leaves padding at the end of a DIB row at each of the four depths, so a wrong
    // row length would shift the picture.
    const int w = 13, h = 3;
    for (int bits : {1, 4, 8, 24}) {
        SCOPED_TRACE(testing::Message() << bits << " bits");
        // A picture made of static colours, which the device shows exactly.
        BitmapDC device(w, h, 1, 8);
        // Sized by the row length of the device bitmap, not of the DIB. Any padding bytes stay 0,
        // and the final comparison includes them.
        std::vector<BYTE> indexes(static_cast<size_t>(device.rowBytes()) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int choices = bits == 1 ? 2 : bits == 4 ? 10 : 20;
                // Spreads the choices so that neighbours differ in both directions. At 8 bits, x =
                // 2 and y = 1 give 17 % 20 = 17, which is index 253; at 1 bit the same pixel gives
                // 17 % 2 = 1, which is index 255.
                int pick = (x * 7 + y * 3) % choices;
                indexes[static_cast<size_t>(y) * device.rowBytes() + x] =
                    static_cast<BYTE>(bits == 1 ? (pick ? 255 : 0) : kStaticIndexes[pick]);
            }
        device.setBytes(indexes);
        DibInfo info = MakeInfo(w, h, bits);
        std::vector<BYTE> dib(static_cast<size_t>(RowBytes(w, bits)) * h);
        // This fills the colour table in info as well as the pixels. SetDIBits below needs that
        // same info to turn them back into device colours.
        ASSERT_EQ(GetDIBits(screen, device.bitmap(), 0, h, dib.data(), reinterpret_cast<BITMAPINFO*>(&info),
                            DIB_RGB_COLORS),
                  h);
        BitmapDC copy(w, h, 1, 8);
        ASSERT_EQ(SetDIBits(screen, copy.bitmap(), 0, h, dib.data(), AsInfo(info), DIB_RGB_COLORS), h);
        EXPECT_EQ(copy.bytes(), indexes);
    }
}

TEST_F(CoreDib, RowsAreStoredBottomUpAndTheColourTableDecides)
{
    // 2 x 2, 1 bit: bottom row 0 1, top row 1 0, with white at index 0.
    DibInfo info = MakeInfo(2, 2, 1);
    // With white at index 0 the pixel bits and the colours run opposite ways, so copying the bits
    // without consulting the table would fail.
    info.colours[0] = {255, 255, 255, 0};
    info.colours[1] = {0, 0, 0, 0};
    // Each row takes 4 bytes and the leftmost pixel is the highest bit: 0x40 is 0 1 and 0x80 is 1
    // 0.
    const BYTE bits[8] = {0x40, 0, 0, 0, 0x80, 0, 0, 0};
    BitmapDC mono(2, 2, 1, 1);
    ASSERT_EQ(SetDIBits(screen, mono.bitmap(), 0, 2, bits, AsInfo(info), DIB_RGB_COLORS), 2);
    std::vector<BYTE> b = mono.bytes();
    // Top row: DIB 1 0 = black white; bottom row: white black.
    EXPECT_EQ(mono.value(b, 0, 0), 0);
    EXPECT_EQ(mono.value(b, 1, 0), 1);
    EXPECT_EQ(mono.value(b, 0, 1), 1);
    EXPECT_EQ(mono.value(b, 1, 1), 0);
}

TEST_F(CoreDib, CoreHeadersAndPaletteIndexTablesAreAccepted)
{
    // The older header has 16-bit sizes and is followed by 3-byte entries without a reserved byte.
    // Its size field is what tells the two kinds apart.
    struct CoreInfo {
        BITMAPCOREHEADER header;
        // Entries are stored blue, green, red, so these are red and green. The pixel byte 0x80
        // selects entry 1, green.
        RGBTRIPLE colours[2];
    } core{{sizeof(BITMAPCOREHEADER), 1, 1, 1, 1}, {{0, 0, 255}, {0, 255, 0}}};
    const BYTE pixel[4] = {0x80, 0, 0, 0};
    BitmapDC target(1, 1, 1, 8);
    ASSERT_EQ(SetDIBits(screen, target.bitmap(), 0, 1, pixel, reinterpret_cast<const BITMAPINFO*>(&core),
                        DIB_RGB_COLORS),
              1);
    EXPECT_EQ(GetPixel(target.dc(), 0, 0), RGB(0, 255, 0));

    // DIB_PAL_COLORS: the table holds indexes into the DC's palette.
    struct {
        // Laid out like a LOGPALETTE, but with room for two entries. PALETTEENTRY starts with red,
        // so entry 0 is dark blue and entry 1 dark red.
        WORD palVersion, palNumEntries;
        PALETTEENTRY entries[2];
    } lp{0x300, 2, {{0, 0, 128, 0}, {128, 0, 0, 0}}};
    HPALETTE palette = CreatePalette(reinterpret_cast<const LOGPALETTE*>(&lp));
    HGDIOBJ old = SelectPalette(target.dc(), palette, FALSE);
    RealizePalette(target.dc());
    // GetDIBits fills a whole table: room for 256 indexes.
    struct {
        BITMAPINFOHEADER header;
        // The table swaps the two entries: pixel value 0 looks up indexes[0] = 1 and so shows
        // palette entry 1.
        WORD indexes[256];
    } pal{MakeInfo(1, 1, 8).header, {1, 0}};
    pal.header.biClrUsed = 2;
    const BYTE first[4] = {0, 0, 0, 0};
    ASSERT_EQ(SetDIBits(target.dc(), target.bitmap(), 0, 1, first, reinterpret_cast<const BITMAPINFO*>(&pal),
                        DIB_PAL_COLORS),
              1);
    EXPECT_EQ(GetPixel(target.dc(), 0, 0), RGB(128, 0, 0));
    // Pixel value 0 went in, but 1 comes back, because GetDIBits writes its own table over {1, 0}.
    BYTE back[4] = {};
    ASSERT_EQ(GetDIBits(target.dc(), target.bitmap(), 0, 1, back, reinterpret_cast<BITMAPINFO*>(&pal),
                        DIB_PAL_COLORS),
              1);
    EXPECT_EQ(back[0], 1);  // palette entry 1 is the dark red
    // The palette has to leave the DC before it is deleted.
    SelectPalette(target.dc(), old, FALSE);
    DeleteObject(palette);
}

TEST_F(CoreDib, SetDIBitsToDevicePlacesTheSourceRectangle)
{
    // 4 x 4, 8 bits; DIB row r (from the bottom) holds grey 250 + r.
    DibInfo info = MakeInfo(4, 4, 8);
    // A grey ramp makes each pixel value equal to its grey level, so expected colours can be read
    // off the row numbers.
    for (int i = 0; i < 256; ++i)
        info.colours[i] = {BYTE(i), BYTE(i), BYTE(i), 0};
    std::vector<BYTE> bits(16);
    for (int r = 0; r < 4; ++r)
        std::memset(&bits[static_cast<size_t>(r) * 4], 250 + r, 4);
    // Greys from 250 up become white on a 1-bit bitmap, so against the black fill each drawn pixel
    // reads as 1.
    BitmapDC target(8, 8, 1, 1);
    PatBlt(target.dc(), 0, 0, 8, 8, BLACKNESS);
    // Source rows 1-2 and columns 1-2, drawn at (3, 3); the rest stays black.
    ASSERT_EQ(SetDIBitsToDevice(target.dc(), 3, 3, 2, 2, 1, 1, 0, 4, bits.data(), AsInfo(info), DIB_RGB_COLORS), 4);
    // The answer of 4 counts the scans handed over, not the two rows that were drawn.
    std::vector<BYTE> b = target.bytes();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(target.value(b, x, y), x >= 3 && x < 5 && y >= 3 && y < 5 ? 1 : 0) << x << "," << y;
    // A band of rows: only the scans given are drawn, where they belong.
    BitmapDC colour(4, 4, 1, 8);
    PatBlt(colour.dc(), 0, 0, 4, 4, BLACKNESS);
    // One scan is given, number 2 from the bottom, which starts at byte 2 * 4 = 8 and holds grey
    // 252. In a DIB of 4 rows it belongs at y = 4 - 1 - 2 = 1, and the rows on both sides must
    // stay black.
    ASSERT_EQ(SetDIBitsToDevice(colour.dc(), 0, 0, 4, 4, 0, 0, 2, 1, &bits[8], AsInfo(info), DIB_RGB_COLORS), 1);
    EXPECT_EQ(GetPixel(colour.dc(), 0, 1), GetNearestColor(colour.dc(), RGB(252, 252, 252)));
    EXPECT_EQ(GetPixel(colour.dc(), 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(colour.dc(), 0, 2), RGB(0, 0, 0));
}

TEST_F(CoreDib, StretchDIBitsEnlargesByReplication)
{
    DibInfo info = MakeInfo(2, 1, 1);
    info.colours[1] = {255, 255, 255, 0};
    const BYTE bits[4] = {0x40, 0, 0, 0};  // black white
    BitmapDC target(6, 2, 1, 1);
    // Each source column becomes three and the single row becomes two, so x 0 to 2 is black and x
    // 3 to 5 white. The answer is the number of source scans, 1.
    ASSERT_EQ(StretchDIBits(target.dc(), 0, 0, 6, 2, 0, 0, 2, 1, bits, AsInfo(info), DIB_RGB_COLORS, SRCCOPY), 1);
    std::vector<BYTE> b = target.bytes();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(target.value(b, x, y), x >= 3 ? 1 : 0) << x << "," << y;
}

TEST_F(CoreDib, BadDibsAreRefused)
{
    // Only depths of 1, 4, 8 and 24 bits are used as valid ones in these tests; 3 is none of them.
    DibInfo info = MakeInfo(2, 2, 3);
    BYTE bits[16] = {};
    BitmapDC target(2, 2, 1, 1);
    EXPECT_EQ(SetDIBits(screen, target.bitmap(), 0, 2, bits, AsInfo(info), DIB_RGB_COLORS), 0);
    info = MakeInfo(2, 2, 8);
    info.header.biCompression = BI_RLE8;
    EXPECT_EQ(SetDIBits(screen, target.bitmap(), 0, 2, bits, AsInfo(info), DIB_RGB_COLORS), 0);
    // A new header clears the compression again, so each call below has a single thing wrong with
    // it: the colour usage, the first scan, the pixel pointer, and last the bitmap handle.
    info = MakeInfo(2, 2, 8);
    EXPECT_EQ(SetDIBits(screen, target.bitmap(), 0, 2, bits, AsInfo(info), 7), 0);
    EXPECT_EQ(SetDIBits(screen, target.bitmap(), 5, 2, bits, AsInfo(info), DIB_RGB_COLORS), 0);
    EXPECT_EQ(SetDIBits(screen, target.bitmap(), 0, 2, nullptr, AsInfo(info), DIB_RGB_COLORS), 0);
    EXPECT_EQ(GetDIBits(screen, 0, 0, 2, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS), 0);
}

}  // namespace

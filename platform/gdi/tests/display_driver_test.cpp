// The built-in display driver through its entry table, as GDI calls it.
#include "ddi.h"

#include "backend.h"
#include "platform.h"
#include "vga.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

const DRIVERENTRIES& Display() {
    return *DisplayDriverEntries();
}

// A memory bitmap as GDI hands it to a driver.
struct MemoryBitmap {
    // The header points into this vector, so a copied MemoryBitmap would still draw into the
    // original's bits. Use the object where it was built and do not resize the vector.
    std::vector<BYTE> bits;
    PBITMAP header{};

    MemoryBitmap(int width, int height, int bitsPixel) {
        // Rows are padded to whole 16-bit words: 20 monochrome pixels take (20 + 15) / 16 * 2 = 4
        // bytes.
        const int widthBytes = (width * bitsPixel + 15) / 16 * 2;
        bits.assign(size_t(widthBytes) * height, 0);
        header.bmWidth = WORD(width);
        header.bmHeight = WORD(height);
        header.bmWidthBytes = WORD(widthBytes);
        header.bmPlanes = 1;
        header.bmBitsPixel = BYTE(bitsPixel);
        header.bmBits = bits.data();
        header.bmWidthPlanes = DWORD(widthBytes);
        header.bmScanSegment = WORD(height);
    }
    LPPDEVICE dev() { return &header; }
    // Any depth other than 8 is read as one bit per pixel, with the leftmost pixel in the highest
    // bit. Pixel 13 is in byte 1, shifted right by 7 - 5 = 2.
    int At(int x, int y) const {
        const BYTE b = bits[size_t(y) * header.bmWidthBytes + (header.bmBitsPixel == 8 ? x : x / 8)];
        return header.bmBitsPixel == 8 ? b : (b >> (7 - x % 8)) & 1;
    }
};

// The display enabled on a screen of the given depth.
class DisplayTest : public testing::Test {
protected:
    // Brings up a fresh screen and may be called again within a test. The settings go in before
    // the resets, and the inquiry comes before the real enable because it supplies the size of the
    // PDEVICE buffer. A failed ASSERT here leaves this helper but does not by itself stop a test
    // body that called it.
    void Use(int bits) {
        PlatformSettingOverride("ScreenBits", std::to_string(bits).c_str());
        PlatformSettingOverride("ScreenWidth", "64");
        PlatformSettingOverride("ScreenHeight", "32");
        BackendScreenReset();
        VgaReset();
        ASSERT_EQ(Display().Enable(&info, ENABLE_INQUIRE, nullptr, nullptr, nullptr), int(sizeof(GDIINFO)));
        // This may reallocate the buffer, so a pointer taken from screen() earlier must not be
        // kept across a call to Use.
        pdevice.assign(info.dpDEVICEsize, 0);
        ASSERT_NE(Display().Enable(pdevice.data(), 0, nullptr, nullptr, nullptr), 0);
    }
    void SetUp() override { Use(8); }
    void TearDown() override {
        // These are the keys that Use overrides; one added there has to be added here, or it would
        // carry over into later tests.
        for (const char* key : {"ScreenBits", "ScreenWidth", "ScreenHeight"}) PlatformSettingOverride(key, nullptr);
        BackendScreenReset();
    }
    LPPDEVICE screen() { return pdevice.data(); }

    // Realises in two steps: a call without an output buffer returns the size, and a second call
    // fills a buffer of that size. The origin is passed in the second call. The result is tied to
    // the device it was realised for, so the tests pass the surface they are about to paint.
    std::vector<BYTE> Brush(LPPDEVICE dev, WORD style, DWORD colour, SHORT hatch = 0, POINT origin = {0, 0},
                            DWORD back = 0xFFFFFF, const PBITMAP* pattern = nullptr) {
        DDILOGBRUSH logical{style, colour, hatch, back, pattern};
        std::vector<BYTE> phys(Display().RealizeObject(dev, OBJ_BRUSH, &logical, nullptr, nullptr));
        EXPECT_FALSE(phys.empty());
        EXPECT_NE(Display().RealizeObject(dev, OBJ_BRUSH, &logical, phys.data(), &origin), 0u);
        return phys;
    }
    // Same two steps as Brush. The pen width travels in the x member of the LOGPEN's point; its y
    // is left at 0.
    std::vector<BYTE> Pen(LPPDEVICE dev, UINT style, DWORD colour, int width = 1) {
        LOGPEN logical{style, {width, 0}, colour};
        std::vector<BYTE> phys(Display().RealizeObject(dev, OBJ_PEN, &logical, nullptr, nullptr));
        EXPECT_NE(Display().RealizeObject(dev, OBJ_PEN, &logical, phys.data(), nullptr), 0u);
        return phys;
    }
    // Returns the index that ColorInfo stores through its pointer and drops the colour it returns.
    DWORD Physical(LPPDEVICE dev, COLORREF c) {
        DWORD p = 0;
        Display().ColorInfo(dev, c, &p);
        return p;
    }

    GDIINFO info{};
    std::vector<BYTE> pdevice;
};

TEST_F(DisplayTest, DescribesEachScreenDepth) {
    struct Case {
        int bits;
        SHORT colours;
        bool palette;
    };
    // An 8-bit palette screen reports 20 colours, the fixed system ones, and gives its 256 palette
    // entries separately in dpPalColors.
    for (const Case c : {Case{8, 20, true}, Case{4, 16, false}, Case{1, 2, false}}) {
        Use(c.bits);
        SCOPED_TRACE(c.bits);
        EXPECT_EQ(info.dpVersion, 0x0300);
        EXPECT_EQ(info.dpTechnology, DT_RASDISPLAY);
        EXPECT_EQ(info.dpHorzRes, 64);
        EXPECT_EQ(info.dpVertRes, 32);
        // The product is compared, so the driver is free to describe a depth as planes or as
        // packed pixels.
        EXPECT_EQ(info.dpBitsPixel * info.dpPlanes, c.bits);
        EXPECT_EQ(info.dpNumColors, c.colours);
        EXPECT_EQ((info.dpRaster & RC_PALETTE) != 0, c.palette);
        EXPECT_EQ(info.dpPalColors, c.palette ? 256 : 0);
        EXPECT_TRUE(info.dpRaster & RC_BITBLT);
        EXPECT_EQ(DdiDeviceType(screen()) != 0, true);
    }
}

TEST_F(DisplayTest, ColorInfoMatchesTheNearestPaletteColour) {
    struct Case {
        COLORREF in;
        DWORD index;
        COLORREF shown;
    };
    const Case cases[] = {
        {RGB(0, 0, 0), 0, RGB(0, 0, 0)},
        {RGB(255, 255, 255), 255, RGB(255, 255, 255)},
        {RGB(250, 3, 0), 249, RGB(255, 0, 0)},
        {RGB(192, 220, 192), 8, RGB(192, 220, 192)},
        {DDI_INDEXCOLOR(37), 37, 0},  // an index colour is taken as it is
    };
    for (const Case& c : cases) {
        // The start value lies outside the range of 8-bit indices, so a driver that stores nothing
        // is noticed.
        DWORD phys = 0xDEAD;
        const COLORREF shown = Display().ColorInfo(screen(), c.in, &phys);
        EXPECT_EQ(phys, c.index) << std::hex << c.in;
        // A zero in the table means there is no fixed expectation, as for index 37. Black is zero
        // too and skips this check.
        if (c.shown) {
            EXPECT_EQ(shown, c.shown) << std::hex << c.in;
        }
        // The way back, from physical index to RGB, must give the same colour as the forward call.
        EXPECT_EQ(Display().ColorInfo(screen(), phys, nullptr), shown);
    }
    // Two equally near entries: the lower index wins.
    const PALETTEENTRY twins[2] = {{10, 10, 10, 0}, {10, 10, 10, 0}};
    // Fills entries 100 and 101. The colour looked up next differs from both by one in red, so it
    // has to be found by distance and not by an exact match.
    Display().SetPalette(100, 2, twins);
    EXPECT_EQ(Physical(screen(), RGB(11, 10, 10)), 100u);

    // A monochrome bitmap of the display: black and white only.
    MemoryBitmap mono(8, 1, 1);
    // Neither grey is pure black or white, so the driver has to choose the nearer of the two.
    EXPECT_EQ(Physical(mono.dev(), RGB(40, 40, 40)), 0u);
    EXPECT_EQ(Physical(mono.dev(), RGB(200, 210, 220)), 1u);
}

TEST_F(DisplayTest, PaletteEntriesReachTheDac) {
    const PALETTEENTRY entries[2] = {{200, 100, 4, 0}, {1, 255, 128, 0}};
    ASSERT_EQ(Display().SetPalette(10, 2, entries), 0);
    // The DAC holds 6 bits per channel, so each 8-bit value loses its low two bits: 200 becomes
    // 50, 100 becomes 25 and 4 becomes 1.
    EXPECT_EQ(VgaDacColor(10), RGB(VgaDacTo8Bit(200 >> 2), VgaDacTo8Bit(100 >> 2), VgaDacTo8Bit(4 >> 2)));
    EXPECT_EQ(VgaDacColor(11), RGB(VgaDacTo8Bit(0), VgaDacTo8Bit(63), VgaDacTo8Bit(32)));
    PALETTEENTRY back[2] = {};
    // Values such as 1, which the DAC stores as 0, show whether the driver kept its own 8-bit
    // copy.
    Display().GetPalette(10, 2, back);
    EXPECT_EQ(std::memcmp(back, entries, sizeof back), 0) << "the driver keeps the 8-bit colours";

    // Someone programming the DAC through its ports is seen by the driver.
    outp(VGA_DAC_WRITE_INDEX_PORT, 12);
    // After the index is written, the data port takes red, green and blue in turn, each from 0 to
    // 63.
    for (int c : {63, 0, 0}) outp(VGA_DAC_DATA_PORT, c);
    Display().GetPalette(12, 1, back);
    EXPECT_EQ(back[0].peRed, 255);
    EXPECT_EQ(back[0].peGreen, 0);
    // Entry 249 is the same red, so getting 12 shows that the search sees the new DAC colour and
    // again prefers the lower index.
    EXPECT_EQ(Physical(screen(), RGB(255, 0, 0)), 12u);

    // The colour-table escape programs the same palette.
    SHORT query = SETCOLORTABLE;
    EXPECT_EQ(Display().Control(screen(), QUERYESCSUPPORT, &query, nullptr), 1);
    // The escape's input is a WORD index followed directly by a DWORD colour, 6 bytes in all. A
    // plain struct would normally be padded to 8, hence the byte array and the copies.
    BYTE set[6];
    const WORD index = 40;
    const DWORD rgb = RGB(64, 128, 192);
    std::memcpy(set, &index, 2);
    std::memcpy(set + 2, &rgb, 4);
    COLORREF result = 0;
    EXPECT_EQ(Display().Control(screen(), SETCOLORTABLE, set, &result), 1);
    // 64, 128 and 192 shifted right by two are 16, 32 and 48.
    EXPECT_EQ(VgaDacColor(40), RGB(VgaDacTo8Bit(16), VgaDacTo8Bit(32), VgaDacTo8Bit(48)));
    COLORREF got = 0;
    EXPECT_EQ(Display().Control(screen(), GETCOLORTABLE, &index, &got), 1);
    EXPECT_EQ(got, rgb);

    EXPECT_EQ(Display().GetPaletteTranslate(nullptr), -1);
}

TEST_F(DisplayTest, EscapeSupportFollowsTheScreen) {
    struct Case {
        int bits;
        SHORT escape;
        int supported;
    };
    for (const Case c : {Case{8, SETCOLORTABLE, 1}, Case{8, GETCOLORTABLE, 1}, Case{8, QUERYESCSUPPORT, 1},
                         Case{8, NEWFRAME, 0}, Case{4, SETCOLORTABLE, 0}, Case{4, GETCOLORTABLE, 1}}) {
        // The answer depends on the enabled depth: with 4 bits the colour table can be read but
        // not set.
        Use(c.bits);
        EXPECT_EQ(Display().Control(screen(), QUERYESCSUPPORT, &c.escape, nullptr), c.supported)
            << c.bits << " bits, escape " << c.escape;
    }
}

TEST_F(DisplayTest, BlitsReachTheScreenAndMemoryBitmaps) {
    // Mono -> screen: 0 bits in the text colour, 1 bits in the background.
    MemoryBitmap mono(16, 2, 1);
    // The left four pixels are 1 and the right four are 0, so the screen must show 252 four times
    // and then 249 four times.
    mono.bits[0] = 0xF0;
    DRAWMODE dm{};
    dm.Rop2 = R2_COPYPEN;
    // Text and background colours in the draw mode are physical indices, not RGB values.
    dm.TextColor = 249;
    dm.bkColor = 252;
    ASSERT_EQ(Display().BitBlt(screen(), 4, 3, mono.dev(), 0, 0, 8, 1, SRCCOPY, nullptr, &dm), 1);
    const Screen* s = BackendScreen();
    for (int x = 0; x < 8; ++x) EXPECT_EQ(s->pixels[3 * s->stride + 4 + x], x < 4 ? 252 : 249) << x;

    // Screen -> colour bitmap, then a pattern blit over part of it.
    MemoryBitmap colour(16, 4, 8);
    // Reads back the strip that the first blit drew, so this step depends on that one.
    ASSERT_EQ(Display().BitBlt(colour.dev(), 0, 0, screen(), 4, 3, 8, 1, SRCCOPY, nullptr, &dm), 1);
    EXPECT_EQ(colour.At(0, 0), 252);
    EXPECT_EQ(colour.At(7, 0), 249);
    std::vector<BYTE> brush = Brush(colour.dev(), BS_SOLID, RGB(0, 0, 255));
    // Covers columns 2 to 4 of rows 1 and 2. The checks take the corner (2, 1) and the first
    // column to the right, (5, 1), which must keep its 0.
    ASSERT_EQ(Display().BitBlt(colour.dev(), 2, 1, nullptr, 0, 0, 3, 2, PATCOPY, brush.data(), &dm), 1);
    EXPECT_EQ(colour.At(2, 1), 252);
    EXPECT_EQ(colour.At(5, 1), 0);

    // A pattern operation without a brush fails; a hollow brush paints nothing.
    EXPECT_EQ(Display().BitBlt(colour.dev(), 0, 0, nullptr, 0, 0, 4, 4, PATCOPY, nullptr, &dm), 0);
    std::vector<BYTE> hollow = Brush(colour.dev(), BS_NULL, 0);
    // The hollow brush is a success that leaves pixels alone, so (2, 1) must still hold 252 from
    // the blit above.
    EXPECT_EQ(Display().BitBlt(colour.dev(), 0, 0, nullptr, 0, 0, 4, 4, PATCOPY, hollow.data(), &dm), 1);
    EXPECT_EQ(colour.At(2, 1), 252);
}

// A hatch realised for origin (3, 2) lands its lines 3 columns right and 2
// rows down of where origin (0, 0) puts them.
TEST_F(DisplayTest, BrushesFollowTheirOrigin) {
    MemoryBitmap a(16, 16, 8), b(16, 16, 8);
    DRAWMODE dm{};
    dm.Rop2 = R2_COPYPEN;
    std::vector<BYTE> plain = Brush(a.dev(), BS_HATCHED, RGB(0, 0, 0), HS_CROSS, {0, 0});
    std::vector<BYTE> moved = Brush(b.dev(), BS_HATCHED, RGB(0, 0, 0), HS_CROSS, {3, 2});
    Display().BitBlt(a.dev(), 0, 0, nullptr, 0, 0, 16, 16, PATCOPY, plain.data(), &dm);
    Display().BitBlt(b.dev(), 0, 0, nullptr, 0, 0, 16, 16, PATCOPY, moved.data(), &dm);
    // Thirteen columns and rows keep x + 3 and y + 2 inside the 16 x 16 bitmap and still span more
    // than one 8-pixel hatch period.
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) ASSERT_EQ(b.At(x + 3, y + 2), a.At(x, y)) << x << "," << y;
    // Guards against a match between two blank bitmaps. It also needs row 0 to miss the horizontal
    // hatch line, which would make all eight pixels black.
    int lines = 0;
    for (int x = 0; x < 8; ++x) lines += a.At(x, 0) == 0;
    EXPECT_EQ(lines, 1) << "a cross hatch has one vertical line per 8 columns";
}

// A colour a monochrome bitmap cannot show comes out as a dither whose
// share of white follows the grey level; black and white stay solid.
TEST_F(DisplayTest, SolidBrushesDitherOnMonochrome) {
    struct Case {
        COLORREF colour;
        int whiteLow, whiteHigh;  // of 64 pixels
    };
    DRAWMODE dm{};
    dm.Rop2 = R2_COPYPEN;
    // The expected count is about 64 * grey / 255, so 128 gives 32 and 64 gives 16. The limits
    // allow 4 pixels either way, leaving the driver free in its choice of dither matrix.
    for (const Case c : {Case{RGB(0, 0, 0), 0, 0}, Case{RGB(255, 255, 255), 64, 64}, Case{RGB(128, 128, 128), 28, 36},
                         Case{RGB(64, 64, 64), 12, 20}}) {
        MemoryBitmap mono(8, 8, 1);
        std::vector<BYTE> brush = Brush(mono.dev(), BS_SOLID, c.colour);
        ASSERT_EQ(Display().BitBlt(mono.dev(), 0, 0, nullptr, 0, 0, 8, 8, PATCOPY, brush.data(), &dm), 1);
        int white = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) white += mono.At(x, y);
        EXPECT_GE(white, c.whiteLow) << std::hex << c.colour;
        EXPECT_LE(white, c.whiteHigh) << std::hex << c.colour;
    }
}

TEST_F(DisplayTest, OutputDrawsScanlinesAndPolylines) {
    MemoryBitmap bmp(32, 8, 8);
    DRAWMODE dm{};
    dm.Rop2 = R2_XORPEN;
    std::vector<BYTE> brush = Brush(bmp.dev(), BS_SOLID, DDI_INDEXCOLOR(0x0F));
    POINT spans[3] = {{0, 2}, {1, 4}, {20, 40}};  // row 2: [1,4) and [20,40) clipped
    // The right edge of 30 is inside the 32-pixel bitmap, so columns 30 and 31 tell clipping by
    // the rectangle from clipping by the bitmap.
    const RECT clip{0, 0, 30, 8};
    ASSERT_EQ(Display().Output(bmp.dev(), OS_SCANLINES, 3, spans, nullptr, brush.data(), &dm, &clip), 1);
    ASSERT_EQ(Display().Output(bmp.dev(), OS_SCANLINES, 3, spans, nullptr, brush.data(), &dm, &clip), 1);
    // Moves the same spans to row 3, where they are drawn once. That row shows the colour, while
    // row 2 shows that a second XOR removed it.
    spans[0].y = 3;
    ASSERT_EQ(Display().Output(bmp.dev(), OS_SCANLINES, 3, spans, nullptr, brush.data(), &dm, &clip), 1);
    for (int x = 0; x < 32; ++x) {
        EXPECT_EQ(bmp.At(x, 2), 0) << "XOR twice restores, x " << x;
        EXPECT_EQ(bmp.At(x, 3), (x >= 1 && x < 4) || (x >= 20 && x < 30) ? 0x0F : 0) << x;
    }

    dm.Rop2 = R2_COPYPEN;
    std::vector<BYTE> pen = Pen(bmp.dev(), PS_SOLID, DDI_INDEXCOLOR(7));
    // Right along row 5, then down column 9. The corner (9, 5) is drawn, and (9, 7), the end of
    // the whole line, is not.
    POINT line[3] = {{2, 5}, {9, 5}, {9, 7}};
    ASSERT_EQ(Display().Output(bmp.dev(), OS_POLYLINE, 3, line, pen.data(), nullptr, &dm, nullptr), 1);
    for (int x = 0; x < 12; ++x) EXPECT_EQ(bmp.At(x, 5), x >= 2 && x <= 9 ? 7 : 0) << x;
    EXPECT_EQ(bmp.At(9, 6), 7);
    EXPECT_EQ(bmp.At(9, 7), 0) << "the last point is not drawn";

    std::vector<BYTE> dotted = Pen(bmp.dev(), PS_DOT, DDI_INDEXCOLOR(9));
    // With a transparent background the gaps between dots keep the bitmap's 0; the pattern
    // expected below is three pixels on and three off.
    dm.bkMode = TRANSPARENT;
    POINT dots[2] = {{0, 0}, {12, 0}};
    ASSERT_EQ(Display().Output(bmp.dev(), OS_POLYLINE, 2, dots, dotted.data(), nullptr, &dm, nullptr), 1);
    const int expected[12] = {9, 9, 9, 0, 0, 0, 9, 9, 9, 0, 0, 0};
    for (int x = 0; x < 12; ++x) EXPECT_EQ(bmp.At(x, 0), expected[x]) << x;

    // Shapes and wide pens are left to GDI.
    POINT rect[2] = {{0, 0}, {4, 4}};
    EXPECT_EQ(Display().Output(bmp.dev(), OS_RECTANGLE, 2, rect, pen.data(), brush.data(), &dm, nullptr), 0);
    // A wide pen can still be realised; it is the attempt to draw with it that is declined.
    std::vector<BYTE> wide = Pen(bmp.dev(), PS_SOLID, DDI_INDEXCOLOR(7), 5);
    EXPECT_EQ(Display().Output(bmp.dev(), OS_POLYLINE, 2, dots, wide.data(), nullptr, &dm, nullptr), DDI_DECLINED);
}

TEST_F(DisplayTest, PixelsAndScans) {
    MemoryBitmap mono(20, 2, 1);
    DRAWMODE dm{};
    dm.Rop2 = R2_COPYPEN;
    EXPECT_EQ(Display().Pixel(mono.dev(), 13, 1, 1, &dm), 1u);
    // A null draw mode makes this a read, and the colour argument of 0 is ignored: the pixel set
    // above still gives 1.
    EXPECT_EQ(Display().Pixel(mono.dev(), 13, 1, 0, nullptr), 1u);
    EXPECT_EQ(Display().Pixel(mono.dev(), 12, 1, 0, nullptr), 0u);
    // The row's 4 bytes have room for 32 pixels, so refusing x = 20 shows that the limit is the
    // bitmap's width and not its storage.
    EXPECT_EQ(Display().Pixel(mono.dev(), 20, 0, 0, nullptr), DWORD(DDI_OUT_OF_RANGE));
    EXPECT_EQ(Display().Pixel(mono.dev(), -1, 0, 1, &dm), DWORD(DDI_OUT_OF_RANGE));

    struct Case {
        int x, style, expected;
    };
    // Pixel 13 is the one set pixel in row 1, and each search is for colour 1. Without
    // SCANLR_FIND_EQUAL the scan stops at the first pixel that differs, so from 13 it ends at 14.
    // A search that finds nothing gives -1, while a start outside the 20 columns gives
    // DDI_OUT_OF_RANGE.
    const Case cases[] = {
        {0, SCANLR_FIND_EQUAL | 0, 13},             // right, first set pixel
        {13, 0, 14},                                // right, first pixel that differs
        {19, SCANLR_FIND_EQUAL | SCANLR_LEFT, 13},  // left, the same pixel from the far side
        {12, SCANLR_FIND_EQUAL | SCANLR_LEFT, -1},  // none to the left
        {14, SCANLR_FIND_EQUAL, -1},
        {25, 0, DDI_OUT_OF_RANGE},
    };
    for (const Case& c : cases) EXPECT_EQ(Display().ScanLR(mono.dev(), c.x, 1, 1, c.style), c.expected) << c.x;
}

// The refusals differ in value: stretching and text each have their own code, while an
// unrealisable font and a blit without a destination give 0.
TEST_F(DisplayTest, DeclinesWhatGdiDoesItself) {
    MemoryBitmap bmp(8, 8, 8);
    EXPECT_EQ(Display().StretchBlt(bmp.dev(), 0, 0, 8, 8, bmp.dev(), 0, 0, 4, 4, SRCCOPY, nullptr, nullptr, nullptr),
              DDI_DECLINED);
    EXPECT_EQ(Display().ExtTextOut(bmp.dev(), 0, 0, nullptr, "a", 1, nullptr, nullptr, nullptr, nullptr, nullptr, 0),
              DDI_TEXT_DECLINED);
    EXPECT_EQ(Display().RealizeObject(bmp.dev(), OBJ_FONT, nullptr, nullptr, nullptr), 0u);
    EXPECT_EQ(Display().BitBlt(nullptr, 0, 0, nullptr, 0, 0, 1, 1, BLACKNESS, nullptr, nullptr), 0);
}

// The 16-colour screen keeps 4-bit pixels; its brushes dither between the
// 16 colours.
TEST_F(DisplayTest, SixteenColourScreen) {
    // Replaces the 8-bit screen that SetUp enabled; brushes must be realised after this point.
    Use(4);
    DRAWMODE dm{};
    dm.Rop2 = R2_COPYPEN;
    std::vector<BYTE> red = Brush(screen(), BS_SOLID, VgaStandardColor(12));
    // Two pixels share a byte, the left one in the high half. Starting at x = 1 with a width of 2
    // touches half of each of two bytes, so colour 12 gives 0x0C and 0xC0 and the neighbouring
    // pixels stay 0.
    ASSERT_EQ(Display().BitBlt(screen(), 1, 0, nullptr, 0, 0, 2, 1, PATCOPY, red.data(), &dm), 1);
    const Screen* s = BackendScreen();
    EXPECT_EQ(s->pixels[0], 0x0C);
    EXPECT_EQ(s->pixels[1], 0xC0);
    std::vector<BYTE> odd = Brush(screen(), BS_SOLID, RGB(100, 30, 200));
    ASSERT_EQ(Display().BitBlt(screen(), 0, 8, nullptr, 0, 0, 8, 8, PATCOPY, odd.data(), &dm), 1);
    std::vector<int> seen;
    for (int y = 8; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            const int v = Display().Pixel(screen(), x, y, 0, nullptr);
            if (std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
        }
    // The test asks for a mix of at least two colours and leaves open which ones the driver picks.
    EXPECT_GE(seen.size(), 2u);
}

}  // namespace

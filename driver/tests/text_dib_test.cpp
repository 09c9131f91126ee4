// Raster-font text and the device-independent-bitmap conversions.
#include "driver_test_support.h"

namespace kavex_test {
namespace {

// A raster font of the characters 'A' (3 wide, an outline), 'B' (5 wide,
// solid) and 'C' (10 wide, solid), 4 pixels high, 'A' the default.
std::vector<BYTE> MakeFont(WORD version, WORD pixWidth = 0)
{
    // The version picks the layout: a version 3 entry is a 2-byte width and a 4-byte offset,
    // otherwise both are 2 bytes. Version 0x100, used below to be declined, gets the version 2
    // layout.
    size_t table = version == 0x300 ? FNT_V3_CHARTABLE : FNT_V2_CHARTABLE;
    size_t entry = version == 0x300 ? 6 : 4;
    // Room for four entries though three are written; the last stays zero and the glyph bits start
    // after it.
    size_t bitsAt = table + 4 * entry;
    // Glyph bits lie in strips eight pixels wide, one byte per row. 'A' is 111, 101, 111 and a
    // blank row; 'C' needs two strips, four bytes 0xFF for columns 0 to 7 and four bytes 0xC0 for
    // columns 8 and 9.
    std::vector<BYTE> glyphs = {0xE0, 0xA0, 0xE0, 0x00, 0xF8, 0xF8, 0xF8, 0xF8,
                                0xFF, 0xFF, 0xFF, 0xFF, 0xC0, 0xC0, 0xC0, 0xC0};
    std::vector<BYTE> font(bitsAt + glyphs.size(), 0);
    FONTINFO info{};
    info.dfVersion = version;
    info.dfSize = static_cast<DWORD>(font.size());
    info.dfPixWidth = pixWidth;
    info.dfPixHeight = 4;
    info.dfAscent = 3;
    info.dfFirstChar = 'A';
    info.dfLastChar = 'C';
    // Relative to dfFirstChar, so 0 means 'A'.
    info.dfDefaultChar = 0;
    std::memcpy(font.data(), &info, table);
    const WORD widths[3] = {3, 5, 10};
    const DWORD offsets[3] = {0, 4, 8};
    for (int i = 0; i < 3; ++i) {
        BYTE* e = font.data() + table + entry * i;
        std::memcpy(e, &widths[i], 2);
        DWORD offset = static_cast<DWORD>(bitsAt) + offsets[i];
        // A version 2 offset is the low half of the DWORD, which holds the whole value because
        // this font is far shorter than 64 KB.
        std::memcpy(e + 2, &offset, version == 0x300 ? 4 : 2);
    }
    std::memcpy(font.data() + bitsAt, glyphs.data(), glyphs.size());
    return font;
}

// The result points into the vector's own storage, so the vector must outlive it and keep its
// size.
const FONTINFO* Font(const std::vector<BYTE>& bytes)
{
    return reinterpret_cast<const FONTINFO*>(bytes.data());
}

class TextTest : public DriverTest {};

TEST_F(TextTest, CharacterWidths)
{
    for (WORD version : {0x200, 0x300}) {
        std::vector<BYTE> font = MakeFont(version);
        SHORT widths[5] = {};
        // The range runs one character past the font at both ends; '@' and 'D' get the width of
        // the default 'A', 3.
        EXPECT_EQ(GETCHARWIDTH(screen(), widths, '@', 'D', Font(font), nullptr, nullptr), 1);
        const SHORT expected[5] = {3, 3, 5, 10, 3};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(widths[i], expected[i]) << version << " " << i;
        EXPECT_EQ(GETCHARWIDTH(screen(), widths, 'D', 'A', Font(font), nullptr, nullptr), 0);
    }
    // A nonzero dfPixWidth overrides the table, so 'A' and 'B' both measure 6 instead of 3 and 5.
    std::vector<BYTE> fixed = MakeFont(0x300, 6);
    SHORT widths[2] = {};
    EXPECT_EQ(GETCHARWIDTH(screen(), widths, 'A', 'B', Font(fixed), nullptr, nullptr), 1);
    EXPECT_EQ(widths[0], 6);
    EXPECT_EQ(widths[1], 6);
    EXPECT_EQ(GETCHARWIDTH(screen(), nullptr, 'A', 'B', Font(fixed), nullptr, nullptr), 0);
}

TEST_F(TextTest, TextDrawsGlyphsAndOpaqueCells)
{
    for (WORD version : {0x200, 0x300}) {
        std::vector<BYTE> font = MakeFont(version);
        MemoryBitmap b(30, 8, 8);
        DRAWMODE mode = Mode(R2_COPYPEN, 7, 9);
        RECT clip{0, 0, 30, 8};
        DWORD extent = EXTTEXTOUT(b.device(), 2, 1, &clip, "AB", 2, Font(font), &mode, nullptr, nullptr, nullptr, 0);
        // The advances 3 + 5 in the low word, the font height in the high word.
        EXPECT_EQ(extent, static_cast<DWORD>(MAKELONG(8, 4)));
        // 'A' covers three columns, its hole and blank last row in background 9; a 'B' marks a
        // pixel of the solid second glyph, also in text colour 7.
        const char* rows[4] = {"777BBBBB", "797BBBBB", "777BBBBB", "999BBBBB"};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                BYTE expected = rows[y][x] == 'B' ? 7 : rows[y][x] - '0';
                EXPECT_EQ(b.get(2 + x, 1 + y), expected) << version << " " << x << "," << y;
            }
        EXPECT_EQ(b.get(1, 1), 0);
        EXPECT_EQ(b.get(10, 1), 0);
        EXPECT_EQ(b.get(2, 5), 0);
    }
}

TEST_F(TextTest, TextMeasuresClipsAndDeclines)
{
    std::vector<BYTE> font = MakeFont(0x300);
    MemoryBitmap b(30, 8, 1);
    DRAWMODE mode = Mode(R2_COPYPEN, 255, 0);
    mode.bkMode = TRANSPARENT;
    // A negative count only measures: 10 + 3 = 13 wide, and nothing is drawn.
    EXPECT_EQ(EXTTEXTOUT(b.device(), 0, 0, nullptr, "CA", -2, Font(font), &mode, nullptr, nullptr, nullptr, 0),
              static_cast<DWORD>(MAKELONG(13, 4)));
    EXPECT_EQ(b.get(0, 0), 0);
    RECT clip{3, 0, 6, 2};
    const SHORT widths[2] = {12, 3};
    // The caller's width of 12 moves 'A' outside the clip, so what shows is the solid 'C' cut to
    // columns 3 to 5 and rows 0 and 1; right and bottom are exclusive.
    EXTTEXTOUT(b.device(), 0, 0, &clip, "CA", 2, Font(font), &mode, nullptr, widths, nullptr, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 30; ++x)
            EXPECT_EQ(b.get(x, y), x >= 3 && x < 6 && y < 2) << x << "," << y;
    // The rectangle lies clear of the glyph at x = 12 to 14, and is filled although the background
    // mode is TRANSPARENT.
    RECT opaque{20, 5, 25, 7};
    mode.bkColor = MakePhysicalColour(255, true);
    EXTTEXTOUT(b.device(), 12, 4, nullptr, "A", 1, Font(font), &mode, nullptr, nullptr, &opaque, ETO_OPAQUE);
    EXPECT_EQ(b.get(20, 5), 1);
    EXPECT_EQ(b.get(24, 6), 1);
    EXPECT_EQ(b.get(25, 6), 0);

    std::vector<BYTE> old = MakeFont(0x100);
    EXPECT_EQ(EXTTEXTOUT(b.device(), 0, 0, nullptr, "A", 1, Font(old), &mode, nullptr, nullptr, nullptr, 0),
              DDI_TEXT_DECLINED);
    EXPECT_TRUE(b.guardsIntact());
}

// ---------------------------------------------------------------------------

struct Dib8 {
    // Must stay first with the colours right after it, as the tests pass the struct's address as a
    // BITMAPINFO, whose colour table follows the header.
    BITMAPINFOHEADER header{};
    RGBQUAD colours[256]{};
};

// A colour count of 0 stands for the full table of the bit depth. Fields not set here stay zero,
// so biCompression is BI_RGB.
Dib8 MakeDib(int width, int height, int bits, int colours = 0)
{
    Dib8 d;
    d.header.biSize = sizeof(BITMAPINFOHEADER);
    d.header.biWidth = width;
    d.header.biHeight = height;
    d.header.biPlanes = 1;
    d.header.biBitCount = static_cast<WORD>(bits);
    d.header.biClrUsed = static_cast<DWORD>(colours);
    return d;
}

class DibTest : public DriverTest {};

TEST_F(DibTest, SetMatchesTheDibColoursBottomUp)
{
    Dib8 dib = MakeDib(4, 2, 8, 3);
    dib.colours[0] = {0, 0, 0, 0};
    dib.colours[1] = {0, 0, 196, 0};     // (196, 0, 0): entry 1
    dib.colours[2] = {240, 202, 166, 0}; // entry 9
    // The first four bytes are the bottom line: 0, 1, 2, 1 becomes 0, 1, 9, 1 at y = 1.
    BYTE bits[8] = {0, 1, 2, 1, 2, 2, 0, 1};
    MemoryBitmap b(4, 2, 8);
    auto* info = reinterpret_cast<BITMAPINFO*>(&dib);
    EXPECT_EQ(DEVICEBITMAPBITS(b.device(), DBB_SET, 0, 2, bits, info, nullptr, nullptr), 2);
    const BYTE expected[2][4] = {{9, 9, 0, 1}, {0, 1, 9, 1}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(b.get(x, y), expected[y][x]) << x << "," << y;
    const WORD translate[3] = {5, 6, 7};
    EXPECT_EQ(DEVICEBITMAPBITS(b.device(), DBB_SET, 1, 1, bits, info, nullptr, translate), 1);
    EXPECT_EQ(b.get(0, 0), 5);
    EXPECT_EQ(b.get(1, 0), 6);
    EXPECT_EQ(b.get(2, 0), 7);
}

TEST_F(DibTest, GetGivesTheColourTableOrRgb)
{
    MemoryBitmap b(3, 2, 8);
    b.set(0, 0, 1);
    b.set(2, 1, 9);
    Dib8 dib = MakeDib(3, 2, 8);
    // Lines are padded to four bytes, so three pixels take four and the top line starts at byte 4.
    BYTE bits[8] = {};
    auto* info = reinterpret_cast<BITMAPINFO*>(&dib);
    EXPECT_EQ(DEVICEBITMAPBITS(b.device(), DBB_GET, 0, 2, bits, info, nullptr, nullptr), 2);
    EXPECT_EQ(bits[2], 9);   // bottom line first
    EXPECT_EQ(bits[4], 1);
    EXPECT_EQ(dib.colours[9].rgbRed, 166);
    EXPECT_EQ(dib.colours[9].rgbBlue, 240);
    Dib8 rgb = MakeDib(3, 2, 24);
    // Nine bytes a line are padded to 12, each pixel stored blue, green, red.
    BYTE triples[24] = {};
    EXPECT_EQ(DEVICEBITMAPBITS(b.device(), DBB_GET, 0, 2, triples, reinterpret_cast<BITMAPINFO*>(&rgb), nullptr,
                               nullptr),
              2);
    EXPECT_EQ(triples[12 + 2], 196);  // the top line's first pixel, red
    Dib8 four = MakeDib(3, 2, 4);
    EXPECT_EQ(DEVICEBITMAPBITS(b.device(), DBB_GET, 0, 2, bits, reinterpret_cast<BITMAPINFO*>(&four), nullptr, nullptr),
              0);
    Dib8 packed = MakeDib(3, 2, 8);
    packed.header.biCompression = BI_RLE8;
    EXPECT_EQ(DEVICEBITMAPBITS(b.device(), DBB_SET, 0, 2, bits, reinterpret_cast<BITMAPINFO*>(&packed), nullptr,
                               nullptr),
              0);
}

TEST_F(DibTest, MonochromeRoundTrip)
{
    MemoryBitmap b(10, 3, 1);
    b.set(9, 0, 1);
    b.set(0, 2, 1);
    Dib8 dib = MakeDib(10, 3, 1);
    BYTE bits[12] = {};
    auto* info = reinterpret_cast<BITMAPINFO*>(&dib);
    EXPECT_EQ(DEVICEBITMAPBITS(b.device(), DBB_GET, 0, 3, bits, info, nullptr, nullptr), 3);
    EXPECT_EQ(bits[0], 0x80);
    // The top line is the third, at byte 8; its pixel 9 is the second-highest bit of the next
    // byte.
    EXPECT_EQ(bits[9], 0x40);
    EXPECT_EQ(dib.colours[1].rgbGreen, 255);
    MemoryBitmap copy(10, 3, 1);
    EXPECT_EQ(DEVICEBITMAPBITS(copy.device(), DBB_SET, 0, 3, bits, info, nullptr, nullptr), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(copy.get(x, y), b.get(x, y));
}

TEST_F(DibTest, ScreenBltAcrossABank)
{
    Dib8 dib = MakeDib(4, 2, 8, 2);
    dib.colours[1] = {0, 0, 196, 0};
    BYTE bits[8] = {1, 0, 1, 0, 0, 1, 0, 1};
    auto* info = reinterpret_cast<BITMAPINFO*>(&dib);
    EXPECT_EQ(DIBSCREENBLT(screen(), 10, 63, 0, 2, nullptr, nullptr, bits, info, nullptr), 2);
    EXPECT_EQ(ScreenPixel(10, 64), 1);
    EXPECT_EQ(ScreenPixel(11, 63), 1);
    EXPECT_EQ(ScreenPixel(10, 63), 0);
    // Column 11 is the first one clipped, so the set pixel meant for x = 12 must not appear.
    RECT clip{0, 0, 11, 480};
    EXPECT_EQ(DIBSCREENBLT(screen(), 10, 100, 0, 1, &clip, nullptr, bits, info, nullptr), 1);
    EXPECT_EQ(ScreenPixel(10, 100), 1);
    EXPECT_EQ(ScreenPixel(12, 100), 0);
    MemoryBitmap memory(4, 2, 8);
    // A memory bitmap is no screen, and the call answers 0 lines.
    EXPECT_EQ(DIBSCREENBLT(memory.device(), 0, 0, 0, 2, nullptr, nullptr, bits, info, nullptr), 0);
}

}  // namespace
}  // namespace kavex_test

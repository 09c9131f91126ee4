// The colour table, colour matching and the palette entry points.
#include "driver_test_support.h"

namespace kavex_test {
namespace {

// Checks the shared colour table and what is built on it: nearest-colour matching, COLORINFO,
// reading and setting palette entries, the index translation and the recolouring of screen pixels.
// Tests change gColourTable directly or through SETPALETTE and then look at the index or colour
// that comes back. The expected indices therefore depend on the table each test starts from.
class ColourTest : public DriverTest {
protected:
    // Gives every entry one colour, so only the entries a test sets afterwards can decide a match.
    void FillTable(BYTE r, BYTE g, BYTE b)
    {
        for (ColourEntry& e : gColourTable)
            e = {r, g, b, 0};
    }
};

TEST_F(ColourTest, DefaultTable)
{
    struct Case {
        int index;
        COLORREF rgb;
    } cases[] = {
        {0, RGB(0, 0, 0)},         {1, RGB(196, 0, 0)},     {9, RGB(166, 202, 240)},   {10, RGB(0, 0, 32)},
        {17, RGB(0, 32, 0)},       {73, RGB(32, 0, 0)},     {245, RGB(96, 160, 128)},  {246, RGB(255, 251, 240)},
        {248, RGB(128, 128, 128)}, {254, RGB(0, 255, 255)}, {255, RGB(255, 255, 255)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EntryRgb(static_cast<BYTE>(c.index)), c.rgb) << c.index;
}

TEST_F(ColourTest, MatchingOfTheDefaultTable)
{
    struct Case {
        COLORREF rgb;
        int index;
        bool exact;
    } cases[] = {
        {RGB(0, 0, 0), 0, true},       {RGB(255, 255, 255), 255, true}, {RGB(196, 0, 0), 1, true},
        {RGB(0, 0, 33), 10, false},    {RGB(250, 250, 250), 255, false},
    };
    for (const Case& c : cases) {
        ColourMatch m = MatchColour(c.rgb);
        EXPECT_EQ(m.index, c.index) << std::hex << c.rgb;
        EXPECT_EQ(m.exact, c.exact) << std::hex << c.rgb;
    }
}

TEST_F(ColourTest, FarColoursNeedTheWholeDistance)
{
    // Black is 195075 away from white, blue 130050: in 17 bits black would
    // seem nearer.
    FillTable(0, 0, 0);
    gColourTable[7] = {0, 0, 255, 0};
    // Cut to 17 bits, 195075 would become 64003, less than the 130050 of blue.
    EXPECT_EQ(MatchColour(RGB(255, 255, 255)).index, 7);
}

TEST_F(ColourTest, TiesGoToTheLowestIndex)
{
    FillTable(255, 0, 0);
    gColourTable[3] = {100, 100, 100, 0};
    gColourTable[200] = {100, 100, 120, 0};
    // Blue 110 lies midway between 100 and 120, so both entries are at squared distance 100.
    ColourMatch m = MatchColour(RGB(100, 100, 110));
    EXPECT_EQ(m.index, 3);
    EXPECT_FALSE(m.exact);
}

TEST_F(ColourTest, BlackAndWhiteComeFromThePictureTable)
{
    gColourTable[0] = {10, 10, 10, 0};
    gColourTable[50] = {0, 0, 0, 0};
    gColourTable[60] = {255, 255, 255, 0};
    // Entry 0 is no longer black, so a fixed answer of 0 would be wrong. White is now at 60 as
    // well as 255, and the lower index is taken.
    EXPECT_EQ(MatchColour(RGB(0, 0, 0)).index, 50);
    EXPECT_EQ(MatchColour(RGB(255, 255, 255)).index, 60);
}

TEST_F(ColourTest, ColorInfo)
{
    DWORD physical = 0;
    EXPECT_EQ(COLORINFO(screen(), RGB(196, 0, 0), &physical), RGB(196, 0, 0));
    // Bit 0x8000 marks an exact match; the nearest match and the explicit index below come back
    // without it.
    EXPECT_EQ(physical, 0xFF008001u);
    EXPECT_EQ(COLORINFO(screen(), RGB(1, 1, 40), &physical), RGB(0, 0, 32));
    EXPECT_EQ(physical, 0xFF00000Au);
    EXPECT_EQ(COLORINFO(screen(), DDI_INDEXCOLOR(42), &physical), EntryRgb(42));
    EXPECT_EQ(physical, 0xFF00002Au);
    // A physical colour may be passed in too: its low byte 9 selects the entry, and no result
    // pointer is needed.
    EXPECT_EQ(COLORINFO(screen(), 0xFF008009u, nullptr), RGB(166, 202, 240));
}

TEST_F(ColourTest, PaletteEntriesStayInsideTheTable)
{
    PALETTEENTRY in[10];
    for (int i = 0; i < 10; ++i)
        in[i] = {static_cast<BYTE>(i), 1, 2, 0};
    // Only six of the ten entries fit from 250 on, so in[5] lands in entry 255 and the rest are
    // ignored.
    EXPECT_EQ(SETPALETTE(250, 10, in), 0);
    EXPECT_EQ(EntryRgb(250), RGB(0, 1, 2));
    EXPECT_EQ(EntryRgb(255), RGB(5, 1, 2));
    EXPECT_EQ(SETPALETTE(0, 0x8001, in), 0);  // count in its low 15 bits
    EXPECT_EQ(EntryRgb(0), RGB(0, 1, 2));
    EXPECT_EQ(EntryRgb(1), RGB(196, 0, 0));
    EXPECT_EQ(SETPALETTE(256, 1, in), 0);
    EXPECT_EQ(SETPALETTE(-1, 1, in), 0);
    EXPECT_EQ(SETPALETTE(0, 1, nullptr), 0);

    PALETTEENTRY out[10];
    // The fill shows where GETPALETTE stops: out[5] is entry 255, and out[6] must keep 0xEE.
    std::memset(out, 0xEE, sizeof out);
    EXPECT_EQ(GETPALETTE(250, 10, out), 0);
    EXPECT_EQ(out[1].peRed, 1);
    EXPECT_EQ(out[5].peRed, 5);
    EXPECT_EQ(out[5].peFlags, 0);
    EXPECT_EQ(out[6].peRed, 0xEE);
    EXPECT_EQ(GETPALETTE(0, 1, nullptr), 0);
}

TEST_F(ColourTest, PaletteTranslation)
{
    WORD table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<WORD>(0x1100 | ((i * 7) & 0xFF));
    table[20] = 100;
    table[30] = 100;
    EXPECT_EQ(SETPALETTETRANSLATE(table), 0);
    EXPECT_EQ(gTranslation.active, 255);
    WORD forward[256];
    EXPECT_EQ(GETPALETTETRANSLATE(forward), 0);
    for (int i = 0; i < 256; ++i) {
        // The first ten and last ten indices keep their own values whatever the table says.
        bool free = i >= 10 && i <= 245;
        EXPECT_EQ(forward[i], free ? (table[i] & 0xFF) : i) << i;
    }
    // Indices 20, 30 and 124 all translate to 100; the inverse keeps the lowest.
    EXPECT_EQ(gTranslation.inverse[100], 20);
    EXPECT_EQ(SETPALETTETRANSLATE(nullptr), 0);
    EXPECT_EQ(gTranslation.active, 0);
    EXPECT_EQ(GETPALETTETRANSLATE(forward), 0);
    EXPECT_EQ(forward[100], 100);
    EXPECT_EQ(GETPALETTETRANSLATE(nullptr), -1);
}

TEST_F(ColourTest, UpdateColorsStaysOnTheScreen)
{
    for (int y = 460; y < 480; ++y)
        for (int x = 600; x < 1024; ++x)
            SetScreenPixel(x, y, 5);
    WORD table[256];
    // Index 5 becomes 250, and 250 would become 5 again, so a pixel translated twice would show.
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<WORD>(255 - i);
    EXPECT_EQ(UPDATECOLORS(630, 470, 50, 50, table), 0);
    EXPECT_EQ(ScreenPixel(630, 470), 250);
    EXPECT_EQ(ScreenPixel(639, 479), 250);
    EXPECT_EQ(ScreenPixel(629, 470), 5);
    EXPECT_EQ(ScreenPixel(640, 470), 5);  // off the visible line
    EXPECT_EQ(ScreenPixel(630, 469), 5);
    EXPECT_EQ(VgaVideoMemory()[480L * 1024 + 630], 0);
}

}  // namespace
}  // namespace kavex_test

// Palette objects, the colour-space conversion stored with every entry, the
// colour-matching rule and the fitting of palettes into one another.
#include "palette_internal.h"
#include "store_fixture.h"

namespace {

// Hue is stored in tenths of a degree, lightness and saturation in thousandths, and hue -1 marks a
// colour without saturation. For (200, 150, 100) the hue lies halfway between red and yellow, 30
// degrees or 300; lightness is 300 / 510 = 0.588 and saturation 100 / (510 - 300) = 0.476.
// Fractions are cut, not rounded: grey 128 is 501.96 thousandths and is expected as 501.
TEST(ColourSpace, RgbToHlsInStoredUnits)
{
    struct Case {
        int r, g, b, hue, lightness, saturation;
    } cases[] = {
        {255, 0, 0, 0, 500, 1000},     {0, 255, 0, 1200, 500, 1000}, {0, 0, 255, 2400, 500, 1000},
        {128, 128, 128, -1, 501, 0},   {0, 0, 0, -1, 0, 0},          {255, 255, 255, -1, 1000, 0},
        {255, 128, 0, 300, 500, 1000}, {128, 0, 0, 0, 250, 1000},    {255, 0, 128, 3299, 500, 1000},
        {200, 150, 100, 300, 588, 476},
    };
    for (const Case& c : cases) {
        const Hls hls = RgbToHls(c.r, c.g, c.b);
        EXPECT_EQ(hls.hue, c.hue) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(hls.lightness, c.lightness) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(hls.saturation, c.saturation) << c.r << "," << c.g << "," << c.b;
    }
}

// Only colours whose channels are all 0 or 255 are sent there and back, because the cut fractions
// of the stored units cost them nothing.
TEST(ColourSpace, HlsToRgbInvertsThePrimariesAndGreys)
{
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0),
                                RGB(0, 255, 255), RGB(255, 0, 255), RGB(0, 0, 0), RGB(255, 255, 255)};
    for (COLORREF c : colours) {
        const Hls hls = RgbToHls(GetRValue(c), GetGValue(c), GetBValue(c));
        EXPECT_EQ(HlsToRgb(hls.hue, hls.lightness, hls.saturation), c) << std::hex << c;
    }
    // Hue -1 has to be accepted as input when the saturation is 0. Half lightness is 127.5, and
    // the fraction is dropped.
    EXPECT_EQ(HlsToRgb(-1, 500, 0), RGB(127, 127, 127));
}

TEST_F(StoreTest, EntriesCarryTheirHlsAndTheKindFollowsThem)
{
    HANDLE grey = MakePalette({RGB(0, 0, 0), RGB(100, 100, 100), RGB(255, 255, 255)});
    EXPECT_EQ(PaletteKind(grey), PALETTE_GREY);
    // One changed entry turns the kind to colour and the next change turns it back, so the kind
    // has to follow the present entries and cannot be settled when the palette is made.
    EXPECT_TRUE(SetPaletteEntry(grey, 1, RGB(10, 200, 30)));
    EXPECT_EQ(PaletteKind(grey), PALETTE_COLOUR);
    EXPECT_TRUE(SetPaletteEntry(grey, 1, RGB(90, 90, 90)));
    EXPECT_EQ(PaletteKind(grey), PALETTE_GREY);
    EXPECT_EQ(GetPaletteEntry(grey, 1), RGB(90, 90, 90));
    // Index 3 is one past the end of a three-entry palette. The write is refused and the read
    // answers 0, which is also the value of black, so a caller cannot detect a bad index from the
    // colour alone.
    EXPECT_FALSE(SetPaletteEntry(grey, 3, RGB(1, 1, 1)));
    EXPECT_EQ(GetPaletteEntry(grey, 3), 0u);

    // The block is read directly because the stored HLS is what matters here. Entry 1 was green
    // for a while, so its hue of -1 shows that SetPaletteEntry renews the HLS along with the
    // colour.
    const PaletteBlock* block = static_cast<const PaletteBlock*>(VmLock(grey));
    EXPECT_EQ(block->entries[1].hue, -1);
    EXPECT_EQ(block->entries[2].lightness, 1000);
    VmUnlock(grey);

    // Red and blue still count as black and white: with two entries the number decides, not the
    // colours.
    HANDLE pair = MakePalette({RGB(255, 0, 0), RGB(0, 0, 255)});
    EXPECT_EQ(PaletteKind(pair), PALETTE_BLACKWHITE);
    EXPECT_EQ(PaletteKind(0), PALETTE_UNDETERMINED);
    EXPECT_EQ(PaletteCount(0), 0);
    VmFree(grey);
    VmFree(pair);
}

TEST_F(StoreTest, NearestIndexFollowsTheMatchingRule)
{
    // Some cases in numbers: seen from red (hue 0), yellow is 600 away but hue 3299 only 301,
    // going round through 3600. Grey 70 is 20 from grey 90 and 30 from grey 40. Red has luminance
    // 30 x 255 / 100 = 76, which picks grey 76 in a grey palette. For (160, 100, 100), hue 0, the
    // grey entry at its fixed 200 beats green at 1200.
    struct Case {
        const char* why;
        // The lists are initialised directly inside the array, which keeps their colours alive as
        // long as the array itself; a list assigned later from a temporary would dangle.
        std::initializer_list<COLORREF> palette;
        COLORREF colour;
        int expected;
    } cases[] = {
        {"hue first: dark red beats bright orange", {RGB(255, 128, 0), RGB(128, 0, 0)}, RGB(255, 0, 0), 1},
        {"hue distance wraps at 180 degrees", {RGB(255, 255, 0), RGB(255, 0, 128)}, RGB(255, 0, 0), 1},
        {"an exact entry wins at once", {RGB(10, 10, 200), RGB(0, 0, 255), RGB(0, 0, 255)}, RGB(0, 0, 255), 1},
        {"ties go to the earliest", {RGB(0, 0, 0), RGB(200, 0, 0), RGB(200, 0, 0)}, RGB(210, 0, 0), 1},
        {"greys match greys by luminance", {RGB(255, 0, 0), RGB(40, 40, 40), RGB(90, 90, 90)},
         RGB(70, 70, 70), 2},
        {"a grey with no grey entry gives 0", {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)},
         RGB(100, 100, 100), 0},
        {"a grey palette matches a colour by luminance",
         {RGB(0, 0, 0), RGB(76, 76, 76), RGB(150, 150, 150), RGB(255, 255, 255)}, RGB(255, 0, 0), 1},
        {"an unsaturated entry is 200 away in hue", {RGB(128, 128, 128), RGB(0, 200, 0)},
         RGB(160, 100, 100), 0},
    };
    for (const Case& c : cases) {
        HANDLE palette = MakePalette(c.palette);
        EXPECT_EQ(NearestPaletteIndex(palette, c.colour), c.expected) << c.why;
        // The colour answered is the one held by the chosen entry, not the one asked for.
        EXPECT_EQ(NearestPaletteColour(palette, c.colour), GetPaletteEntry(palette, c.expected)) << c.why;
        VmFree(palette);
    }
    // Index 0 is also the answer for an empty palette and for a null handle, so it does not prove
    // that a match exists.
    HANDLE empty = NewPalette(0);
    EXPECT_EQ(NearestPaletteIndex(empty, RGB(1, 2, 3)), 0);
    EXPECT_EQ(NearestPaletteIndex(0, RGB(1, 2, 3)), 0);
    VmFree(empty);
}

TEST_F(StoreTest, CopiesComparisonsAndBlocks)
{
    HANDLE a = MakePalette({RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)});
    HANDLE b = CopyPalette(a);
    EXPECT_TRUE(PalettesEqual(a, b));
    // The copy has its own block: changing its last entry by one step of blue makes the two differ
    // while the original keeps its colours, as the log palette below confirms.
    SetPaletteEntry(b, 2, RGB(7, 8, 10));
    EXPECT_FALSE(PalettesEqual(a, b));
    EXPECT_FALSE(PalettesEqual(a, 0));
    HANDLE small = NewPalette(2);
    EXPECT_FALSE(CopyPaletteInto(small, a));  // would overrun the smaller block
    EXPECT_TRUE(CopyPaletteInto(b, a));
    EXPECT_TRUE(PalettesEqual(a, b));
    // A palette holds 0 to 256 entries; one more, or a negative count, gives a null handle.
    EXPECT_EQ(NewPalette(257), 0);
    EXPECT_EQ(NewPalette(-1), 0);

    HGLOBAL log = MakeLogPalette(a);
    ASSERT_NE(log, 0);
    // The block has room for 256 entries whatever the palette holds: 8 bytes of LOGPALETTE, its
    // one declared entry included, plus 256 x 4. Only palNumEntries tells how many are in use.
    EXPECT_EQ(GlobalSize(log), 1032u);
    const LOGPALETTE* lp = static_cast<const LOGPALETTE*>(GlobalLock(log));
    EXPECT_EQ(lp->palVersion, 0x300);
    EXPECT_EQ(lp->palNumEntries, 3);
    // LOGPALETTE declares an array of one entry, so the later ones are reached through a pointer
    // to the first.
    const PALETTEENTRY* e = lp->palPalEntry;
    EXPECT_EQ(e[2].peRed, 7);
    EXPECT_EQ(e[2].peBlue, 9);
    EXPECT_EQ(e[2].peFlags, 0);
    GlobalUnlock(log);
    GlobalFree(log);
    EXPECT_EQ(MakeLogPalette(0), 0);
    for (HANDLE h : {a, b, small})
        VmFree(h);
}

TEST_F(StoreTest, MiddleGreysAndBrushes)
{
    // Black and white alone are not middle greys; a grey between them is needed, in a palette of
    // more than two entries.
    struct Case {
        std::initializer_list<COLORREF> palette;
        BOOL expected;
    } cases[] = {
        {{RGB(0, 0, 0), RGB(128, 128, 128), RGB(255, 0, 0)}, TRUE},
        {{RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0)}, FALSE},
        {{RGB(0, 0, 0), RGB(128, 128, 128)}, FALSE},  // two entries never count
    };
    for (const Case& c : cases) {
        HANDLE palette = MakePalette(c.palette);
        EXPECT_EQ(HasMiddleGreys(palette), c.expected);
        VmFree(palette);
    }
    HANDLE palette = MakePalette({RGB(0, 0, 0), RGB(12, 34, 56)});
    // With BS_INDEXED the colour field carries a palette index, here 1. The brush made from it has
    // to be solid in that entry's colour, which GetObject reads back.
    const LOGBRUSH indexed = {BS_INDEXED, 1, 0};
    HBRUSH brush = PaletteBrushIndirect(palette, &indexed);
    LOGBRUSH made;
    GetObject(brush, sizeof made, &made);
    EXPECT_EQ(made.lbStyle, (UINT)BS_SOLID);
    EXPECT_EQ(made.lbColor, RGB(12, 34, 56));
    DeleteObject(brush);
    VmFree(palette);
}

// Every source colour ends up somewhere in the merged palette.
bool HoldsAll(HANDLE palette, HANDLE colours)
{
    // The search goes by value, so repeated colours may be met by one and the same entry, and an
    // empty list of colours is held by any palette.
    for (int i = 0; i < PaletteCount(colours); i++) {
        bool found = false;
        for (int j = 0; j < PaletteCount(palette) && !found; j++)
            found = GetPaletteEntry(palette, j) == GetPaletteEntry(colours, i);
        if (!found)
            return false;
    }
    return true;
}

TEST_F(StoreTest, FitMergesFewerColoursIntoTheTarget)
{
    HANDLE target = NewPalette(256);
    for (int i = 0; i < 256; i++)
        SetPaletteEntry(target, i, DefaultColour(i));
    HANDLE greys = NewPalette(16);
    for (int i = 0; i < 16; i++)
        SetPaletteEntry(greys, i, RGB(i * 17, i * 17, i * 17));
    // The result keeps the target's 256 entries and still has to hold all 16 greys, the multiples
    // of 17 from 0 to 255, wherever they were placed.
    HANDLE fitted = FitPalette(target, greys);
    EXPECT_EQ(PaletteCount(fitted), 256);
    EXPECT_TRUE(HoldsAll(fitted, greys));
    VmFree(fitted);

    // The search for a free entry ends at the last one: here every entry
    // already carries a source colour, and nothing is written past the end.
    HANDLE full = MakePalette({RGB(255, 0, 0), RGB(255, 0, 0), RGB(255, 0, 0)});
    // Red is already there and green finds no entry to replace, so green is dropped and the result
    // stays three times red.
    HANDLE source = MakePalette({RGB(255, 0, 0), RGB(0, 255, 0)});
    fitted = FitPalette(full, source);
    ASSERT_EQ(PaletteCount(fitted), 3);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(GetPaletteEntry(fitted, i), RGB(255, 0, 0));
    VmFree(fitted);

    EXPECT_EQ(FitPalette(0, 0), 0);
    // Without a target the result is a copy of the source, a separate block that the caller frees
    // like any other.
    HANDLE copy = FitPalette(0, source);
    EXPECT_TRUE(PalettesEqual(copy, source));
    VmFree(copy);
    // The two handles differ while their contents agree, so this covers equal palettes and not a
    // palette fitted to itself.
    HANDLE same = CopyPalette(greys);
    copy = FitPalette(greys, same);
    EXPECT_TRUE(PalettesEqual(copy, greys));
    for (HANDLE h : {copy, same, target, greys, full, source})
        VmFree(h);
}

TEST_F(StoreTest, FitSpreadsMoreGreysOverTheTarget)
{
    HANDLE greys = NewPalette(256);
    for (int i = 0; i < 256; i++)
        SetPaletteEntry(greys, i, RGB(i, i, i));
    // The target's entries are never set here; the levels checked below all have to come from the
    // 256 greys.
    HANDLE target = NewPalette(16);
    HANDLE fitted = FitPalette(target, greys);
    ASSERT_EQ(PaletteCount(fitted), 16);
    EXPECT_EQ(GetPaletteEntry(fitted, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPaletteEntry(fitted, 15), RGB(255, 255, 255));
    // Black and white must land on the two ends, and the levels between them must rise strictly,
    // so no two of these entries may share a grey.
    int previous = 0;
    for (int i = 1; i < 15; i++) {
        const int level = GetRValue(GetPaletteEntry(fitted, i));
        EXPECT_GT(level, previous) << i;
        previous = level;
    }
    VmFree(fitted);

    // A colour source with more entries leaves the target as it was.
    HANDLE colours = NewPalette(32);
    // The factor 8 keeps the channels within a byte: entry 31 is (248, 7, 7).
    for (int i = 0; i < 32; i++)
        SetPaletteEntry(colours, i, RGB(i * 8, 255 - i * 8, 7));
    fitted = FitPalette(target, colours);
    EXPECT_TRUE(PalettesEqual(fitted, target));
    VmFree(fitted);

    // An empty target gets nothing written into it.
    HANDLE empty = NewPalette(0);
    fitted = FitPalette(empty, greys);
    // PaletteCount answers 0 for a null handle as well as for an empty palette, and VmFree below
    // accepts either.
    EXPECT_EQ(PaletteCount(fitted), 0);
    for (HANDLE h : {fitted, empty, greys, target, colours})
        VmFree(h);
}

// The cases fit index = red step + 6 x green step + 42 x blue step, with six steps of red and
// seven of green. 41 = 5 + 6 x 6 is full red and green, and 42 is the first step of blue. 250 = 4
// + 6 x 6 + 42 x 5 is one step of red short of white. From 251 on the greys take over, ending in
// white at 255; an index past the table gives 0.
TEST(DefaultColours, CubeAndTopGreys)
{
    struct Case {
        int index;
        COLORREF colour;
    } cases[] = {
        {0, RGB(0, 0, 0)},          {5, RGB(255, 0, 0)},        {6, RGB(0, 43, 0)},
        {41, RGB(255, 255, 0)},     {42, RGB(0, 0, 85)},        {250, RGB(213, 255, 255)},
        {251, RGB(0x3F, 0x3F, 0x3F)}, {255, RGB(255, 255, 255)}, {256, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultColour(c.index), c.colour) << c.index;
}

}  // namespace

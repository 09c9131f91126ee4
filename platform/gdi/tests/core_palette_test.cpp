// Logical palettes, their realisation in the display's system palette
// (static colours shared, free slots taken, the hardware programmed), and
// colours named by palette index.
#include "core_test_support.h"

#include <array>

namespace {

// Builds the variable-length LOGPALETTE in a byte block. The struct already contains one entry, so
// the block has one to spare and is large enough even for an empty list.
HPALETTE MakePalette(const std::vector<PALETTEENTRY>& entries)
{
    std::vector<BYTE> block(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(entries.size());
    std::copy(entries.begin(), entries.end(), lp->palPalEntry);
    return CreatePalette(lp);
}

// Compares the colours only and ignores peFlags, so a reserved entry equals a plain one of the
// same colour.
bool Same(const PALETTEENTRY& a, const PALETTEENTRY& b)
{
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

TEST(CorePalette, EntriesAndNearestIndex)
{
    HPALETTE palette = MakePalette({{0, 0, 0, 0}, {200, 0, 0, 0}, {0, 200, 0, 0}, {200, 0, 0, 0}});
    ASSERT_NE(palette, 0);
    struct Case {
        COLORREF colour;
        UINT index;
    } cases[] = {
        {RGB(0, 0, 0), 0},
        {RGB(190, 10, 10), 1},  // two equal entries: the lower index
        {RGB(0, 255, 0), 2},
        {RGB(20, 20, 20), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetNearestPaletteIndex(palette, c.colour), c.index);
    PALETTEENTRY changed{1, 2, 3, 0};
    // Five entries are requested from index 3 of a palette of four, so only one fits. That is also
    // why a single PALETTEENTRY is enough as the source.
    EXPECT_EQ(SetPaletteEntries(palette, 3, 5, &changed), 1u);  // clipped to the palette
    PALETTEENTRY out[4]{};
    EXPECT_EQ(GetPaletteEntries(palette, 0, 4, out), 4u);
    EXPECT_TRUE(Same(out[3], changed));
    // A count of 0 with no buffer asks for the size of the palette.
    EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 4u);
    EXPECT_TRUE(ResizePalette(palette, 6));
    EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 6u);
    EXPECT_EQ(GetPaletteEntries(palette, 9, 1, out), 0u);
    // The version must be 0x300, as in MakePalette; 0x200 is refused.
    LOGPALETTE bad{0x200, 1, {{0, 0, 0, 0}}};
    EXPECT_EQ(CreatePalette(&bad), 0);
    EXPECT_EQ(CreatePalette(nullptr), 0);
    DeleteObject(palette);
}

// Runs only on a display with a palette and skips otherwise. The system palette belongs to the
// device, not to one DC, so a test has to undo what it changes there.
class CoreSystemPalette : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        ASSERT_NE(screen, 0);
        if (!(GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE))
            GTEST_SKIP() << "the display has no palette";
        size = static_cast<int>(GetSystemPaletteEntries(screen, 0, 0, nullptr));
    }
    void TearDown() override { DeleteDC(screen); }

    // Takes a snapshot, so the state before a realisation can be compared with the state after it.
    std::vector<PALETTEENTRY> System()
    {
        std::vector<PALETTEENTRY> entries(static_cast<size_t>(size));
        GetSystemPaletteEntries(screen, 0, static_cast<UINT>(size), entries.data());
        return entries;
    }

    HDC screen = 0;
    int size = 0;
};

TEST_F(CoreSystemPalette, ForegroundRealisationSharesStaticColoursAndTakesFreeSlots)
{
    ASSERT_EQ(size, 256);
    std::vector<PALETTEENTRY> before = System();
    EXPECT_TRUE(Same(before[0], {0, 0, 0, 0}));
    EXPECT_TRUE(Same(before[255], {255, 255, 255, 0}));
    // White and black already exist among the static colours; the two in between are new and need
    // slots of their own.
    const std::vector<PALETTEENTRY> colours = {{255, 255, 255, 0}, {11, 22, 33, 0}, {44, 55, 66, 0}, {0, 0, 0, 0}};
    HPALETTE palette = MakePalette(colours);
    HPALETTE old = SelectPalette(screen, palette, FALSE);
    EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE));
    // The answer counts the entries whose mapping changed. On the first realisation that is all
    // four, including the two that share a static colour.
    EXPECT_EQ(RealizePalette(screen), 4u);
    EXPECT_EQ(RealizePalette(screen), 0u);  // nothing moved the second time
    std::vector<PALETTEENTRY> after = System();
    // The two new colours went into slots outside the static ones.
    int found = 0;
    // Ten static colours sit at each end, so the search covers slots 10 to 245.
    for (int i = 10; i < size - 10; ++i)
        found += Same(after[i], colours[1]) || Same(after[i], colours[2]);
    EXPECT_EQ(found, 2);
    for (int i : {0, 9, 246, 255})
        EXPECT_TRUE(Same(after[i], before[i])) << i;
    // Palette-index colours reach the mapped device index.
    BitmapDC target(4, 1, 1, 8);
    // The palette was realised on the screen. It isn't realised again for this DC, yet the fill
    // below reaches the slot mapped there.
    SelectPalette(target.dc(), palette, FALSE);
    HBRUSH brush = CreateSolidBrush(PALETTEINDEX(1));
    SelectObject(target.dc(), brush);
    PatBlt(target.dc(), 0, 0, 4, 1, PATCOPY);
    std::vector<BYTE> bits = target.bytes();
    // The byte in the bitmap is a device index, not the palette index 1, so it has to be looked up
    // in the system palette.
    EXPECT_TRUE(Same(after[bits[0]], colours[1]));
    EXPECT_EQ(GetPixel(target.dc(), 0, 0), RGB(11, 22, 33));
    EXPECT_EQ(GetNearestColor(target.dc(), PALETTEINDEX(2)), RGB(44, 55, 66));
    SelectObject(target.dc(), GetStockObject(WHITE_BRUSH));
    SelectPalette(target.dc(), GetStockObject(DEFAULT_PALETTE), FALSE);
    DeleteObject(brush);
    // The palette was selected in two DCs, and both must let go of it before it is deleted.
    SelectPalette(screen, old, FALSE);
    DeleteObject(palette);
}

TEST_F(CoreSystemPalette, ReservedEntriesAnimateAndStaticUseCanBeGivenUp)
{
    // PC_RESERVED marks the entry as one that AnimatePalette may change.
    HPALETTE palette = MakePalette({{1, 2, 3, PC_RESERVED}});
    SelectPalette(screen, palette, FALSE);
    RealizePalette(screen);
    PALETTEENTRY next{90, 80, 70, 0};
    // The new colour must appear in the system palette at once, without another RealizePalette.
    AnimatePalette(palette, 0, 1, &next);
    std::vector<PALETTEENTRY> system = System();
    EXPECT_TRUE(std::any_of(system.begin(), system.end(), [&](const PALETTEENTRY& e) { return Same(e, next); }));
    EXPECT_EQ(SetSystemPaletteUse(screen, SYSPAL_NOSTATIC), static_cast<UINT>(SYSPAL_STATIC));
    EXPECT_EQ(GetSystemPaletteUse(screen), static_cast<UINT>(SYSPAL_NOSTATIC));
    // Each call answers the previous setting. Going back to SYSPAL_STATIC must also bring the
    // static colours back, which index 9 confirms.
    EXPECT_EQ(SetSystemPaletteUse(screen, SYSPAL_STATIC), static_cast<UINT>(SYSPAL_NOSTATIC));
    EXPECT_TRUE(Same(System()[9], {166, 202, 240, 0}));
    SelectPalette(screen, GetStockObject(DEFAULT_PALETTE), FALSE);
    DeleteObject(palette);
}

}  // namespace

// The display palette headless: the colour-table escape and the Windows 2
// library on the VGA DAC, the Windows 3 library on the system palette, the
// fixed display palette and the hand-over on (de)activation.
#include "palette_internal.h"
#include "store_fixture.h"
#include "vga.h"

namespace {

// Programs palettes through each display path and reads the outcome back from the colour-table
// escape, the VGA DAC or the system palette. The path is chosen by DisplayPalette.paletteMode, so
// a test sets it before calling ProgramDisplayPalette. That global structure also holds the saved
// palette and the copy in force, which later calls read and replace. The last tests cover reading
// the display, fixing a palette around the saved colours, and the hand-over that combines fixing
// with programming.
COLORREF ColourTable(HDC dc, int index)
{
    const WORD in = (WORD)index;
    COLORREF colour = 0;
    Escape(dc, GETCOLORTABLE, sizeof in, reinterpret_cast<LPCSTR>(&in), &colour);
    return colour & 0xFFFFFF;
}

// The DAC keeps 6 bits of each component.
bool DacShows(int index, COLORREF colour)
{
    const COLORREF dac = VgaDacColor(index);
    // Masking with 0xFC drops the two low bits of each component, so 7 and 4 count as the same
    // level.
    return (dac & 0xFCFCFC) == (colour & 0xFCFCFC);
}

// Red equals the index, so up to 256 entries are all different and a misplaced entry shows up.
HANDLE Rainbow(int count)
{
    HANDLE palette = NewPalette(count);
    for (int i = 0; i < count; i++)
        SetPaletteEntry(palette, i, RGB(i, 255 - i, (i * 7) & 0xFF));
    return palette;
}

// The count must be at least 2, as it is divided by count - 1. Sixteen entries step by 17, from 0
// to 255; 256 entries give each index its own value.
HANDLE Greys(int count)
{
    HANDLE palette = NewPalette(count);
    for (int i = 0; i < count; i++)
        SetPaletteEntry(palette, i, RGB(i * 255 / (count - 1), i * 255 / (count - 1), i * 255 / (count - 1)));
    return palette;
}

// The screen DC is opened after the base fixture is set up and released before that is torn down,
// so it lives entirely inside the prepared environment.
class DisplayPaletteTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        screen_ = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        ASSERT_NE(screen_, 0);
    }
    void TearDown() override
    {
        DeleteDC(screen_);
        StoreTest::TearDown();
    }
    HDC screen_ = 0;
};

TEST_F(DisplayPaletteTest, ColourTablePathWritesTheEscape)
{
    DisplayPalette.paletteMode = PALETTEMODE_COLORTABLE;
    HANDLE palette = Rainbow(256);
    EXPECT_EQ(ProgramDisplayPalette(screen_, palette), 256);
    int wrong = 0;
    // The escape must return each colour exactly, while the DAC can only be held to its six bits.
    for (int i = 0; i < 256; i++)
        wrong += ColourTable(screen_, i) != GetPaletteEntry(palette, i) || !DacShows(i, GetPaletteEntry(palette, i));
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(PalettesEqual(DisplayPalette.currentCopy, palette));
    VmFree(palette);
}

TEST_F(DisplayPaletteTest, WindowsTwoLibraryProgramsTheDac)
{
    // The Windows version is set together with the mode. Only the DAC is compared here, not the
    // escape's table.
    Startup.winMajor = 2;
    DisplayPalette.paletteMode = PALETTEMODE_WIN2_LIBRARY;
    HANDLE palette = Rainbow(256);
    EXPECT_EQ(ProgramDisplayPalette(screen_, palette), 256);
    int wrong = 0;
    for (int i = 0; i < 256; i++)
        wrong += !DacShows(i, GetPaletteEntry(palette, i));
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(PalettesEqual(DisplayPalette.currentCopy, palette));
    VmFree(palette);
}

TEST_F(DisplayPaletteTest, WindowsThreeLibraryRealisesIntoTheSystemPalette)
{
    DisplayPalette.paletteMode = PALETTEMODE_WIN3_LIBRARY;
    // The statics at both ends stay; distinct colours between them.
    HANDLE palette = ReadDisplayPalette(screen_);
    ASSERT_EQ(PaletteCount(palette), 256);
    // The system palette reserves ten static colours at each end, so only entries 10 to 245 are
    // replaced.
    for (int i = 10; i < 246; i++)
        SetPaletteEntry(palette, i, RGB(i, 255 - i, 77));
    EXPECT_EQ(ProgramDisplayPalette(screen_, palette), 256);
    PALETTEENTRY system[256];
    ASSERT_EQ(GetSystemPaletteEntries(screen_, 0, 256, system), 256u);
    int missing = 0;
    // Colours are searched for, not compared index by index, because realising a palette may place
    // them at other system indexes.
    for (int i = 0; i < 256; i++) {
        bool found = false;
        for (int j = 0; j < 256 && !found; j++)
            found = RGB(system[j].peRed, system[j].peGreen, system[j].peBlue) == GetPaletteEntry(palette, i);
        missing += !found;
    }
    EXPECT_EQ(missing, 0);
    // The copy in force is what the display shows now.
    EXPECT_EQ(PaletteCount(DisplayPalette.currentCopy), 256);
    // Compared with system entry 100 and not with entry 100 of the palette passed in, whose order
    // need not survive realisation.
    EXPECT_EQ(GetPaletteEntry(DisplayPalette.currentCopy, 100),
              RGB(system[100].peRed, system[100].peGreen, system[100].peBlue));
    VmFree(palette);
}

TEST_F(DisplayPaletteTest, FewerGreysAreMergedIntoTheDisplayPalette)
{
    DisplayPalette.paletteMode = PALETTEMODE_COLORTABLE;
    HANDLE greys = Greys(16);
    // The result is 256 and not 16: the whole display palette is programmed, with the sixteen
    // greys somewhere in it.
    EXPECT_EQ(ProgramDisplayPalette(screen_, greys), 256);
    int missing = 0;
    for (int i = 0; i < 16; i++) {
        bool found = false;
        for (int j = 0; j < 256 && !found; j++)
            found = ColourTable(screen_, j) == GetPaletteEntry(greys, i);
        missing += !found;
    }
    EXPECT_EQ(missing, 0);
    VmFree(greys);
}

TEST_F(DisplayPaletteTest, ProgrammingForgetsTheCopyItFreed)
{
    // No path programs anything here, so no new copy is made: the old one
    // must be gone and its handle cleared.
    DisplayPalette.paletteMode = 0;
    const HANDLE old = Rainbow(256);
    // This hands the palette over to DisplayPalette. The programming call frees it, so the test
    // must not free it as well.
    DisplayPalette.currentCopy = old;
    HANDLE palette = Greys(256);
    EXPECT_EQ(ProgramDisplayPalette(screen_, palette), 256);
    EXPECT_EQ(DisplayPalette.currentCopy, 0);
    // A count of 0 for the old handle shows that the palette is really gone.
    EXPECT_EQ(PaletteCount(old), 0);
    EXPECT_EQ(ProgramDisplayPalette(screen_, 0), 0);
    VmFree(palette);
}

TEST_F(DisplayPaletteTest, DisplaysBeyondEightBitsHaveNoPalette)
{
    // The main window's display as the start-up facts count it (16 and 32
    // bits per pixel, the count held in 32 bits and saturated).
    for (DWORD colours : {65536u, 0xFFFFFFFFu}) {
        // With a null DC the colour count comes from these start-up facts, so no real display of
        // that depth is needed.
        Startup.displayCaps.colours = colours;
        EXPECT_EQ(ReadDisplayPalette(0), 0) << colours;
    }
    Startup.displayCaps.colours = 2;
    HANDLE mono = ReadDisplayPalette(0);
    ASSERT_EQ(PaletteCount(mono), 2);
    EXPECT_EQ(GetPaletteEntry(mono, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPaletteEntry(mono, 1), RGB(255, 255, 255));
    VmFree(mono);
}

TEST_F(DisplayPaletteTest, FixedDisplayPaletteKeepsTheSavedColoursAroundItsRamps)
{
    HANDLE saved = NewPalette(256);
    for (int i = 0; i < 256; i++)
        SetPaletteEntry(saved, i, DefaultColour(i));
    HANDLE grey = Greys(256);
    FixDisplayPalette(grey);  // no saved palette yet: nothing changes
    EXPECT_EQ(GetPaletteEntry(grey, 30), RGB(30, 30, 30));
    DisplayPalette.savedPalette = saved;

    FixDisplayPalette(grey);
    // In a grey palette entries 52 to 113 become a ramp in steps of 4: 7 + 61 * 4 = 251. The
    // entries on either side come from the saved palette.
    EXPECT_EQ(GetPaletteEntry(grey, 51), DefaultColour(51));
    EXPECT_EQ(GetPaletteEntry(grey, 52), RGB(7, 7, 7));
    EXPECT_EQ(GetPaletteEntry(grey, 113), RGB(251, 251, 251));
    EXPECT_EQ(GetPaletteEntry(grey, 114), DefaultColour(114));

    HANDLE colour = Rainbow(256);
    FixDisplayPalette(colour);
    EXPECT_EQ(GetPaletteEntry(colour, 10), DefaultColour(10));
    // In a colour palette entries 11 to 226 form a 6 x 6 x 6 cube in steps of 51, with red
    // changing fastest. Twenty greys from 12 to 242 follow at 227 to 246, and the saved colours
    // fill the rest.
    EXPECT_EQ(GetPaletteEntry(colour, 11), RGB(0, 0, 0));
    EXPECT_EQ(GetPaletteEntry(colour, 12), RGB(51, 0, 0));
    EXPECT_EQ(GetPaletteEntry(colour, 226), RGB(255, 255, 255));
    EXPECT_EQ(GetPaletteEntry(colour, 227), RGB(12, 12, 12));
    EXPECT_EQ(GetPaletteEntry(colour, 246), RGB(242, 242, 242));
    EXPECT_EQ(GetPaletteEntry(colour, 247), DefaultColour(247));

    // Other sizes: a colour palette becomes the saved one, a grey stays.
    HANDLE saved16 = Rainbow(16);
    // The saved palette is swapped without being freed, so the first one still belongs to the test
    // and is released at the end.
    DisplayPalette.savedPalette = saved16;
    HANDLE colour16 = MakePalette({RGB(1, 0, 0), RGB(0, 2, 0), RGB(0, 0, 3), RGB(4, 0, 0), RGB(5, 0, 0),
                                   RGB(6, 0, 0), RGB(7, 0, 0), RGB(8, 0, 0), RGB(9, 0, 0), RGB(10, 0, 0),
                                   RGB(11, 0, 0), RGB(12, 0, 0), RGB(13, 0, 0), RGB(14, 0, 0), RGB(15, 0, 0),
                                   RGB(16, 0, 0)});
    HANDLE grey16 = Greys(16);
    HANDLE grey16Before = CopyPalette(grey16);
    FixDisplayPalette(colour16);
    FixDisplayPalette(grey16);
    EXPECT_TRUE(PalettesEqual(colour16, saved16));
    EXPECT_TRUE(PalettesEqual(grey16, grey16Before));
    // The global is cleared before the palettes are freed, so it does not keep a dead handle.
    DisplayPalette.savedPalette = 0;
    for (HANDLE h : {saved, grey, colour, saved16, colour16, grey16, grey16Before})
        VmFree(h);
}

TEST_F(DisplayPaletteTest, HandOverProgramsTheImageThenTheSavedPalette)
{
    DisplayPalette.paletteMode = PALETTEMODE_COLORTABLE;
    // Read before anything is programmed, so it holds the display's initial colours, which
    // deactivation has to bring back.
    DisplayPalette.savedPalette = ReadDisplayPalette(screen_);
    HANDLE image = Greys(256);
    CurrentSlot().palette = image;

    HandOverDisplayPalette(TRUE);
    // The expected palette is worked out on a copy, leaving the image's own palette unchanged by
    // the test.
    HANDLE expected = CopyPalette(image);
    FixDisplayPalette(expected);
    int wrong = 0;
    for (int i = 0; i < 256; i++)
        wrong += ColourTable(screen_, i) != GetPaletteEntry(expected, i);
    EXPECT_EQ(wrong, 0);
    const HANDLE inForce = DisplayPalette.currentCopy;
    EXPECT_TRUE(PalettesEqual(inForce, expected));

    HandOverDisplayPalette(FALSE);
    wrong = 0;
    for (int i = 0; i < 256; i++)
        wrong += ColourTable(screen_, i) != GetPaletteEntry(DisplayPalette.savedPalette, i);
    EXPECT_EQ(wrong, 0);
    // Deactivation changes what the display shows but not the copy in force, which remains the
    // same handle with the image's colours.
    EXPECT_EQ(DisplayPalette.currentCopy, inForce);
    EXPECT_TRUE(PalettesEqual(DisplayPalette.currentCopy, expected));
    VmFree(expected);
}

}  // namespace

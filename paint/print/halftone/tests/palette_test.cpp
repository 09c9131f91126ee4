// Halftoning to a target palette: the unchanged copy, the colour pairs of
// the ordered methods and their cache, grey pairs, diffusion to greys and
// colours, and the ways out to images and devices.
#include "halftone_fixture.h"

namespace {

using Indexes = std::vector<std::vector<int>>;

class PaletteHalftone : public HalftoneTest {
protected:
    void TearDown() override
    {
        for (HANDLE p : palettes_)
            VmFree(p);
        HalftoneTest::TearDown();
    }
    HANDLE Keep(HANDLE palette)
    {
        palettes_.push_back(palette);
        return palette;
    }
    HANDLE Palette(std::initializer_list<COLORREF> colours) { return Keep(MakePalette(colours)); }
    HANDLE Ramp() { return Keep(GreyRamp()); }

private:
    std::vector<HANDLE> palettes_;
};

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

TEST_F(PaletteHalftone, TheSamePaletteUnderNoneLeavesTheIndexesAlone)
{
    HANDLE source = Palette({RGB(9, 9, 9), RGB(200, 10, 10), RGB(10, 200, 10), RGB(10, 10, 200)});
    HANDLE target = Keep(CopyPalette(source));
    PixelRows p;
    p.rows = {{0, 1, 2, 3, 3}, {3, 2, 1, 0, 1}};
    const Indexes expected = {{0, 1, 2, 3, 3}, {3, 2, 1, 0, 1}};
    EXPECT_EQ(IndexPicture(p, Record(HALFTONE_NONE, 8), source, target), expected);
}

// Dark red (128, 0, 0) on black, white, red and blue. Its nearest entry is
// red (2); pushing it by (-127, 0, 0) reaches black (0) at the second step.
// Distances 30 x 127 = 3810 to red and 30 x 128 = 3840 to black give the
// level 3 x 3810 / 7650 = 1 of Bayer's 3 levels. Red (index 2) has the
// lowest differing bit, so the pair becomes (black, red) and the level the
// complement 3 - 1 - 1 = 1: red where the matrix holds 1.
TEST_F(PaletteHalftone, OrderedMethodsMixTheNearestColourWithTheOneBeyondIt)
{
    HANDLE source = Palette({RGB(128, 0, 0)});
    HANDLE target = Palette({kBlack, kWhite, RGB(255, 0, 0), RGB(0, 0, 255)});
    EXPECT_EQ(IndexPicture(Uniform(4, 2, 0), Record(HALFTONE_BAYER, 2), source, target),
              (Indexes{{2, 0, 2, 0}, {0, 2, 0, 2}}));
    // An exact colour takes its entry alone.
    HANDLE exact = Palette({RGB(0, 0, 255)});
    EXPECT_EQ(IndexPicture(Uniform(3, 2, 0), Record(HALFTONE_BAYER, 2), exact, target), (Indexes(2, {3, 3, 3})));
}

TEST_F(PaletteHalftone, TheCachedPairsFollowThePalettesContents)
{
    HANDLE source = Palette({RGB(128, 0, 0)});
    HANDLE target = Palette({kBlack, kWhite, RGB(255, 0, 0), RGB(0, 0, 255)});
    const HalftoneSettings bayer = Record(HALFTONE_BAYER, 2);
    const Indexes first = IndexPicture(Uniform(2, 2, 0), bayer, source, target);
    EXPECT_EQ(IndexPicture(Uniform(2, 2, 0), bayer, source, target), first);
    // Red becomes green under the same handle: black is now nearest (ties
    // go to the first entry) and green too far to mix in.
    SetPaletteEntry(target, 2, RGB(0, 255, 0));
    EXPECT_EQ(IndexPicture(Uniform(2, 2, 0), bayer, source, target), (Indexes(2, {0, 0})));
}

// Grey 100 has the adjusted level 100 between the target greys 85 (1) and
// 170 (2): level 9 x 15 / 85 = 1 of the 4 x 4 Bayer matrix's 9. Index 1 has
// the lowest differing bit: the pair becomes (2, 1) at level 9 - 1 - 1 = 7,
// so only the two places holding 8 take grey 170.
TEST_F(PaletteHalftone, GreyTargetsPairTheGreysBelowAndAbove)
{
    HANDLE greys = Palette({kBlack, RGB(85, 85, 85), RGB(170, 170, 170), kWhite});
    EXPECT_EQ(IndexPicture(Uniform(4, 4, 100), Record(HALFTONE_BAYER, 4), Ramp(), greys),
              (Indexes{{1, 2, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 2}, {1, 1, 1, 1}}));
}

TEST_F(PaletteHalftone, GreyPairsWithoutASecondGreyTakeTheOneEntry)
{
    // An exact grey, and greys outside the target's range, have lower = upper.
    HANDLE greys = Palette({RGB(200, 200, 200), RGB(150, 150, 150), RGB(100, 100, 100), RGB(50, 50, 50)});
    HANDLE ramp = Ramp();
    for (int method : {HALFTONE_BAYER, HALFTONE_FATTING, HALFTONE_HEXBAYER}) {
        EXPECT_EQ(IndexPicture(Uniform(5, 3, 0), Record(method, 8), ramp, greys), (Indexes(3, {3, 3, 3, 3, 3})));
        EXPECT_EQ(IndexPicture(Uniform(5, 3, 255), Record(method, 8), ramp, greys), (Indexes(3, {0, 0, 0, 0, 0})));
    }
    HANDLE withWhite = Palette({kBlack, RGB(128, 128, 128), kWhite});
    EXPECT_EQ(IndexPicture(Uniform(5, 3, 255), Record(HALFTONE_BAYER, 8), ramp, withWhite),
              (Indexes(3, {2, 2, 2, 2, 2})));
}

TEST_F(PaletteHalftone, BrightnessKeepsBlackBlack)
{
    HANDLE source = Palette({kBlack, RGB(0, 0, 200)});
    HANDLE target = Palette({RGB(0, 0, 255), kBlack, kWhite, RGB(255, 0, 0)});
    PixelRows p;
    p.rows = {{0, 0, 0}, {0, 0, 0}};
    for (int brightness : {1, 64, 200, 255})
        EXPECT_EQ(IndexPicture(p, Record(HALFTONE_BAYER, 8, brightness), source, target), (Indexes(2, {1, 1, 1})))
            << brightness;
}

// Grey 100 (level 100) diffused onto the greys 0, 85, 170 and 255, the
// Floyd-Steinberg sum rounded by + 7, the first row primed twelve times.
TEST_F(PaletteHalftone, DiffusionOntoGreysKeepsTheErrorOfTheChosenGrey)
{
    HANDLE greys = Palette({kBlack, RGB(85, 85, 85), RGB(170, 170, 170), kWhite});
    EXPECT_EQ(IndexPicture(Uniform(5, 3, 100), Record(HALFTONE_DIFFUSED, 8), Ramp(), greys),
              (Indexes{{1, 1, 1, 1, 1}, {1, 1, 2, 1, 1}, {1, 1, 1, 1, 1}}));
    EXPECT_EQ(IndexPicture(Uniform(5, 3, 100), Record(HALFTONE_ENHANCED, 8), Ramp(), greys),
              (Indexes{{1, 1, 2, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 2, 1, 1}}));
}

// The adjusted level is rounded from thousandths back to 0 .. 255: every
// grey of a grey picture keeps its own entry on the same greys (truncated,
// grey 200 at 784 thousandths came back as 199).
TEST_F(PaletteHalftone, EveryGreyKeepsItsLevelOnTheSameGreys)
{
    PixelRows p;
    p.rows.assign(2, std::vector<BYTE>(256));
    for (int i = 0; i < 256; ++i)
        p.rows[0][i] = p.rows[1][i] = (BYTE)i;
    Indexes expected(2, std::vector<int>(256));
    for (int i = 0; i < 256; ++i)
        expected[0][i] = expected[1][i] = i;
    HANDLE ramp = Ramp();
    for (int method : {HALFTONE_BAYER, HALFTONE_DIFFUSED, HALFTONE_ENHANCED})
        EXPECT_EQ(IndexPicture(p, Record(method, 8), ramp, ramp), expected) << method;
}

TEST_F(PaletteHalftone, DiffusionOntoGreysHoldsTheValueWithinTheTable)
{
    // Without black or white in the target, the errors of a black or white
    // picture would grow without end; held to 0 .. 255 they stay put.
    HANDLE greys = Palette({RGB(60, 60, 60), RGB(120, 120, 120), RGB(180, 180, 180), RGB(240, 240, 240)});
    HANDLE ramp = Ramp();
    for (int method : {HALFTONE_DIFFUSED, HALFTONE_ENHANCED}) {
        EXPECT_EQ(IndexPicture(Uniform(200, 60, 0), Record(method, 8), ramp, greys),
                  (Indexes(60, std::vector<int>(200, 0))));
        EXPECT_EQ(IndexPicture(Uniform(200, 60, 255), Record(method, 8), ramp, greys),
                  (Indexes(60, std::vector<int>(200, 3))));
    }
}

// On a colour target each channel is diffused (sums divided by 16 or 42
// toward zero), held to 0 .. 255 and matched; a grey (90, 90, 90) stays
// grey in every channel and is matched among the target's greys.
TEST_F(PaletteHalftone, DiffusionOntoColoursWorksEveryChannel)
{
    HANDLE source = Palette({RGB(90, 90, 90), RGB(0, 0, 255)});
    HANDLE target = Palette({kBlack, kWhite, RGB(255, 0, 0), RGB(0, 0, 255)});
    EXPECT_EQ(IndexPicture(Uniform(5, 3, 0), Record(HALFTONE_DIFFUSED, 8), source, target),
              (Indexes{{0, 1, 0, 0, 1}, {0, 0, 1, 0, 0}, {1, 0, 0, 1, 0}}));
    EXPECT_EQ(IndexPicture(Uniform(5, 3, 0), Record(HALFTONE_ENHANCED, 8), source, target),
              (Indexes{{0, 0, 1, 0, 0}, {0, 1, 0, 0, 1}, {0, 0, 1, 0, 0}}));
    // An exact colour leaves no error.
    for (int method : {HALFTONE_DIFFUSED, HALFTONE_ENHANCED})
        EXPECT_EQ(IndexPicture(Uniform(30, 5, 1), Record(method, 8), source, target),
                  (Indexes(5, std::vector<int>(30, 3))));
}

TEST_F(PaletteHalftone, GreyPicturesOnTargetsWithoutMiddleGreysGoToBlackAndWhite)
{
    // White is entry 1 and black entry 3 of the target.
    HANDLE target = Palette({RGB(255, 0, 0), kWhite, RGB(0, 255, 0), kBlack});
    EXPECT_EQ(IndexPicture(Uniform(4, 2, 128), Record(HALFTONE_BAYER, 2), Ramp(), target),
              (Indexes{{1, 3, 1, 3}, {3, 1, 3, 1}}));
}

TEST_F(PaletteHalftone, TwoEntryTargetsGoIntoOneBitImages)
{
    HANDLE source = Palette({RGB(128, 0, 0)});
    HANDLE target = Palette({kBlack, RGB(255, 0, 0)});
    HANDLE image = CreateSingleColumnBandBitmap(4, 2, 1, 1);
    PixelRows p = Uniform(4, 2, 0);
    ASSERT_TRUE(HalftoneToPalette(HalftoneToImage(image, 0, 0), 4, 2, p.Source(), Record(HALFTONE_BAYER, 2), source,
                                  target));
    // Pair (black, red) at level 1 (as on the four-entry palette).
    EXPECT_EQ(ReadIndexes(image), (Indexes{{1, 0, 1, 0}, {0, 1, 0, 1}}));
    FreeBandBitmap(image);
}

TEST_F(PaletteHalftone, DevicesReceiveTheIndexesAsPixelValues)
{
    HANDLE source = Palette({RGB(9, 9, 9), RGB(200, 10, 10), RGB(10, 200, 10)});
    HDC screen = GetDC(0);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 1);
    ReleaseDC(0, screen);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    PixelRows p;
    p.rows = {{2, 0, 1, 2}};
    ASSERT_TRUE(HalftoneToPalette(HalftoneToDevice(dc, 0, 0), 4, 1, p.Source(), Record(HALFTONE_NONE, 8), source,
                                  source));
    BYTE bits[4] = {};
    BITMAP info = {};
    GetObject(bitmap, sizeof info, &info);
    ASSERT_EQ(info.bmBitsPixel, 8);
    GetBitmapBits(bitmap, 4, bits);
    EXPECT_EQ(std::vector<int>(bits, bits + 4), (std::vector<int>{2, 0, 1, 2}));
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(PaletteHalftone, RefusesWithoutTargetOrWithABadMethod)
{
    HANDLE source = Palette({kBlack, kWhite, RGB(255, 0, 0)});
    EXPECT_TRUE(IndexPicture(Uniform(2, 2, 0), Record(HALFTONE_BAYER, 8), source, 0).empty());
    EXPECT_TRUE(IndexPicture(Uniform(2, 2, 0), Record(109, 8), source, source).empty());
    EXPECT_TRUE(IndexPicture(Uniform(2, 2, 0), Record(HALFTONE_BAYER, 1), source, source).empty());
}

}  // namespace

namespace {

TEST_F(PaletteHalftone, TheScreenHalftonesWhatItCannotShow)
{
    HDC screen = GetDC(0);
    ASSERT_NE(screen, 0);
    // The display shows 256 colours: a 256-colour picture goes as it is.
    EXPECT_FALSE(ScreenNeedsHalftone(screen, 256));
    EXPECT_TRUE(ScreenNeedsHalftone(screen, 0x1000000));
    HANDLE ramp = Ramp();
    PixelRows p = Uniform(8, 4, 128);
    // With the Screen record's colour halftone, to the display's colours;
    // with black-and-white halftone, to black and white.
    EXPECT_TRUE(HalftoneToScreen(screen, 2, 3, 8, 4, p.Source(), ramp));
    Settings.halftone[HALFTONE_SCREEN].colour = 0;
    EXPECT_TRUE(HalftoneToScreen(screen, 2, 3, 8, 4, p.Source(), ramp));
    const COLORREF corner = GetPixel(screen, 2, 3);
    EXPECT_TRUE(corner == RGB(0, 0, 0) || corner == RGB(255, 255, 255)) << std::hex << corner;
    EXPECT_FALSE(HalftoneToScreen(0, 0, 0, 8, 4, p.Source(), ramp));
    ReleaseDC(0, screen);
}

}  // namespace

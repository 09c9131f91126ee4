// The conversions after loading: pictures loaded into a scratch record take
// the current image's palette, bits and planes through the halftone engine
// (Screen settings at neutral brightness); pictures opened as their own
// keep their colours in a 256-entry palette.
#include "picture_fixture.h"

#include "load_questions.h"
#include "picture_files.h"
#include "qvwand_ids.h"
#include "settings.h"
#include "tools.h"

#include <cstdlib>

namespace {

class LoadConversion : public PictureTest {
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        saved_ = Settings.halftone[HALFTONE_SCREEN];
        // A brightness far from neutral: the loader must not use it.
        Settings.halftone[HALFTONE_SCREEN] = HalftoneSettings{HALFTONE_BAYER, 16, 12, 200, 1, 0};
    }
    void TearDown() override
    {
        ReleaseScratch();
        Settings.halftone[HALFTONE_SCREEN] = saved_;
        PictureTest::TearDown();
    }

    // Saves the picture as a file of the temporary folder (through slot 3).
    void MakeFile(const PlainPicture& picture, const std::string& name)
    {
        Place(3, picture);
        ASSERT_TRUE(Save(3, DosPath(name), FORMAT_PCX));
        FreeImage(3);
    }

    // Loads the file into the scratch record, as a tile or a paste does.
    bool LoadScratch(const std::string& name)
    {
        WORD code = FORMAT_PCX;
        BOOL ok = FALSE;
        AnsweringBoxes([&] { ok = LoadImageFile(0, &scratch_, DosPath(name).c_str(), &code); });
        return ok != FALSE;
    }

    // The scratch record's picture (read through slot 3, which then owns it).
    PlainPicture TakeScratch()
    {
        DrawingBuffer* buffer = ImageSlots[3].drawingBuffer;
        ImageSlots[3] = scratch_;
        ImageSlots[3].drawingBuffer = buffer;
        scratch_ = ImageSlot{};
        return Take(3);
    }

    void ReleaseScratch()
    {
        FreeBandBitmapIfAny(scratch_.pixels);
        if (scratch_.palette && scratch_.palette != CurrentSlot().palette)
            VmFree(scratch_.palette);
        scratch_ = ImageSlot{};
    }

    ImageSlot scratch_ = {};

private:
    HalftoneSettings saved_ = {};
};

// Pictures of 16 x 16 blocks, each block one palette index.
PlainPicture Blocks(int width, int height, const std::vector<COLORREF>& colours)
{
    PlainPicture p;
    p.width = width;
    p.height = height;
    p.palette = colours;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            p.pixels.push_back((uint8_t)((x / 16 + y / 16 * 3) % colours.size()));
    return p;
}

PlainPicture WithPalette(PlainPicture p, const std::vector<COLORREF>& palette)
{
    p.palette = palette;
    return p;
}

std::vector<COLORREF> DefaultColours()
{
    std::vector<COLORREF> colours;
    for (int i = 0; i < 256; i++)
        colours.push_back(DefaultColour(i));
    return colours;
}

std::vector<COLORREF> GreyRamp()
{
    std::vector<COLORREF> colours;
    for (int i = 0; i < 256; i++)
        colours.push_back(RGB(i, i, i));
    return colours;
}

int Grey(COLORREF c) { return GreyLevel(GetRValue(c), GetGValue(c), GetBValue(c)); }

bool Contains(const std::vector<COLORREF>& palette, COLORREF colour)
{
    for (COLORREF c : palette)
        if (c == colour)
            return true;
    return false;
}

// Colours of the target palette come out as they are; every whole block of
// another colour is, on average, within `tolerance` grey levels of it.
::testing::AssertionResult LooksLike(const PlainPicture& source, const PlainPicture& result, int tolerance)
{
    for (int by = 0; by + 16 <= source.height; by += 16) {
        for (int bx = 0; bx + 16 <= source.width; bx += 16) {
            const COLORREF want = source.Colour(bx, by);
            long sum = 0;
            for (int y = by; y < by + 16; y++) {
                for (int x = bx; x < bx + 16; x++) {
                    const COLORREF got = result.Colour(x, y);
                    if (Contains(result.palette, want) && got != want)
                        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                             << got << ", expected " << want;
                    sum += Grey(got);
                }
            }
            const int mean = (int)(sum / 256);
            if (std::abs(mean - Grey(want)) > tolerance)
                return ::testing::AssertionFailure() << "block (" << bx << ", " << by << ") of " << std::hex << want
                                                     << std::dec << " has mean grey " << mean << ", expected "
                                                     << Grey(want);
        }
    }
    return ::testing::AssertionSuccess();
}

const std::vector<COLORREF> kGreys = {RGB(0, 0, 0), RGB(60, 60, 60), RGB(128, 128, 128), RGB(190, 190, 190),
                                      RGB(255, 255, 255), RGB(100, 100, 100)};
const std::vector<COLORREF> kColours = {RGB(255, 0, 0), RGB(200, 100, 50), RGB(30, 160, 220), RGB(255, 255, 255),
                                        RGB(90, 200, 90)};

TEST_F(LoadConversion, PicturesLoadedIntoAnotherImageTakeItsPalette)
{
    const struct {
        const char* name;
        PlainPicture source;
        std::vector<COLORREF> host;
        int tolerance;
    } kCases[] = {
        {"grey into colour", WithPalette(Blocks(99, 50, kGreys), kGreys), DefaultColours(), 4},
        {"colour into grey", Blocks(99, 50, kColours), GreyRamp(), 1},
        {"colour into colour", Blocks(99, 50, kColours), DefaultColours(), 12},
        {"black and white into colour", BlackWhitePicture(37, 21), DefaultColours(), 0},
        {"black and white into grey", BlackWhitePicture(37, 21), GreyRamp(), 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PlainPicture source = c.source;
        if (source.bits == 1) {
            source.palette = {RGB(0, 0, 0), RGB(255, 255, 255)};
        } else {
            source.palette.resize(256, RGB(0, 0, 0));
        }
        MakeFile(source, "PIC.PCX");
        Place(0, WithPalette(Blocks(5, 3, {0}), c.host));
        CurrentImage = 0;
        ASSERT_TRUE(LoadScratch("PIC.PCX")) << (Boxes().empty() ? "" : Boxes()[0]);
        EXPECT_TRUE(PalettesEqual(scratch_.palette, ImageSlots[0].palette));
        EXPECT_NE(scratch_.palette, ImageSlots[0].palette);
        EXPECT_EQ(scratch_.colours, 256u);
        const PlainPicture result = TakeScratch();
        ASSERT_EQ(result.bits, 8);
        ASSERT_EQ(result.width, source.width);
        ASSERT_EQ(result.height, source.height);
        if (source.bits == 1) {
            EXPECT_TRUE(SameColours(source, result));
        } else {
            EXPECT_TRUE(LooksLike(source, result, c.tolerance));
        }
        EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? "" : Boxes()[0]);
        TearDownBoxes();
    }
}

// A picture whose palette equals the current image's keeps its indexes: no
// halftoning runs (with no usable method it would fail).
TEST_F(LoadConversion, EqualPaletteIsNotConverted)
{
    const PlainPicture picture = ColourPicture(41, 19);
    MakeFile(picture, "SAME.PCX");
    Place(0, picture);
    CurrentImage = 0;
    Settings.halftone[HALFTONE_SCREEN].method = 0;
    ASSERT_TRUE(LoadScratch("SAME.PCX")) << (Boxes().empty() ? "" : Boxes()[0]);
    EXPECT_EQ(TakeScratch().pixels, picture.pixels);
}

// A conversion that cannot be made shows the memory box and fails; the
// scratch record holds nothing and the current image is as it was.
TEST_F(LoadConversion, FailedConversionLeavesNothingAndTheCurrentImageAlone)
{
    MakeFile(WithPalette(Blocks(40, 20, kGreys), GreyRamp()), "GREY.PCX");
    const PlainPicture current = WithPalette(Blocks(30, 20, {0, 1, 2, 3, 4, 5}), DefaultColours());
    Place(0, current);
    CurrentImage = 0;
    Settings.halftone[HALFTONE_SCREEN].method = 0;
    EXPECT_FALSE(LoadScratch("GREY.PCX"));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("Not Enough Memory for Operation"), std::string::npos) << Boxes()[0];
    EXPECT_EQ(scratch_.pixels, 0);
    EXPECT_EQ(scratch_.palette, 0);
    EXPECT_TRUE(SameColours(current, Take(0)));
}

// A scratch record made around a band bitmap shares the current image's
// palette; a load into it that fails must not free that palette.
TEST_F(LoadConversion, FailedLoadIntoAScratchSlotKeepsTheCurrentPalette)
{
    const PlainPicture current = ColourPicture(21, 9);
    Place(0, current);
    CurrentImage = 0;
    WriteFile(HostPath("BAD.PCX"), std::string(200, 'x'));
    MakeScratchSlot(&scratch_, CreateBandBitmap(8, 8, 1, 8));
    ASSERT_EQ(scratch_.palette, ImageSlots[0].palette);
    EXPECT_FALSE(LoadScratch("BAD.PCX"));
    EXPECT_EQ(scratch_.pixels, 0);
    EXPECT_EQ(scratch_.palette, 0);
    EXPECT_TRUE(SameColours(current, Take(0)));
}

// Opened as its own picture (FinishLoadedImage on the current image): a
// black-and-white picture becomes 8 bits in the default colours when not
// kept (its white at entry 255); palettes of fewer entries are widened
// with the default colours, or with greys when all grey.
TEST_F(LoadConversion, OwnPicturesKeepTheirColoursInAWidePalette)
{
    std::vector<COLORREF> sixteenGreys, sixteenColours;
    for (int i = 0; i < 16; i++) {
        sixteenGreys.push_back(RGB(i * 17, i * 17, i * 17));
        sixteenColours.push_back(RGB(i * 17, 255 - i * 9, (i * 80) % 256));
    }
    std::vector<COLORREF> greysBeyond = sixteenGreys, coloursBeyond = sixteenColours;
    for (int i = 16; i < 256; i++) {
        greysBeyond.push_back(RGB(i, i, i));
        coloursBeyond.push_back(DefaultColour(i));
    }
    const struct {
        const char* name;
        PlainPicture picture;
        BOOL keepBlackWhite;
        std::vector<COLORREF> palette;
    } kCases[] = {
        {"black and white converted", BlackWhitePicture(29, 13), FALSE, DefaultColours()},
        {"black and white kept", BlackWhitePicture(29, 13), TRUE, {RGB(0, 0, 0), RGB(255, 255, 255)}},
        {"16 greys", WithPalette(Blocks(40, 20, {0}), sixteenGreys), TRUE, greysBeyond},
        {"16 colours", WithPalette(Blocks(40, 20, {0}), sixteenColours), TRUE, coloursBeyond},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PlainPicture picture = c.picture;
        if (picture.bits == 8)
            for (size_t i = 0; i < picture.pixels.size(); i++)
                picture.pixels[i] = (uint8_t)(i * 7 % picture.palette.size());
        Place(1, picture);
        CurrentImage = 1;
        ImageSlots[1].flags |= IMAGE_OWN_FORMAT;
        LoadOptions.keepBlackWhite = c.keepBlackWhite;
        ASSERT_TRUE(FinishLoadedImage(&ImageSlots[1]));
        const PlainPicture result = Take(1);
        EXPECT_EQ(result.bits, c.palette.size() == 2 ? 1 : 8);
        EXPECT_EQ(ImageSlots[1].colours, (DWORD)c.palette.size());
        EXPECT_TRUE(SameColours(picture, result));
        EXPECT_EQ(result.palette, c.palette);
    }
    EXPECT_TRUE(Boxes().empty());
}

// The Help buttons of the load questions show their topics and leave the
// question open.
TEST_F(LoadConversion, HelpButtonsShowTheirTopics)
{
    const struct {
        DLGPROC procedure;
        int topic;
    } kCases[] = {{LOAD2COLORDLG, 115}, {LOADNCOLORDLG, 116}};
    for (const auto& c : kCases) {
        LastHelpTopic = 0;
        EXPECT_TRUE(c.procedure(0, WM_COMMAND, IDC_HELPBUTTON, 0));
        EXPECT_EQ(LastHelpTopic, c.topic);
    }
}

// A bitmap another program put on the clipboard, 1 or 8 bits, its pixels
// from the pattern.
HBITMAP ClipboardBitmap(int width, int height, int bits)
{
    HBITMAP bitmap = CreateBitmap(width, height, 1, (UINT)bits, nullptr);
    BITMAP header;
    GetObject(bitmap, sizeof header, &header);
    std::vector<BYTE> rows((size_t)header.bmWidthBytes * height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            const int value = (x * 13 + y * 7) % 256;
            if (bits == 8)
                rows[(size_t)y * header.bmWidthBytes + x] = (BYTE)value;
            else if (value % 3)
                rows[(size_t)y * header.bmWidthBytes + x / 8] |= (BYTE)(0x80 >> (x % 8));
        }
    SetBitmapBits(bitmap, (DWORD)rows.size(), rows.data());
    return bitmap;
}

void PutOnClipboard(HBITMAP bitmap)
{
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    if (bitmap)
        SetClipboardData(CF_BITMAP, bitmap);
    CloseClipboard();
}

// The picture the bitmap shows: 1 bit is white, an 8-bit value names a
// colour of the display's present palette.
PlainPicture BitmapPicture(int width, int height, int bits)
{
    PlainPicture p;
    p.width = width;
    p.height = height;
    p.bits = bits;
    if (bits == 1) {
        p.palette = {RGB(0, 0, 0), RGB(255, 255, 255)};
    } else {
        HANDLE display = ReadDisplayPalette(0);
        for (int i = 0; i < PaletteCount(display); i++)
            p.palette.push_back(GetPaletteEntry(display, i));
        VmFree(display);
    }
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            const int value = (x * 13 + y * 7) % 256;
            p.pixels.push_back((uint8_t)(bits == 8 ? value : value % 3 != 0));
        }
    return p;
}

// "CLIPBRD.TMP" in any folder reads the clipboard's bitmap: as its own
// picture in its own colours (a monochrome one kept or made 8 bits as the
// keep option says), into another image in that image's palette.
TEST_F(LoadConversion, ClipboardBitmapLoadsAsAPicture)
{
    const struct {
        const char* name;
        int bits;
        bool own;
        BOOL keepBlackWhite;
        int resultBits;
    } kCases[] = {
        {"8 bits as its own", 8, true, TRUE, 8},
        {"mono kept", 1, true, TRUE, 1},
        {"mono made colour", 1, true, FALSE, 8},
        {"8 bits into a grey image", 8, false, TRUE, 8},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PutOnClipboard(ClipboardBitmap(37, 11, c.bits));
        const PlainPicture shown = BitmapPicture(37, 11, c.bits);
        LoadOptions.keepBlackWhite = c.keepBlackWhite;
        WORD code = FORMAT_PCX;
        BOOL ok = FALSE;
        PlainPicture result;
        if (c.own) {
            CurrentImage = 1;
            ImageSlots[1].flags |= IMAGE_OWN_FORMAT;
            AnsweringBoxes([&] { ok = LoadImageFile(0, &ImageSlots[1], "C:\\ANY\\clipbrd.tmp", &code); });
            ASSERT_TRUE(ok);
            result = Take(1);
            FreeImage(1);
        } else {
            Place(0, WithPalette(Blocks(5, 3, {0}), GreyRamp()));
            CurrentImage = 0;
            AnsweringBoxes([&] { ok = LoadImageFile(0, &scratch_, "CLIPBRD.TMP", &code); });
            ASSERT_TRUE(ok);
            EXPECT_TRUE(PalettesEqual(scratch_.palette, ImageSlots[0].palette));
            result = TakeScratch();
        }
        EXPECT_EQ(result.bits, c.resultBits);
        if (c.own) {
            EXPECT_TRUE(SameColours(shown, result));
        } else {
            for (int y = 0; y < shown.height; y++)
                for (int x = 0; x < shown.width; x++)
                    ASSERT_LE(std::abs(Grey(result.Colour(x, y)) - Grey(shown.Colour(x, y))), 1) << x << "," << y;
        }
    }
}

// An empty clipboard loads nothing, silently; a bitmap of several planes
// is refused as no valid picture.
TEST_F(LoadConversion, ClipboardWithoutAReadableBitmapLoadsNothing)
{
    ImageSlots[1].flags |= IMAGE_OWN_FORMAT;
    CurrentImage = 1;
    WORD code = FORMAT_PCX;
    PutOnClipboard(0);
    AnsweringBoxes([&] { EXPECT_FALSE(LoadImageFile(0, &ImageSlots[1], "CLIPBRD.TMP", &code)); });
    EXPECT_EQ(ImageSlots[1].pixels, 0);
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
    PutOnClipboard(CreateBitmap(16, 8, 4, 1, nullptr));
    AnsweringBoxes([&] { EXPECT_FALSE(LoadImageFile(0, &ImageSlots[1], "CLIPBRD.TMP", &code)); });
    EXPECT_EQ(ImageSlots[1].pixels, 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("CLIPBRD.TMP is not a valid picture."), std::string::npos) << Boxes()[0];
}

// A picture opened from the clipboard is a new picture: named "Untitled.pcx"
// and modified, so that Save asks for a name and Close for a save (a file
// named CLIPBRD.TMP could never be opened again).
TEST_F(LoadConversion, ClipboardPictureOpensUntitledAndModified)
{
    PutOnClipboard(ClipboardBitmap(37, 11, 8));
    CurrentImage = 1;
    ImageSlots[1].flags |= IMAGE_OWN_FORMAT;
    BOOL ok = FALSE;
    AnsweringBoxes([&] { ok = OpenImageFile(0, &ImageSlots[1], "C:\\ANY\\CLIPBRD.TMP", FORMAT_PCX); });
    ASSERT_TRUE(ok);
    EXPECT_STREQ(ImageSlots[1].fileName, "Untitled.pcx");
    EXPECT_TRUE(ImageSlots[1].flags & IMAGE_MODIFIED);
    FreeImage(1);
}

}  // namespace

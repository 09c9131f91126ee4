// Palette files: the sizes and records written for colour and black-and-
// white images, a round trip of both sections, the sections a load passes
// over, every refused file with its message, and a full disk that leaves
// the old file as it was.
#include "picture_fixture.h"

#include "colour_model.h"
#include "palette_file.h"
#include "platform.h"
#include "user_host.h"

#include <dirent.h>

#include <functional>

namespace {

// Low byte first and cut to 16 bits: Word(256) gives 00 01. Dword builds on it with the low half
// first.
std::string Word(int value) { return std::string{(char)(value & 0xFF), (char)((value >> 8) & 0xFF)}; }
std::string Dword(unsigned value) { return Word((int)(value & 0xFFFF)) + Word((int)(value >> 16)); }
// One directory entry of 8 bytes: number of colours, section type (1 for patterns, 2 for the
// palette) and the offset of its colours from the start of the file.
std::string Entry(int colours, int type, unsigned offset) { return Word(colours) + Word(type) + Dword(offset); }
// The length 4 is needed: the second byte is zero, and a string made without a length would end
// there.
const std::string kSignature("\x0B\x00\x4B\x44", 4);

// Through unsigned char, so that bytes from 0x80 up do not turn negative where char is signed;
// at() throws past the end instead of reading outside the string.
int Byte(const std::string& bytes, size_t at) { return (unsigned char)bytes.at(at); }

class PaletteFileTest : public PictureTest {
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        // Tests overwrite the pattern colours, which outlive the image they were set for, so each
        // test starts from the reset sets.
        ResetPatternSets();
    }

    // Runs call; every box is answered (Yes where it asks) and its texts kept.
    template <typename Call>
    void Answering(Call call)
    {
        // Emptied on every call, so texts_ holds the boxes of the latest Save or Load only; check
        // them before the next one.
        texts_.clear();
        UserSetIdleHook(&PaletteFileTest::Answer, this);
        call();
        UserSetIdleHook(nullptr, nullptr);
    }
    bool Save(const std::string& name)
    {
        BOOL ok = FALSE;
        Answering([&] { ok = SavePaletteFile(DosPath(name).c_str()); });
        return ok != FALSE;
    }
    bool Load(const std::string& name, WORD options)
    {
        // The loader has no parameter for the wanted sections and takes them from this global, so
        // it is set before the call. It keeps its value afterwards.
        ModeWordB = options;
        BOOL ok = FALSE;
        Answering([&] { ok = LoadPaletteFile(DosPath(name).c_str()); });
        return ok != FALSE;
    }
    // The one box shown contains text.
    ::testing::AssertionResult ShowedOnly(const std::string& text) const
    {
        // No box at all fails here too, so the index 0 below always exists.
        if (texts_.size() != 1)
            return ::testing::AssertionFailure() << texts_.size() << " boxes shown";
        if (texts_[0].find(text) == std::string::npos)
            return ::testing::AssertionFailure() << "shown: " << texts_[0];
        return ::testing::AssertionSuccess();
    }
    // The count also picks the set: 256 reads the colour patterns, 48 the grey ones.
    std::vector<COLORREF> Patterns(int count) const
    {
        std::vector<COLORREF> colours;
        for (int i = 0; i < count; ++i)
            colours.push_back(ReadPatternColour(count, i));
        return colours;
    }
    std::vector<COLORREF> ImagePalette() const
    {
        std::vector<COLORREF> colours;
        for (int i = 0; i < PaletteCount(ImageSlots[0].palette); ++i)
            colours.push_back(GetPaletteEntry(ImageSlots[0].palette, i));
        return colours;
    }
    // Files in the temporary folder.
    int FileCount() const
    {
        // Names with a leading dot, "." and ".." among them, are not counted. A folder that cannot
        // be opened counts as 0.
        int count = 0;
        DIR* folder = opendir(HostPath("").c_str());
        for (dirent* entry; folder && (entry = readdir(folder));)
            count += entry->d_name[0] != '.';
        if (folder)
            closedir(folder);
        return count;
    }

    std::vector<std::string> texts_;

private:
    // Static because the hook takes a plain function and a context pointer; the fixture comes back
    // through the context. A box with a Yes button gets Yes, so the question about overwriting a
    // file lets the save go on.
    static BOOL Answer(BOOL blocking, void* context)
    {
        return AnswerWaitingBox(blocking, static_cast<PaletteFileTest*>(context)->texts_,
                                [](HWND box) { return GetDlgItem(box, IDYES) ? IDYES : IDOK; });
    }
};

const WORD kBoth = kPaletteFileLoadA | kPaletteFileLoadB;

TEST_F(PaletteFileTest, WritesBothSectionsSizedByTheImage)
{
    // The sizes are 22 bytes of header and directory (4 signature, 2 count, two entries of 8) plus
    // 3 bytes a colour: 22 + 3 * 256 + 3 * 256 = 1558, and 22 + 3 * 48 + 3 * 2 = 172.
    struct Case {
        const char* kind;
        const char* name;
        PlainPicture picture;
        int patterns, paletteColours;
        size_t size;
    } cases[] = {
        {"colour", "COLOUR.PAL", ColourPicture(5, 3), 256, 256, 1558},
        {"black and white", "BW.PAL", BlackWhitePicture(5, 3), 48, 2, 172},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Place(0, c.picture);
        ASSERT_TRUE(Save(c.name));
        EXPECT_TRUE(texts_.empty());
        const std::string bytes = ReadFile(HostPath(c.name));
        ASSERT_EQ(bytes.size(), c.size);
        // The patterns start right after the directory at 22 and the palette right after them: at
        // 790 for the colour image, at 166 for the black-and-white one.
        EXPECT_EQ(bytes.substr(0, 22), kSignature + Word(2) + Entry(c.patterns, 1, 22) +
                                           Entry(c.paletteColours, 2, 22 + 3 * c.patterns));
        // Each colour is three bytes in the order red, green, blue, without padding.
        for (int i = 0; i < c.patterns; ++i) {
            const COLORREF colour = ReadPatternColour(c.patterns, i);
            ASSERT_EQ(RGB(Byte(bytes, 22 + 3 * i), Byte(bytes, 23 + 3 * i), Byte(bytes, 24 + 3 * i)), colour) << i;
        }
        const size_t palette = 22 + 3 * (size_t)c.patterns;
        for (int i = 0; i < c.paletteColours; ++i)
            ASSERT_EQ(RGB(Byte(bytes, palette + 3 * i), Byte(bytes, palette + 3 * i + 1),
                          Byte(bytes, palette + 3 * i + 2)),
                      c.picture.palette[(size_t)i])
                << i;
    }
}

TEST_F(PaletteFileTest, RoundTripGivesPatternsAndPaletteBack)
{
    Place(0, ColourPicture(5, 3));
    // Every cell gets its own colour with differing channels, such as (200, 55, 100) for cell 200,
    // so swapped channels or shifted cells would show.
    for (int i = 0; i < COLOUR_PATTERN_CELLS; ++i)
        WritePatternColour(COLOUR_PATTERN_CELLS, i, RGB(i, 255 - i, i / 2));
    const std::vector<COLORREF> patterns = Patterns(COLOUR_PATTERN_CELLS);
    const std::vector<COLORREF> palette = ImagePalette();
    ASSERT_TRUE(Save("ROUND.PAL"));

    // Patterns and image are both replaced before the load; otherwise values left from before the
    // save would pass as loaded ones.
    ResetPatternSets();
    Place(0, GreyRampPicture(5, 3));
    const HANDLE before = ImageSlots[0].palette;
    ASSERT_TRUE(Load("ROUND.PAL", kBoth));
    EXPECT_TRUE(texts_.empty()) << texts_[0];
    EXPECT_EQ(Patterns(COLOUR_PATTERN_CELLS), patterns);
    EXPECT_EQ(ImagePalette(), palette);
    // The load gives the image a new palette handle, so a handle fetched before it must not be
    // used for the image afterwards.
    EXPECT_NE(ImageSlots[0].palette, before);
    EXPECT_TRUE(ImageSlots[0].flags & IMAGE_MODIFIED);
}

TEST_F(PaletteFileTest, OnlyTheWantedItemsOfTheRightSizeLoad)
{
    // A file saved from a black-and-white image: 48 patterns, 2 colours.
    Place(0, BlackWhitePicture(5, 3));
    // Greys from 200 down to 153, and below a marked entry 0, tell the saved colours from those
    // that a reset and a newly placed picture bring.
    for (int i = 0; i < GREY_PATTERN_CELLS; ++i)
        WritePatternColour(GREY_PATTERN_CELLS, i, RGB(200 - i, 200 - i, 200 - i));
    SetPaletteEntry(ImageSlots[0].palette, 0, RGB(10, 20, 30));
    const std::vector<COLORREF> greys = Patterns(GREY_PATTERN_CELLS);
    const std::vector<COLORREF> twoColours = ImagePalette();
    ASSERT_TRUE(Save("BW.PAL"));
    ResetPatternSets();

    // A colour image with only the colour patterns wanted: nothing fits.
    Place(0, ColourPicture(5, 3));
    const std::vector<COLORREF> colourPalette = ImagePalette();
    // Finding no fitting section is not a failure: the load returns TRUE, shows a box and changes
    // nothing.
    EXPECT_TRUE(Load("BW.PAL", kPaletteFileLoadB));
    EXPECT_TRUE(ShowedOnly("is not correct for current image."));
    EXPECT_NE(Patterns(GREY_PATTERN_CELLS), greys);
    EXPECT_EQ(ImagePalette(), colourPalette);

    // Only the hardware palette wanted: the patterns stay as they are.
    Place(0, BlackWhitePicture(5, 3));
    // A section that was not asked for is skipped without a box, as long as another one loads.
    EXPECT_TRUE(Load("BW.PAL", kPaletteFileLoadA));
    EXPECT_TRUE(texts_.empty());
    EXPECT_EQ(ImagePalette(), twoColours);
    EXPECT_NE(Patterns(GREY_PATTERN_CELLS), greys);

    // Both wanted with a two-colour image: both load.
    Place(0, BlackWhitePicture(5, 3));
    EXPECT_TRUE(Load("BW.PAL", kBoth));
    EXPECT_TRUE(texts_.empty());
    EXPECT_EQ(Patterns(GREY_PATTERN_CELLS), greys);
    EXPECT_EQ(ImagePalette(), twoColours);
}

TEST_F(PaletteFileTest, RefusedFilesChangeNothing)
{
    // Signature and count take 6 bytes and a single entry 8, hence the offset 14 for colours that
    // follow directly.
    const std::string header = kSignature + Word(1);
    // Counts and offsets are checked against the real file size. 65535 entries would need 524280
    // bytes where 8 follow; 256 colours need 768 bytes where 700 follow; and 0xFFFFFFF0 + 768
    // wraps to 752 in 32 bits, so a plain 32-bit sum would look as if it fitted a larger file.
    const struct Case {
        const char* what;
        std::string bytes;
        const char* text;
    } cases[] = {
        {"empty", "", "is not a valid palette file."},
        {"wrong signature", std::string("\x0B\x00KX", 4) + Word(1) + Entry(256, 1, 14), "is not a valid palette file."},
        {"short signature", std::string("\x0B\x00K", 3), "is not a valid palette file."},
        {"no entry count", kSignature + "\x01", "Error reading from"},
        {"ends inside an entry", header + Word(256) + Word(1), "Error reading from"},
        {"more entries than the file holds", kSignature + Word(65535) + Entry(7, 3, 0), "Error reading from"},
        {"colours missing", header + Entry(256, 1, 14) + std::string(700, '\x11'), "Error reading from"},
        {"colours far past the end", header + Entry(256, 1, 0xFFFFFFF0u), "Error reading from"},
    };
    // Placed once for all cases: as no refused file may change anything, the same expected colours
    // hold throughout the loop.
    Place(0, ColourPicture(5, 3));
    const std::vector<COLORREF> patterns = Patterns(COLOUR_PATTERN_CELLS);
    const std::vector<COLORREF> palette = ImagePalette();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(HostPath("BAD.PAL"), c.bytes);
        EXPECT_FALSE(Load("BAD.PAL", kBoth));
        EXPECT_TRUE(ShowedOnly(c.text));
        EXPECT_EQ(Patterns(COLOUR_PATTERN_CELLS), patterns);
        EXPECT_EQ(ImagePalette(), palette);
    }
    EXPECT_FALSE(Load("NONE.PAL", kBoth));
    EXPECT_TRUE(ShowedOnly("not found."));
}

TEST_F(PaletteFileTest, SectionsOfOtherSizesAndTypesArePassedOver)
{
    Place(0, ColourPicture(5, 3));
    const std::vector<COLORREF> patterns = Patterns(COLOUR_PATTERN_CELLS);
    // 1000 pattern colours, an unknown type and a 16-colour palette: none
    // fits a 256-colour image, none is read.
    const std::string entries = Entry(1000, 1, 30) + Entry(256, 9, 30) + Entry(16, 2, 30);
    // The colours start at 30, after 6 bytes and three entries of 8. The 48 bytes hold the
    // 16-colour palette completely but not the other two sections, so the size and type must be
    // judged before any colours are read, or a read error would appear instead.
    WriteFile(HostPath("ODD.PAL"), kSignature + Word(3) + entries + std::string(48, '\x22'));
    EXPECT_TRUE(Load("ODD.PAL", kBoth));
    EXPECT_TRUE(ShowedOnly("is not correct for current image."));
    EXPECT_EQ(Patterns(COLOUR_PATTERN_CELLS), patterns);
}

TEST_F(PaletteFileTest, FullDiskKeepsTheOldFile)
{
    Place(0, ColourPicture(5, 3));
    ASSERT_TRUE(Save("KEEP.PAL"));
    const std::string old = ReadFile(HostPath("KEEP.PAL"));
    // Counted with the old file in place, so a partly written file left behind by the failed save
    // would raise the number.
    const int files = FileCount();
    // Changed patterns make the new contents differ from the old, so the comparison below can tell
    // which file is there.
    for (int i = 0; i < COLOUR_PATTERN_CELLS; ++i)
        WritePatternColour(COLOUR_PATTERN_CELLS, i, RGB(1, 2, 3));
    // Less than the 1558 bytes of a colour file, so the save starts writing but cannot finish.
    PlatformFaultSetWriteLimit(700);
    EXPECT_FALSE(Save("KEEP.PAL"));
    // Lifted before the first ASSERT, which would leave the test on failure and keep the limit on
    // for later tests.
    PlatformFaultSetWriteLimit(-1);
    // The question about overwriting comes first and is answered Yes; only then does the write
    // fail with the second box.
    ASSERT_EQ(texts_.size(), 2u);
    EXPECT_NE(texts_[0].find("exists.  Overwrite it?"), std::string::npos) << texts_[0];
    EXPECT_NE(texts_[1].find("Out of disk space for"), std::string::npos) << texts_[1];
    EXPECT_EQ(ReadFile(HostPath("KEEP.PAL")), old);
    EXPECT_EQ(FileCount(), files);

    // A folder that does not exist cannot hold the file.
    EXPECT_FALSE(Save("NOFOLDER/NEW.PAL"));
    EXPECT_TRUE(ShowedOnly("Can't create file"));
}

}  // namespace

/*
 * Builds pictures from plain index and palette data, moves them into and out of the program's
 * image slots, and compares them by colour. A test calls Place to fill a slot, Save and Load to go
 * through a file, then Take and SameColours to judge the result. The Netpbm reader and writer let
 * command-line tools stand at either end of that path. SetUp has to run first, since the slots and
 * the temporary folder are shared state that TearDown releases.
 */
#include "picture_fixture.h"

#include "globals.h"
#include "image_rows.h"
#include "picture_files.h"
#include "platform.h"
#include "vnxlib.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

// Index 1 is white. Row 0 gives 0, 2, 4, 1, 3 modulo 5, hence pixels 1, 0, 0, 1, 0 repeating, a
// pattern of five that doesn't line up with byte borders.
PlainPicture BlackWhitePicture(int width, int height)
{
    PlainPicture p;
    p.width = width;
    p.height = height;
    p.bits = 1;
    p.palette = {RGB(0, 0, 0), RGB(255, 255, 255)};
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            p.pixels.push_back((uint8_t)(((x * 7 + y * 3) % 5) < 2));
    return p;
}

PlainPicture GreyRampPicture(int width, int height)
{
    PlainPicture p;
    p.width = width;
    p.height = height;
    for (int i = 0; i < 256; i++)
        p.palette.push_back(RGB(i, i, i));
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            p.pixels.push_back((uint8_t)((x * 5 + y * 11) % 256));
    return p;
}

PlainPicture ColourPicture(int width, int height)
{
    PlainPicture p;
    p.width = width;
    p.height = height;
    for (int i = 0; i < 256; i++)
        p.palette.push_back(RGB((i * 37) % 256, (i * 91 + 17) % 256, 255 - i));
    // Columns alternate in threes: 0 to 2 hold the flat index 200 + y % 7, 3 to 5 hold x + y, so
    // wider rows mix short runs with changing pixels.
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            p.pixels.push_back((uint8_t)(x / 3 % 2 ? (x + y) % 256 : 200 + y % 7));
    return p;
}

void PictureTest::SetUp()
{
    ShellTest::SetUp();
    PlatformFaultClearAll();
    PlatformFaultSetDiskFree(400000000);
    VIRTRECALCDISKSPACE();
    Startup.winMajor = 3;
    Startup.displayCaps = DisplayCapsRecord{8, 1, 256, 640, 480};
    DisplayPalette = DisplayPaletteState{};
    ModeWordB = 0;
    InitImageSlots();
    ASSERT_TRUE(VmInit(Startup.instance));
    // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array. A
    // failed ASSERT_ leaves SetUp early; gtest then skips the test body but still runs TearDown.
    char pattern[] = "/tmp/qvfilesXXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    folder_ = pattern;
    LoadOptions = PictureLoadOptions{TRUE, TRUE};
}

void PictureTest::TearDown()
{
    // Faults go first so that none armed by a test hits the clean-up, and the images are freed
    // before VmExit ends what VmInit set up.
    PlatformFaultClearAll();
    for (int i = 0; i < MAX_IMAGE_SLOTS; i++)
        FreeImage(i);
    DropDriverDC();
    FreeScratchBitmap();
    FreeDisplayPalettes();
    VmExit();
    Shell("rm -rf '" + folder_ + "'");
    ShellTest::TearDown();
}

std::string PictureTest::DosPath(const std::string& name) const
{
    std::string dos;
    EXPECT_TRUE(HostPathToDos(HostPath(name).c_str(), dos)) << name;
    return dos;
}

// Replaces whatever the slot held. A failed ASSERT_ returns from Place alone, and the calling test
// runs on.
void PictureTest::Place(int slot, const PlainPicture& picture)
{
    FreeImage(slot);
    ASSERT_EQ(AllocateImage(slot, picture.width, picture.height, picture.bits, 1), 0);
    ImageSlot& image = ImageSlots[slot];
    image.palette = NewPalette((int)picture.palette.size());
    for (size_t i = 0; i < picture.palette.size(); i++)
        SetPaletteEntry(image.palette, (int)i, picture.palette[i]);
    // One byte per pixel covers both depths: 13 one-bit pixels need 2 of the 13 bytes, and an
    // 8-bit row, passed straight from the picture, is exactly this long.
    std::vector<uint8_t> row((size_t)picture.width);
    for (int y = 0; y < picture.height; y++) {
        const uint8_t* indices = picture.pixels.data() + (size_t)y * picture.width;
        if (picture.bits == 1)
            IndicesToBits(row.data(), indices, picture.width);
        ASSERT_TRUE(StoreImageRows(image.pixels, 0, y, picture.width, 1, picture.bits == 1 ? row.data() : indices,
                                   row.size()));
    }
}

PlainPicture PictureTest::Take(int slot)
{
    const ImageSlot& image = ImageSlots[slot];
    PlainPicture p;
    p.width = image.width;
    p.height = image.height;
    p.bits = image.bitsPerPixel;
    for (int i = 0; i < PaletteCount(image.palette); i++)
        p.palette.push_back(GetPaletteEntry(image.palette, i));
    std::vector<uint8_t> row((size_t)image.width);
    for (int y = 0; y < image.height; y++) {
        EXPECT_TRUE(FetchImageRows(image.pixels, 0, y, image.width, 1, row.data(), row.size()));
        // One-bit rows hold the leftmost pixel in the high bit: x = 10 is in byte 1, shifted right
        // by 5.
        for (int x = 0; x < image.width; x++)
            p.pixels.push_back(image.bitsPerPixel == 1 ? (row[x / 8] >> (7 - x % 8)) & 1 : row[x]);
    }
    return p;
}

bool PictureTest::Load(int slot, const std::string& dosName, WORD* formatCode)
{
    BOOL ok = FALSE;
    AnsweringBoxes([&] { ok = LoadImageFile(0, &ImageSlots[slot], dosName.c_str(), formatCode); });
    return ok != FALSE;
}

// The final FALSE saves over an existing file without asking; OverwriteNeedsYes passes TRUE to get
// the question.
bool PictureTest::Save(int slot, const std::string& dosName, WORD formatCode)
{
    BOOL ok = FALSE;
    AnsweringBoxes([&] { ok = SaveImageFile(0, &ImageSlots[slot], dosName.c_str(), nullptr, formatCode, FALSE); });
    return ok != FALSE;
}

void PictureTest::ExpectRefused(const std::string& name, const std::string& bytes, const std::string& text)
{
    SCOPED_TRACE(name);
    const PlainPicture kept = ColourPicture(5, 3);
    Place(1, kept);
    WriteFile(HostPath(name), bytes);
    TearDownBoxes();
    WORD code = FORMAT_PCX;
    EXPECT_FALSE(Load(0, DosPath(name), &code));
    EXPECT_EQ(ImageSlots[0].pixels, 0);
    EXPECT_EQ(ImageSlots[0].palette, 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find(text), std::string::npos) << Boxes()[0];
    EXPECT_EQ(Take(1).pixels, kept.pixels);
}

// The parentheses make the redirection cover the whole command, not just the last stage of a pipe.
// A pipe's status is that of its last stage, so an earlier failure doesn't show here by itself.
bool Shell(const std::string& command) { return std::system(("(" + command + ") 2>/dev/null").c_str()) == 0; }

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are flushed before
    // anything else opens the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

bool FileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

bool ReadNetpbm(const std::string& path, int* width, int* height, std::vector<COLORREF>* colours)
{
    const std::string bytes = ReadFile(path);
    char kind = 0;
    int maxval = 0;
    int used = 0;
    // %n isn't counted in the result, so 4 means kind, width, height and maxval were read. For a
    // P6 header of 13 by 7 on three lines, used is 11 and the pixels start at 12, past one
    // whitespace byte; 12 + 3 * 13 * 7 = 285 bytes are then required. On a false return colours is
    // left untouched.
    if (std::sscanf(bytes.c_str(), "P%c %d %d %d%n", &kind, width, height, &maxval, &used) != 4 || maxval != 255)
        return false;
    const size_t channels = kind == '6' ? 3 : 1;
    size_t at = (size_t)used + 1;
    if (bytes.size() < at + channels * *width * *height)
        return false;
    colours->clear();
    for (int i = 0; i < *width * *height; i++, at += channels) {
        const uint8_t r = (uint8_t)bytes[at];
        colours->push_back(channels == 3 ? RGB(r, (uint8_t)bytes[at + 1], (uint8_t)bytes[at + 2]) : RGB(r, r, r));
    }
    return true;
}

void WriteNetpbm(const std::string& path, const PlainPicture& p, bool grey)
{
    std::string bytes = (grey ? "P5\n" : "P6\n") + std::to_string(p.width) + " " + std::to_string(p.height) + "\n255\n";
    for (int y = 0; y < p.height; y++) {
        for (int x = 0; x < p.width; x++) {
            const COLORREF c = p.Colour(x, y);
            bytes += (char)GetRValue(c);
            // A grey file takes the red value alone, so grey suits pictures whose three channels
            // are equal.
            if (!grey) {
                bytes += (char)GetGValue(c);
                bytes += (char)GetBValue(c);
            }
        }
    }
    WriteFile(path, bytes);
}

::testing::AssertionResult SameColours(const PlainPicture& expected, int width, int height,
                                       const std::vector<COLORREF>& colours)
{
    if (width != expected.width || height != expected.height)
        return ::testing::AssertionFailure() << "size " << width << "x" << height << ", expected " << expected.width
                                             << "x" << expected.height;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const COLORREF want = expected.Colour(x, y);
            const COLORREF got = colours[(size_t)y * width + x];
            // The message prints each COLORREF in hex as bbggrr, so pure red shows as ff.
            if (want != got)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex << got
                                                     << ", expected " << want;
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameColours(const PlainPicture& expected, const PlainPicture& actual)
{
    // Flattening to colours ignores index numbering: pictures with differently ordered palettes
    // still match if they look alike.
    std::vector<COLORREF> colours;
    for (int y = 0; y < actual.height; y++)
        for (int x = 0; x < actual.width; x++)
            colours.push_back(actual.Colour(x, y));
    return SameColours(expected, actual.width, actual.height, colours);
}

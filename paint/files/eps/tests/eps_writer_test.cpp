// The EPS writer: its tags, grey table and hexadecimal rows on small cases,
// and whole files saved through the dispatch and rendered by Ghostscript to
// the picture's grey levels.
#include "picture_fixture.h"

#include "eps/eps_writer.h"
#include "dos.h"
#include "platform.h"

#include <cmath>
#include <cstdlib>
#include <unistd.h>

namespace {

// Has no pixels and no palette, which is enough because EpsValuesOf reads only the depth, the
// planes and the resolution.
ImageSlot SlotRecord(int bits, int width, int height, int xDpi, int yDpi)
{
    ImageSlot slot = {};
    slot.bitsPerPixel = bits;
    slot.planes = 1;
    slot.width = width;
    slot.height = height;
    slot.xResolution = xDpi;
    slot.yResolution = yDpi;
    return slot;
}

std::string Expand(const std::string& line, const EpsValues& v, const char* title = "T")
{
    char out[1024];
    ExpandTemplateLine(line.c_str(), out, sizeof out, v, title);
    return out;
}

TEST(EpsTemplate, TagsOfABlackAndWhitePicture)
{
    const EpsValues v = EpsValuesOf(SlotRecord(1, 100, 50, 300, 300), 100, 50);
    // At 72 / 300 points per pixel, 100 pixels give 24 for <S> and 99 give 23.76 for <B>. A row of
    // 100 bits takes 13 bytes. In the last case only "<W>" is a tag with a known capital letter,
    // so the rest, down to the lone "<", must pass unchanged.
    const struct {
        const char* line;
        const char* expanded;
    } kCases[] = {
        {"<U>", "100 50 1 [100 0 0 -50 0 50]"},
        {"<B>", "0 0 23.760000 11.760000"},
        {"<S>", "24.000000 12.000000"},
        {"<N> <W> <L> <R>", "1 13 1356 0 0"},
        {"%%Title: <T>\r\n", "%%Title: T\r\n"},
        {"<Q> <a> <12> < <<W>> <", "<Q> <a> <12> < <13> <"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Expand(c.line, v), c.expanded) << c.line;
    // The date changes from run to run, so only its length is checked: 24 characters, without a
    // line feed.
    EXPECT_EQ(Expand("<D>", v).size(), 24u);
}

TEST(EpsTemplate, ResolutionZeroTakesTheDefault)
{
    const EpsValues v = EpsValuesOf(SlotRecord(8, 200, 10, 0, 0), 200, 10);
    EXPECT_EQ(v.xDpi, DefaultImageXResolution > 0 ? DefaultImageXResolution : 300);
    EXPECT_EQ(v.yDpi, DefaultImageYResolution > 0 ? DefaultImageYResolution : 300);
    // A resolution of 0 that reached the division would print as infinity.
    EXPECT_TRUE(std::isfinite(std::atof(Expand("<S>", v).c_str())));
    EXPECT_EQ(Expand("<N> <W>", v), "255 200");
}

TEST(EpsTemplate, ExpansionStopsAtTheBound)
{
    const EpsValues v = EpsValuesOf(SlotRecord(8, 10, 10, 72, 72), 10, 10);
    // 49 titles of 143 characters would make 7007; 1023 and the NUL are what fits.
    const std::string title(143, 'x');
    std::string line;
    for (int i = 0; i < 49; i++)
        line += "<T>";
    char out[1024];
    EXPECT_EQ(ExpandTemplateLine(line.c_str(), out, sizeof out, v, title.c_str()), 1023u);
    EXPECT_EQ(std::string(out), std::string(1023, 'x'));
    // rowBytes is 10, so "10" and "0" fill the three places and the second tag adds nothing.
    char small[4];
    EXPECT_EQ(ExpandTemplateLine("<W>0<W>", small, sizeof small, v, ""), 3u);
    EXPECT_STREQ(small, "100");
}

TEST(EpsTemplate, ShortTitleDropsTheDirectoryOfLongNames)
{
    // 81 characters with the name, over the limit of 70; the second path has 15 and stays whole.
    const std::string directory = "C:\\" + std::string(70, 'D') + "\\";
    EXPECT_STREQ(EpsShortTitle((directory + "PIC.EPS").c_str()), "PIC.EPS");
    EXPECT_STREQ(EpsShortTitle("C:\\PICS\\PIC.EPS"), "C:\\PICS\\PIC.EPS");
}

TEST(EpsData, RowsBreakEvery63Bytes)
{
    // 200 bytes are three lines of 63 and one of 11, thus 22 digits. Exactly 63 bytes fill one
    // line and leave an empty one after it.
    const struct {
        int bytes;
        std::vector<size_t> lines;  // digits of each line
    } kCases[] = {
        {200, {126, 126, 126, 22}},
        {63, {126, 0}},
        {13, {26}},
    };
    for (const auto& c : kCases) {
        std::vector<uint8_t> row((size_t)c.bytes, 0xA5);
        // A first byte below 16 shows that the leading zero is written and the high digit comes
        // first.
        row[0] = 0x0F;
        const std::string text = EpsHexRow(row.data(), c.bytes);
        EXPECT_EQ(text.substr(0, 4), "0FA5");
        std::vector<size_t> lines;
        for (size_t at = 0; at < text.size();) {
            const size_t end = text.find("\r\n", at);
            ASSERT_NE(end, std::string::npos);
            lines.push_back(end - at);
            at = end + 2;
        }
        EXPECT_EQ(lines, c.lines) << c.bytes;
    }
}

class EpsFile : public PictureTest {};

TEST_F(EpsFile, GreyTableGivesTheGreyOfEveryEntry)
{
    PlainPicture picture = GreyRampPicture(3, 2);
    // White, pure red and pure green make the weights visible in the first three values: 1.0000,
    // 0.3000 and 0.5900.
    picture.palette[0] = RGB(255, 255, 255);
    picture.palette[1] = RGB(255, 0, 0);
    picture.palette[2] = RGB(0, 255, 0);
    Place(0, picture);
    const std::string table = EpsGreyTable(ImageSlots[0].palette, 256);
    EXPECT_EQ(table.substr(0, 21), "1.0000 0.3000 0.5900 ");
    // 256 values of seven characters and 32 line ends of two: 1856.
    EXPECT_EQ(table.size(), 256u * 7 + 32 * 2);
    EXPECT_EQ(table.substr(table.size() - 9), "1.0000 \r\n");
    EXPECT_EQ(EpsGreyTable(ImageSlots[0].palette, 2), "0.0 1.0");
}

// Undoes PutLong: starts at the highest byte, at + 3, and works down. The cast keeps bytes above
// 127 from being extended by sign.
uint32_t LongAt(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; i--)
        value = value << 8 | (uint8_t)bytes[at + i];
    return value;
}

// Ghostscript renders, netpbm turns its PNG into a plain PGM.
bool HaveRenderer() { return Shell("command -v gs >/dev/null 2>&1 && command -v pngtopnm >/dev/null 2>&1"); }

// Grey level 0-255 of a colour as the grey table gives it.
int ExpectedGrey(COLORREF c)
{
    return (int)std::lround((0.30 * GetRValue(c) + 0.59 * GetGValue(c) + 0.11 * GetBValue(c)) / 255 * 255);
}

TEST_F(EpsFile, GhostscriptRendersThePicturesPixels)
{
    if (!HaveRenderer())
        GTEST_SKIP() << "gs or pngtopnm is not installed";
    // The widths cover uneven rows: 67 pixels of 1 bit take 9 bytes with 5 bits unused, and 131
    // pixels of 8 bits break into lines of 63, 63 and 5 bytes.
    const struct {
        const char* name;
        PlainPicture picture;
        int dpi;
    } kCases[] = {
        {"BW.EPS", BlackWhitePicture(100, 50), 300},
        {"ODD.EPS", BlackWhitePicture(67, 9), 72},
        {"GREY.EPS", GreyRampPicture(131, 17), 72},
        {"COLOUR.EPS", ColourPicture(200, 13), 72},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Place(0, c.picture);
        // The same resolution goes to gs with -r, so one picture pixel becomes one rendered pixel
        // and the two can be compared one by one.
        ImageSlots[0].xResolution = ImageSlots[0].yResolution = c.dpi;
        // The format given is FORMAT_PCX, yet the checks below expect EPS under the name ending in
        // .EPS.
        ASSERT_TRUE(Save(0, DosPath(c.name), FORMAT_PCX));
        const std::string eps = ReadFile(HostPath(c.name));
        ASSERT_GT(eps.size(), 30u);
        EXPECT_EQ(eps.substr(0, 4), "\xC5\xD0\xD3\xC6");
        EXPECT_EQ(LongAt(eps, 4), 30u);
        EXPECT_EQ(LongAt(eps, 8), eps.size() - 30);
        EXPECT_EQ(eps.substr(28, 2), "\xFF\xFF");
        EXPECT_EQ(eps.substr(30, 11), "%!PS-Adobe-");
        EXPECT_NE(eps.find("% Saved as " + DosPath(c.name) + "\r\n"), std::string::npos);
        EXPECT_EQ(eps.find("<DATA>"), std::string::npos);

        const std::string png = HostPath("render.png");
        const std::string out = HostPath("render.pgm");
        ASSERT_TRUE(Shell("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r" + std::to_string(c.dpi) +
                          " -sDEVICE=pnggray -sOutputFile='" + png + "' '" + HostPath(c.name) + "' && pngtopnm '" +
                          png + "' > '" + out + "'"));
        int width = 0, height = 0;
        std::vector<COLORREF> colours;
        ASSERT_TRUE(ReadNetpbm(out, &width, &height, &colours));
        ASSERT_EQ(width, c.picture.width);
        ASSERT_EQ(height, c.picture.height);
        int wrong = 0;
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) {
                const int got = GetRValue(colours[(size_t)y * width + x]);
                const int want = ExpectedGrey(c.picture.Colour(x, y));
                // One level of difference is allowed for rounding. wrong rises only on a larger
                // difference, and no more than three pixels per picture are reported.
                if (std::abs(got - want) > 1 && wrong++ < 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << got << " instead of " << want;
            }
    }
}

// A template in the current directory is found before the one beside the
// program, so a broken one can stand in for it.
class BrokenTemplate : public PictureTest {
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        char here[4096];
        ASSERT_TRUE(getcwd(here, sizeof here));
        // The directory is kept in DOS form, because TearDown gives it back to DosChangeDir.
        ASSERT_TRUE(HostPathToDos(here, previous_));
        ASSERT_EQ(DosChangeDir(DosPath("").c_str()), 0);
    }
    void TearDown() override
    {
        DosChangeDir(previous_.c_str());
        PictureTest::TearDown();
    }

private:
    std::string previous_;
};

TEST_F(BrokenTemplate, FailsWithTheTemplateMessageAndLeavesNoFile)
{
    // The first and the third run out in WriteFromTemplate, which finds no "<DATA>" followed by CR
    // LF; the second runs out in WriteTrailer.
    const char* kTemplates[] = {
        "%!PS\r\n<GRAYS>\r\nshowpage\r\n",            // no data line
        "%!PS\r\n<DATA>\r\nshowpage\r\n",             // no end line after the data
        "%!PS\r\n<DATA>\n<EOF>\n",                    // LF alone does not mark the lines
    };
    Place(0, GreyRampPicture(20, 5));
    for (const char* text : kTemplates) {
        SCOPED_TRACE(text);
        WriteFile(HostPath("EPS.DAT"), text);
        TearDownBoxes();
        EXPECT_FALSE(Save(0, DosPath("P.EPS"), FORMAT_PCX));
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_NE(Boxes()[0].find("Error reading EPS.DAT - file may be corrupted"), std::string::npos) << Boxes()[0];
        EXPECT_FALSE(FileExists(HostPath("P.EPS")));
    }
}

TEST_F(BrokenTemplate, ShortWriteIsNeverASave)
{
    WriteFile(HostPath("EPS.DAT"), "%!PS\r\n<DATA>\r\n<EOF>\r\n");
    WriteFile(HostPath("P.EPS"), "the old file");
    Place(0, ColourPicture(300, 40));
    // The first line, "%!PS" with CR LF, has 6 bytes and exceeds 3, which gives the two boxes of
    // WriteTemplateText and WriteEpsImage. A row of 300 bytes makes 600 digits and five line ends,
    // 610 bytes, so 40 rows pass 5000; WriteData shows no box of its own then.
    const struct {
        long long limit;
        std::vector<std::string> boxes;  // the start of each box's text
    } kCases[] = {
        {3, {"File write error", "Out of disk space."}},  // a template line
        {5000, {"Out of disk space."}},                   // a data row
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.limit);
        PlatformFaultSetWriteLimit(c.limit);
        TearDownBoxes();
        EXPECT_FALSE(Save(0, DosPath("P.EPS"), FORMAT_PCX));
        // Lifted before the assertions, since a failed ASSERT leaves the test at once and would
        // keep the limit for later tests.
        PlatformFaultClearAll();
        ASSERT_EQ(Boxes().size(), c.boxes.size());
        for (size_t i = 0; i < c.boxes.size(); i++)
            EXPECT_NE(Boxes()[i].find(c.boxes[i]), std::string::npos) << Boxes()[i];
        EXPECT_EQ(ReadFile(HostPath("P.EPS")), "the old file");
    }
}

}  // namespace

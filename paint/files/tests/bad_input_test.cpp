// Broken and hostile files: each is refused with the reader's message, the
// load leaves no image behind and the images already open stay as they are.
#include "picture_fixture.h"

#include "picture_files.h"
#include "tiff_maker.h"

namespace {

class BadInput : public PictureTest {};

const char kHeader[] = "Unable to read TIFF header or header incomplete";
const char kStrip[] = "Unable to read TIFF strip";
const char kSubformat[] = "Unable to read this TIFF subformat";

TEST_F(BadInput, TiffHeadersAndDirectoriesAreRefused)
{
    std::string overrun = TiffMaker::Grey().Bytes();
    // Counted back from the end of the file: four bytes after the directory, eight entries of 12
    // bytes, then the two bytes of the count. Its low byte becomes 0x40, so the directory claims
    // at least 64 entries where only eight are present.
    overrun[overrun.size() - 4 - 12 * 8 - 2] = (char)0x40;  // the entry count
    // Most cases change one or two tags of the same grey file, so a refusal can be traced to that
    // change. The text shows which stage must refuse: the header for tags that describe no usable
    // picture, the subformat for layouts that are not read, the strip for bad data. PACKBITS.TIF,
    // for one, announces a literal of 128 bytes and holds seven.
    const struct {
        const char* name;
        std::string bytes;
        const char* text;
    } kCases[] = {
        {"MAGIC.TIF", "XX*\0\x08\0\0\0", kHeader},
        {"SHORT.TIF", "II*\0", kHeader},
        {"FAR.TIF", std::string("II*\0\xff\xff\0\0", 8), kHeader},
        {"COUNT.TIF", overrun, kHeader},
        {"WIDTH0.TIF", TiffMaker::Grey().Short(256, {0}).Bytes(), kHeader},
        {"NOWIDTH.TIF", TiffMaker::Grey().Without(256).Bytes(), kHeader},
        {"ROWS0.TIF", TiffMaker::Grey().Short(278, {0}).Bytes(), kHeader},
        {"SAMPLES0.TIF", TiffMaker::Grey().Short(277, {0}).Bytes(), kHeader},
        {"BITS32.TIF", TiffMaker::Grey().Short(258, {32}).Bytes(), kHeader},
        {"JPEG.TIF", TiffMaker::Grey().Short(259, {7}).Bytes(), kHeader},
        {"MAP.TIF", TiffMaker::Grey().Short(262, {3}).Short(320, {0, 0, 0, 0, 0, 0}).Bytes(), kHeader},
        {"NOMAP.TIF", TiffMaker::Grey().Short(262, {3}).Bytes(), kHeader},
        {"STRIPS.TIF", TiffMaker::Grey().Short(278, {1}).Bytes(), kHeader},
        {"NOCOUNTS.TIF", TiffMaker::Grey().Without(279).Short(259, {5}).Bytes(), kHeader},
        {"RGB.TIF", TiffMaker::Grey().Short(262, {2}).Short(277, {3}).Short(284, {2}).Bytes(), kSubformat},
        {"CHUNKY.TIF", TiffMaker::Grey().Short(258, {1, 1}).Short(277, {2}).Bytes(), kSubformat},
        {"PREDICT.TIF", TiffMaker::Grey().Short(258, {4}).Short(317, {2}).Bytes(), kSubformat},
        {"PAST.TIF", TiffMaker::Grey().Long(273, {4000}).Bytes(), kStrip},
        {"BIGCOUNT.TIF", TiffMaker::Grey().Short(259, {5}).Long(279, {90000}).Bytes(), kStrip},
        {"LZW.TIF", TiffMaker::Grey().Short(259, {5}).Bytes(), kStrip},
        {"PACKBITS.TIF", TiffMaker::Grey().Short(259, {32773}).Strip("\x7f\x01\x02\x03\x04\x05\x06\x07").Bytes(),
         kStrip},
    };
    for (const auto& c : kCases)
        ExpectRefused(c.name, c.bytes, c.text);
}

// Fills a 128-byte header whose other fields stay zero, the left and top edges among them, so xMax
// 3 and yMax 1 describe 4 by 2 pixels. Only the low byte of each two-byte field is written, so
// sizes must stay below 256.
std::string PcxHeader(int manufacturer, int bits, int planes, int xMax, int yMax, int bytesPerLine)
{
    std::string h(128, '\0');
    h[0] = (char)manufacturer;
    h[1] = 5;
    h[2] = 1;
    h[3] = (char)bits;
    h[8] = (char)xMax;
    h[10] = (char)yMax;
    h[65] = (char)planes;
    h[66] = (char)bytesPerLine;
    return h;
}

TEST_F(BadInput, PcxFilesThatAreNoPicturesOrEndEarlyAreRefused)
{
    const char kNotPicture[] = "is not a valid picture.";
    const char kMemory[] = "Not Enough Memory for Operation";
    // Each case spoils one thing in a small picture: LINE.PCX has 10 pixels a row but 4 bytes a
    // line, DEEP.PCX has three planes of 8 bits. ENDS.PCX stops after a count byte, before its
    // value, and is the one case that expects the memory message. RUN.PCX repeats a byte 63 times
    // where one line of four is left.
    const struct {
        const char* name;
        std::string bytes;
        const char* text;
    } kCases[] = {
        {"EMPTY.PCX", "", kNotPicture},
        {"SHORT.PCX", PcxHeader(10, 8, 1, 3, 1, 4).substr(0, 100), kNotPicture},
        {"MAKER.PCX", PcxHeader(9, 8, 1, 3, 1, 4) + "abcdabcd", kNotPicture},
        {"LINE.PCX", PcxHeader(10, 8, 1, 9, 1, 4) + std::string(20, 'a'), kNotPicture},
        {"DEEP.PCX", PcxHeader(10, 8, 3, 3, 1, 4) + std::string(24, 'a'), kNotPicture},
        {"BITS.PCX", PcxHeader(10, 3, 1, 3, 1, 4) + std::string(8, 'a'), kNotPicture},
        {"ENDS.PCX", PcxHeader(10, 8, 1, 3, 1, 4) + "abcd\xc2", kMemory},
        {"RUN.PCX", PcxHeader(10, 8, 1, 3, 1, 4) + "\xff\x01", kNotPicture},
    };
    for (const auto& c : kCases)
        ExpectRefused(c.name, c.bytes, c.text);
}

// Grey response curves give the grey levels of their entries; a falling
// map is turned round with the indices, so the picture looks the same.
class GreyCurve : public PictureTest {};

TEST_F(GreyCurve, CurvesGiveTheirLevelsAndFallingMapsAreTurnedRound)
{
    // The shown level is 255 minus the curve's entry, so an entry of 170 shows as 85.
    const struct {
        std::vector<uint32_t> curve;
        std::vector<int> shown;  // the grey level of pixel values 0..3
    } kCases[] = {
        {{255, 170, 85, 0}, {0, 85, 170, 255}},
        {{0, 85, 170, 255}, {255, 170, 85, 0}},
    };
    for (const auto& c : kCases) {
        TiffMaker tiff;
        tiff.Short(256, {4}).Short(257, {2}).Short(258, {2}).Short(262, {1}).Long(273, {8}).Long(279, {2});
        // 0x1b is 00 01 10 11 in bits, so each of the two rows holds the pixel values 0, 1, 2 and
        // 3 in order.
        tiff.Short(291, c.curve).Strip("\x1b\x1b");
        WriteFile(HostPath("CURVE.TIF"), tiff.Bytes());
        WORD code = FORMAT_PCX;
        ASSERT_TRUE(Load(0, DosPath("CURVE.TIF"), &code));
        const PlainPicture p = Take(0);
        for (int x = 0; x < 4; x++)
            EXPECT_EQ(p.Colour(x, 1), RGB(c.shown[x], c.shown[x], c.shown[x])) << x;
        // Holds for both curves: the palette has to rise even where the shown levels fall from 255
        // to 0, which works only if the indices were turned round too.
        EXPECT_LT(GetGValue(p.palette[0]), GetGValue(p.palette[3]));
    }
}

TEST_F(BadInput, MissingFileIsNotFound)
{
    WORD code = FORMAT_PCX;
    EXPECT_FALSE(Load(0, DosPath("GONE.PCX"), &code));
    // An assertion rather than an expectation, because the next line reads the first box and needs
    // it to exist.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("not found."), std::string::npos) << Boxes()[0];
}

}  // namespace

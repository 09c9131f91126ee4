// Pictures saved by the program are read back identical, and read the same
// by independent tools; files of those tools are read as they show them.
#include "picture_fixture.h"

#include "picture_files.h"

#include <algorithm>

namespace {

class RoundTrip : public PictureTest {};

struct Kind {
    const char* name;
    PlainPicture (*make)(int, int);
};

// Greys from white to black: not the plain ramp, so written with its colour map.
PlainPicture FallingGreyPicture(int width, int height)
{
    // The indices stay those of the ramp and the palette alone is reversed, so index 0 is now
    // white.
    PlainPicture p = GreyRampPicture(width, height);
    for (int i = 0; i < 256; i++)
        p.palette[i] = RGB(255 - i, 255 - i, 255 - i);
    return p;
}

const Kind kKinds[] = {{"bw", BlackWhitePicture},
                       {"grey", GreyRampPicture},
                       {"falling grey", FallingGreyPicture},
                       {"colour", ColourPicture}};

struct Format {
    const char* extension;
    WORD code;
};

const Format kFormats[] = {
    {"PCX", FORMAT_PCX}, {"TIF", FORMAT_TIFF_UNCOMPRESSED}, {"TIF", FORMAT_TIFF_COMPRESSED}};

// A width of 13 leaves 3 spare bits in the last byte of a one-bit row, 1 is the narrowest picture,
// and 2500 and 2501 give long rows of even and odd length.
const struct {
    int width, height;
} kSizes[] = {{13, 7}, {1, 9}, {2500, 12}, {2501, 5}};

// What an independent tool shows of a file, as colours.
bool ToolColours(const std::string& tool, const std::string& file, const std::string& ppm, int* w, int* h,
                 std::vector<COLORREF>* colours)
{
    // ppmtoppm turns grey and black-and-white output into P6, so ReadNetpbm gets three channels
    // whatever the file's depth. If the tool writes nothing, ppmtoppm fails on the empty input,
    // which makes Shell false and skips the read.
    return Shell(tool + " '" + file + "' | ppmtoppm > '" + ppm + "'") && ReadNetpbm(ppm, w, h, colours);
}

// Runs the 48 combinations of 4 kinds, 3 formats and 4 sizes: slot 0 is saved, loaded into slot 1
// and compared, then a tool's view of the same file is compared with the original. File names
// depend on the format alone, so later saves overwrite earlier files.
TEST_F(RoundTrip, SavedPicturesReadBackIdentical)
{
    for (const Kind& kind : kKinds) {
        for (const Format& format : kFormats) {
            for (const auto& size : kSizes) {
                const PlainPicture picture = kind.make(size.width, size.height);
                Place(0, picture);
                const std::string name = std::string("P") + std::to_string(format.code) + "." + format.extension;
                SCOPED_TRACE(std::string(kind.name) + " " + name + " " + std::to_string(size.width));
                ASSERT_TRUE(Save(0, DosPath(name), format.code));
                // Starts as FORMAT_PCX even for a TIF, so the check below proves that Load reports
                // the format saved, compressed or not.
                WORD code = FORMAT_PCX;
                ASSERT_TRUE(Load(1, DosPath(name), &code));
                EXPECT_EQ(code, format.code);
                const PlainPicture back = Take(1);
                EXPECT_TRUE(SameColours(picture, back));
                // Eight-bit pictures must keep their index numbers too. One-bit pictures are held
                // to colours alone, so a reversed palette with flipped bits would pass.
                if (picture.bits == 8) {
                    EXPECT_EQ(back.pixels, picture.pixels);
                }
                EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? "" : Boxes()[0]);

                int w = 0, h = 0;
                std::vector<COLORREF> seen;
                const std::string file = HostPath(name);
                if (format.code == FORMAT_PCX) {
                    ASSERT_TRUE(ToolColours("pcxtoppm", file, file + ".ppm", &w, &h, &seen));
                } else {
                    // The inner 2>&1 sends error text into grep before Shell's own redirection can
                    // discard it, and the leading ! inverts the pipe's status, so finding "error"
                    // fails the check.
                    EXPECT_TRUE(Shell("! tiffinfo -D '" + file + "' 2>&1 | grep -q -i error"));
                    ASSERT_TRUE(Shell("tiffcp -c none '" + file + "' '" + file + ".2.tif'"));
                    ASSERT_TRUE(ToolColours("tifftopnm", file + ".2.tif", file + ".ppm", &w, &h, &seen));
                }
                EXPECT_TRUE(SameColours(picture, w, h, seen));
            }
        }
    }
}

// A picture of n distinct colours (grey levels when grey).
PlainPicture FewColours(int width, int height, int n, bool grey)
{
    PlainPicture p;
    p.width = width;
    p.height = height;
    for (int i = 0; i < n; i++) {
        // Levels spread evenly over 0 to 255: n = 4 gives 0, 85, 170, 255 and n = 16 gives steps
        // of 17, greys that pamdepth 3 and pamdepth 15 reduce without loss. The test on n avoids
        // dividing by zero.
        const int level = n > 1 ? i * 255 / (n - 1) : 0;
        p.palette.push_back(grey ? RGB(level, level, level) : RGB(level, (i * 97) % 256, 255 - (i * 53) % 256));
    }
    // Pixels come in equal pairs, shifted by 3 each row. At 23 by 11 the largest sum is 11 + 30 =
    // 41, so a palette of more than 42 entries is used in part.
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            p.pixels.push_back((uint8_t)((x / 2 + y * 3) % n));
    return p;
}

// Each case writes the picture as Netpbm, lets outside tools build the file, then loads that file
// and compares colours. Indices aren't compared, since a tool may number its palette differently.
TEST_F(RoundTrip, FilesOfOtherToolsReadAsTheyShowThem)
{
    const struct {
        const char* name;
        int colours;
        bool grey;
        // {in} is the PPM or PGM picture, the output goes to {out}. libtiff's
        // tiffcp makes the FillOrder 2 files (pnmtotiff labels them only).
        const char* command;
    } kCases[] = {
        {"IM.TIF", 256, true, "convert {in} -compress LZW -endian MSB -define tiff:rows-per-strip=3 {out}"},
        {"IL.TIF", 256, true, "convert {in} -compress RLE -endian LSB -define tiff:rows-per-strip=5 {out}"},
        {"IU.TIF", 256, true, "convert {in} -compress None -define tiff:rows-per-strip=2 {out}"},
        {"IW.TIF", 256, true, "pnmtotiff -miniswhite {in} > {out}"},
        {"IWL.TIF", 16, true, "pamdepth 15 {in} | pnmtotiff -miniswhite -lzw > {out}"},
        {"IBL.TIF", 16, true, "pamdepth 15 {in} | pnmtotiff -minisblack -lzw -rowsperstrip 4 > {out}"},
        {"P4.TIF", 4, false, "convert {in} -type Palette -compress LZW {out}"},
        {"P16.TIF", 16, false, "convert {in} -type Palette -compress RLE -endian MSB {out}"},
        {"P200.TIF", 200, false, "convert {in} -type Palette -compress None {out}"},
        {"PREDICT.TIF", 256, true, "convert {in} -compress LZW -define tiff:predictor=2 {out}"},
        {"FILL.TIF", 256, true, "pnmtotiff -packbits {in} > {out}.1 && tiffcp -f lsb2msb {out}.1 {out}"},
        {"BW.TIF", 2, true, "ppmtopgm {in} | pgmtopbm -threshold | pnmtotiff -packbits > {out}"},
        {"BWB.TIF", 2, true, "ppmtopgm {in} | pgmtopbm -threshold | pnmtotiff -minisblack > {out}.1 && tiffcp -f lsb2msb {out}.1 {out}"},
        {"TC2.PCX", 2, false, "ppmtopcx {in} > {out}"},
        {"TC4.PCX", 4, false, "ppmtopcx -packed {in} > {out}"},
        {"TC16.PCX", 16, false, "ppmtopcx -packed {in} > {out}"},
        {"TP16.PCX", 16, false, "ppmtopcx -planes=4 {in} > {out}"},
        {"TP8.PCX", 8, false, "ppmtopcx -planes=3 {in} > {out}"},
        {"T256.PCX", 100, false, "ppmtopcx -8bit {in} > {out}"},
        // libtiff's own writer in Motorola order, several rows per strip.
        {"CPMM.TIF", 256, true, "pnmtotiff {in} > {out}.1 && tiffcp -B -r 3 -c lzw {out}.1 {out}"},
        {"CPPB.TIF", 16, false, "convert {in} -type Palette TIFF:{out}.1 && tiffcp -B -r 2 -c packbits {out}.1 {out}"},
        {"BWMM.TIF", 2, true, "ppmtopgm {in} | pgmtopbm -threshold | pnmtotiff -packbits > {out}.1 && tiffcp -B -r 4 {out}.1 {out}"},
        {"G2.TIF", 4, true, "pamdepth 3 {in} | pnmtotiff -minisblack -rowsperstrip 2 > {out}"},
        {"G2W.TIF", 4, true, "pamdepth 3 {in} | pnmtotiff -miniswhite > {out}"},
        {"IM8.PCX", 100, false, "convert {in} -type Palette {out}"},
        {"IM16.PCX", 16, false, "convert {in} -type Palette {out}"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PlainPicture picture = FewColours(23, 11, c.colours, c.grey);
        // For TC2.PCX, FewColours gives RGB(0, 0, 255) and RGB(255, 97, 202); this replaces them
        // with pure black and white.
        if (c.colours == 2)
            picture.palette = {RGB(0, 0, 0), RGB(255, 255, 255)};
        const std::string in = HostPath(std::string(c.name) + ".pnm");
        const std::string out = HostPath(c.name);
        WriteNetpbm(in, picture, c.grey);
        std::string command = c.command;
        for (size_t at; (at = command.find("{in}")) != std::string::npos;)
            command.replace(at, 4, "'" + in + "'");
        // Repeats until no marker is left, as a command may name {out} several times. A suffix
        // after the closing quote, as in {out}.1, still joins the path into one shell word.
        for (size_t at; (at = command.find("{out}")) != std::string::npos;)
            command.replace(at, 5, "'" + out + "'");
        ASSERT_TRUE(Shell(command)) << command;
        WORD code = FORMAT_PCX;
        ASSERT_TRUE(Load(0, DosPath(c.name), &code)) << (Boxes().empty() ? "" : Boxes()[0]);
        EXPECT_TRUE(SameColours(picture, Take(0)));
        EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
        // Dropping the boxes here lets the next case start from an empty list.
        TearDownBoxes();
    }
}

// Pasting a grey picture into a black-and-white image halftones it: a flat
// middle grey comes out as a mix of black and white pixels, near half each.
TEST_F(RoundTrip, GreyPictureLoadedIntoBlackWhiteIsDithered)
{
    PlainPicture grey = GreyRampPicture(33, 17);
    std::fill(grey.pixels.begin(), grey.pixels.end(), (uint8_t)128);
    Place(2, grey);
    ASSERT_TRUE(Save(2, DosPath("GREY.PCX"), FORMAT_PCX));
    // The current image settles the depth: with a one-bit image in slot 0 and CurrentImage at 0,
    // the load into slot 1 must come out at 1 bit.
    Place(0, BlackWhitePicture(9, 5));
    CurrentImage = 0;
    WORD code = FORMAT_PCX;
    ASSERT_TRUE(Load(1, DosPath("GREY.PCX"), &code));
    const PlainPicture back = Take(1);
    ASSERT_EQ(back.bits, 1);
    ASSERT_EQ(back.width, grey.width);
    ASSERT_EQ(back.height, grey.height);
    size_t white = 0;
    for (int y = 0; y < back.height; y++)
        for (int x = 0; x < back.width; x++)
            white += back.Colour(x, y) == RGB(255, 255, 255);
    const size_t all = back.pixels.size();
    // Whole-number bounds of 30 and 70 percent: of 33 * 17 = 561 pixels, 169 to 392 must be white.
    EXPECT_GT(white * 10, all * 3);
    EXPECT_LT(white * 10, all * 7);
    EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? "" : Boxes()[0]);
}

}  // namespace

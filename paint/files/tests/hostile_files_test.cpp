// Hostile and broken files of every reader, in both TIFF byte orders: each
// is refused with the reader's message, leaves no image and leaves the
// images already open alone. Also the cases a reader must get right rather
// than refuse: arrays in the value field, pictures without a palette of
// their own.
#include "picture_fixture.h"

#include "picture_files.h"
#include "tiff_maker.h"

#include <dirent.h>

namespace {

const char kHeader[] = "Unable to read TIFF header or header incomplete";
const char kStrip[] = "Unable to read TIFF strip";
const char kSubformat[] = "Unable to read this TIFF subformat";
const char kNotPicture[] = "is not a valid picture.";
const char kMemory[] = "Not Enough Memory for Operation";

class HostileFiles : public PictureTest {};

struct Case {
    std::string name;
    std::string bytes;
    const char* text;
};

// LZW codes of the given widths, packed high bit first as TIFF stores them.
std::string LzwCodes(const std::vector<std::pair<int, int>>& codes)
{
    std::string out;
    uint32_t buffer = 0;
    int held = 0;
    for (const auto& [code, bits] : codes) {
        buffer = buffer << bits | (uint32_t)code;
        held += bits;
        while (held >= 8) {
            held -= 8;
            out += (char)(buffer >> held);
        }
    }
    if (held)
        out += (char)(buffer << (8 - held));
    return out;
}

// A Clear code, then `count` codes 0 (each a valid string that adds a table
// entry) at the widths a standard decoder expects, then End.
std::string LzwZeros(int count)
{
    std::vector<std::pair<int, int>> codes = {{256, 9}};
    int bits = 9;
    int next = 258;
    for (int i = 0; i < count; i++) {
        codes.push_back({0, bits});
        if (i > 0)
            next++;
        if (next >= (1 << bits) - 1 && bits < 12)
            bits++;
    }
    codes.push_back({257, bits});
    return LzwCodes(codes);
}

// A grey picture of width x height in one LZW strip of the given bytes.
TiffMaker LzwGrey(int width, int height, const std::string& strip)
{
    TiffMaker t = TiffMaker::Grey();
    t.Short(256, {(uint32_t)width}).Short(257, {(uint32_t)height}).Short(278, {(uint32_t)height});
    t.Short(259, {5}).Long(279, {(uint32_t)strip.size()}).Strip(strip);
    return t;
}

std::vector<Case> TiffCases(bool big)
{
    auto grey = [big] {
        TiffMaker t = TiffMaker::Grey();
        return big ? t.BigEndian() : t;
    };
    const std::string prefix = big ? "M" : "I";
    // The directory follows the 8 bytes of strip data: its entry count is at 16.
    std::string overrun = grey().Bytes();
    overrun[big ? 17 : 16] = (char)0x40;
    // Arrays after the directory, cut off by the end of the file.
    const std::string offsets = grey().Short(278, {1}).Long(273, {8, 12, 16}).Short(279, {4, 4}).Bytes();
    const std::string counts = grey().Short(278, {1}).Short(273, {8, 12}).Long(279, {4, 4, 4}).Bytes();
    std::string magic = grey().Bytes();
    magic[2 + (big ? 1 : 0)] = 43;
    std::vector<Case> cases = {
        {"MAGIC", magic, kHeader},
        {"COUNT", overrun, kHeader},
        {"CUT", grey().Bytes().substr(0, 30), kHeader},
        {"WIDE", grey().Long(256, {70000}).Bytes(), kHeader},
        {"TALL", grey().Short(257, {0}).Bytes(), kHeader},
        {"BITS16", grey().Short(258, {16}).Bytes(), kHeader},
        {"FILL3", grey().Short(266, {3}).Bytes(), kHeader},
        {"PRED3", grey().Short(317, {3}).Bytes(), kSubformat},
        {"OFFARRAY", offsets.substr(0, offsets.size() - 4), kHeader},
        {"COUNTARRAY", counts.substr(0, counts.size() - 4), kHeader},
        {"FEWCOUNTS", grey().Short(278, {1}).Short(273, {8, 12}).Short(279, {4}).Bytes(), kHeader},
        {"SHORTMAP", grey().Short(262, {3}).Short(258, {2}).Short(320, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}).Bytes(),
         kHeader},
        {"PLANES", grey().Short(258, {1, 1}).Short(277, {2}).Short(284, {2}).Bytes(), kHeader},
        // Strips outside the file, over the header, over each other.
        {"PAST", grey().Long(273, {4000}).Bytes(), kStrip},
        {"WRAP", grey().Long(273, {0xFFFFFFF0u}).Bytes(), kStrip},
        {"HUGE", grey().Short(256, {65535}).Short(257, {65535}).Short(278, {65535}).Bytes(), kStrip},
        {"OVERHEAD", grey().Long(273, {2}).Bytes(), kStrip},
        {"OVERLAP", grey().Short(278, {1}).Short(273, {8, 10}).Short(279, {4, 4}).Bytes(), kStrip},
        {"SAME", grey().Short(278, {1}).Short(273, {8, 8}).Short(279, {4, 4}).Bytes(), kStrip},
        // PackBits runs past the strip's rows, or past its bytes.
        {"PBREPEAT", grey().Short(259, {32773}).Long(279, {2}).Strip("\xf0\x40").Bytes(), kStrip},
        {"PBLITERAL", grey().Short(259, {32773}).Long(279, {6}).Strip("\x08\x01\x02\x03\x04\x05").Bytes(), kStrip},
        {"PBSHORT", grey().Short(259, {32773}).Long(279, {2}).Strip("\xfd\x40").Bytes(), kStrip},
        {"PBZERO", grey().Short(259, {32773}).Long(279, {0}).Bytes(), kStrip},
    };
    // LZW: a code beyond the table, a first code that is no byte, more
    // output than the strip holds, less, a table filled without a Clear.
    const struct {
        const char* name;
        int width, height;
        std::string strip;
    } kLzw[] = {
        {"LZWRANGE", 4, 2, LzwCodes({{256, 9}, {65, 9}, {300, 9}, {257, 9}})},
        {"LZWFIRST", 4, 2, LzwCodes({{256, 9}, {258, 9}, {257, 9}})},
        {"LZWMORE", 4, 2, LzwZeros(9)},
        {"LZWLESS", 4, 2, LzwZeros(7)},
        {"LZWFULL", 100, 50, LzwZeros(4000)},
        {"LZWBITS", 4, 2, std::string("\x80\x1f\xff\xff\xff\xff\xff\xff", 8)},
    };
    for (const auto& l : kLzw) {
        TiffMaker t = LzwGrey(l.width, l.height, l.strip);
        cases.push_back({l.name, (big ? t.BigEndian() : t).Bytes(), kStrip});
    }
    for (Case& c : cases)
        c.name = prefix + c.name + ".TIF";
    return cases;
}

TEST_F(HostileFiles, TiffFilesInBothByteOrdersAreRefused)
{
    for (bool big : {false, true})
        for (const Case& c : TiffCases(big))
            ExpectRefused(c.name, c.bytes, c.text);
}

TEST_F(HostileFiles, ValueFieldArraysAndLzwStripsAreReadInBothByteOrders)
{
    // Nine zeros decode to nine bytes: the picture of 9 pixels is all black.
    const std::string strips("\x00\x40\x80\xff\x10\x20\x30\x40", 8);
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "MM" : "II");
        // Two strips whose SHORT offsets and counts sit in the value field.
        TiffMaker two = TiffMaker::Grey().Short(278, {1}).Short(273, {8, 12}).Short(279, {4, 4}).Strip(strips);
        TiffMaker lzw = LzwGrey(3, 3, LzwZeros(9));
        for (TiffMaker* t : {&two, &lzw}) {
            if (big)
                t->BigEndian();
            WriteFile(HostPath("GOOD.TIF"), t->Bytes());
            WORD code = FORMAT_PCX;
            ASSERT_TRUE(Load(0, DosPath("GOOD.TIF"), &code)) << (Boxes().empty() ? "" : Boxes()[0]);
            const PlainPicture p = Take(0);
            const bool isTwo = t == &two;
            ASSERT_EQ(p.width, isTwo ? 4 : 3);
            for (int i = 0; i < p.width * p.height; i++) {
                const int level = isTwo ? (uint8_t)strips[i] : 0;
                EXPECT_EQ(p.Colour(i % p.width, i / p.width), RGB(level, level, level)) << i;
            }
        }
    }
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
}

std::string PcxHeader(int bits, int planes, int xMin, int xMax, int yMax, int bytesPerLine, int version = 5)
{
    std::string h(128, '\0');
    h[0] = 10;
    h[1] = (char)version;
    h[2] = 1;
    h[3] = (char)bits;
    h[4] = (char)xMin;
    h[5] = (char)(xMin >> 8);
    h[8] = (char)xMax;
    h[9] = (char)(xMax >> 8);
    h[10] = (char)yMax;
    h[11] = (char)(yMax >> 8);
    h[65] = (char)planes;
    h[66] = (char)bytesPerLine;
    h[67] = (char)(bytesPerLine >> 8);
    return h;
}

TEST_F(HostileFiles, PcxFilesAreRefused)
{
    const Case kCases[] = {
        {"HEADER.PCX", PcxHeader(8, 1, 0, 3, 1, 4), kMemory},
        {"NOWIDTH.PCX", PcxHeader(8, 1, 5, 3, 1, 4) + std::string(8, 'a'), kNotPicture},
        {"HUGE.PCX", PcxHeader(8, 1, 0, 65535, 65535, 65535) + std::string(8, 'a'), kNotPicture},
        // 400 MB of pixels promised by a few bytes: refused before it is made.
        {"BIG.PCX", PcxHeader(8, 1, 0, 19999, 19999, 20000) + std::string(8, 'a'), kMemory},
        {"SHORT.PCX", PcxHeader(8, 1, 0, 125, 1, 126) + std::string(3, '\xff'), kMemory},
        {"NARROW.PCX", PcxHeader(1, 4, 0, 16, 1, 2) + std::string(16, 'a'), kNotPicture},
        {"PLANES.PCX", PcxHeader(2, 0, 0, 3, 1, 1) + std::string(8, 'a'), kNotPicture},
        {"MIDROW.PCX", PcxHeader(1, 4, 0, 15, 3, 2) + std::string(13, '\x01'), kMemory},
        {"MIDRUN.PCX", PcxHeader(4, 1, 0, 9, 2, 5) + "\xc9", kMemory},
        {"PASTEND.PCX", PcxHeader(1, 4, 0, 15, 2, 2) + "\xd9\x0f", kNotPicture},
    };
    for (const Case& c : kCases)
        ExpectRefused(c.name, c.bytes, c.text);
}

TEST_F(HostileFiles, PcxRunOverSeveralRowsFillsThemAll)
{
    // 4 planes of 2 bytes a line, 3 lines: one run of 24, the file's last
    // two bytes, covers them all; each line takes its 8 bytes. Colour 15 of
    // the header's map is white.
    std::string header = PcxHeader(1, 4, 0, 15, 2, 2);
    header.replace(16 + 45, 3, "\xff\xff\xff");
    WriteFile(HostPath("RUNS.PCX"), header + "\xd8\x0f");
    WORD code = FORMAT_PCX;
    ASSERT_TRUE(Load(0, DosPath("RUNS.PCX"), &code)) << (Boxes().empty() ? "" : Boxes()[0]);
    const PlainPicture p = Take(0);
    ASSERT_EQ(p.width, 16);
    ASSERT_EQ(p.height, 3);
    // Bits 0000 1111 in every plane: indices 0 on the left half, 15 on the right.
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 16; x++)
            EXPECT_EQ(p.Colour(x, y), x % 8 < 4 ? RGB(0, 0, 0) : RGB(255, 255, 255)) << x << "," << y;
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
}

TEST_F(HostileFiles, PicturesWithoutAPaletteOfTheirOwnGetTheDefaultColours)
{
    // A 256-colour PCX without its trailer; a QDV whose indices pass its
    // two entries. Every index names a default colour.
    std::string qdv = std::string("\x00\x03\x00\x01\x02", 5) + "\x10\x20\x30\x40\x50\x60" + "\x01\x02\xfe";
    const struct {
        const char* name;
        std::string bytes;
        std::vector<int> defaults;  // pixels whose colour is the default one
    } kCases[] = {
        {"NOTRAIL.PCX", PcxHeader(8, 1, 0, 2, 0, 4) + "\x03\xc1\xc8\x07\x07", {0, 1, 2}},
        {"FEW.QDV", qdv, {1, 2}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        WriteFile(HostPath(c.name), c.bytes);
        WORD code = FORMAT_PCX;
        ASSERT_TRUE(Load(0, DosPath(c.name), &code)) << (Boxes().empty() ? "" : Boxes()[0]);
        PlainPicture p = Take(0);
        ASSERT_EQ(p.palette.size(), 256u);
        for (int x : c.defaults)
            EXPECT_EQ(p.Colour(x, 0), DefaultColour(p.pixels[x])) << x;
    }
    EXPECT_EQ(Take(0).palette[0], RGB(0x10, 0x20, 0x30));
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
}

TEST_F(HostileFiles, QdvFilesAreRefused)
{
    const std::string twoByTwo("\x00\x02\x00\x02\x01\x10\x20\x30", 8);
    const Case kCases[] = {
        {"EMPTY.QDV", "", kNotPicture},
        {"HEADER.QDV", std::string("\x00\x02\x00", 3), kNotPicture},
        {"PALETTE.QDV", std::string("\x00\x02\x00\x02\x05\x10\x20\x30", 8), kNotPicture},
        {"NOWIDTH.QDV", std::string("\x00\x00\x00\x02\x00", 5) + "abcd", kNotPicture},
        {"ROWS.QDV", twoByTwo + "\x01\x01\x01", kNotPicture},
        {"NOROWS.QDV", twoByTwo, kNotPicture},
        {"HUGE.QDV", std::string("\xff\xff\xff\xff\x00", 5) + "abcd", kNotPicture},
    };
    for (const Case& c : kCases)
        ExpectRefused(c.name, c.bytes, c.text);
}


// The fuzzers' seeds are good pictures of every reader: each loads, and
// (under the sanitizers) without a stray access.
TEST_F(HostileFiles, FuzzSeedsAllLoad)
{
    const struct {
        const char* folder;
        const char* extension;
    } kReaders[] = {{"pcx", "PCX"}, {"tiff", "TIF"}, {"qdv", "QDV"}};
    int seeds = 0;
    for (const auto& r : kReaders) {
        const std::string folder = std::string(QV_FUZZ_CORPUS) + "/" + r.folder;
        DIR* d = opendir(folder.c_str());
        ASSERT_TRUE(d) << folder;
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.')
                continue;
            SCOPED_TRACE(e->d_name);
            const std::string name = std::string("SEED.") + r.extension;
            WriteFile(HostPath(name), ReadFile(folder + "/" + e->d_name));
            WORD code = FORMAT_PCX;
            EXPECT_TRUE(Load(0, DosPath(name), &code)) << (Boxes().empty() ? "" : Boxes()[0]);
            EXPECT_NE(ImageSlots[0].pixels, 0);
            seeds++;
        }
        closedir(d);
    }
    EXPECT_GE(seeds, 3);
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
}

}  // namespace

// The built-in printer driver: its escapes, its PostScript (checked by
// rendering it with Ghostscript) and its hand-over to `lp`.
#include "ddi.h"

#include "platform.h"
#include "postscript_page.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Drives the printer driver through its entry table alone: a fixture enables a device, draws into
// the page bitmap held in pdevice and sends the escapes that print it. With an output file set,
// the PostScript lands in a temporary directory, where a test searches its text or has gs turn it
// back into pixels to compare with a copy of the bitmap taken before printing. New settings are
// put in place before the device is opened again, so that Enable works from them. The encoders are
// checked without a device, by decoding what they produce.
extern char** environ;

namespace {

const DRIVERENTRIES& Printer() {
    return *PrinterDriverEntries();
}

std::string TempDir() {
    // mkdtemp writes the chosen name over the X's, so the pattern is a writable array; the result
    // points into it and is copied on return.
    char pattern[] = "/tmp/qvprinter-test-XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? dir : "/tmp";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs a program with an argument vector; its exit status, -1 when it
// cannot be started.
int RunProgram(std::vector<std::string> args) {
    // The pointers lead into the strings of args, which is taken by value so that they are
    // writable and outlive the spawn.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PrinterTest : public testing::Test {
protected:
    void Settings(const char* dpi, const char* paper, const char* bits, const std::string& output) {
        PlatformSettingOverride("PrinterDpi", dpi);
        PlatformSettingOverride("PrinterPaper", paper);
        PlatformSettingOverride("PrinterBits", bits);
        PlatformSettingOverride("PrinterOutput", output.empty() ? nullptr : output.c_str());
    }
    // Enable is called twice: with ENABLE_INQUIRE it fills info and returns its size, then it sets
    // up a zeroed buffer of the dpDEVICEsize bytes that info asked for. Pointers from page() and
    // header() lead into that buffer and are stale after another Open or Close.
    void Open(const char* device = "Test Printer") {
        Close();
        ASSERT_EQ(Printer().Enable(&info, ENABLE_INQUIRE, device, "LPT1:", nullptr), int(sizeof(GDIINFO)));
        pdevice.assign(info.dpDEVICEsize, 0);
        ASSERT_EQ(Printer().Enable(pdevice.data(), 0, device, "LPT1:", nullptr), 1);
    }
    // An empty pdevice means that no device is enabled, so calling this before the first Open or
    // twice in a row does nothing.
    void Close() {
        if (!pdevice.empty()) Printer().Disable(pdevice.data());
        pdevice.clear();
    }
    void SetUp() override {
        dir = TempDir();
        output = dir + "/page.ps";
        Settings("36", "Letter", "1", output);
        Open();
    }
    void TearDown() override {
        Close();
        // These are the four keys that Settings overrides; a key added there has to be added here
        // as well.
        for (const char* key : {"PrinterDpi", "PrinterPaper", "PrinterBits", "PrinterOutput"})
            PlatformSettingOverride(key, nullptr);
        RunProgram({"rm", "-rf", dir});
    }
    LPPDEVICE page() { return pdevice.data(); }
    // The driver's device block starts with a PBITMAP, which lets the tests read the page like any
    // memory bitmap.
    const PBITMAP& header() { return *static_cast<const PBITMAP*>(static_cast<void*>(pdevice.data())); }
    int Escape(int function, const void* in = nullptr, void* out = nullptr) {
        return Printer().Control(page(), function, in, out);
    }
    int PrintPage(const char* title = "picture.pcx") {
        if (Escape(STARTDOC, title) <= 0) return 0;
        if (Escape(NEWFRAME) <= 0) return 0;
        return Escape(ENDDOC);
    }
    std::vector<BYTE> Brush(DWORD colour, WORD style = BS_SOLID, SHORT hatch = 0) {
        DDILOGBRUSH logical{style, colour, hatch, RGB(255, 255, 255), nullptr};
        // With no output buffer RealizeObject returns the size it needs; the second call fills a
        // buffer of that size.
        std::vector<BYTE> phys(Printer().RealizeObject(page(), OBJ_BRUSH, &logical, nullptr, nullptr));
        const POINT origin{0, 0};
        Printer().RealizeObject(page(), OBJ_BRUSH, &logical, phys.data(), &origin);
        return phys;
    }
    // A drawing with edges at odd places: a hatch, solid bars, single pixels.
    void DrawKnownPicture() {
        DRAWMODE dm{};
        dm.Rop2 = R2_COPYPEN;
        std::vector<BYTE> hatch = Brush(RGB(0, 0, 0), BS_HATCHED, HS_DIAGCROSS);
        std::vector<BYTE> red = Brush(RGB(255, 0, 0)), blue = Brush(RGB(0, 0, 255)), grey = Brush(RGB(128, 128, 128));
        Printer().BitBlt(page(), 3, 5, nullptr, 0, 0, 101, 77, PATCOPY, hatch.data(), &dm);
        // At one bit a pixel this bar starts at bit 6 of byte 18 (150 = 18 * 8 + 6) and its last
        // column, 182, is bit 6 of byte 22, so both edges fall inside a byte.
        Printer().BitBlt(page(), 150, 20, nullptr, 0, 0, 33, 200, PATCOPY, red.data(), &dm);
        Printer().BitBlt(page(), 190, 300, nullptr, 0, 0, 115, 95, PATCOPY, blue.data(), &dm);
        Printer().BitBlt(page(), 0, 250, nullptr, 0, 0, 120, 40, PATCOPY, grey.data(), &dm);
        for (int i = 0; i < 60; ++i) Printer().Pixel(page(), 200 + i, 100 + i / 2, 0, &dm);
    }
    std::vector<BYTE> PageBits() {
        const PBITMAP& h = header();
        return std::vector<BYTE>(h.bmBits, h.bmBits + size_t(h.bmWidthBytes) * h.bmHeight);
    }

    GDIINFO info{};
    std::vector<BYTE> pdevice;
    std::string dir, output;
};

TEST_F(PrinterTest, AnswersTheEscapesItSupports) {
    struct Case {
        SHORT escape;
        int supported;
    };
    const Case cases[] = {{NEWFRAME, 1},        {ABORTDOC, 1},         {FLUSHOUTPUT, 1},  {QUERYESCSUPPORT, 1},
                          {SETABORTPROC, 1},    {STARTDOC, 1},         {ENDDOC, 1},       {GETPHYSPAGESIZE, 1},
                          {GETPRINTINGOFFSET, 1}, {GETSCALINGFACTOR, 1}, {SETCOPYCOUNT, 1}, {SETDIBSCALING, 0},
                          {NEXTBAND, 0},        {SETCOLORTABLE, 0}};
    for (const Case& c : cases) EXPECT_EQ(Escape(QUERYESCSUPPORT, &c.escape), c.supported) << c.escape;

    POINT scaling{9, 9}, offset{9, 9};
    EXPECT_EQ(Escape(GETSCALINGFACTOR, nullptr, &scaling), 1);
    EXPECT_EQ(scaling.x + scaling.y, 0);
    EXPECT_EQ(Escape(GETPRINTINGOFFSET, nullptr, &offset), 1);
    EXPECT_EQ(offset.x + offset.y, 0);

    struct Copies {
        int asked, made;
    };
    for (const Copies c : {Copies{3, 3}, Copies{0, 1}, Copies{500, 99}}) {
        int made = 0;
        EXPECT_EQ(Escape(SETCOPYCOUNT, &c.asked, &made), 1);
        EXPECT_EQ(made, c.made) << c.asked;
    }
    EXPECT_LT(Escape(NEWFRAME), 0) << "no page before STARTDOC";
    EXPECT_LT(Escape(ENDDOC), 0);
}

TEST_F(PrinterTest, PageSizeAndResolutionFollowTheSettings) {
    struct Case {
        const char *dpi, *paper, *bits;
        int width, height, bitsPixel;
    };
    // Inches times dpi: Letter is 8.5 * 300 = 2550 by 11 * 300 = 3300, legal 8.5 * 150 = 1275 by
    // 14 * 150 = 2100. A4 is 210 mm wide, 826.77 pixels at 100 dpi, and the fraction is dropped.
    const Case cases[] = {{"300", "Letter", "1", 2550, 3300, 1},
                          {"100", "A4", "8", 826, 1169, 8},
                          {"150", "legal", "1", 1275, 2100, 1}};
    for (const Case& c : cases) {
        Settings(c.dpi, c.paper, c.bits, output);
        Open();
        SCOPED_TRACE(c.paper);
        EXPECT_EQ(info.dpTechnology, DT_RASPRINTER);
        EXPECT_EQ(info.dpHorzRes, c.width);
        EXPECT_EQ(info.dpVertRes, c.height);
        EXPECT_EQ(info.dpLogPixelsX, atoi(c.dpi));
        EXPECT_EQ(info.dpBitsPixel, c.bitsPixel);
        EXPECT_TRUE(info.dpRaster & RC_BITBLT);
        POINT size{};
        EXPECT_EQ(Escape(GETPHYSPAGESIZE, nullptr, &size), 1);
        EXPECT_EQ(size.x, c.width);
        EXPECT_EQ(size.y, c.height);
    }
}

// Decoders written from the filters' definitions, to check the encoders on
// the inputs where they are easy to get wrong.
std::string RunLengthDecode(const std::string& in) {
    std::string out;
    for (size_t i = 0; i < in.size();) {
        // A length byte below 128 is followed by that many plus one literal bytes; one above 128
        // repeats the next byte 257 - n times, so 254 means three copies. 128 itself ends the
        // data.
        const int n = BYTE(in[i++]);
        if (n == 128) break;
        if (n < 128) {
            out += in.substr(i, size_t(n) + 1);
            i += size_t(n) + 1;
        } else {
            out.append(size_t(257 - n), in[i++]);
        }
    }
    return out;
}

std::string Ascii85Decode(const std::string& in) {
    std::string out;
    std::string group;
    auto flush = [&](size_t n) {
        uint32_t v = 0;
        // Missing digits count as 84, the highest, so that cutting off the low bytes leaves the
        // right high ones. "@/" has the digits 31 and 14, which padded give 0x6100A151, and the
        // top byte is 'a'.
        for (size_t k = 0; k < 5; ++k) v = v * 85 + uint32_t(k < group.size() ? group[k] - '!' : 84);
        for (size_t k = 0; k < n; ++k) out += char(v >> (24 - 8 * k));
        group.clear();
    };
    for (char c : in) {
        if (c == '~') break;
        if (c == 'z') {
            out.append(4, '\0');
        } else if (c >= '!' && c <= 'u') {
            group += c;
            if (group.size() == 5) flush(4);
        }
    }
    // A last group of n digits carries n - 1 bytes.
    if (!group.empty()) flush(group.size() - 1);
    return out;
}

TEST(PostScriptEncoders, RoundTrip) {
    // 129 zeros are one more than the longest run a length byte can express, and 300 x's need
    // three runs (128 + 128 + 44).
    std::vector<std::string> inputs = {"", "a", "ab", "aab", std::string(300, 'x'), std::string(129, '\0'),
                                       "abcabcabc", std::string(1, '\xff')};
    std::string mixed;
    for (int i = 0; i < 1000; ++i) mixed += char(i % 7 == 0 ? 0 : (i * 37) & 0xFF);
    inputs.push_back(mixed);
    for (const std::string& in : inputs) {
        const std::string rle = printer::RunLengthEncode(reinterpret_cast<const BYTE*>(in.data()), in.size());
        EXPECT_EQ(RunLengthDecode(rle), in);
        const std::string a85 = printer::Ascii85Encode(rle);
        EXPECT_EQ(Ascii85Decode(a85), rle);
        // Even empty input has to yield the end marker; with fewer than three characters the
        // subtraction would wrap and substr throw.
        EXPECT_EQ(a85.substr(a85.size() - 3), "~>\n");
    }
    EXPECT_LT(printer::RunLengthEncode(reinterpret_cast<const BYTE*>(std::string(1000, 'q').data()), 1000).size(), 20u);
}

// Reads a binary PGM (P5) or PPM (P6) as Ghostscript writes it.
struct Raster {
    int width = 0, height = 0, channels = 0;
    std::string pixels;
};

bool ReadNetpbm(const std::string& path, Raster* r) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic;
    auto skipComments = [&]() {
        in >> std::ws;
        while (in.peek() == '#') {
            std::string line;
            std::getline(in, line);
            in >> std::ws;
        }
    };
    skipComments();
    in >> r->width;
    skipComments();
    in >> r->height;
    skipComments();
    in >> maxValue;
    // Exactly one whitespace byte separates the header from the pixels; skipping more would
    // swallow pixels with the value of a space or a newline.
    in.get();
    r->channels = magic == "P5" ? 1 : magic == "P6" ? 3 : 0;
    if (!in || r->channels == 0 || maxValue != 255) return false;
    r->pixels.resize(size_t(r->width) * r->height * r->channels);
    in.read(r->pixels.data(), std::streamsize(r->pixels.size()));
    return bool(in);
}

bool HaveGhostscript() {
    return RunProgram({"gs", "--version"}) == 0;
}

// The dpi has to equal the driver's PrinterDpi, or the raster would not match the page pixel for
// pixel. -dBATCH and -dNOPAUSE make gs exit after the last page instead of waiting.
bool Render(const std::string& ps, const char* device, int dpi, const std::string& out) {
    return RunProgram({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", std::string("-sDEVICE=") + device,
                "-r" + std::to_string(dpi), "-sOutputFile=" + out, ps}) == 0;
}

TEST_F(PrinterTest, MonochromePageRendersToTheSamePixels) {
    if (!HaveGhostscript()) GTEST_SKIP() << "Ghostscript (gs) is not installed";
    DrawKnownPicture();
    const std::vector<BYTE> expected = PageBits();
    const PBITMAP h = header();
    ASSERT_EQ(PrintPage(), 1);
    const std::string ps = ReadFile(output);
    EXPECT_NE(ps.find("%%Pages: 1"), std::string::npos);
    ASSERT_TRUE(Render(output, "pgmraw", 36, dir + "/page.pgm"));
    Raster r;
    ASSERT_TRUE(ReadNetpbm(dir + "/page.pgm", &r));
    ASSERT_EQ(r.width, h.bmWidth);
    ASSERT_EQ(r.height, h.bmHeight);
    int black = 0;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            // A set bit is white and the leftmost pixel is the highest bit: x = 10 is byte 1,
            // shifted down by 5.
            const bool white = (expected[size_t(y) * h.bmWidthBytes + x / 8] >> (7 - x % 8)) & 1;
            black += !white;
            ASSERT_EQ(BYTE(r.pixels[size_t(y) * r.width + x]), white ? 255 : 0) << "first difference at " << x << "," << y;
        }
    // A blank page would match a blank rendering, so the ink is counted too.
    EXPECT_GT(black, 1000) << "the picture was drawn";
}

TEST_F(PrinterTest, ColourPageRendersToTheSamePixels) {
    if (!HaveGhostscript()) GTEST_SKIP() << "Ghostscript (gs) is not installed";
    Settings("36", "A4", "8", output);
    Open();
    // A4 at 36 dpi is only about 297 pixels wide, so the blue bar, which would reach x 305, also
    // tests clipping at the right edge.
    DrawKnownPicture();
    const std::vector<BYTE> expected = PageBits();
    const PBITMAP h = header();
    ASSERT_EQ(PrintPage(), 1);
    ASSERT_TRUE(Render(output, "ppmraw", 36, dir + "/page.ppm"));
    Raster r;
    ASSERT_TRUE(ReadNetpbm(dir + "/page.ppm", &r));
    ASSERT_EQ(r.width, h.bmWidth);
    ASSERT_EQ(r.height, h.bmHeight);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            const DWORD rgb = Printer().ColorInfo(page(), expected[size_t(y) * h.bmWidthBytes + x], nullptr);
            const char* p = &r.pixels[(size_t(y) * r.width + x) * 3];
            const COLORREF got = RGB(BYTE(p[0]), BYTE(p[1]), BYTE(p[2]));
            ASSERT_EQ(got, rgb) << "first difference at " << x << "," << y;
        }
}

TEST_F(PrinterTest, CopiesRepeatPagesAndAbortLeavesNoFile) {
    const int copies = 3;
    int made = 0;
    Escape(SETCOPYCOUNT, &copies, &made);
    ASSERT_EQ(PrintPage(), 1);
    const std::string ps = ReadFile(output);
    EXPECT_NE(ps.find("%%Page: 3 3"), std::string::npos);
    EXPECT_NE(ps.find("%%Pages: 3"), std::string::npos);
    EXPECT_EQ(ps.find("%%Page: 4 4"), std::string::npos);
    // The file has to go before the second job, or the check after ABORTDOC would find the first
    // job's output.
    ASSERT_EQ(std::remove(output.c_str()), 0);

    ASSERT_EQ(Escape(STARTDOC, "doc"), 1);
    ASSERT_EQ(Escape(NEWFRAME), 1);
    EXPECT_EQ(Escape(ABORTDOC), 1);
    struct stat st;
    EXPECT_NE(stat(output.c_str(), &st), 0) << "an aborted job leaves no output";
    EXPECT_LT(Escape(NEWFRAME), 0);
}

// Without "PrinterOutput" the job goes to `lp` as arguments, never through
// a shell: a printer name full of shell characters arrives verbatim.
TEST_F(PrinterTest, HandsTheJobToLpWithAnArgumentVector) {
    const std::string log = dir + "/lp.args";
    const std::string fake = dir + "/lp";
    {
        // The inner scope closes the script before it is run; exec may refuse a file still open
        // for writing.
        std::ofstream script(fake);
        // The script logs one argument per line, then the first 11 bytes of the file named by the
        // last argument, the length of "%!PS-Adobe-". With five arguments the eval line sets last
        // to ${5}.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << log << "'\n"
               << "eval last=\\${$#}\nhead -c 11 \"$last\" >> '" << log << "'\n";
    }
    chmod(fake.c_str(), 0755);
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", (dir + ":" + savedPath).c_str(), 1);
    Settings("36", "Letter", "1", "");
    const char* name = "Office $(touch x); Printer";
    Open(name);
    const int result = PrintPage("My Picture");
    // Restored before the first ASSERT, which would leave the test early on failure.
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_EQ(result, 1);
    // The log is read at once, so ENDDOC must have waited for lp to finish.
    const std::string args = ReadFile(log);
    EXPECT_NE(args.find(std::string("-d\n") + name + "\n"), std::string::npos) << args;
    EXPECT_NE(args.find("-t\nMy Picture\n"), std::string::npos) << args;
    EXPECT_NE(args.find("%!PS-Adobe-"), std::string::npos) << "lp was given the PostScript";
}

}  // namespace

// The translations against files of independent origin: FNT and FON files
// that FontForge writes from freely licensed BDF fonts (xfonts-base,
// xfonts-75dpi) and reads back, and the libraries of fonts-wine.
#include "font_fixture.h"
#include "font_messages.h"
#include "font_translate.h"

#include <gtest/gtest.h>

#include "kernel_file.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>

namespace {

// Both end in a slash because file names are appended directly.
const char kWineFonts[] = "/usr/share/wine/fonts/";
const char kX11Fonts[] = "/usr/share/fonts/X11/";

bool Have(const std::string& path)
{
    return HostFileExists(path);
}

bool RunQuietly(const std::string& command)
{
    // The command goes through the shell, and only exit status 0 counts as success; a program that
    // is not installed gives false like one that fails.
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

bool HaveFontForge()
{
    // pcf2bdf is needed as well, since FontForgeFnt unpacks the X11 fonts with it before FontForge
    // sees them.
    return RunQuietly("command -v fontforge") && RunQuietly("command -v pcf2bdf");
}

// FontForge converts `from` into the kind the name `to` asks for; a bitmap
// output gets the pixel size put into its name, so the one file made in
// the empty folder `into` is returned.
std::string FontForge(const std::string& from, const std::string& into, const std::string& to)
{
    RunQuietly("mkdir -p '" + into + "'");
    // The single quotes keep the shell from expanding $1 and $2, which are FontForge's own names
    // for the two arguments that follow the script.
    if (!RunQuietly("fontforge -lang=ff -c 'Open($1); Generate($2)' '" + from + "' '" + into + "/" + to + "'"))
        return std::string();
    std::string made;
    // Looks for whatever file appeared, skipping names with a leading dot. If there were several,
    // the last one listed would win, so callers pass a fresh folder for each conversion. With no
    // file the result is an empty string, the same as for a failed run.
    if (DIR* d = opendir(into.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                made = into + "/" + e->d_name;
        closedir(d);
    }
    return made;
}

// The comparison runs one way: a is the reference, and a glyph found only in b goes unnoticed.
// Codes of width 0 in a are skipped because they stand for absent characters, which the
// translation turns into blank cells of some width.
void ExpectSameGlyphs(const ParsedFont& a, const ParsedFont& b, const std::string& what)
{
    EXPECT_EQ(+a.header.dfAscent, +b.header.dfAscent) << what;
    EXPECT_EQ(+a.header.dfPixHeight, +b.header.dfPixHeight) << what;
    EXPECT_EQ(+a.header.dfFirstChar, +b.header.dfFirstChar) << what;
    EXPECT_EQ(+a.header.dfLastChar, +b.header.dfLastChar) << what;
    int compared = 0;
    for (const auto& [code, glyph] : a.glyphs) {
        if (glyph.width == 0)
            continue;
        auto other = b.glyphs.find(code);
        // ASSERT leaves this helper but not the test that called it, so the caller goes on to its
        // next check.
        ASSERT_NE(other, b.glyphs.end()) << what << " code " << code;
        EXPECT_EQ(other->second, glyph) << what << " code " << code;
        ++compared;
    }
    // Guards against a comparison that passes because a held few glyphs or none.
    EXPECT_GT(compared, 90) << what;
}

class IndependentTools : public ::testing::Test {
protected:
    // gtest builds the fixture anew for each test, so the tests share no files and the folder goes
    // when the test ends.
    ScratchFolder folder;

    void SetUp() override
    {
        // A skip in SetUp also keeps the test's body from running.
        if (!HaveFontForge())
            GTEST_SKIP() << "FontForge or pcf2bdf is not installed (scripts/install-deps installs them)";
    }

    // A FontForge FNT of an X11 bitmap font, as FONT<k>.FNT.
    std::string FontForgeFnt(const std::string& pcf, int k)
    {
        // k goes into the names of the BDF file, the output folder and the FNT file, so fonts made
        // in one test stay apart.
        const std::string bdf = folder.Host("F" + std::to_string(k) + ".bdf");
        if (!RunQuietly("pcf2bdf -o '" + bdf + "' '" + std::string(kX11Fonts) + pcf + "'"))
            return std::string();
        std::string made = FontForge(bdf, folder.Host("ff" + std::to_string(k)), "x.fnt");
        if (made.empty())
            return std::string();
        // FontForge chooses its own file name, so the result is copied to the top of the scratch
        // folder under a short name that Dos can turn into a DOS path. The bare name is returned,
        // for use with both Host and Dos.
        const std::string name = "FONT" + std::to_string(k) + ".FNT";
        WriteHostFile(folder.Host(name), ReadHostFile(made));
        return name;
    }
};

// Paths below kX11Fonts. The tests pass over a font that is not there.
const char* const kBdfSources[] = {"misc/6x13-ISO8859-1.pcf.gz", "75dpi/helvR12-ISO8859-1.pcf.gz",
                                   "75dpi/timB14-ISO8859-1.pcf.gz"};

TEST_F(IndependentTools, FontForgeFntSurvivesTheRoundTripThroughXfr)
{
    int k = 0;
    for (const char* source : kBdfSources) {
        if (!Have(std::string(kX11Fonts) + source))
            continue;
        std::string fnt = FontForgeFnt(source, k);
        ASSERT_FALSE(fnt.empty()) << source;
        const std::string xfr = "FONT" + std::to_string(k) + ".XFR";
        const std::string back = "BACK" + std::to_string(k) + ".FNT";
        ASSERT_EQ(TranslateFntToXfr(folder.Dos(fnt).c_str(), folder.Dos(xfr).c_str()), kFontOk) << source;
        ASSERT_EQ(TranslateXfrToFnt(folder.Dos(xfr).c_str(), folder.Dos(back).c_str()), kFontOk) << source;
        ParsedFont original, viaXfr, result;
        ASSERT_TRUE(ParseFnt(ReadHostFile(folder.Host(fnt)), &original));
        ASSERT_TRUE(ParseXfr(ReadHostFile(folder.Host(xfr)), &viaXfr));
        ASSERT_TRUE(ParseFnt(ReadHostFile(folder.Host(back)), &result));
        // The XFR is checked on its own as well as the final FNT; otherwise a mistake made in one
        // direction and undone in the other would not show.
        ExpectSameGlyphs(original, viaXfr, source);
        ExpectSameGlyphs(original, result, source);
        ++k;
    }
}

TEST_F(IndependentTools, FontForgeReadsOurLibrariesWithTheSameGlyphs)
{
    std::string all;
    std::vector<ParsedFont> originals;
    int k = 0;
    for (const char* source : kBdfSources) {
        if (!Have(std::string(kX11Fonts) + source))
            continue;
        std::string fnt = FontForgeFnt(source, k);
        ASSERT_FALSE(fnt.empty()) << source;
        ParsedFont original;
        ASSERT_TRUE(ParseFnt(ReadHostFile(folder.Host(fnt)), &original));
        // Kept for the library of several fonts, whose single font read back can be any of these.
        originals.push_back(original);
        // A library of this font alone (the build deletes the FNT file, so
        // a copy goes into the library of all of them).
        const std::string base = fnt.substr(0, fnt.size() - 4);
        WriteHostFile(folder.Host("ALL" + std::to_string(k) + ".FNT"), ReadHostFile(folder.Host(fnt)));
        // List files hold DOS paths without the extension, one to a line.
        all += folder.Dos("ALL" + std::to_string(k)) + "\n";
        const std::string line = folder.Dos(base) + "\n";
        WriteHostFile(folder.Host("ONE.LST"), Bytes(line.begin(), line.end()));
        const std::string library = "LIB" + std::to_string(k);
        // The library is also named without its extension; the build adds .FON, as the next step
        // reads it.
        ASSERT_EQ(BuildFonFile(folder.Dos("ONE.LST").c_str(), folder.Dos(library).c_str()), kFontOk);
        std::string made = FontForge(folder.Host(library + ".FON"), folder.Host("read" + std::to_string(k)), "x.fnt");
        ASSERT_FALSE(made.empty()) << source;
        ParsedFont readBack;
        ASSERT_TRUE(ParseFnt(ReadHostFile(made), &readBack));
        ExpectSameGlyphs(original, readBack, source);
        ++k;
    }
    // FontForge opens one font of a library of several; it is one of ours.
    WriteHostFile(folder.Host("ALL.LST"), Bytes(all.begin(), all.end()));
    ASSERT_EQ(BuildFonFile(folder.Dos("ALL.LST").c_str(), folder.Dos("ALL").c_str()), kFontOk);
    std::string made = FontForge(folder.Host("ALL.FON"), folder.Host("readall"), "x.fnt");
    ASSERT_FALSE(made.empty());
    ParsedFont readBack;
    ASSERT_TRUE(ParseFnt(ReadHostFile(made), &readBack));
    // FontForge does not say which font it opened, so the cell height picks the original to
    // compare with. Without this flag a height that matches none would pass unseen.
    bool found = false;
    for (const ParsedFont& original : originals)
        if (original.header.dfPixHeight == readBack.header.dfPixHeight) {
            ExpectSameGlyphs(original, readBack, "a font of the library of all");
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST_F(IndependentTools, WineLibrariesComeApartIntoTheirFonts)
{
    const char* const libraries[] = {"sserife.fon", "smalle.fon", "coure.fon"};
    // Carried from one library to the next: ExtractFonFile raises it by what it extracts, so the
    // check below compares it with its value before the call and not with 0.
    UINT number = 0;
    int checked = 0;
    for (const char* library : libraries) {
        const std::string source = std::string(kWineFonts) + library;
        if (!Have(source))
            continue;
        // Copied into the scratch folder so that the library has a DOS path there; each library
        // replaces the one before it.
        WriteHostFile(folder.Host("WINE.FON"), ReadHostFile(source));
        const UINT first = number;
        ASSERT_EQ(ExtractFonFile(folder.Dos("WINE.FON").c_str(), folder.Dos("WINE.LST").c_str(), &number), kFontOk)
            << library;
        ASSERT_GT(number, first) << library;
        // FontForge reads one font of the library; the extracted font of
        // that size, read by FontForge too, has the same glyphs.
        std::string fromWine = FontForge(source, folder.Host(std::string("w") + library), "x.fnt");
        ASSERT_FALSE(fromWine.empty());
        ParsedFont wine;
        ASSERT_TRUE(ParseFnt(ReadHostFile(fromWine), &wine));
        Bytes list = ReadHostFile(folder.Host("WINE.LST"));
        std::string lines(list.begin(), list.end());
        bool matched = false;
        // k numbers the fonts of the list, giving every FontForge run below an empty folder of its
        // own.
        for (size_t at = 0, k = 0; at < lines.size(); ++k) {
            size_t end = lines.find('\n', at);
            std::string name = lines.substr(at, end - at), host;
            at = end + 1;
            // The list holds DOS paths, but FontForge needs the host's.
            ASSERT_TRUE(DosPathToHost(name.c_str(), host));
            // The library's fonts are of version 3, which the translation
            // refuses by name.
            EXPECT_EQ(TranslateFntToXfr(name.c_str(), folder.Dos("WINE.XFR").c_str()), kFntNotVersion2);
            // Both sides of the comparison pass through FontForge, so what it changes in writing
            // an FNT affects them alike.
            std::string fromOurs = FontForge(host, folder.Host(library + std::to_string(k)), "x.fnt");
            ASSERT_FALSE(fromOurs.empty());
            ParsedFont ours;
            ASSERT_TRUE(ParseFnt(ReadHostFile(fromOurs), &ours));
            // Compared by cell height, because FontForge gives just one of the library's fonts.
            // The others are still extracted and read, but not compared.
            if (ours.header.dfPixHeight == wine.header.dfPixHeight) {
                ExpectSameGlyphs(wine, ours, library);
                matched = true;
            }
        }
        EXPECT_TRUE(matched) << library;
        ++checked;
    }
    // One library present is enough for the test to count; it is skipped only if none of the three
    // was found.
    if (checked == 0)
        GTEST_SKIP() << "fonts-wine is not installed";
}

}  // namespace

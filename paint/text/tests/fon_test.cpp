// BuildFonFile and ExtractFonFile on hand-made FNT files.
#include "font_fixture.h"
#include "font_messages.h"
#include "font_translate.h"
#include "kernel_file.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Makes a three-character font. A `size` above the natural one pads the file with zeros; 0 leaves
// it as built.
Bytes SansFont(int points, int horizontal, int vertical, size_t size)
{
    FontHeader h = SmallHeader('A', 'C');
    h.dfPoints = static_cast<WORD>(points);
    h.dfHorizRes = static_cast<WORD>(horizontal);
    h.dfVertRes = static_cast<WORD>(vertical);
    Picture rows(8, "#.#.#");
    Bytes file = MakeFnt(h, {{'A', {5, rows}}, {'B', {5, rows}}, {'C', {3, rows}}}, "Sans");
    if (size > file.size()) {
        // The DWORD at offset 2 is the font's own size and must follow the padding, or the build
        // would refuse the file with kFntSizeMismatch.
        file.resize(size, 0);
        DWORD s = static_cast<DWORD>(size);
        std::memcpy(&file[2], &s, 4);
    }
    return file;
}

class FonLibrary : public ::testing::Test {
protected:
    ScratchFolder folder;

    // FNT files A0.FNT ... and the list naming them.
    std::string List(const std::vector<Bytes>& fonts)
    {
        // Each call starts again at A0 and rewrites FNT.LST. A successful build deletes its FNT
        // files, so a test that builds twice has to call this twice.
        std::string text;
        for (size_t k = 0; k < fonts.size(); ++k) {
            std::string name = "A" + std::to_string(k);
            WriteHostFile(folder.Host(name + ".FNT"), fonts[k]);
            text += folder.Dos(name) + "\n";
        }
        WriteHostFile(folder.Host("FNT.LST"), Bytes(text.begin(), text.end()));
        return folder.Dos("FNT.LST");
    }
    std::string Description(const Bytes& fon)
    {
        // The DWORD at 44 of the NE header, which the tests expect at 1024, counts from the start
        // of the file, not from that header. It leads to a length byte followed by the text.
        DWORD place = FieldAt<DWORD>(fon, 1024 + 44);
        return std::string(reinterpret_cast<const char*>(&fon[place + 1]), fon[place]);
    }
};

TEST_F(FonLibrary, OneFontIsLaidOutToTheByte)
{
    std::string list = List({SansFont(10, 96, 96, 3000)});
    ASSERT_EQ(BuildFonFile(list.c_str(), folder.Dos("FONTRES").c_str()), kFontOk);
    Bytes fon = ReadHostFile(folder.Host("FONTRES.FON"));
    // The font starts at 83 * 16 = 1328, and its 3000 bytes are padded to 188 units of 16, or
    // 3008: 1328 + 3008 = 4336.
    ASSERT_EQ(fon.size(), 4336u);
    // The size in 512-byte pages: 4336 = 8 * 512 + 240, so there are 9 pages with 240 bytes used
    // in the last.
    EXPECT_EQ(FieldAt<WORD>(fon, 2), 240);
    EXPECT_EQ(FieldAt<WORD>(fon, 4), 9);
    EXPECT_EQ(FieldAt<DWORD>(fon, 60), 1024u);
    EXPECT_EQ(FieldAt<WORD>(fon, 1024 + 38), 116);   // resident names
    EXPECT_EQ(FieldAt<WORD>(fon, 1024 + 4), 127);    // entry table
    EXPECT_EQ(FieldAt<DWORD>(fon, 1024 + 44), 1153u);
    EXPECT_EQ(fon[1024 + 116], 7);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&fon[1024 + 117]), 7), "FONTRES");
    EXPECT_EQ(Description(fon), "FONTRES 100,96,96 : Sans 10 (Set #6)");
    // 75 * 16 = 1200 is where the font directory starts, and its 8 units of 16 bytes end at 1328,
    // where the font begins.
    EXPECT_EQ(FieldAt<WORD>(fon, 1024 + 74), 75);    // FONTDIR offset in units
    EXPECT_EQ(FieldAt<WORD>(fon, 1024 + 76), 8);
    EXPECT_EQ(FieldAt<WORD>(fon, 1024 + 94), 83);    // font 1
    EXPECT_EQ(FieldAt<WORD>(fon, 1024 + 96), 188);
    // The high bit marks a numeric resource ID, here 1.
    EXPECT_EQ(FieldAt<WORD>(fon, 1024 + 100), 0x8001);
    // Skips the font count, the font's ordinal, 113 header bytes and the terminator of an empty
    // device name to reach the face name.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&fon[1200 + 2 + 2 + 113 + 1])), "Sans");
    EXPECT_EQ(Bytes(fon.begin() + 1328, fon.begin() + 1328 + 3000), SansFont(10, 96, 96, 3000));
    EXPECT_FALSE(HostFileExists(folder.Host("A0.FNT")));  // copied into the library
}

TEST_F(FonLibrary, DescriptionListsEveryPointSize)
{
    std::string list = List({SansFont(8, 96, 48, 0), SansFont(10, 96, 48, 0), SansFont(12, 96, 48, 0)});
    ASSERT_EQ(BuildFonFile(list.c_str(), folder.Dos("FONTRES").c_str()), kFontOk);
    // The first number is 100 * horizontal / vertical resolution, here 100 * 96 / 48 = 200. The
    // point sizes appear in list order.
    EXPECT_EQ(Description(ReadHostFile(folder.Host("FONTRES.FON"))), "FONTRES 200,96,48 : Sans 8,10,12 (Set #2)");
    list = List({SansFont(9, 96, 0, 0)});  // no vertical resolution: no division
    ASSERT_EQ(BuildFonFile(list.c_str(), folder.Dos("ZERO").c_str()), kFontOk);
    // With a vertical resolution of 0 the ratio is written as 0 and the set suffix is left out.
    // The text still begins with FONTRES although the library is ZERO.FON.
    EXPECT_EQ(Description(ReadHostFile(folder.Host("ZERO.FON"))), "FONTRES 0,96,0 : Sans 9");
}

TEST_F(FonLibrary, ExtractionGivesBackEveryFontAndNumbersOnAcrossLibraries)
{
    std::vector<Bytes> fonts{SansFont(8, 96, 96, 0), SansFont(10, 96, 96, 1600), SansFont(12, 96, 96, 0)};
    ASSERT_EQ(BuildFonFile(List(fonts).c_str(), folder.Dos("FONTRES").c_str()), kFontOk);
    ASSERT_EQ(BuildFonFile(List({fonts[1]}).c_str(), folder.Dos("FONTRA").c_str()), kFontOk);
    // Shared by both extractions: the first takes 0 to 2 and the second goes on with 3. Both
    // libraries give the prefix FONTR, so restarting at 0 would make the names collide.
    UINT number = 0;
    ASSERT_EQ(ExtractFonFile(folder.Dos("FONTRES.FON").c_str(), folder.Dos("ONE.LST").c_str(), &number), kFontOk);
    ASSERT_EQ(ExtractFonFile(folder.Dos("FONTRA.FON").c_str(), folder.Dos("TWO.LST").c_str(), &number), kFontOk);
    // Compares whole files, so the padding that follows a font in its library must not come back
    // with it.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(ReadHostFile(folder.Host("FONTR00" + std::to_string(k) + ".FNT")), fonts[static_cast<size_t>(k)]);
    EXPECT_EQ(ReadHostFile(folder.Host("FONTR003.FNT")), fonts[1]);
    Bytes list = ReadHostFile(folder.Host("ONE.LST"));
    EXPECT_EQ(std::string(list.begin(), list.end()), folder.Dos("FONTR000.FNT") + "\n" + folder.Dos("FONTR001.FNT") +
                                                         "\n" + folder.Dos("FONTR002.FNT") + "\n");
}

// One kind of damage: `spoil` edits the bytes of a good two-font library in place, and `message`
// is what extraction must then return.
struct BadFon {
    const char* what;
    void (*spoil)(Bytes&);
    WORD message;
};

class BadFonTable : public FonLibrary, public ::testing::WithParamInterface<BadFon> {};

// A damaged library is refused and leaves no FNT file behind.
TEST_P(BadFonTable, IsRefusedWithoutLeftovers)
{
    // The library must build correctly first, so that the refusal below can only come from the
    // damage.
    ASSERT_EQ(BuildFonFile(List({SansFont(8, 96, 96, 0), SansFont(10, 96, 96, 0)}).c_str(),
                           folder.Dos("FONTRES").c_str()),
              kFontOk);
    Bytes fon = ReadHostFile(folder.Host("FONTRES.FON"));
    GetParam().spoil(fon);
    WriteHostFile(folder.Host("FONTRES.FON"), fon);
    UINT number = 0;
    EXPECT_EQ(ExtractFonFile(folder.Dos("FONTRES.FON").c_str(), folder.Dos("ONE.LST").c_str(), &number),
              GetParam().message);
    EXPECT_FALSE(HostFileExists(folder.Host("FONTR000.FNT")));
    // The first five characters of the damaged module name are "..\AB", so a name used unchecked
    // would give this file.
    EXPECT_FALSE(HostFileExists(folder.Host("..\\AB000.FNT")));
}

// Offsets here are for two fonts: the second resource entry adds 12 bytes, moving the module name
// from 116 to 128 in the header. The font offset at 94 counts units of 16 bytes, hence the
// multiplication before its size field at 2 is overwritten. The count at 88 becomes 65535.
INSTANTIATE_TEST_SUITE_P(
    FonLibrary, BadFonTable,
    ::testing::Values(
        BadFon{"a module name that climbs out of the folder",
               [](Bytes& b) { std::memcpy(&b[1024 + 128 + 1], "..\\AB..", 7); }, kFonReadResidentName},
        BadFon{"a second font cut short", [](Bytes& b) { b.resize(b.size() - 200); }, kFonReadFontEntry},
        BadFon{"a font whose size passes its resource",
               [](Bytes& b) { DWORD s = 60000; std::memcpy(&b[16 * FieldAt<WORD>(b, 1024 + 94) + 2], &s, 4); },
               kFonReadFontHeader},
        BadFon{"an NE header place past the end", [](Bytes& b) { b[62] = 0x7F; }, kFonSeek2},
        BadFon{"not an NE file", [](Bytes& b) { b[1024] = 'L'; }, kFonReadNeHeader},
        BadFon{"a resource table outside the file", [](Bytes& b) { b[1024 + 37] = 0x7F; }, kFonReadShift},
        BadFon{"an absurd resource count", [](Bytes& b) { b[1024 + 88] = 0xFF; b[1024 + 89] = 0xFF; },
               kFonReadFontEntry}));

TEST_F(FonLibrary, AFailedBuildKeepsTheOldLibraryAndTheFntFiles)
{
    WriteHostFile(folder.Host("FONTRES.FON"), Bytes{'O', 'L', 'D'});
    Bytes v3 = SansFont(10, 96, 96, 0);
    // Raises the high byte of the version word, turning 0x0200 into 0x0300. The font stands second
    // in the list, so the build fails after a good first entry.
    v3[1] = 3;
    std::string list = List({SansFont(8, 96, 96, 0), v3});
    EXPECT_EQ(BuildFonFile(list.c_str(), folder.Dos("FONTRES").c_str()), kFntWrongVersion);
    EXPECT_EQ(ReadHostFile(folder.Host("FONTRES.FON")), (Bytes{'O', 'L', 'D'}));
    // Both inputs must survive, the valid one included, since FNT files are deleted only once the
    // library is in place.
    EXPECT_TRUE(HostFileExists(folder.Host("A0.FNT")));
    EXPECT_TRUE(HostFileExists(folder.Host("A1.FNT")));
}

TEST_F(FonLibrary, RefusesInconsistentLists)
{
    Bytes wrongSize = SansFont(8, 96, 96, 0);
    // Flips the lowest bit of the stored size, which is then one off the file's real length.
    wrongSize[2] ^= 1;
    EXPECT_EQ(BuildFonFile(List({wrongSize}).c_str(), folder.Dos("X").c_str()), kFntSizeMismatch);
    // An empty list opens and reads well but names no font, which is a different message from the
    // missing list below.
    WriteHostFile(folder.Host("EMPTY.LST"), Bytes());
    EXPECT_EQ(BuildFonFile(folder.Dos("EMPTY.LST").c_str(), folder.Dos("X").c_str()), kFonNoFonts);
    EXPECT_EQ(BuildFonFile(folder.Dos("NONE.LST").c_str(), folder.Dos("X").c_str()), kLstOpen);
    std::string list = List({SansFont(8, 96, 96, 0)});
    // The output has an extension, so nothing is added and it is the very file the list entry A0
    // stands for.
    EXPECT_EQ(BuildFonFile(list.c_str(), folder.Dos("A0.FNT").c_str()), kSameInputOutput);
    // Checked last, so it covers the three refused builds that had X as their target.
    EXPECT_FALSE(HostFileExists(folder.Host("X.FON")));
}

// Only a dot inside the last path part counts as an extension: the one in the folder FONTS.D does
// not, nor does the leading dot of .HIDDEN.
TEST(FonName, IsCompletedWithFonOnlyWithoutAnExtension)
{
    const struct {
        const char* given;
        const char* completed;
    } cases[] = {{"FONTRES", "FONTRES.FON"},
                 {"MYLIB.TTT", "MYLIB.TTT"},
                 {"FONTS.D\\MYLIB", "FONTS.D\\MYLIB.FON"},
                 {".HIDDEN", ".HIDDEN.FON"}};
    for (const auto& c : cases) {
        char out[DOS_MAX_PATH + 1];
        ASSERT_TRUE(CompleteFonName(c.given, out, sizeof out));
        EXPECT_STREQ(out, c.completed);
    }
}

}  // namespace

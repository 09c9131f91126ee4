// TranslateFntToXfr and TranslateXfrToFnt on hand-made fonts.
#include "font_fixture.h"
#include "font_messages.h"
#include "font_translate.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A glyph picture of width w for code c, with ink only inside the rows
// `from` to `to`.
Glyph Drawn(int c, int w, int from, int to)
{
    // Eight rows, to match the cell height of SmallHeader; from and to are both included and must
    // lie in 0 to 7.
    Glyph g{w, Picture(8, std::string(static_cast<size_t>(w), '.'))};
    // The pattern depends on the code, so mixed-up glyphs tend to differ, and the last column has
    // ink in each drawn row, so a lost right edge shows.
    for (int r = from; r <= to; ++r)
        for (int x = 0; x < w; ++x)
            if ((x * 7 + r * 3 + c) % 5 < 2 || x == w - 1)
                g.rows[static_cast<size_t>(r)][static_cast<size_t>(x)] = '#';
    return g;
}

std::map<int, Glyph> SampleGlyphs()
{
    std::map<int, Glyph> glyphs;
    // Widths run from 3 to 11, within SmallHeader's dfMaxWidth of 12. Ink starts on row 0 to 2 and
    // ends on row 6 or 7, which leaves blank rows above or below in many glyphs.
    for (int c = '-'; c <= 'x'; ++c)
        if (c % 11 != 0)  // some codes stay absent (width 0)
            glyphs[c] = Drawn(c, 3 + c % 9, c % 3, 7 - c % 2);
    // These replace the loop's pictures with known shapes; the numbers expected in
    // MeasuresTheMeasuringCharacters depend on their widths and rows.
    glyphs['H'] = Drawn('H', 6, 1, 5);
    glyphs['N'] = Drawn('N', 7, 1, 5);
    glyphs['p'] = Drawn('p', 5, 3, 7);
    glyphs['_'] = Drawn('_', 5, 7, 7);
    glyphs['-'] = Drawn('-', 4, 4, 4);
    return glyphs;
}

class Translations : public ::testing::Test {
protected:
    // Must stay first: members are initialised in order of declaration, and the paths below are
    // made from this folder.
    ScratchFolder folder;
    std::string fnt = folder.Dos("SAMPLE.FNT");
    std::string xfr = folder.Dos("SAMPLE.XFR");
    std::string back = folder.Dos("BACK.FNT");

    // Writes the input only; each test runs the translations itself and may pass its own header or
    // face name.
    void WriteSample(FontHeader h = SmallHeader('-', 'x'), const std::string& face = "Sample")
    {
        WriteHostFile(folder.Host("SAMPLE.FNT"), MakeFnt(h, SampleGlyphs(), face));
    }
};

TEST_F(Translations, RoundTripKeepsEveryGlyph)
{
    WriteSample();
    ASSERT_EQ(TranslateFntToXfr(fnt.c_str(), xfr.c_str()), kFontOk);
    ASSERT_EQ(TranslateXfrToFnt(xfr.c_str(), back.c_str()), kFontOk);
    ParsedFont original, viaXfr, result;
    ASSERT_TRUE(ParseFnt(ReadHostFile(folder.Host("SAMPLE.FNT")), &original));
    ASSERT_TRUE(ParseXfr(ReadHostFile(folder.Host("SAMPLE.XFR")), &viaXfr));
    ASSERT_TRUE(ParseFnt(ReadHostFile(folder.Host("BACK.FNT")), &result));
    // Codes of width 0 are left out because they come back as blank cells with a width, which
    // AbsentCharactersBecomeBlankCells covers.
    for (const auto& [code, glyph] : original.glyphs) {
        if (glyph.width == 0)
            continue;
        // The index adds an empty Glyph for a code that is not there, so a lost character fails
        // the comparison.
        EXPECT_EQ(viaXfr.glyphs[code], glyph) << "code " << code;
        EXPECT_EQ(result.glyphs[code], glyph) << "code " << code;
    }
    EXPECT_EQ(+result.header.dfAscent, 6);
    EXPECT_EQ(+result.header.dfPixHeight, 8);
    // The XFR has dfDevice set to its additional data; the FNT made from it must have none.
    EXPECT_EQ(+result.header.dfDevice, 0u);
    EXPECT_EQ(result.face, "Sample");
    // The face name gets a field of at least 50 bytes, even for a short name such as this.
    EXPECT_GE(+result.header.dfBitsOffset - +result.header.dfFace, 50u);
    EXPECT_EQ(+result.header.dfSize, ReadHostFile(folder.Host("BACK.FNT")).size());
}

TEST_F(Translations, AbsentCharactersBecomeBlankCells)
{
    // One round for a variable pitch and one for a fixed pitch of 9: an absent character takes
    // width 1 in the first and the font's own width in the second.
    for (bool variable : {true, false}) {
        FontHeader h = SmallHeader('-', 'x');
        h.dfPitchAndFamily = variable ? kVariablePitch : 0;
        h.dfPixWidth = variable ? 0 : 9;
        WriteSample(h);
        ASSERT_EQ(TranslateFntToXfr(fnt.c_str(), xfr.c_str()), kFontOk);
        Bytes file = ReadHostFile(folder.Host("SAMPLE.XFR"));
        ParsedFont font;
        std::map<int, CharHeader> headers;
        ASSERT_TRUE(ParseXfr(file, &font, &headers));
        const CharHeader& ch = headers.at('B');  // 66 = 6 x 11: absent
        EXPECT_EQ(+ch.width, variable ? 1 : 9);
        EXPECT_EQ(+ch.top, 1);
        EXPECT_EQ(+ch.height, 1);
        EXPECT_EQ(+ch.bodySize, 1);
        DWORD offset = FieldAt<DWORD>(file, kOffsetTablePlace + 4 * 'B');
        // One zero row, code 101, is the whole body. That single byte serves both widths, although
        // a row of 9 pixels takes two bytes.
        EXPECT_EQ(file[offset + sizeof(CharHeader)], 101);
        ASSERT_EQ(TranslateXfrToFnt(xfr.c_str(), back.c_str()), kFontOk);
        ParsedFont result;
        ASSERT_TRUE(ParseFnt(ReadHostFile(folder.Host("BACK.FNT")), &result));
        EXPECT_EQ(result.glyphs['B'].width, variable ? 1 : 9);
        // Back in the FNT the one stored row has become a blank picture of the full cell height.
        EXPECT_EQ(result.glyphs['B'].rows, Picture(8, std::string(variable ? 1 : 9, '.')));
    }
}

TEST_F(Translations, MeasuresTheMeasuringCharacters)
{
    WriteSample();
    ASSERT_EQ(TranslateFntToXfr(fnt.c_str(), xfr.c_str()), kFontOk);
    Bytes file = ReadHostFile(folder.Host("SAMPLE.XFR"));
    FontHeader h;
    std::memcpy(&h, file.data(), sizeof h);
    ExtTextMetric etm;
    std::memcpy(&etm, &file[kXfrEtmPlace], sizeof etm);
    // SmallHeader says 5, so the value must come from the glyph and not be copied from the input.
    EXPECT_EQ(+h.dfAvgWidth, 7);          // the width of 'N'
    EXPECT_EQ(+etm.capHeight, 5);         // 'H' starts on row 1, ascent 6
    EXPECT_EQ(+etm.lowerCaseDescent, 2);  // 'p' spans rows 3-7: top 3, height 5
    // Cell height less cap height and descent, which leaves 1.
    EXPECT_EQ(+h.dfInternalLeading, 8 - 5 - 2);
    // Agrees with '_', whose only ink is on row 7: ascent 6 less 7 is -1, and it is one row thick.
    EXPECT_EQ(+etm.underlineOffset, -1);
    EXPECT_EQ(+etm.underlineWidth, 1);
    EXPECT_EQ(+etm.strikeOutOffset, 1);
    EXPECT_EQ(+h.dfDevice, kXfrAdditionalPlace);
    EXPECT_STREQ(reinterpret_cast<const char*>(&file[kXfrAdditionalPlace]), "WINDOWS");
    EXPECT_EQ(+h.dfSize, file.size());
}

TEST_F(Translations, WidthBytesRoundToAnEvenCount)
{
    FontHeader h = SmallHeader('A', 'C');
    h.dfAvgWidth = 6;
    // 5, 6 and 7 pixels take one byte each, and packed together their 18 pixels also take 3 bytes:
    // an odd count, which must come back as 4.
    std::map<int, Glyph> glyphs{{'A', Drawn('A', 5, 0, 7)}, {'B', Drawn('B', 6, 0, 7)}, {'C', Drawn('C', 7, 0, 7)}};
    WriteHostFile(folder.Host("SAMPLE.FNT"), MakeFnt(h, glyphs, "W"));
    ASSERT_EQ(TranslateFntToXfr(fnt.c_str(), xfr.c_str()), kFontOk);
    ASSERT_EQ(TranslateXfrToFnt(xfr.c_str(), back.c_str()), kFontOk);
    ParsedFont result;
    ASSERT_TRUE(ParseFnt(ReadHostFile(folder.Host("BACK.FNT")), &result));
    EXPECT_EQ(+result.header.dfWidthBytes, 4);
}

TEST_F(Translations, LongFaceNamesKeepTheirTerminator)
{
    WriteSample(SmallHeader('-', 'x'), std::string(60, 'F'));
    ASSERT_EQ(TranslateFntToXfr(fnt.c_str(), xfr.c_str()), kFontOk);
    Bytes file = ReadHostFile(folder.Host("SAMPLE.XFR"));
    // The name field has 50 bytes, so 49 of the 60 letters fit before the terminating zero. The
    // cut name is also what the way back must give.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[kXfrFacePlace])), std::string(49, 'F'));
    ASSERT_EQ(TranslateXfrToFnt(xfr.c_str(), back.c_str()), kFontOk);
    ParsedFont result;
    ASSERT_TRUE(ParseFnt(ReadHostFile(folder.Host("BACK.FNT")), &result));
    EXPECT_EQ(result.face, std::string(49, 'F'));
}

// spoil changes a valid file in one respect, so the message expected can be traced to that change.
struct BadFnt {
    const char* what;
    void (*spoil)(Bytes&);
    WORD message;
};

// Translations is already a gtest Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class BadFntTable : public Translations, public ::testing::WithParamInterface<BadFnt> {};

// A refused input leaves no output and an existing output as it was.
TEST_P(BadFntTable, IsRefusedAndTheOldOutputStays)
{
    Bytes file = MakeFnt(SmallHeader('-', 'x'), SampleGlyphs(), "Sample");
    GetParam().spoil(file);
    WriteHostFile(folder.Host("SAMPLE.FNT"), file);
    // Marker bytes for the old output: if the translation opened its output before it had checked
    // the input, they would be gone.
    WriteHostFile(folder.Host("SAMPLE.XFR"), Bytes{'K', 'E', 'E', 'P'});
    EXPECT_EQ(TranslateFntToXfr(fnt.c_str(), xfr.c_str()), GetParam().message);
    EXPECT_EQ(ReadHostFile(folder.Host("SAMPLE.XFR")), (Bytes{'K', 'E', 'E', 'P'}));
}

// The indices are places in the FNT header: 1 is the high byte of dfVersion, 66 dfType, 74
// dfAscent, 88 dfPixHeight and 95 dfFirstChar. The 76 characters and the closing entry make a
// table from 118 to 426, so a cut at 150 falls inside it. Taking 30 bytes off the end goes beyond
// the closing glyph's 8 bytes into the bitmaps of the last characters. Width 40 exceeds the
// dfMaxWidth of 12.
INSTANTIATE_TEST_SUITE_P(
    Translations, BadFntTable,
    ::testing::Values(BadFnt{"version 3", [](Bytes& b) { b[1] = 3; }, kFntNotVersion2},
                      BadFnt{"a vector font", [](Bytes& b) { b[66] |= 1; }, kFntNotBitmap},
                      BadFnt{"a cut header", [](Bytes& b) { b.resize(100); }, kFntReadHeader},
                      BadFnt{"first above last", [](Bytes& b) { b[95] = 'y'; }, kFntReadOffsets},
                      BadFnt{"zero height", [](Bytes& b) { b[88] = 0; }, kFntReadHeader},
                      BadFnt{"ascent below the cell", [](Bytes& b) { b[74] = 9; }, kFntReadHeader},
                      BadFnt{"a cut table", [](Bytes& b) { b.resize(150); }, kFntReadOffsets},
                      BadFnt{"bitmaps past the end", [](Bytes& b) { b.resize(b.size() - 30); }, kFntRead},
                      BadFnt{"a glyph wider than the widest", [](Bytes& b) { b[118 + 4 * 10] = 40; }, kFntRead}));

struct BadXfr {
    const char* what;
    void (*spoil)(Bytes&);
    WORD message;
};

class BadXfrTable : public Translations, public ::testing::WithParamInterface<BadXfr> {};

DWORD OffsetOf(const Bytes& b, int code)
{
    // The table is indexed by the code itself, so 'A' is entry 65 whatever dfFirstChar is.
    return FieldAt<DWORD>(b, kOffsetTablePlace + 4 * static_cast<size_t>(code));
}

TEST_P(BadXfrTable, IsRefusedAndTheOldOutputStays)
{
    // The file to spoil comes from a real translation, so it is valid but for the one change made
    // to it.
    WriteSample();
    ASSERT_EQ(TranslateFntToXfr(fnt.c_str(), xfr.c_str()), kFontOk);
    Bytes file = ReadHostFile(folder.Host("SAMPLE.XFR"));
    GetParam().spoil(file);
    WriteHostFile(folder.Host("SAMPLE.XFR"), file);
    WriteHostFile(folder.Host("BACK.FNT"), Bytes{'K', 'E', 'E', 'P'});
    EXPECT_EQ(TranslateXfrToFnt(xfr.c_str(), back.c_str()), GetParam().message);
    EXPECT_EQ(ReadHostFile(folder.Host("BACK.FNT")), (Bytes{'K', 'E', 'E', 'P'}));
}

// Within a character's data, byte 2 is the low byte of top, byte 6 that of height, and the body
// starts at byte 12. With ascent 6, a top of 7 puts the first row at -1, and a height of 9 does
// not fit a cell of 8 rows. Cutting at 13 bytes past the start of 'x' leaves its header and one
// byte of body. Setting the third byte of an offset to 0x7F moves it millions of bytes past the
// end.
INSTANTIATE_TEST_SUITE_P(
    Translations, BadXfrTable,
    ::testing::Values(
        BadXfr{"wrong version", [](Bytes& b) { b[1] = 0x1B; }, kXfrWrongVersion},
        BadXfr{"a cut offset table", [](Bytes& b) { b.resize(500); }, kXfrReadOffsets},
        BadXfr{"first above last", [](Bytes& b) { b[95] = 'y'; }, kXfrReadHeader},
        BadXfr{"an unknown row code", [](Bytes& b) { b[OffsetOf(b, 'A') + 12] = 117; }, kXfrReadCharData},
        BadXfr{"a body cut by the end of the file", [](Bytes& b) { b.resize(OffsetOf(b, 'x') + 13); }, kXfrReadCharData},
        BadXfr{"a glyph above the cell", [](Bytes& b) { b[OffsetOf(b, 'A') + 2] = 7; }, kXfrReadCharData},
        BadXfr{"a glyph below the cell", [](Bytes& b) { b[OffsetOf(b, 'A') + 6] = 9; }, kXfrReadCharData},
        BadXfr{"a character header past the end", [](Bytes& b) { b[kOffsetTablePlace + 4 * 'A' + 2] = 0x7F; },
               kXfrReadCharHeader}));

TEST_F(Translations, RefusesFontsPastSixtyFourKilobytes)
{
    // The font is made small enough for both formats and widened in the XFR afterwards, because
    // MakeFnt stores 16-bit offsets and could not write the large one.
    FontHeader h = SmallHeader(32, 255);
    h.dfPixHeight = 40;
    h.dfAscent = 30;
    h.dfMaxWidth = 200;
    std::map<int, Glyph> glyphs;
    for (int c = 32; c <= 255; ++c)
        glyphs[c] = Glyph{8, Picture(40, "#.......")};
    WriteHostFile(folder.Host("SAMPLE.FNT"), MakeFnt(h, glyphs, "Big"));
    ASSERT_EQ(TranslateFntToXfr(fnt.c_str(), xfr.c_str()), kFontOk);
    Bytes file = ReadHostFile(folder.Host("SAMPLE.XFR"));
    for (int c = 32; c <= 255; ++c)  // every glyph 200 pixels wide: 25 columns of 40 rows
        file[OffsetOf(file, c) + 4] = 200;
    WriteHostFile(folder.Host("SAMPLE.XFR"), file);
    // 224 glyphs of 25 * 40 = 1000 bytes make 224000 bytes, far beyond what the 16-bit offsets of
    // a version-2 FNT can reach.
    EXPECT_EQ(TranslateXfrToFnt(xfr.c_str(), back.c_str()), kFntTooLarge1);
    EXPECT_FALSE(HostFileExists(folder.Host("BACK.FNT")));
}

TEST_F(Translations, RefusesAnOutputThatIsTheInput)
{
    WriteSample();
    Bytes before = ReadHostFile(folder.Host("SAMPLE.FNT"));
    // DOS names ignore case, so this is the input file under another spelling and a plain string
    // comparison would miss it.
    std::string sameInOtherCase = folder.Dos("sample.fnt");
    EXPECT_EQ(TranslateFntToXfr(fnt.c_str(), sameInOtherCase.c_str()), kSameInputOutput);
    // The input here is an FNT and not an XFR, so the message shows that the names are compared
    // before the format is looked at.
    EXPECT_EQ(TranslateXfrToFnt(fnt.c_str(), fnt.c_str()), kSameInputOutput);
    EXPECT_EQ(ReadHostFile(folder.Host("SAMPLE.FNT")), before);
}

TEST_F(Translations, MissingInputIsReported)
{
    // The scratch folder is still empty, as WriteSample was not called. A null input name is
    // reported in the same way as a missing file.
    EXPECT_EQ(TranslateFntToXfr(fnt.c_str(), xfr.c_str()), kInputMissing);
    EXPECT_EQ(TranslateXfrToFnt(xfr.c_str(), back.c_str()), kInputMissing);
    EXPECT_EQ(TranslateXfrToFnt(nullptr, back.c_str()), kInputMissing);
}

}  // namespace

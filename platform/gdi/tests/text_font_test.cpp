// The built-in fonts against their BDF sources: every character's width
// and bits, read here with a reader of our own.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "builtin_fonts.h"
#include "fnt_font.h"

namespace {

// Checks the built-in font files against their BDF texts. ReadBdf parses a source into glyphs by
// character code; FntPixel and BdfPixel then tell from the built and the source form whether a
// pixel of the character cell is set, and the first test compares their answers. The name list and
// the table of built files are walked by one index and so have to keep the same order. The other
// tests give the font code damaged files and a code out of range.
struct BdfGlyph {
    int advance = 0, w = 0, h = 0, xoff = 0, yoff = 0;
    std::vector<unsigned long long> rows;
};

struct Bdf {
    int ascent = 0, descent = 0;
    std::map<int, BdfGlyph> glyphs;
};

Bdf ReadBdf(const std::string& path)
{
    Bdf font;
    std::ifstream in(path);
    std::string line;
    BdfGlyph g;
    int code = -1;
    bool bitmap = false;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string key;
        s >> key;
        // ENDCHAR is tested ahead of the bitmap rows, or it would be taken for one: stoull would
        // read its leading E as a digit.
        if (bitmap && key == "ENDCHAR") {
            font.glyphs[code] = g;
            bitmap = false;
        } else if (bitmap) {
            // Rows are moved up so that column 0 is bit 63 whatever the width: two digits such as
            // A0 are shifted by 4 * (16 - 2) = 56. This holds glyphs up to 64 pixels wide.
            g.rows.push_back(std::stoull(key, nullptr, 16) << (4 * (16 - key.size())));
        } else if (key == "FONT_ASCENT") {
            s >> font.ascent;
        } else if (key == "FONT_DESCENT") {
            s >> font.descent;
        } else if (key == "STARTCHAR") {
            g = BdfGlyph();
        } else if (key == "ENCODING") {
            s >> code;
        } else if (key == "DWIDTH") {
            s >> g.advance;
        } else if (key == "BBX") {
            s >> g.w >> g.h >> g.xoff >> g.yoff;
        } else if (key == "BITMAP") {
            bitmap = true;
        }
    }
    return font;
}

std::vector<std::string> FontNames()
{
    std::vector<std::string> names;
    std::stringstream list(QV_FONT_NAME_LIST);
    std::string name;
    while (std::getline(list, name, ','))
        names.push_back(name);
    return names;
}

bool FntPixel(const FONTINFO* font, const gtext::FntGlyph& g, int x, int y)
{
    // The bits are stored in strips eight pixels wide, each running from top to bottom: with a
    // height of 16, pixel (10, 3) is in byte 1 * 16 + 3 = 19, shifted down by 5.
    return (g.bits[(x / 8) * font->dfPixHeight + y] >> (7 - x % 8)) & 1;
}

// The glyph's pixel at (x, y) of a cell whose baseline lies `ascent` rows
// down.
bool BdfPixel(int ascent, const BdfGlyph& g, int x, int y)
{
    const int col = x - (g.xoff > 0 ? g.xoff : 0);
    // The box's top lies yoff + h rows above the baseline: with ascent 13, yoff -3 and h 9 it
    // starts at row 7. A negative xoff counts as 0 above, so such a glyph starts at the cell's
    // left edge.
    const int row = y - (ascent - (g.yoff + g.h));
    if (col < 0 || col >= g.w || row < 0 || row >= g.h)
        return false;
    return (g.rows[row] >> (63 - col)) & 1;
}

TEST(TextFont, BuiltFontsMatchTheirSources)
{
    const std::vector<std::string> names = FontNames();
    ASSERT_EQ((int)names.size(), kBuiltinFontFileCount);
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const BuiltinFontFile& file = kBuiltinFontFiles[i];
        ASSERT_TRUE(gtext::FntCheck(file.bytes, file.size));
        const FONTINFO* font = reinterpret_cast<const FONTINFO*>(file.bytes);
        const Bdf bdf = ReadBdf(std::string(QV_FONT_DIR) + "/" + names[i] + ".bdf");
        ASSERT_FALSE(bdf.glyphs.empty());
        // The cell may grow past the font's ascent and descent to hold
        // every glyph whole (accents become internal leading).
        EXPECT_GE(font->dfAscent, bdf.ascent);
        EXPECT_GE(font->dfPixHeight - font->dfAscent, bdf.descent);
        // The OEM font maps its upper half through code page 437.
        const int last = names[i] == "terminal" ? 126 : 255;
        for (int c = font->dfFirstChar; c <= last; ++c) {
            auto it = bdf.glyphs.find(c);
            if (it == bdf.glyphs.end())
                continue;
            const BdfGlyph& g = it->second;
            const gtext::FntGlyph fg = gtext::FntGlyphOf(font, (unsigned)c);
            // An advance of 6 with a box 7 wide at xoff 1 gives a width of 8, so ink beyond the
            // advance is kept.
            const int expectWidth = std::max(g.advance, (g.xoff > 0 ? g.xoff : 0) + g.w);
            ASSERT_EQ(fg.width, std::max(expectWidth, 1)) << "character " << c;
            int ink = 0;
            for (int y = 0; y < font->dfPixHeight; ++y)
                for (int x = 0; x < fg.width; ++x) {
                    ASSERT_EQ(FntPixel(font, fg, x, y), BdfPixel(font->dfAscent, g, x, y))
                        << "character " << c << " at " << x << "," << y;
                    ink += FntPixel(font, fg, x, y);
                }
            // Nothing of the glyph was cut off.
            int sourceInk = 0;
            for (const unsigned long long row : g.rows)
                sourceInk += __builtin_popcountll(row);
            ASSERT_EQ(ink, sourceInk) << "character " << c;
        }
    }
}

TEST(TextFont, CheckRefusesDamagedFonts)
{
    const BuiltinFontFile& file = kBuiltinFontFiles[0];
    std::vector<unsigned char> bytes(file.bytes, file.bytes + file.size);
    EXPECT_TRUE(gtext::FntCheck(bytes.data(), bytes.size()));
    EXPECT_FALSE(gtext::FntCheck(bytes.data(), 100));                // short header
    EXPECT_FALSE(gtext::FntCheck(bytes.data(), bytes.size() / 2));   // glyphs cut off
    EXPECT_FALSE(gtext::FntCheck(nullptr, bytes.size()));
    std::vector<unsigned char> vector = bytes;
    vector[66] |= 1;  // dfType: vector font
    EXPECT_FALSE(gtext::FntCheck(vector.data(), vector.size()));
    std::vector<unsigned char> version = bytes;
    // The high byte of dfVersion, which is stored low byte first.
    version[1] = 0x01;
    EXPECT_FALSE(gtext::FntCheck(version.data(), version.size()));
}

TEST(TextFont, CodesOutsideTheRangeGiveTheDefaultCharacter)
{
    const FONTINFO* font = reinterpret_cast<const FONTINFO*>(kBuiltinFontFiles[0].bytes);
    // dfDefaultChar counts from dfFirstChar, so the two are added to get a code.
    const gtext::FntGlyph def = gtext::FntGlyphOf(font, font->dfFirstChar + font->dfDefaultChar);
    const gtext::FntGlyph low = gtext::FntGlyphOf(font, 5);
    EXPECT_EQ(low.bits, def.bits);
    EXPECT_EQ(low.width, def.width);
}

}  // namespace

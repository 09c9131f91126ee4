// Build-time converter: a bitmap font in BDF form becomes a raster font in
// the FNT layout, and a set of FNT files becomes a C++ source that compiles
// them into the platform.
//
//   bdf2fnt convert IN.bdf OUT.fnt FACE FAMILY CHARSET VERSION [ENCODING.enc]
//   bdf2fnt embed OUT.cpp FILE.fnt...
//
// FAMILY is the pitch-and-family byte's family (0, 16 roman, 32 swiss,
// 48 modern ...); VERSION is 2 or 3. ENCODING maps character codes to the
// source font's code points (lines "0xCODE 0xPOINT" of an X encoding
// file); codes it does not list keep their own value.
//
// Placement of a glyph in its cell: the cell's ascent and descent are the
// font's, grown to hold every glyph of the range; the BDF bitmap starts at
// column max(x offset, 0) and at row ascent - (y offset + height); the cell
// is the advance width wide, or wider when the bitmap would not fit.
// Characters the source lacks are copies of the default character '?'.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../gdi/text/fnt_layout.h"

namespace {

// The range holds 224 characters, and a character's place in the width table is its code minus 32.
// With the blank cell that BuildFnt appends, the table has 225 entries.
const int kFirstChar = 32;
const int kLastChar = 255;
const int kDefaultChar = '?';
const int kBreakChar = ' ';
const int kResolution = 96;

// One character as the source describes it: the box of width by height pixels, with xoff and yoff
// giving its lower left corner relative to the origin on the baseline. The advance is the step to
// the next character and may be smaller than the box.
struct Glyph {
    int advance = 0;
    int width = 0;
    int height = 0;
    int xoff = 0;
    int yoff = 0;
    std::vector<std::string> rows;  // hex rows as in the BDF
};

// Glyphs are keyed by the source font's code points. The translation from character codes happens
// later, in BuildFnt.
struct BdfFont {
    int ascent = 0;
    int descent = 0;
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
    std::string copyright;
    std::map<int, Glyph> glyphs;
};

// Takes the text between the first and the last quote, so WEIGHT_NAME "Bold" gives Bold and quotes
// inside the value survive. A string without two quotes comes back whole.
std::string Unquote(const std::string& s)
{
    size_t a = s.find('"');
    size_t b = s.rfind('"');
    return (a != std::string::npos && b > a) ? s.substr(a + 1, b - a - 1) : s;
}

// Reads line by line, building one glyph at a time and storing it at ENDCHAR. Unknown keywords are
// skipped. Fails when the file cannot be opened or gives no positive cell height, on which all
// later size calculations depend.
bool ReadBdf(const char* path, BdfFont& font)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    Glyph glyph;
    int code = -1;
    bool inBitmap = false;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        // Inside a bitmap every line up to ENDCHAR is hex data, so this test comes before the
        // keywords. Taking the first word also drops trailing blanks or a carriage return.
        if (inBitmap) {
            if (key == "ENDCHAR") {
                inBitmap = false;
                // A glyph with a negative code has no encoding and is dropped. If a code occurs
                // twice, the later glyph wins.
                if (code >= 0)
                    font.glyphs[code] = glyph;
            } else {
                glyph.rows.push_back(key);
            }
        } else if (key == "FONT_ASCENT") {
            words >> font.ascent;
        } else if (key == "FONT_DESCENT") {
            words >> font.descent;
        } else if (key == "PIXEL_SIZE") {
            words >> font.pixelSize;
        } else if (key == "WEIGHT_NAME") {
            // A substring match, so "DemiBold" counts as bold too.
            font.bold = Unquote(line).find("Bold") != std::string::npos;
        } else if (key == "SLANT") {
            const std::string s = Unquote(line);
            font.italic = s == "I" || s == "O";
        } else if (key == "COPYRIGHT") {
            font.copyright = Unquote(line);
        } else if (key == "STARTCHAR") {
            // Start from an empty glyph, or the rows of the previous character would stay in front
            // of the new ones.
            glyph = Glyph();
            code = -1;
        } else if (key == "ENCODING") {
            words >> code;
        } else if (key == "DWIDTH") {
            words >> glyph.advance;
        } else if (key == "BBX") {
            words >> glyph.width >> glyph.height >> glyph.xoff >> glyph.yoff;
        } else if (key == "BITMAP") {
            inBitmap = true;
        }
    }
    return font.ascent + font.descent > 0;
}

// Reads only the lines between STARTMAPPING and ENDMAPPING, skipping blank lines and those
// starting with '#'. The result maps a character code to a code point of the source font.
std::map<int, int> ReadEncoding(const char* path)
{
    std::map<int, int> map;
    std::ifstream in(path);
    std::string line;
    bool inMapping = false;
    while (std::getline(in, line)) {
        if (line.rfind("STARTMAPPING", 0) == 0) {
            inMapping = true;
            continue;
        }
        if (line.rfind("ENDMAPPING", 0) == 0)
            break;
        if (!inMapping || line.empty() || line[0] == '#')
            continue;
        unsigned long code = 0, point = 0;
        char* end = nullptr;
        // Base 0 accepts the 0x prefix, and the second number is parsed from where the first
        // ended: "0x80 0x20AC" maps 128 to 8364.
        code = std::strtoul(line.c_str(), &end, 0);
        point = std::strtoul(end, nullptr, 0);
        map[(int)code] = (int)point;
    }
    return map;
}

// A glyph in its cell: columns of bytes, one byte per row of the cell.
struct CellGlyph {
    int width = 0;
    // Holds the first 8 pixels of every row from top to bottom, then the next 8 of every row, and
    // so on. The size is the width rounded up to whole bytes times the cell height.
    std::vector<uint8_t> columns;
};

// Each hex digit covers four pixels, the leftmost in its high bit: column 5 is in digit 1, shifted
// right by 2. Rows or digits the source left out read as blank.
bool BitAt(const Glyph& g, int row, int col)
{
    if (row < 0 || row >= (int)g.rows.size())
        return false;
    const std::string& hex = g.rows[row];
    const size_t digit = col / 4;
    if (digit >= hex.size())
        return false;
    const int value = (int)std::strtol(std::string(1, hex[digit]).c_str(), nullptr, 16);
    return (value >> (3 - col % 4)) & 1;
}

CellGlyph PlaceGlyph(const BdfFont& font, const Glyph& g)
{
    const int height = font.ascent + font.descent;
    const int col0 = g.xoff > 0 ? g.xoff : 0;
    CellGlyph cell;
    // At least one pixel wide, so that a glyph with no advance and no bitmap still gets a cell
    // with data.
    cell.width = std::max(std::max(g.advance, col0 + g.width), 1);
    const int byteColumns = (cell.width + 7) / 8;
    cell.columns.assign((size_t)byteColumns * height, 0);
    // The top row of the box, counted down from the top of the cell. With ascent 12, height 10 and
    // y offset -3 it is 12 - 7 = 5, so the box covers rows 5 to 14.
    const int row0 = font.ascent - (g.yoff + g.height);
    for (int r = 0; r < g.height; ++r) {
        const int y = row0 + r;
        if (y < 0 || y >= height)
            continue;
        for (int c = 0; c < g.width; ++c) {
            if (!BitAt(g, r, c))
                continue;
            const int x = col0 + c;
            // The pixel at x 10, y 3 in a cell 16 high goes to byte 1 * 16 + 3 = 19 with mask 0x80
            // >> 2 = 0x20.
            cell.columns[(size_t)(x / 8) * height + y] |= (uint8_t)(0x80 >> (x % 8));
        }
    }
    return cell;
}

// The plain pointers refer to the command line's own strings. A null encoding means character
// codes are used as code points directly.
struct Options {
    const char* bdf;
    const char* out;
    std::string face;
    int family;
    int charset;
    int version;
    const char* encoding;
};

// Lays the file out as header, width table, face name and glyph data. The cell size is settled
// first, then the glyphs are placed, then the data is appended with its offsets, and the header is
// filled in last, when the total size is known.
std::vector<uint8_t> BuildFnt(const BdfFont& font, const Options& opt)
{
    std::map<int, int> encoding;
    if (opt.encoding != nullptr)
        encoding = ReadEncoding(opt.encoding);
    // Returns a pointer into font.glyphs, so the font must stay unchanged while the list of
    // sources is in use.
    auto source = [&](int code) -> const Glyph* {
        auto e = encoding.find(code);
        auto g = font.glyphs.find(e != encoding.end() ? e->second : code);
        return g != font.glyphs.end() ? &g->second : nullptr;
    };
    const Glyph* fallback = source(kDefaultChar);
    std::vector<const Glyph*> sources;
    for (int c = kFirstChar; c <= kLastChar; ++c) {
        const Glyph* g = source(c);
        sources.push_back(g != nullptr ? g : fallback);
    }
    // The cell holds every glyph whole: accents above the font's ascent
    // become internal leading.
    BdfFont cellFont = font;
    // This must finish before any glyph is placed, since PlaceGlyph drops rows outside the cell
    // and all cells need the same height. A y offset of -4, for example, asks for 4 rows below the
    // baseline.
    for (const Glyph* g : sources) {
        cellFont.ascent = std::max(cellFont.ascent, g->yoff + g->height);
        cellFont.descent = std::max(cellFont.descent, -g->yoff);
    }
    std::vector<CellGlyph> cells;
    bool fixed = true;
    for (const Glyph* g : sources) {
        cells.push_back(PlaceGlyph(cellFont, *g));
        fixed = fixed && cells.back().width == cells.front().width;
    }
    const int height = cellFont.ascent + cellFont.descent;
    int maxWidth = 0;
    int widthSum = 0;
    for (const CellGlyph& c : cells) {
        maxWidth = std::max(maxWidth, c.width);
        widthSum += c.width;
    }
    // For a proportional font the width of 'x', at index 120 - 32 = 88, stands for the average;
    // nothing is averaged.
    const int avgWidth = fixed ? cells[0].width : cells['x' - kFirstChar].width;
    // A blank cell behind the last character, with its own table entry. Its width also goes into
    // the sum used for the row width in bytes.
    CellGlyph extra;
    extra.width = avgWidth;
    extra.columns.assign((size_t)((avgWidth + 7) / 8) * height, 0);
    cells.push_back(extra);
    widthSum += avgWidth;

    const bool v3 = opt.version == 3;
    const size_t tableAt = v3 ? fnt::kV3Table : fnt::kV2Table;
    const size_t entrySize = v3 ? fnt::kV3EntrySize : fnt::kV2EntrySize;
    const size_t faceAt = tableAt + entrySize * cells.size();
    size_t bitsAt = faceAt + opt.face.size() + 1;
    // Glyph data starts at an even offset.
    bitsAt += bitsAt & 1;
    std::vector<uint8_t> out(bitsAt, 0);
    for (size_t i = 0; i < cells.size(); ++i) {
        const size_t entry = tableAt + i * entrySize;
        // Before the insert below, the current size of the buffer is exactly where this glyph's
        // data will start. The buffer may move when it grows, so data() is asked for again in each
        // round.
        fnt::PutWord(out.data(), entry, cells[i].width);
        if (v3)
            fnt::PutDword(out.data(), entry + 2, (uint32_t)out.size());
        else
            fnt::PutWord(out.data(), entry + 2, (unsigned)out.size());
        out.insert(out.end(), cells[i].columns.begin(), cells[i].columns.end());
    }
    // The terminating zero is already there: the face got one byte more than its length, and the
    // buffer was created zeroed.
    std::memcpy(out.data() + faceAt, opt.face.c_str(), opt.face.size());
    // Taken only after the last insert; an earlier pointer could refer to memory the vector has
    // given up.
    uint8_t* h = out.data();
    fnt::PutWord(h, fnt::kVersion, v3 ? 0x0300 : 0x0200);
    fnt::PutDword(h, fnt::kSize, (uint32_t)out.size());
    // Stops at 59 characters, so the 60-byte field always ends in a zero.
    std::strncpy((char*)h + fnt::kCopyright, font.copyright.c_str(), 59);
    const int em = font.pixelSize > 0 ? font.pixelSize : height;
    // Pixels to points, rounded to nearest: 13 pixels give (936 + 48) / 96 = 10, where the exact
    // value is 9.75. Without a pixel size in the source the cell height is used.
    fnt::PutWord(h, fnt::kPoints, (em * 72 + kResolution / 2) / kResolution);
    fnt::PutWord(h, fnt::kVertRes, kResolution);
    fnt::PutWord(h, fnt::kHorizRes, kResolution);
    fnt::PutWord(h, fnt::kAscent, cellFont.ascent);
    fnt::PutWord(h, fnt::kInternalLeading, height > em ? height - em : 0);
    h[fnt::kItalic] = font.italic ? 1 : 0;
    fnt::PutWord(h, fnt::kWeight, font.bold ? 700 : 400);
    h[fnt::kCharSet] = (uint8_t)opt.charset;
    fnt::PutWord(h, fnt::kPixWidth, fixed ? cells[0].width : 0);
    fnt::PutWord(h, fnt::kPixHeight, height);
    // The low bit set means variable pitch, which is also why the pixel width above is 0 for such
    // a font.
    h[fnt::kPitchAndFamily] = (uint8_t)(opt.family | (fixed ? 0 : 1));
    fnt::PutWord(h, fnt::kAvgWidth, avgWidth);
    fnt::PutWord(h, fnt::kMaxWidth, maxWidth);
    h[fnt::kFirstChar] = kFirstChar;
    h[fnt::kLastChar] = kLastChar;
    // Default and break characters are stored relative to the first character, so '?' becomes 63 -
    // 32 = 31 and the space 0.
    h[fnt::kDefaultChar] = kDefaultChar - kFirstChar;
    h[fnt::kBreakChar] = kBreakChar - kFirstChar;
    // Bytes in one row of all cells side by side, rounded up to an even number: 225 cells of 8
    // pixels make 1800 pixels, 225 bytes, stored as 226.
    int widthBytes = (widthSum + 7) / 8;
    widthBytes += widthBytes & 1;
    fnt::PutWord(h, fnt::kWidthBytes, widthBytes);
    fnt::PutDword(h, fnt::kFace, (uint32_t)faceAt);
    fnt::PutDword(h, fnt::kBitsOffset, (uint32_t)bitsAt);
    if (v3)
        fnt::PutDword(h, fnt::kV3Flags,
                      (fixed ? fnt::kFlagFixed : fnt::kFlagProportional) | fnt::kFlagOneColour);
    return out;
}

// Returns 2 for wrong usage and 1 for a failure, as Embed does. The ninth argument, the encoding
// file, is optional.
int Convert(int argc, char** argv)
{
    if (argc < 8) {
        std::fprintf(stderr, "usage: bdf2fnt convert IN.bdf OUT.fnt FACE FAMILY CHARSET VERSION [ENC]\n");
        return 2;
    }
    Options opt = {argv[2], argv[3], argv[4], std::atoi(argv[5]), std::atoi(argv[6]),
                   std::atoi(argv[7]), argc > 8 ? argv[8] : nullptr};
    BdfFont font;
    if (!ReadBdf(opt.bdf, font)) {
        std::fprintf(stderr, "bdf2fnt: cannot read %s\n", opt.bdf);
        return 1;
    }
    if (font.glyphs.find(kDefaultChar) == font.glyphs.end()) {
        std::fprintf(stderr, "bdf2fnt: %s has no default character\n", opt.bdf);
        return 1;
    }
    const std::vector<uint8_t> bytes = BuildFnt(font, opt);
    std::ofstream out(opt.out, std::ios::binary);
    out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
    return out ? 0 : 1;
}

int Embed(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bdf2fnt embed OUT.cpp FILE.fnt...\n");
        return 2;
    }
    std::ofstream out(argv[2]);
    out << "// Generated by bdf2fnt from the platform's font sources.\n"
        << "#include \"builtin_fonts.h\"\n\nnamespace {\n";
    std::vector<size_t> sizes;
    for (int i = 3; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that would not open has the fail state without end of file. The iterators read
        // the buffer directly and do not set the stream's state, so a normal read passes.
        if (!in && !in.eof()) {
            std::fprintf(stderr, "bdf2fnt: cannot read %s\n", argv[i]);
            return 1;
        }
        sizes.push_back(bytes.size());
        out << "const unsigned char kFont" << (i - 3) << "[] = {";
        // The cast through uint8_t keeps bytes from 0x80 up at 128 to 255 where char is signed. A
        // new line starts after every 24 values.
        for (size_t b = 0; b < bytes.size(); ++b)
            out << (b % 24 == 0 ? "\n" : "") << (unsigned)(uint8_t)bytes[b] << ",";
        out << "\n};\n";
    }
    out << "}  // namespace\n\nconst BuiltinFontFile kBuiltinFontFiles[] = {\n";
    // Array names and sizes are both indexed by i - 3, so the table follows the order of the
    // command line.
    for (int i = 3; i < argc; ++i)
        out << "    {kFont" << (i - 3) << ", " << sizes[i - 3] << "},\n";
    out << "};\nconst int kBuiltinFontFileCount = " << (argc - 3) << ";\n";
    return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "convert") == 0)
        return Convert(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "embed") == 0)
        return Embed(argc, argv);
    std::fprintf(stderr, "usage: bdf2fnt convert|embed ...\n");
    return 2;
}

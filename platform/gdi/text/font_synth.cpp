/*
 * Builds a complete font image in memory from an existing one. Transform redraws each glyph into a
 * Cell, then SynthesizeFont lays out header, character table, face name and glyph bits in one byte
 * vector and patches the copied header to fit. ItalicShift governs both the shear and the added
 * width, so the top row's shift still fits in the cell.
 */
#include "font_synth.h"

#include <cstring>

#include "fnt_font.h"
#include "fnt_layout.h"

namespace gtext {

// The bottom row stays put and the shift grows by one pixel every three rows upwards: at height
// 13, row 12 moves 0, row 9 moves 1 and row 0 moves 4.
int ItalicShift(int pixHeight, int y)
{
    return (pixHeight - 1 - y) / 3;
}

namespace {

struct Cell {
    int width;
    std::vector<uint8_t> columns;  // column-major, pixHeight bytes per column
};

// Columns outside the glyph read as blank, which Transform relies on when it looks left of the
// first pixel; y must already be within the height.
bool Pixel(const FntGlyph& g, int height, int x, int y)
{
    return x >= 0 && x < g.width && ((g.bits[(x / 8) * height + y] >> (7 - x % 8)) & 1);
}

Cell Transform(const FntGlyph& g, int height, bool bold, bool italic)
{
    const int slant = italic ? ItalicShift(height, 0) : 0;
    Cell cell;
    // An 8-pixel glyph of height 13, bold and italic, becomes 8 + 1 + 4 = 13 wide and so takes two
    // byte columns.
    cell.width = g.width + (bold ? 1 : 0) + slant;
    cell.columns.assign((size_t)((cell.width + 7) / 8) * height, 0);
    for (int y = 0; y < height; ++y) {
        const int shift = italic ? ItalicShift(height, y) : 0;
        for (int x = 0; x < cell.width; ++x) {
            // Works backwards from each target pixel to its source; bold also accepts the source
            // pixel one to the left, which thickens strokes to the right.
            const int sx = x - shift;
            if (Pixel(g, height, sx, y) || (bold && Pixel(g, height, sx - 1, y)))
                cell.columns[(size_t)(x / 8) * height + y] |= (uint8_t)(0x80 >> (x % 8));
        }
    }
    return cell;
}

}  // namespace

std::vector<uint8_t> SynthesizeFont(const FONTINFO* font, bool bold, bool italic)
{
    const uint8_t* src = reinterpret_cast<const uint8_t*>(font);
    const int height = font->dfPixHeight;
    const unsigned first = font->dfFirstChar;
    const unsigned entries = font->dfLastChar - first + 2;
    std::vector<Cell> cells;
    for (unsigned i = 0; i < entries; ++i)
        cells.push_back(Transform(FntGlyphOf(font, first + i), height, bold, italic));
    // The extra entry past the last character keeps its blank width.
    const char* face = FntFaceName(font);
    const size_t faceAt = fnt::kV3Table + fnt::kV3EntrySize * entries;
    size_t bitsAt = faceAt + std::strlen(face) + 1;
    // Glyph bits start at an even offset: with 225 entries the face name is at 1498, "Helv" ends
    // at 1503, and the bits begin at 1504.
    bitsAt += bitsAt & 1;
    std::vector<uint8_t> out(bitsAt, 0);
    std::memcpy(out.data(), src, fnt::kHeaderSize);
    int maxWidth = 0;
    for (unsigned i = 0; i < entries; ++i) {
        const size_t entry = fnt::kV3Table + i * fnt::kV3EntrySize;
        fnt::PutWord(out.data(), entry, cells[i].width);
        // The current size is the offset where this glyph's bits are about to be appended, so it
        // must be written before the insert.
        fnt::PutDword(out.data(), entry + 2, (uint32_t)out.size());
        out.insert(out.end(), cells[i].columns.begin(), cells[i].columns.end());
        if (i + 1 < entries && cells[i].width > maxWidth)
            maxWidth = cells[i].width;
    }
    std::memcpy(out.data() + faceAt, face, std::strlen(face));
    // Taken only after the last insert, since growing the vector may move its bytes.
    uint8_t* h = out.data();
    const int grow = (bold ? 1 : 0) + (italic ? ItalicShift(height, 0) : 0);
    fnt::PutWord(h, fnt::kVersion, 0x0300);
    fnt::PutDword(h, fnt::kSize, (uint32_t)out.size());
    if (bold)
        fnt::PutWord(h, fnt::kWeight, 700);
    if (italic)
        h[fnt::kItalic] = 1;
    // A width of 0 marks variable pitch and must stay 0; a fixed width grows by the same amount as
    // every cell.
    if (font->dfPixWidth != 0)
        fnt::PutWord(h, fnt::kPixWidth, font->dfPixWidth + grow);
    fnt::PutWord(h, fnt::kAvgWidth, font->dfAvgWidth + grow);
    fnt::PutWord(h, fnt::kMaxWidth, maxWidth);
    fnt::PutDword(h, fnt::kFace, (uint32_t)faceAt);
    fnt::PutDword(h, fnt::kBitsOffset, (uint32_t)bitsAt);
    fnt::PutDword(h, fnt::kV3Flags,
                  (font->dfPixWidth != 0 ? fnt::kFlagFixed : fnt::kFlagProportional) | fnt::kFlagOneColour);
    return out;
}

}  // namespace gtext

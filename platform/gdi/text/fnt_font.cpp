/*
 * Interprets a font as raw bytes, with header fields at fixed offsets; versions 2 and 3 differ
 * here in where the character table starts and in the size of its entries. FntCheck walks the
 * whole table, while the look-ups do no bounds checks of their own, so a font must pass it, or be
 * built to the same layout, before it reaches them. Glyph bits and face names point into the font
 * image and last only as long as it does.
 */
#include "fnt_font.h"

#include <cstring>

#include "fnt_layout.h"

namespace gtext {

namespace {

size_t TableOffset(const uint8_t* p)
{
    return fnt::Word(p, fnt::kVersion) == 0x0300 ? fnt::kV3Table : fnt::kV2Table;
}

size_t EntrySize(const uint8_t* p)
{
    return fnt::Word(p, fnt::kVersion) == 0x0300 ? fnt::kV3EntrySize : fnt::kV2EntrySize;
}

void Entry(const uint8_t* p, unsigned index, int& width, size_t& offset)
{
    const size_t at = TableOffset(p) + index * EntrySize(p);
    width = (int)fnt::Word(p, at);
    offset = fnt::Word(p, fnt::kVersion) == 0x0300 ? fnt::Dword(p, at + 2) : fnt::Word(p, at + 2);
}

}  // namespace

bool FntCheck(const void* bytes, size_t size)
{
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    if (p == nullptr || size < fnt::kV2Table)
        return false;
    const unsigned version = fnt::Word(p, fnt::kVersion);
    if (version != 0x0200 && version != 0x0300)
        return false;
    if ((fnt::Word(p, fnt::kType) & 1) != 0)
        return false;  // vector fonts are not drawn here
    const unsigned first = p[fnt::kFirstChar];
    const unsigned last = p[fnt::kLastChar];
    const unsigned height = fnt::Word(p, fnt::kPixHeight);
    if (first > last || height == 0 || p[fnt::kDefaultChar] > last - first)
        return false;
    // The table holds one entry more than there are characters: 32 to 255 gives 255 - 32 + 2 = 225
    // entries.
    const unsigned entries = last - first + 2;
    if (TableOffset(p) + (size_t)entries * EntrySize(p) > size)
        return false;
    for (unsigned i = 0; i < entries; ++i) {
        int width;
        size_t offset;
        Entry(p, i, width, offset);
        // Widths round up to whole byte columns, so a glyph 9 wide and 13 high needs 2 * 13 = 26
        // bytes.
        const size_t bytesNeeded = (size_t)((width + 7) / 8) * height;
        // The offset is tested first so that size - offset cannot wrap round.
        if (offset > size || bytesNeeded > size - offset)
            return false;
    }
    const size_t face = fnt::Dword(p, fnt::kFace);
    if (face != 0 && (face >= size || std::memchr(p + face, 0, size - face) == nullptr))
        return false;
    return true;
}

FntGlyph FntGlyphOf(const FONTINFO* font, unsigned code)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(font);
    const unsigned first = p[fnt::kFirstChar];
    const unsigned last = p[fnt::kLastChar];
    // Stored relative to the first character, so it already is a table index.
    unsigned index = p[fnt::kDefaultChar];
    if (code >= first && code <= last)
        index = code - first;
    int width;
    size_t offset;
    Entry(p, index, width, offset);
    return {width, p + offset};
}

int FntCharWidth(const FONTINFO* font, unsigned code)
{
    return FntGlyphOf(font, code).width;
}

const char* FntFaceName(const FONTINFO* font)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(font);
    const size_t face = fnt::Dword(p, fnt::kFace);
    return face != 0 ? reinterpret_cast<const char*>(p + face) : "";
}

bool FntIsFixedPitch(const FONTINFO* font)
{
    return (reinterpret_cast<const uint8_t*>(font)[fnt::kPitchAndFamily] & 1) == 0;
}

}  // namespace gtext

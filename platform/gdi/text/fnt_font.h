// Reading raster fonts held in the FNT layout (FONTINFO of ddi.h): checks
// and glyph look-up shared by text output, measurement and font choice.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ddi.h"

namespace gtext {

// A glyph: `width` pixels wide, its bits (width + 7) / 8 columns of
// dfPixHeight bytes each, the most significant bit leftmost.
struct FntGlyph {
    int width;
    const uint8_t* bits;
};

// True when the bytes hold a raster font whose header, character table,
// glyphs and face name all lie inside them.
bool FntCheck(const void* bytes, size_t size);

// The glyph of a character code; codes outside the font's range give the
// default character, as GDI draws them.
FntGlyph FntGlyphOf(const FONTINFO* font, unsigned code);
int FntCharWidth(const FONTINFO* font, unsigned code);
const char* FntFaceName(const FONTINFO* font);
bool FntIsFixedPitch(const FONTINFO* font);

}  // namespace gtext

// Fonts made from others: a bold face by overstriking every glyph one
// pixel to the right, an italic one by shearing the rows, the way GDI
// simulates a weight or slant a font does not have.
#pragma once

#include <cstdint>
#include <vector>

#include "ddi.h"

namespace gtext {

// An FNT image (version 3) of `font` emboldened and/or slanted.
std::vector<uint8_t> SynthesizeFont(const FONTINFO* font, bool bold, bool italic);
// The rightward shift of glyph row y in a slanted font of that height.
int ItalicShift(int pixHeight, int y);

}  // namespace gtext

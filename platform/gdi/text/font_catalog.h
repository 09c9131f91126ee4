// The raster fonts GDI can select: the built-in FNT images, the stock
// fonts among them, and the choice of a font for a LOGFONT (with bold and
// italic made from the regular face when no real one is near).
#pragma once

#include "ddi.h"

namespace gtext {

// The font GDI draws for a LOGFONT whose height is already in device
// pixels (positive: cell height; negative: character height; 0: the
// default). Never null: some font always matches.
const FONTINFO* MatchFont(const LOGFONT& logFont, int deviceHeight);

}  // namespace gtext

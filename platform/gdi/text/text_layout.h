// The font a device context draws with and the advance of each character
// of a string, shared by text output and measurement.
#pragma once

#include <vector>

#include "../gdi_internal.h"

namespace gtext {

// The raster font for the DC's selected font at the DC's mapping.
const FONTINFO* DcFont(gdi::DeviceContext& dc);

// Device-pixel advances of the characters of a string: the glyph widths,
// the DC's character extra and its justification, or the caller's own
// logical advances when `dx` is given.
std::vector<int> Advances(gdi::DeviceContext& dc, const FONTINFO* font, LPCSTR text, int count,
                          const int* dx);
int Sum(const std::vector<int>& values);

}  // namespace gtext

// Printer pages as PostScript level 2: one image operator per page, its
// samples run-length encoded and then ASCII85 encoded.
#pragma once

#include "colour_table.h"
#include "rop_engine.h"

#include <string>

namespace printer {

// Encoders of the two filters the pages are read through.
std::string RunLengthEncode(const BYTE* data, size_t size);
std::string Ascii85Encode(const std::string& data);

// The document's opening comments and its closing ones.
std::string DocumentProlog(const std::string& title, int widthPoints, int heightPoints);
std::string DocumentTrailer(int pages);

// One page: a 1-bit page (1 = white) in the grey colour space, an 8-bit one
// through `colours` as an indexed colour space; the page fills the paper
// at `dpi`.
std::string PageProgram(const rop::Surface& page, const display::ColourTable* colours, int dpi, int number);

}  // namespace printer

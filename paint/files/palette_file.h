// Palette files (".PAL"): the pattern colours of the pattern box and the
// current image's palette, in a small file of fixed records.
//
// Layout (little-endian): the signature 0B 00 4B 44, the number of section
// entries (16 bits), then per entry the number of colours (16 bits), its
// type (16 bits: 1 colour patterns, 2 image palette) and the file offset of
// its colours (32 bits); the colours are three bytes each, red, green, blue.
#pragma once

#include "windows.h"

enum {
    IDS_PALETTE_READ_ERROR = 1706,     // "Error reading from %s. Invalid file."
    IDS_NOT_A_PALETTE_FILE = 1707,     // "%s is not a valid palette file."
    IDS_PALETTE_NOT_FOR_IMAGE = 1709   // "%s is not correct for current image."
};

enum {
    kPaletteFileHeaderSize = 22,  // signature, count and the two entries written
    kPaletteSectionPatterns = 1,
    kPaletteSectionImage = 2
};

// The number of pattern colours that go with the current image: 256 when
// there is an image of other than 2 colours, else 48 (the grey set).
int PaletteFilePatternCount();

// Reads what ModeWordB's palette-file options ask for: the colour patterns
// (kPaletteFileLoadB, 0x0010) and the current image's palette
// (kPaletteFileLoadA, 0x0008). Sections of another size than the patterns
// or the image need are passed over; when a wanted item found none,
// "%s is not correct for current image." is shown. 1 when every entry was
// read; 0 (shown) for a missing, unreadable, foreign or short file.
BOOL LoadPaletteFile(LPCSTR fileName);
// Writes both sections (the pattern colours, then the current image's
// palette), asking before an existing file is replaced. The file is made
// under a temporary name beside the target and takes its place only when
// complete, so a full disk leaves the old file as it was. 1 on success.
BOOL SavePaletteFile(LPCSTR fileName);

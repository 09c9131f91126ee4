// The ternary raster-operation engine of the built-in drivers.
//
// Every one of the 256 operation codes is a function generated at compile
// time from the code's truth table; a blit looks the function up once and
// runs it over whole machine words of a scan line, so no pixel ever tests
// the operation. Surfaces are 1-bit (most significant bit leftmost) or 8-bit
// (one palette index per byte), rows top-down.
#pragma once

#include "types.h"

#include <cstdint>

namespace rop {

// A rectangle of pixels the engine may read and write. 1-bit and 8-bit
// surfaces of one plane take the word-wide paths; 4-bit and multi-plane
// surfaces are unpacked to one byte per pixel around the same kernels.
struct Surface {
    BYTE* bits = nullptr;    // first byte of scan line 0
    int width = 0;           // pixels
    int height = 0;          // scan lines
    long widthBytes = 0;     // from one scan line to the next (all planes)
    int bitsPixel = 8;       // 1, 4 or 8
    int planes = 1;          // planes of 1 bit each (bitsPixel 1), else 1
    long planeBytes = 0;     // from one plane of a scan line to the next
    int scanSegment = 0;     // scan lines per segment; 0: one block
    long segmentBytes = 0;   // from one segment to the next
};

// Start of scan line y of a surface.
BYTE* ScanLine(const Surface& s, int y);
// Pixel value at (x, y) and its replacement; no bounds check.
int GetPixelValue(const Surface& s, int x, int y);
void SetPixelValue(const Surface& s, int x, int y, int value);
// Whether a surface is monochrome (one bit per pixel over all planes).
bool IsMono(const Surface& s);
bool ValidSurface(const Surface& s);

// An 8 x 8 brush prepared for both depths: `colour` holds palette indices
// for 8-bit targets, `mono` one byte per row (MSB = column 0) for 1-bit
// targets. Column c of row r lands on every pixel (x, y) with
// (x - originX) mod 8 = c and (y - originY) mod 8 = r.
struct Pattern {
    BYTE colour[8][8];
    BYTE mono[8];
};

// The draw mode's colours for conversions between depths: a monochrome
// source's 0 bits become `text` and its 1 bits `background` on a colour
// target; a colour source's pixels equal to `background` become 1 on a
// monochrome target, all others 0.
struct Colours {
    BYTE text;
    BYTE background;
};

// Which operands an operation code reads.
bool UsesSource(BYTE code);
bool UsesPattern(BYTE code);
bool UsesDestination(BYTE code);

// Applies operation `code` bit-wise to whole words.
uint64_t Apply(BYTE code, uint64_t pattern, uint64_t source, uint64_t destination);

// The ternary code that performs two-operand drawing mode `rop2` (R2_BLACK 1
// .. R2_WHITE 16) with the pen or brush as pattern; 0 (black) for a mode
// outside that range.
BYTE CodeOfDrawMode(int rop2);

// Combines the w x h rectangle at (sx, sy) of `source` into the one at
// (dx, dy) of `destination` under `code`, with `pattern` aligned to
// (originX, originY). Both rectangles are clipped to their surfaces (a cut
// on one side moves the other). Overlapping rectangles on one surface are
// handled as if the source were read completely first. Returns false when
// the operation needs a source or pattern that is missing or a surface has
// an unsupported depth; true otherwise (also when nothing is left to draw).
bool Blt(const Surface& destination, int dx, int dy, const Surface* source, int sx, int sy,
         int w, int h, BYTE code, const Pattern* pattern, int originX, int originY,
         Colours colours);

}  // namespace rop

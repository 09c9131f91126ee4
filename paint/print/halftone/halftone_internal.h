// Pieces of the halftone engine shared by its files: threshold matrices,
// per-palette level tables, band sizing, the output sink and the palette
// colours read once per call.
#pragma once

#include "halftone.h"

// ---------------------------------------------------------------------------
// Threshold matrices

enum { kMatrixCapacity = 256 };

struct HalftoneMatrix {
    int width, height;
    int levels;                     // the largest value + 1
    BYTE values[kMatrixCapacity];   // row-major, rows top to bottom
};

// The matrix of an ordered method for a cell size; FALSE for the diffusion
// methods, a method outside 110 .. 115 and a "Bayer" cell size below 2.
BOOL ChooseMatrix(int method, int cellSize, HalftoneMatrix* matrix);
BOOL IsOrderedMethod(int method);
BOOL IsDiffusionMethod(int method);

// ---------------------------------------------------------------------------
// Palette colours, read once per call

struct PaletteColours {
    int count;
    COLORREF colour[256];   // entries beyond count read as black
    BOOL grey;              // the palette's kind is grey
};

// Without a palette (0 handle) index i is grey level i. FALSE for a palette
// whose block cannot be locked.
BOOL ReadPaletteColours(HANDLE palette, PaletteColours* colours);
inline COLORREF SourceColour(const PaletteColours& p, int index) { return index < p.count ? p.colour[index] : 0; }

// The adjusted luminance as a grey level 0 .. 255, rounded, so that at the
// linear exponent every grey keeps its own level on a grey target.
int AdjustedGreyLevel(COLORREF colour, int exponent);

// ---------------------------------------------------------------------------
// Band sizes

// Rows of one band for bytesPerBand / width, held to 1 .. height.
int BandRowsFor(int bytesPerBand, int width, int height);

enum {
    kOrderedBandBytes = 28000,
    kDiffusionBandBytes = 20000,
    kPaletteBandBytes = 25000,
    kPrimingPasses = 12
};

// ---------------------------------------------------------------------------
// Output

// A band of finished rows on its way to the destination. Mono rows are
// packed most significant bit first, (width + 15) / 16 x 2 bytes a row;
// index rows hold one byte a pixel.
struct HalftoneSink {
    HalftoneDestination destination;
    int width;
    BOOL mono;
    // With useMonoIndexes, bits 0 and 1 become these target indexes and go
    // out as index rows (the grey-to-two-colour path of HalftoneToPalette);
    // otherwise bits go to a device as black and white, to an image through
    // the block copy.
    BOOL useMonoIndexes;
    BYTE monoIndexes[2];
};

inline int MonoRowBytes(int width) { return (width + 15) / 16 * 2; }
// Stores rows 0 .. rows - 1 of bits, which are output rows top .. top +
// rows - 1; FALSE when the destination refused them.
BOOL SinkRows(const HalftoneSink& sink, int top, int rows, const BYTE* bits, int rowBytes);

// A band buffer of GlobalAlloc memory for rows x rowBytes bytes and the
// extra bytes behind it, halving the rows until it can be had (at least
// one row); *rows receives the rows granted. 0 when even one row fails.
HGLOBAL AllocateBand(int* rows, int rowBytes, DWORD extraBytes);

// ---------------------------------------------------------------------------
// Engines

struct MonoJob {
    HalftoneSink sink;
    int height;
    HalftoneRowSource source;
    int method;
    int exponent;
    HalftoneMatrix matrix;  // ordered methods
};

// The black-and-white engine for a prepared job and source palette.
BOOL RunMonoHalftone(MonoJob& job, const PaletteColours& sourceColours);

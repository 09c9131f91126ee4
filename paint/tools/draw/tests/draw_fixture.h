// Band bitmaps of known formats beside plain GDI bitmaps of the full size,
// for comparing drawing on bands with drawing on one bitmap.
#pragma once

#include <ostream>
#include <vector>

#include "../../../imagestore/tests/store_fixture.h"
#include "band_draw.h"

struct Format {
    const char* name;
    int width, height, planes, bits;
};

// A plain bitmap of a format selected into a memory DC of that format.
struct Plain {
    HBITMAP bitmap = 0;
    HDC dc = 0;
    HGDIOBJ previous = 0;
    Plain(int width, int height, int planes, int bits);
    ~Plain();
    std::vector<BYTE> Bits() const;
};

// The bits of a band bitmap, copied into a plain bitmap of its size.
std::vector<BYTE> BandBits(HANDLE bandBitmap);

// Fills every pixel of a band bitmap (through its DC) with `colour`.
void FillBand(HANDLE bandBitmap, DWORD rop);

// Index values of a format: 0 .. 2^(bits x planes) - 1.
int IndexRange(const Format& f);
// A pattern of indexes over a rectangle of the given size.
std::vector<BYTE> IndexPattern(int width, int height, int range, int seed);

// Names the format in test output.
void PrintTo(const Format& f, std::ostream* os);

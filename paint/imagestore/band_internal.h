// Band geometry shared by the band bitmap files of the image store.
#pragma once

#include "imagestore.h"

// The layout of a band bitmap of a given format and size, before anything
// is allocated.
struct BandGeometry {
    int strips;          // f
    int stripWidth;      // w
    int lastStripWidth;
    int stripRowBytes;
    int rowsPerBand;     // m
    int bandRows;        // t
    int lastBandRows;
    DWORD bandBytes;     // size of one band block
};

// FALSE for a format or size that cannot be held in bands.
BOOL ComputeBandGeometry(int width, int height, int planes, int bitsPerPixel, BOOL singleStrip,
                         BandGeometry* geometry);

// Bytes of the pixels of one band as GetBitmapBits gives them.
inline DWORD BandPixelBytes(const BandBitmap& d)
{
    return (DWORD)d.header.bmPlanes * d.stripRowBytes * d.rowsPerBand;
}

// The band's rectangle in image pixels (inclusive).
RECT BandRect(const BandBitmap& d, int bandRow, int strip);

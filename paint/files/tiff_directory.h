// The first image file directory of a TIFF file, checked and turned into
// what the reader needs: geometry, strips, coding and the colour table.
#pragma once

#include "windows.h"

#include <cstdint>
#include <vector>

struct FileChannel;

enum { TIFF_NONE = 1, TIFF_LZW = 5, TIFF_PACKBITS = 32773 };

struct TiffLayout {
    int width = 0, height = 0;
    int bits = 1, samples = 1;        // bits per sample, samples per pixel (planes)
    int rowsPerStrip = 0;
    int stripsPerPlane = 0;
    int compression = TIFF_NONE;
    bool predictor = false;           // horizontal differencing of 8-bit samples
    bool reversedBits = false;        // FillOrder 2: bytes hold their pixels from the low bit
    size_t bytesPerRow = 0;           // of one sample plane
    int xResolution = 0, yResolution = 0;  // dots per inch, 0 when the file gives none
    std::vector<uint32_t> offsets, counts;  // strip s of plane p is s + p x stripsPerPlane
    uint32_t directoryAt = 0, directoryEnd = 0;  // the bytes of the first IFD
    // The colour table: 2^(samples x bits) entries; invertIndices maps each
    // decoded index i to entries - 1 - i.
    std::vector<COLORREF> colours;
    bool invertIndices = false;
};

// → 0, or the reader's message: 1108 for a header, directory or table it
// cannot use, 1110 for a kind of picture it does not read.
int ReadTiffLayout(FileChannel* channel, TiffLayout* layout);

// Grey levels of a GrayResponseCurve (densities in units of 1/divisor),
// with the highlight and shadow entries of HalftoneHints (-1: none).
void GreyLevelsFromCurve(const std::vector<uint32_t>& curve, int divisor, int highlight, int shadow,
                         std::vector<int>* levels);

// The 128-byte PCX file header, read and written field by field
// (little-endian words).
#pragma once

#include <cstdint>

enum { PCX_HEADER_BYTES = 128, PCX_TRAILER_BYTES = 769, PCX_TRAILER_MARK = 12 };

struct PcxHeader {
    uint8_t manufacturer;
    uint8_t version;
    uint8_t encoding;
    uint8_t bitsPerPixel;
    uint16_t xMin, yMin, xMax, yMax;
    uint16_t xResolution, yResolution;
    uint8_t colourMap[48];
    uint8_t planes;
    uint16_t bytesPerLine;
    uint16_t paletteInfo;
    uint16_t screenWidth, screenHeight;
};

void UnpackPcxHeader(const uint8_t* bytes, PcxHeader* header);
void PackPcxHeader(const PcxHeader& header, uint8_t* bytes);

// The checks of a header before anything is made from it: manufacturer 10,
// encoding 1, 1, 2, 4 or 8 bits, at most 8 bits a pixel in all planes, a
// size of at least one pixel and lines long enough for the width.
bool PcxHeaderUsable(const PcxHeader& header);
inline int PcxWidth(const PcxHeader& h) { return (int)h.xMax - (int)h.xMin + 1; }
inline int PcxHeight(const PcxHeader& h) { return (int)h.yMax - (int)h.yMin + 1; }

/*
 * Converts between the header's bytes on disk and PcxHeader, and decides whether an unpacked
 * header describes a picture that can be decoded. Packing and unpacking use the same fixed
 * offsets, so a field moved in one must move in the other. Handling each word as two separate
 * bytes keeps the result independent of the machine's byte order.
 */
#include "pcx_header.h"

#include <cstring>

namespace {

uint16_t Word(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }

void PutWord(uint8_t* p, uint16_t value)
{
    p[0] = (uint8_t)value;
    p[1] = (uint8_t)(value >> 8);
}

}  // namespace

void UnpackPcxHeader(const uint8_t* b, PcxHeader* h)
{
    h->manufacturer = b[0];
    h->version = b[1];
    h->encoding = b[2];
    h->bitsPerPixel = b[3];
    h->xMin = Word(b + 4);
    h->yMin = Word(b + 6);
    h->xMax = Word(b + 8);
    h->yMax = Word(b + 10);
    h->xResolution = Word(b + 12);
    h->yResolution = Word(b + 14);
    std::memcpy(h->colourMap, b + 16, sizeof h->colourMap);
    h->planes = b[65];
    h->bytesPerLine = Word(b + 66);
    h->paletteInfo = Word(b + 68);
    h->screenWidth = Word(b + 70);
    h->screenHeight = Word(b + 72);
}

void PackPcxHeader(const PcxHeader& h, uint8_t* b)
{
    // Byte 64 and bytes 74 to 127 belong to no field; clearing the block first writes them as
    // zero.
    std::memset(b, 0, PCX_HEADER_BYTES);
    b[0] = h.manufacturer;
    b[1] = h.version;
    b[2] = h.encoding;
    b[3] = h.bitsPerPixel;
    PutWord(b + 4, h.xMin);
    PutWord(b + 6, h.yMin);
    PutWord(b + 8, h.xMax);
    PutWord(b + 10, h.yMax);
    PutWord(b + 12, h.xResolution);
    PutWord(b + 14, h.yResolution);
    std::memcpy(b + 16, h.colourMap, sizeof h.colourMap);
    b[65] = h.planes;
    PutWord(b + 66, h.bytesPerLine);
    PutWord(b + 68, h.paletteInfo);
    PutWord(b + 70, h.screenWidth);
    PutWord(b + 72, h.screenHeight);
}

bool PcxHeaderUsable(const PcxHeader& h)
{
    if (h.manufacturer != 10 || h.encoding != 1)
        return false;
    if (h.bitsPerPixel != 1 && h.bitsPerPixel != 2 && h.bitsPerPixel != 4 && h.bitsPerPixel != 8)
        return false;
    if (h.planes < 1 || h.planes * h.bitsPerPixel > 8)
        return false;
    if (PcxWidth(h) < 1 || PcxHeight(h) < 1)
        return false;
    // Bits round up to whole bytes: 10 pixels of 1 bit need (10 + 7) / 8 = 2 bytes.
    return h.bytesPerLine >= ((long)PcxWidth(h) * h.bitsPerPixel + 7) / 8;
}

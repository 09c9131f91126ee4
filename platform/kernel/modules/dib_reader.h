// The device-independent bitmap layout shared by BMP files and the images
// of cursor and icon files: an information header, a colour table, rows.
#pragma once

#include "byte_reader.h"
#include "kernel_resource.h"

struct DibHeader {
    int width = 0;
    int height = 0;  // rows stored; positive
    bool topDown = false;
    int bitsPerPixel = 0;
    int colourCount = 0;   // entries of the colour table
    bool tripleColours = false;  // 3-byte entries of the old core header
};

// Reads a BITMAPINFOHEADER or BITMAPCOREHEADER of an uncompressed 1, 4, 8
// or 24-bit image; false for anything else.
bool ReadDibHeader(ByteReader& reader, DibHeader& header);
bool ReadColourTable(ByteReader& reader, const DibHeader& header, std::vector<DecodedColour>& colours);
// Bytes of a row of `width` pixels, padded to 4 bytes.
int DibRowBytes(int width, int bitsPerPixel);
// Reads `rows` rows of `rowBytes` and gives them from the top row down.
bool ReadDibRows(ByteReader& reader, int rowBytes, int rows, bool topDown, std::vector<BYTE>& bits);

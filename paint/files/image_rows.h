// Rows between plain buffers and an image's band bitmap, and the pixel
// conversions the readers need. Rows are in the image's own format: one
// byte per pixel (8 bits), or 1 bit per pixel packed from the most
// significant bit, 1 for white (1 bit).
#pragma once

#include "windows.h"

#include <cstddef>
#include <cstdint>

// Stores `rows` rows of `width` pixels at (x, y); the row at data + r x stride.
BOOL StoreImageRows(HANDLE bandBitmap, int x, int y, int width, int rows, const BYTE* data, size_t stride);
// Fetches the rows of the rectangle (x, y, width, rows) into data.
BOOL FetchImageRows(HANDLE bandBitmap, int x, int y, int width, int rows, BYTE* data, size_t stride);

// Copies count bits from src (starting at bit srcBit, counted from the most
// significant bit of src[0]) to dest at bit destBit; other bits of dest stay.
void CopyBits(uint8_t* dest, size_t destBit, const uint8_t* src, size_t srcBit, size_t count);

// One index per pixel from `samples` sample planes of `bits` bits each
// (1, 2, 4 or 8; packed from the high bits): sample k gives bits
// k x bits and up of the index. planes[k] is plane k's row.
void PlanesToIndices(uint8_t* indices, const uint8_t* const* planes, int samples, int bits, int width);

// Packs 1-bit-per-pixel values (0 or 1 a byte) into a 1-bit row.
void IndicesToBits(uint8_t* bits, const uint8_t* indices, int width);

// Maps every byte through table (256 entries).
void MapBytes(uint8_t* data, size_t count, const uint8_t* table);

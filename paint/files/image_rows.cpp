// Row transfers go straight to the locked band blocks (no GDI bitmap), so a
// reader or writer touches each band block once per strip of rows.
#include "image_rows.h"

#include "imagestore.h"

#include <cstring>

namespace {

// Moves pixel rows between plain buffers and a band bitmap, and converts rows between packed and
// byte-per-pixel forms. StoreImageRows and FetchImageRows each fill a RowTransfer and pass it to
// Transfer, which checks it against the bitmap's header before WalkBandsDirect runs TransferBand
// on the bands. The record travels as the request's context, and its store flag picks the
// direction. The conversions work on the caller's buffers alone and keep no state between calls.
struct RowTransfer {
    int x, y, width, rows;
    BYTE* data;
    size_t stride;
    bool store;
};

// Moves the part of the transfer that lies in one band.
BOOL TransferBand(BandWalkRequest* request, const RECT* band)
{
    const RowTransfer& t = *static_cast<RowTransfer*>(request->context);
    const BandBitmap& d = request->descriptor;
    const int bits = d.header.bmBitsPixel;
    // Both rectangles have inclusive edges, hence the - 1 here and the + 1 in count. A transfer of
    // 20 rows from y = 10 ends at row 29; a band holding rows 16 to 31 then takes rows 16 to 29,
    // starting at row 6 of the data.
    const int left = band->left > t.x ? band->left : t.x;
    const int right = band->right < t.x + t.width - 1 ? band->right : t.x + t.width - 1;
    const int top = band->top > t.y ? band->top : t.y;
    const int bottom = band->bottom < t.y + t.rows - 1 ? band->bottom : t.y + t.rows - 1;
    for (int row = top; row <= bottom; row++) {
        BYTE* bandRow = request->bandBits + (size_t)(row - band->top) * d.stripRowBytes;
        BYTE* dataRow = t.data + (size_t)(row - t.y) * t.stride;
        const size_t count = (size_t)(right - left + 1);
        if (bits == 8) {
            BYTE* image = bandRow + (left - band->left);
            BYTE* plain = dataRow + (left - t.x);
            if (t.store)
                std::memcpy(image, plain, count);
            else
                std::memcpy(plain, image, count);
        } else if (t.store) {
            // Transfer admits only 1 and 8 bits, so this is the 1-bit case and pixel offsets are
            // bit offsets. CopyBits keeps the neighbouring pixels that share the first and last
            // byte.
            CopyBits(bandRow, (size_t)(left - band->left), dataRow, (size_t)(left - t.x), count);
        } else {
            CopyBits(dataRow, (size_t)(left - t.x), bandRow, (size_t)(left - band->left), count);
        }
    }
    return TRUE;
}

BOOL Transfer(HANDLE bandBitmap, RowTransfer& transfer)
{
    if (!transfer.data || transfer.width <= 0 || transfer.rows <= 0 || transfer.x < 0 || transfer.y < 0)
        return FALSE;
    BandBitmap d;
    if (!ReadBandBitmapHeader(bandBitmap, BAND_DESCRIPTOR_BYTES, &d) || d.header.bmPlanes != 1 ||
        (d.header.bmBitsPixel != 1 && d.header.bmBitsPixel != 8))
        return FALSE;
    // A rectangle that sticks out of the image is refused whole, not clipped.
    if (transfer.x + transfer.width > d.header.bmWidth || transfer.y + transfer.rows > d.header.bmHeight)
        return FALSE;
    BandWalkRequest request = {};
    request.flags = transfer.store ? (BANDWALK_WRITEBACK | BANDWALK_OVERWRITE) : BANDWALK_READONLY;
    request.rect = RECT{transfer.x, transfer.y, transfer.x + transfer.width - 1, transfer.y + transfer.rows - 1};
    request.context = &transfer;
    return WalkBandsDirect(bandBitmap, TransferBand, &request);
}

}  // namespace

BOOL StoreImageRows(HANDLE bandBitmap, int x, int y, int width, int rows, const BYTE* data, size_t stride)
{
    // The cast is sound because with store set TransferBand only reads from data.
    RowTransfer transfer = {x, y, width, rows, const_cast<BYTE*>(data), stride, true};
    return Transfer(bandBitmap, transfer);
}

BOOL FetchImageRows(HANDLE bandBitmap, int x, int y, int width, int rows, BYTE* data, size_t stride)
{
    RowTransfer transfer = {x, y, width, rows, data, stride, false};
    return Transfer(bandBitmap, transfer);
}

void CopyBits(uint8_t* dest, size_t destBit, const uint8_t* src, size_t srcBit, size_t count)
{
    // Whole bytes are copied at once only when both positions start a byte: 20 bits go as 2 bytes,
    // and the loop below moves the last 4.
    if (destBit % 8 == 0 && srcBit % 8 == 0) {
        const size_t whole = count / 8;
        std::memcpy(dest + destBit / 8, src + srcBit / 8, whole);
        destBit += whole * 8;
        srcBit += whole * 8;
        count -= whole * 8;
    }
    for (size_t i = 0; i < count; i++) {
        const size_t s = srcBit + i;
        const size_t d = destBit + i;
        const uint8_t mask = (uint8_t)(0x80 >> (d % 8));
        if (src[s / 8] & (0x80 >> (s % 8)))
            dest[d / 8] |= mask;
        else
            dest[d / 8] &= (uint8_t)~mask;
    }
}

void PlanesToIndices(uint8_t* indices, const uint8_t* const* planes, int samples, int bits, int width)
{
    if (samples == 1 && bits == 8) {
        std::memcpy(indices, planes[0], (size_t)width);
        return;
    }
    // With 4 bits, pixel 3 lies in byte 1 at shift 0, the low half. The index is cut to 8 bits at
    // the end, so samples x bits must not exceed 8 or the upper planes are lost.
    const int perByte = 8 / bits;
    const int mask = (1 << bits) - 1;
    for (int x = 0; x < width; x++) {
        const int byte = x / perByte;
        const int shift = 8 - bits * (x % perByte + 1);
        int index = 0;
        for (int k = 0; k < samples; k++)
            index |= ((planes[k][byte] >> shift) & mask) << (k * bits);
        indices[x] = (uint8_t)index;
    }
}

void IndicesToBits(uint8_t* bits, const uint8_t* indices, int width)
{
    // Clearing first leaves the padding bits after the last pixel at 0.
    std::memset(bits, 0, (size_t)(width + 7) / 8);
    for (int x = 0; x < width; x++) {
        if (indices[x])
            bits[x / 8] |= (uint8_t)(0x80 >> (x % 8));
    }
}

void MapBytes(uint8_t* data, size_t count, const uint8_t* table)
{
    for (size_t i = 0; i < count; i++)
        data[i] = table[data[i]];
}

// Packed bitmap rows to palette indexes and back, for 1 bit in 1, 3 or 4
// planes, 4 bits and 8 bits in one plane.
#include "index_rows.h"

#include <cstring>

namespace {

// Converts between packed bitmap rows and one palette index a byte. PlaneRow finds a row of one
// plane in the block, and both conversions branch alike on 8, 4 or 1 bit. Packing 4-bit and 1-bit
// pixels merges them, so neighbours sharing a byte survive. Nothing checks ranges: the row and
// columns must lie within the layout.
const BYTE* PlaneRow(const BYTE* block, const PackedLayout& layout, int row, int plane)
{
    const long line = layout.interleaved ? (long)row * layout.planes + plane : (long)plane * layout.rows + row;
    return block + line * layout.rowBytes;
}

BYTE* PlaneRow(BYTE* block, const PackedLayout& layout, int row, int plane)
{
    return const_cast<BYTE*>(PlaneRow(static_cast<const BYTE*>(block), layout, row, plane));
}

int BitOf(const BYTE* row, int x) { return (row[x >> 3] >> (7 - (x & 7))) & 1; }

void PutBit(BYTE* row, int x, int bit)
{
    // For x 10 the mask is 0x20 in byte 1, the third pixel from that byte's left.
    const BYTE mask = (BYTE)(0x80 >> (x & 7));
    row[x >> 3] = bit ? (BYTE)(row[x >> 3] | mask) : (BYTE)(row[x >> 3] & ~mask);
}

}  // namespace

BOOL IsIndexFormat(int bitsPerPixel, int planes)
{
    if (bitsPerPixel == 1)
        return planes == 1 || planes == 3 || planes == 4;
    return planes == 1 && (bitsPerPixel == 4 || bitsPerPixel == 8);
}

PackedLayout MakePackedLayout(int bitsPerPixel, int planes, int rowBytes, int rows)
{
    // The low byte of GetVersion's low word is the major version. With one plane both orders give
    // the same line, so the flag matters only for several.
    const bool windows2 = LOBYTE(LOWORD(GetVersion())) < 3;
    return PackedLayout{bitsPerPixel, planes, rowBytes, rows, windows2 && planes > 1};
}

void UnpackIndexes(const BYTE* block, const PackedLayout& layout, int row, int x0, int count, BYTE* out)
{
    if (layout.bitsPerPixel == 8) {
        std::memcpy(out, PlaneRow(block, layout, row, 0) + x0, (size_t)count);
        return;
    }
    if (layout.bitsPerPixel == 4) {
        const BYTE* source = PlaneRow(block, layout, row, 0);
        for (int i = 0; i < count; i++) {
            const int x = x0 + i;
            // Even columns sit in the high nibble: the byte 0x3A gives 3, then 10.
            out[i] = (x & 1) ? (BYTE)(source[x >> 1] & 0x0F) : (BYTE)(source[x >> 1] >> 4);
        }
        return;
    }
    // The planes are OR-ed in one after another, so the output must start at 0.
    std::memset(out, 0, (size_t)count);
    for (int p = 0; p < layout.planes; p++) {
        const BYTE* source = PlaneRow(block, layout, row, p);
        for (int i = 0; i < count; i++)
            out[i] = (BYTE)(out[i] | (BitOf(source, x0 + i) << p));
    }
}

void PackIndexes(BYTE* block, const PackedLayout& layout, int row, int x0, int count, const BYTE* in)
{
    if (layout.bitsPerPixel == 8) {
        std::memcpy(PlaneRow(block, layout, row, 0) + x0, in, (size_t)count);
        return;
    }
    if (layout.bitsPerPixel == 4) {
        BYTE* target = PlaneRow(block, layout, row, 0);
        for (int i = 0; i < count; i++) {
            const int x = x0 + i;
            BYTE& byte = target[x >> 1];
            byte = (x & 1) ? (BYTE)((byte & 0xF0) | (in[i] & 0x0F)) : (BYTE)((byte & 0x0F) | (in[i] << 4));
        }
        return;
    }
    // Index 5 puts 1, 0 and 1 into planes 0, 1 and 2; index bits beyond the last plane are
    // dropped.
    for (int p = 0; p < layout.planes; p++) {
        BYTE* target = PlaneRow(block, layout, row, p);
        for (int i = 0; i < count; i++)
            PutBit(target, x0 + i, (in[i] >> p) & 1);
    }
}

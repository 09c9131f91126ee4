/*
 * Gives the draw tests two comparable pictures of the same pixels. Plain owns a full-size bitmap
 * together with its DC, and BandBits copies a band bitmap into such a Plain, so both sides come
 * out in GetBitmapBits layout. FillBand sets a known background, while IndexRange and IndexPattern
 * supply repeatable palette indexes to write and read back.
 */
#include "draw_fixture.h"

Plain::Plain(int width, int height, int planes, int bits)
{
    bitmap = CreateBitmap(width, height, (UINT)planes, (UINT)bits, nullptr);
    dc = FormatMemoryDC(bits, planes);
    previous = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, width, height, WHITENESS);
}

Plain::~Plain()
{
    // The bitmap must leave the DC before either is deleted, since GDI does not delete a bitmap
    // that is still selected.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

std::vector<BYTE> Plain::Bits() const
{
    BITMAP header = {};
    GetObject(bitmap, sizeof header, &header);
    // bmWidthBytes counts one plane's row, hence the factor for planes.
    std::vector<BYTE> bits((size_t)header.bmWidthBytes * header.bmHeight * header.bmPlanes);
    GetBitmapBits(bitmap, (LONG)bits.size(), bits.data());
    return bits;
}

std::vector<BYTE> BandBits(HANDLE bandBitmap)
{
    BITMAP header = {};
    ReadBandBitmapHeader(bandBitmap, BAND_HEADER_BYTES, &header);
    Plain copy(header.bmWidth, header.bmHeight, header.bmPlanes, header.bmBitsPixel);
    EXPECT_TRUE(BandBlit(0, copy.dc, 0, 0, header.bmWidth, header.bmHeight, bandBitmap, 0, 0, 0, SRCCOPY));
    return copy.Bits();
}

void FillBand(HANDLE bandBitmap, DWORD rop)
{
    BITMAP header = {};
    ReadBandBitmapHeader(bandBitmap, BAND_HEADER_BYTES, &header);
    HDC dc = BandBitmapMemoryDC(bandBitmap);
    EXPECT_TRUE(BandPatBlt(bandBitmap, dc, 0, 0, header.bmWidth, header.bmHeight, rop));
    DeleteDC(dc);
}

int IndexRange(const Format& f) { return 1 << (f.bits * f.planes); }

std::vector<BYTE> IndexPattern(int width, int height, int range, int seed)
{
    std::vector<BYTE> pattern((size_t)width * height);
    unsigned state = 12345u + (unsigned)seed;
    for (BYTE& value : pattern) {
        state = state * 1103515245u + 12345u;
        // The upper bits are used because the low bits of such a generator repeat after short
        // periods. The same seed gives the same pattern.
        value = (BYTE)((state >> 16) % (unsigned)range);
    }
    return pattern;
}

void PrintTo(const Format& f, std::ostream* os) { *os << f.name; }

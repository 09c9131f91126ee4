// Bands of finished rows: their memory, and their way into an image plane
// or onto a device context.
#include "halftone_internal.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A 1-bit bitmap holding the rows, selected into a memory context
// compatible with `like` (0: the display).
class MonoBand {
public:
    // rowBytes must match the 16-bit aligned rows SetBitmapBits expects, as MonoRowBytes gives:
    // width 20 takes 4 bytes. previous_ is set only when the last step succeeds, so it also serves
    // as the success mark.
    MonoBand(HDC like, int width, int rows, const BYTE* bits, int rowBytes)
    {
        bitmap_ = CreateBitmap(width, rows, 1, 1, nullptr);
        dc_ = bitmap_ ? CreateCompatibleDC(like) : 0;
        if (!dc_)
            return;
        SetBitmapBits(bitmap_, (DWORD)rows * rowBytes, bits);
        previous_ = SelectObject(dc_, bitmap_);
    }
    // GDI does not delete a bitmap that is still selected into a context, so the old bitmap goes
    // back first.
    ~MonoBand()
    {
        if (previous_)
            SelectObject(dc_, previous_);
        DeleteDCIfAny(dc_);
        DeleteObjectIfAny(bitmap_);
    }
    MonoBand(const MonoBand&) = delete;
    MonoBand& operator=(const MonoBand&) = delete;
    // Callers test this for 0 to learn whether the bitmap, the context and the selection all
    // succeeded.
    HDC dc() const { return previous_ ? dc_ : 0; }

private:
    HBITMAP bitmap_ = 0;
    HDC dc_ = 0;
    HGDIOBJ previous_ = 0;
};

BOOL MonoToDevice(HDC dc, int x, int y, int width, int rows, const BYTE* bits, int rowBytes)
{
    MonoBand band(dc, width, rows, bits, rowBytes);
    if (!band.dc())
        return FALSE;
    // When a 1-bit source is blitted to a colour device, GDI paints 0 bits in the destination's
    // text colour and 1 bits in its background colour. Black and white are set for that, and the
    // caller's colours are put back even when the blit fails.
    const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
    const BOOL ok = BitBlt(dc, x, y, width, rows, band.dc(), 0, 0, SRCCOPY);
    SetTextColor(dc, text);
    SetBkColor(dc, back);
    return ok;
}

BOOL MonoToImage(HANDLE image, int x, int y, int width, int rows, const BYTE* bits, int rowBytes)
{
    MonoBand band(0, width, rows, bits, rowBytes);
    return band.dc() && BandBlit(image, 0, x, y, width, rows, 0, band.dc(), 0, 0, SRCCOPY);
}

// Index rows stored straight into the band blocks of an 8-bit image.
struct IndexStore {
    // Borrowed from the caller; the rows must stay valid until the walk ends.
    const BYTE* rows;  // rows x width bytes
    int width;
    int x, y;          // image position of rows[0]
};

// Copies the part of the rectangle that falls into this band; all edges are inclusive. For a band
// of rows 64 .. 127 and a rectangle of rows 100 .. 139, rows 100 .. 127 are copied: the first goes
// to band row 36 and comes from row 0 of the store, whose y is 100.
BOOL StoreIndexBand(BandWalkRequest* request, const RECT* band)
{
    const IndexStore* store = static_cast<const IndexStore*>(request->context);
    const BandBitmap& d = request->descriptor;
    const int left = std::max<int>(band->left, request->rect.left);
    const int right = std::min<int>(band->right, request->rect.right);
    const int top = std::max<int>(band->top, request->rect.top);
    const int bottom = std::min<int>(band->bottom, request->rect.bottom);
    for (int row = top; row <= bottom; ++row) {
        BYTE* out = request->bandBits + (DWORD)(row - band->top) * d.stripRowBytes + (left - band->left);
        const BYTE* in = store->rows + (size_t)(row - store->y) * store->width + (left - store->x);
        std::memcpy(out, in, (size_t)(right - left + 1));
    }
    return TRUE;
}

BOOL IndexesToImage(HANDLE image, int x, int y, int width, int rows, const BYTE* indexes)
{
    IndexStore store = {indexes, width, x, y};
    BandWalkRequest request = {};
    request.flags = BANDWALK_WRITEBACK;
    // Right and bottom are the last pixels themselves, hence the - 1: 40 rows from y = 100 end at
    // 139.
    request.rect = {x, y, x + width - 1, y + rows - 1};
    request.context = &store;
    return WalkBandsDirect(image, StoreIndexBand, &request);
}

// Packs index rows into rows of 1, 4 or 8 bits per pixel, most significant
// first; FALSE for any other format.
BOOL PackIndexes(const BYTE* indexes, int width, int rows, int bits, BYTE* out, int outRowBytes)
{
    if (bits != 1 && bits != 4 && bits != 8)
        return FALSE;
    // The 1-bit and 4-bit cases OR their pixels in, so every byte must start at 0; this also
    // clears the padding.
    std::fill(out, out + (size_t)rows * outRowBytes, 0);
    for (int r = 0; r < rows; ++r) {
        const BYTE* in = indexes + (size_t)r * width;
        BYTE* row = out + (size_t)r * outRowBytes;
        for (int x = 0; x < width; ++x) {
            if (bits == 8)
                row[x] = in[x];
            else if (bits == 4)
                row[x >> 1] |= (BYTE)((in[x] & 0x0F) << (x & 1 ? 0 : 4));
            else if (in[x] & 1)
                row[x >> 3] |= (BYTE)(0x80 >> (x & 7));
        }
    }
    return TRUE;
}

// The indexes become raw pixel values of a bitmap in the device's own format, with no colour
// conversion, so they must be indexes the device understands. A device of more than 8 bits a pixel
// fails in PackIndexes before anything is drawn.
BOOL IndexesToDevice(HDC dc, int x, int y, int width, int rows, const BYTE* indexes)
{
    // Made from dc rather than from the memory context, which starts out with a 1-bit bitmap and
    // would yield a 1-bit one.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, rows);
    BITMAP format = {};
    if (!bitmap || !GetObject(bitmap, sizeof format, &format) || format.bmPlanes != 1) {
        DeleteObjectIfAny(bitmap);
        return FALSE;
    }
    std::vector<BYTE> packed((size_t)format.bmWidthBytes * rows);
    BOOL ok = PackIndexes(indexes, width, rows, format.bmBitsPixel, packed.data(), format.bmWidthBytes);
    HDC memory = ok ? CreateCompatibleDC(dc) : 0;
    // ok told whether packing worked; from here it reports the blit, and stays FALSE if no memory
    // context could be made.
    ok = FALSE;
    if (memory) {
        SetBitmapBits(bitmap, (DWORD)packed.size(), packed.data());
        const HGDIOBJ previous = SelectObject(memory, bitmap);
        ok = previous && BitBlt(dc, x, y, width, rows, memory, 0, 0, SRCCOPY);
        if (previous)
            SelectObject(memory, previous);
        DeleteDC(memory);
    }
    DeleteObject(bitmap);
    return ok;
}

// Returns 0 for an unreadable header or a planar image; SinkIndexes refuses that like any depth
// other than 1 or 8.
int ImageBitsPerPixel(HANDLE image)
{
    BITMAP header = {};
    if (!ReadBandBitmapHeader(image, BAND_HEADER_BYTES, &header) || header.bmPlanes != 1)
        return 0;
    return header.bmBitsPixel;
}

// Output rows are exactly width bytes, without padding, as the index functions expect. Pixel 10 is
// read from byte 1, shifted right by 5.
void ExpandBits(const BYTE* bits, int rowBytes, int width, int rows, const BYTE* indexOf, BYTE* out)
{
    for (int r = 0; r < rows; ++r) {
        const BYTE* in = bits + (size_t)r * rowBytes;
        for (int x = 0; x < width; ++x)
            *out++ = indexOf[(in[x >> 3] >> (7 - (x & 7))) & 1];
    }
}

BOOL SinkIndexes(const HalftoneDestination& d, int y, int width, int rows, const BYTE* indexes)
{
    if (!d.bandBitmap)
        return IndexesToDevice(d.dc, d.x, y, width, rows, indexes);
    const int imageBits = ImageBitsPerPixel(d.bandBitmap);
    if (imageBits == 8)
        return IndexesToImage(d.bandBitmap, d.x, y, width, rows, indexes);
    if (imageBits != 1)
        return FALSE;
    // A two-entry target: index 1 is bit 1.
    const int monoBytes = MonoRowBytes(width);
    std::vector<BYTE> packed((size_t)monoBytes * rows);
    PackIndexes(indexes, width, rows, 1, packed.data(), monoBytes);
    return MonoToImage(d.bandBitmap, d.x, y, width, rows, packed.data(), monoBytes);
}

}  // namespace

// Bands arrive with top counted from the first output row; adding d.y places them at the
// destination. Index rows are taken as width bytes apart, so rowBytes matters only for mono input.
// An image takes precedence over a device context when both are given.
BOOL SinkRows(const HalftoneSink& sink, int top, int rows, const BYTE* bits, int rowBytes)
{
    const HalftoneDestination& d = sink.destination;
    const int y = d.y + top;
    if (sink.mono && sink.useMonoIndexes) {
        std::vector<BYTE> indexes((size_t)sink.width * rows);
        ExpandBits(bits, rowBytes, sink.width, rows, sink.monoIndexes, indexes.data());
        return SinkIndexes(d, y, sink.width, rows, indexes.data());
    }
    if (sink.mono) {
        return d.bandBitmap ? MonoToImage(d.bandBitmap, d.x, y, sink.width, rows, bits, rowBytes)
                            : MonoToDevice(d.dc, d.x, y, sink.width, rows, bits, rowBytes);
    }
    return SinkIndexes(d, y, sink.width, rows, bits);
}

// 28000 bytes at width 100 give 280 rows, cut to 200 for a height of 200; width 30000 gives 0,
// raised to 1. Empty sizes return 0 first, since clamp needs an upper bound of at least 1.
int BandRowsFor(int bytesPerBand, int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    return std::clamp(bytesPerBand / width, 1, height);
}

HGLOBAL AllocateBand(int* rows, int rowBytes, DWORD extraBytes)
{
    // A request for 280 rows is retried with 140, 70 and so on down to 1; the extra bytes are
    // never reduced. On failure *rows keeps its old value.
    for (int r = *rows; r >= 1; r /= 2) {
        // The block is movable, so the caller must lock it to get a pointer, and must free it.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (DWORD)r * rowBytes + extraBytes);
        if (block) {
            *rows = r;
            return block;
        }
    }
    return 0;
}

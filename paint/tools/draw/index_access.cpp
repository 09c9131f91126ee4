// ReadIndexRect and WriteIndexRect: banded bitmaps are read and written in
// their band blocks; a device context (or a band bitmap held in one GDI
// bitmap) goes through a small temporary bitmap, a chunk of rows at a time.
#include "band_draw.h"
#include "index_rows.h"

#include <memory>
#include <new>

namespace {

// Temporary bitmaps stay below this many bytes.
const int kChunkBytes = 30000;

// One transfer between a pixel rectangle and a buffer of indexes. Only one of out and in is set,
// and that choice gives the direction. Byte 0 of the buffer is the pixel at rect's left top
// corner.
struct IndexJob {
    RECT rect;
    BYTE* out;        // reading
    const BYTE* in;   // writing
    int stride;
};

bool Writing(const IndexJob& job) { return job.in != nullptr; }

BOOL TransferBand(BandWalkRequest* request, const RECT* band)
{
    const IndexJob& job = *static_cast<const IndexJob*>(request->context);
    RECT part;
    // A band outside the rectangle has nothing to move and counts as a success.
    if (!IntersectInclusive(&part, &job.rect, band))
        return TRUE;
    const BandBitmap& d = request->descriptor;
    // The block holds one band, so the layout takes the band's row size and row count, not those
    // of the whole bitmap.
    const PackedLayout layout = MakePackedLayout(d.header.bmBitsPixel, d.header.bmPlanes, d.stripRowBytes,
                                                 d.rowsPerBand);
    const int count = part.right - part.left + 1;
    for (int y = part.top; y <= part.bottom; y++) {
        // The buffer offset counts from the rectangle, the packed position from the band. With
        // rect.top 20, stride 50 and a band starting at row 64, its first row is at offset 2200
        // and is row 0 of the block.
        const long offset = (long)(y - job.rect.top) * job.stride + (part.left - job.rect.left);
        if (Writing(job))
            PackIndexes(request->bandBits, layout, y - band->top, part.left - band->left, count, job.in + offset);
        else
            UnpackIndexes(request->bandBits, layout, y - band->top, part.left - band->left, count, job.out + offset);
    }
    return TRUE;
}

// The rows of the chunk bitmap and its bits, shrinking by halving while
// memory is short.
struct Chunk {
    // The bitmap is not freed with the struct; TransferThroughDC deletes it once it is out of the
    // device context. The bits free themselves.
    HBITMAP bitmap = 0;
    int rows = 0;
    int rowBytes = 0;
    std::unique_ptr<BYTE[]> bits;
    long Bytes(int planes) const { return (long)rowBytes * rows * planes; }
};

bool MakeChunk(int width, int height, int bitsPerPixel, int planes, Chunk* chunk)
{
    const int rowBytes = BitmapRowBytes(width, bitsPerPixel);
    if (rowBytes <= 0)
        return false;
    // A row size of 640 in one plane gives 46 rows. The next line lowers that to the height, or
    // raises 0 to 1 when a single row exceeds the limit.
    int rows = kChunkBytes / (rowBytes * planes);
    rows = rows < 1 ? 1 : (rows > height ? height : rows);
    // Bitmap and buffer must both be obtained for the same row count. From 46 the tries go 23, 11,
    // 5, 2, 1, and then the loop gives up.
    for (; rows >= 1; rows /= 2) {
        chunk->bitmap = CreateBitmap(width, rows, (UINT)planes, (UINT)bitsPerPixel, nullptr);
        if (!chunk->bitmap)
            continue;
        chunk->rows = rows;
        chunk->rowBytes = rowBytes;
        // The buffer is zeroed because packing 1-bit and 4-bit pixels merges them into the bytes
        // already there.
        chunk->bits.reset(new (std::nothrow) BYTE[(size_t)chunk->Bytes(planes)]());
        if (chunk->bits)
            return true;
        DeleteObject(chunk->bitmap);
        chunk->bitmap = 0;
    }
    return false;
}

bool TransferChunk(HDC dc, HDC chunkDC, const Chunk& chunk, const PackedLayout& layout, const IndexJob& job, int y,
                   int rows)
{
    const int width = job.rect.right - job.rect.left + 1;
    const long bytes = chunk.Bytes(layout.planes);
    // Reading blits the device pixels into the chunk bitmap before taking its bits; writing goes
    // the other way, packing first and blitting last.
    if (!Writing(job)) {
        if (!BitBlt(chunkDC, 0, 0, width, rows, dc, job.rect.left, y, SRCCOPY))
            return false;
        GetBitmapBits(chunk.bitmap, bytes, chunk.bits.get());
    }
    for (int r = 0; r < rows; r++) {
        const long offset = (long)(y + r - job.rect.top) * job.stride;
        if (Writing(job))
            PackIndexes(chunk.bits.get(), layout, r, 0, width, job.in + offset);
        else
            UnpackIndexes(chunk.bits.get(), layout, r, 0, width, job.out + offset);
    }
    if (!Writing(job))
        return true;
    // The whole chunk is stored even when the last piece is shorter, but the blit below sends only
    // the rows that were filled.
    SetBitmapBits(chunk.bitmap, (DWORD)bytes, chunk.bits.get());
    return BitBlt(dc, job.rect.left, y, width, rows, chunkDC, 0, 0, SRCCOPY) != FALSE;
}

BOOL TransferThroughDC(HDC dc, const IndexJob& job)
{
    int bitsPerPixel = 0;
    int planes = 0;
    // The chunk bitmap takes the format of the device context's bitmap, so the packed bits hold
    // that bitmap's own indexes.
    if (!DCBitmapFormat(dc, &bitsPerPixel, &planes) || !IsIndexFormat(bitsPerPixel, planes))
        return FALSE;
    const int width = job.rect.right - job.rect.left + 1;
    const int height = job.rect.bottom - job.rect.top + 1;
    Chunk chunk;
    if (!MakeChunk(width, height, bitsPerPixel, planes, &chunk))
        return FALSE;
    HDC chunkDC = CreateCompatibleDC(dc);
    // SelectObject returns 0 on failure, so previous also tells whether the chunk is ready for
    // use.
    const HGDIOBJ previous = chunkDC ? SelectObject(chunkDC, chunk.bitmap) : 0;
    bool ok = previous != 0;
    // The layout needs the chunk's final row count, which may have been halved: in separate planes
    // it decides where the next plane starts.
    const PackedLayout layout = MakePackedLayout(bitsPerPixel, planes, chunk.rowBytes, chunk.rows);
    for (int y = job.rect.top; ok && y <= job.rect.bottom; y += chunk.rows) {
        // The last piece may be short: 100 rows in chunks of 46 go as 46, 46 and 8.
        const int rows = job.rect.bottom - y + 1 < chunk.rows ? job.rect.bottom - y + 1 : chunk.rows;
        ok = TransferChunk(dc, chunkDC, chunk, layout, job, y, rows);
    }
    // The chunk bitmap must leave the device context before it is deleted, as GDI does not delete
    // a selected bitmap.
    if (previous)
        SelectObject(chunkDC, previous);
    DeleteDCIfAny(chunkDC);
    DeleteObject(chunk.bitmap);
    return ok;
}

BOOL TransferWholeBitmap(BandWalkRequest* request, const RECT* whole)
{
    IndexJob job = *static_cast<const IndexJob*>(request->context);
    RECT inside;
    if (!IntersectInclusive(&inside, &job.rect, whole))
        return TRUE;
    // A rectangle only partly inside the bitmap is refused rather than clipped.
    if (inside.left != job.rect.left || inside.top != job.rect.top || inside.right != job.rect.right ||
        inside.bottom != job.rect.bottom)
        return FALSE;
    return TransferThroughDC(request->dc, job);
}

// Picks the route for both directions: straight through the device context without a band bitmap,
// directly in the band bits when banded, and otherwise through the single GDI bitmap. The
// rectangle must be ordered and, for a band bitmap, lie wholly within it; nothing is clipped.
BOOL TransferIndexes(HANDLE bandBitmap, HDC dc, const IndexJob& job)
{
    if (job.rect.left > job.rect.right || job.rect.top > job.rect.bottom || job.stride < 0)
        return FALSE;
    if (!bandBitmap)
        return dc ? TransferThroughDC(dc, job) : FALSE;
    BandBitmap d;
    if (!ReadBandBitmapHeader(bandBitmap, BAND_DESCRIPTOR_BYTES, &d) ||
        !IsIndexFormat(d.header.bmBitsPixel, d.header.bmPlanes))
        return FALSE;
    // Only pixels of the bitmap can be read or written.
    if (job.rect.left < 0 || job.rect.top < 0 || job.rect.right >= d.header.bmWidth ||
        job.rect.bottom >= d.header.bmHeight)
        return FALSE;
    BandWalkRequest request = {};
    request.flags = Writing(job) ? BANDWALK_WRITEBACK : BANDWALK_READONLY;
    request.rect = job.rect;
    // The context pointer is not const, but both callbacks read the job through a const pointer
    // and leave it unchanged.
    request.context = const_cast<IndexJob*>(&job);
    if (d.banded)
        return WalkBandsDirect(bandBitmap, TransferBand, &request);
    HDC own = dc ? 0 : BandBitmapMemoryDC(bandBitmap);
    request.dc = dc ? dc : own;
    const BOOL ok = request.dc ? WalkBandsThroughBitmap(bandBitmap, TransferWholeBitmap, &request) : FALSE;
    DeleteDCIfAny(own);
    return ok;
}

}  // namespace

BOOL BandBitmapRect(HANDLE bandBitmap, RECT* rect)
{
    BITMAP header;
    if (!rect || !ReadBandBitmapHeader(bandBitmap, BAND_HEADER_BYTES, &header))
        return FALSE;
    *rect = RECT{0, 0, header.bmWidth - 1, header.bmHeight - 1};
    return TRUE;
}

BOOL ReadIndexRect(HANDLE bandBitmap, HDC dc, int left, int top, int right, int bottom, BYTE* buffer)
{
    if (!buffer)
        return FALSE;
    // Rows are packed without gaps, so the buffer needs width times height bytes.
    const IndexJob job = {{left, top, right, bottom}, buffer, nullptr, right - left + 1};
    return TransferIndexes(bandBitmap, dc, job);
}

BOOL WriteIndexRect(HANDLE bandBitmap, HDC dc, int left, int top, int right, int bottom, const BYTE* buffer,
                    int stride)
{
    // A stride below the width would make rows overlap. A larger one is fine: the bytes between
    // rows are skipped.
    if (!buffer || stride < right - left + 1)
        return FALSE;
    const IndexJob job = {{left, top, right, bottom}, nullptr, buffer, stride};
    return TransferIndexes(bandBitmap, dc, job);
}

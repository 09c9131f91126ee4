// Source rows for the halftone engine, read from band bitmaps: unscaled,
// scaled by nearest neighbour, or zoomed as a view shows them.
#include "halftone_internal.h"

#include <algorithm>
#include <cstring>

namespace {

// Supplies halftone source rows as one index byte per pixel from band bitmaps of 1, 4 or 8 bits.
// The three public makers store a mapping in the caller's ImageRows and return FetchImageRow with
// it as context, so that structure must stay alive and in place while the source is used. A fetch
// maps the output row to an image row, reads the needed columns through ReadImageRow and the band
// walk, then picks a column for each output pixel. Scaled fetches keep the last finished row,
// since enlarging asks for the same image row several times running.
struct RowRead {
    int row;
    int left;     // first image column wanted
    BYTE* out;    // one index per column from left on
};

// Copies the part of one image row that lies in this band.
BOOL ReadBandRow(BandWalkRequest* request, const RECT* band)
{
    const RowRead* read = static_cast<const RowRead*>(request->context);
    const BandBitmap& d = request->descriptor;
    const BYTE* row = request->bandBits + (DWORD)(read->row - band->top) * d.stripRowBytes;
    // Both edges are inclusive. Only the overlap of band and request is copied, at its own offset:
    // if the request starts at column -3 and the band at 0, writing starts at out + 3 and the
    // first three bytes keep their 0.
    const int left = std::max<int>(band->left, request->rect.left);
    const int right = std::min<int>(band->right, request->rect.right);
    BYTE* out = read->out + (left - read->left);
    const int bits = d.header.bmBitsPixel;
    // From here x counts from the band's left edge, where its packed bits begin.
    for (int x = left - band->left; x <= right - band->left; ++x) {
        // At 4 bits the even column is the high half: 0xA7 gives 10, then 7. At 1 bit the leftmost
        // pixel is the highest bit, so column 10 is bit 5 of byte 1.
        if (bits == 8)
            *out++ = row[x];
        else if (bits == 4)
            *out++ = (BYTE)(x & 1 ? row[x >> 1] & 0x0F : row[x >> 1] >> 4);
        else
            *out++ = (BYTE)((row[x >> 3] >> (7 - (x & 7))) & 1);
    }
    return TRUE;
}

// ReadBandRow treats whatever is not 8 or 4 bits as 1 bit, so other depths must be refused here.
bool ReadableFormat(HANDLE bandBitmap)
{
    BITMAP header = {};
    if (!ReadBandBitmapHeader(bandBitmap, BAND_HEADER_BYTES, &header))
        return false;
    return header.bmPlanes == 1 && (header.bmBitsPixel == 1 || header.bmBitsPixel == 4 || header.bmBitsPixel == 8);
}

// Image columns left .. right of an image row; what lies outside the image
// reads as 0.
BOOL ReadImageRow(HANDLE bandBitmap, int row, int left, int right, BYTE* out)
{
    // Bands write only the columns they cover, so the zeros must be in place before the walk.
    std::fill(out, out + (right - left + 1), 0);
    RowRead read = {row, left, out};
    BandWalkRequest request = {};
    request.flags = BANDWALK_READONLY;
    request.rect = {left, row, right, row};
    request.context = &read;
    if (row < 0)
        return TRUE;
    return WalkBandsDirect(bandBitmap, ReadBandRow, &request);
}

int Map(int i, int step, int phase, int divisor)
{
    // The product is formed in 64 bits because row times step can pass the int range: 50000 *
    // 60000 is 3000000000. Enlarging 3 columns to 6 (step 3, divisor 6) maps 0 to 5 onto 0, 0, 1,
    // 1, 2, 2.
    return (int)(((long long)i * step + phase) / divisor);
}

bool IsIdentity(const ImageRows& r) { return r.columnStep == 1 && r.columnPhase == 0 && r.columnDivisor == 1; }

BOOL FetchImageRow(void* context, int row, BYTE* indexes, int width)
{
    ImageRows* r = static_cast<ImageRows*>(context);
    const int imageRow = r->top + Map(row, r->rowStep, r->rowPhase, r->rowDivisor);
    if (IsIdentity(*r))
        return ReadImageRow(r->bandBitmap, imageRow, r->left, r->left + width - 1, indexes);
    if (imageRow == r->cachedRow && (int)r->mapped.size() == width) {
        std::memcpy(indexes, r->mapped.data(), (size_t)width);
        return TRUE;
    }
    // Step and divisor are positive and the phase is not negative, so the mapping never runs
    // backwards and its two ends bound the columns to read.
    const int first = Map(0, r->columnStep, r->columnPhase, r->columnDivisor);
    const int last = Map(width - 1, r->columnStep, r->columnPhase, r->columnDivisor);
    r->cachedRow = -1;
    r->imageColumns.resize((size_t)(last - first + 1));
    if (!ReadImageRow(r->bandBitmap, imageRow, r->left + first, r->left + last, r->imageColumns.data()))
        return FALSE;
    // The buffer begins at image column first, hence the subtraction.
    for (int x = 0; x < width; ++x)
        indexes[x] = r->imageColumns[Map(x, r->columnStep, r->columnPhase, r->columnDivisor) - first];
    r->mapped.assign(indexes, indexes + width);
    r->cachedRow = imageRow;
    return TRUE;
}

HalftoneRowSource MakeRows(ImageRows* rows, HANDLE bandBitmap, int left, int top)
{
    rows->bandBitmap = bandBitmap;
    rows->left = left;
    rows->top = top;
    rows->cachedRow = -1;
    // With mapped empty its size matches no real width, so an ImageRows reused for another bitmap
    // cannot return the old picture's row.
    rows->mapped.clear();
    rows->imageColumns.clear();
    if (!ReadableFormat(bandBitmap))
        return {nullptr, nullptr};
    return {FetchImageRow, rows};
}

void SetMapping(ImageRows* rows, int columnStep, int columnPhase, int columnDivisor, int rowStep, int rowPhase,
                int rowDivisor)
{
    rows->columnStep = columnStep;
    rows->columnPhase = columnPhase;
    rows->columnDivisor = columnDivisor;
    rows->rowStep = rowStep;
    rows->rowPhase = rowPhase;
    rows->rowDivisor = rowDivisor;
}

}  // namespace

HalftoneRowSource ImageRegionRows(ImageRows* rows, HANDLE bandBitmap, int left, int top)
{
    SetMapping(rows, 1, 0, 1, 1, 0, 1);
    return MakeRows(rows, bandBitmap, left, top);
}

HalftoneRowSource ScaledImageRows(ImageRows* rows, HANDLE bandBitmap, const RECT& sourceRect, int outputWidth,
                                  int outputHeight)
{
    // The rectangle includes its right and bottom edges: 10 to 19 is 10 columns.
    const int sourceWidth = sourceRect.right - sourceRect.left + 1;
    const int sourceHeight = sourceRect.bottom - sourceRect.top + 1;
    if (sourceWidth <= 0 || sourceHeight <= 0 || outputWidth <= 0 || outputHeight <= 0)
        return {nullptr, nullptr};
    SetMapping(rows, sourceWidth, 0, outputWidth, sourceHeight, 0, outputHeight);
    return MakeRows(rows, bandBitmap, sourceRect.left, sourceRect.top);
}

HalftoneRowSource ZoomedImageRows(ImageRows* rows, HANDLE bandBitmap, int left, int top, int zoomIn, int zoomOut,
                                  int phaseX, int phaseY)
{
    // The phase is the part of the first image pixel already scrolled out of view, so it must stay
    // below zoomIn. At zoomIn 4 and phase 3, output 0 shows image column 0 and output 1 shows
    // column 1.
    if (zoomIn < 1 || zoomOut < 1 || phaseX < 0 || phaseY < 0 || phaseX >= zoomIn || phaseY >= zoomIn)
        return {nullptr, nullptr};
    SetMapping(rows, zoomOut, phaseX, zoomIn, zoomOut, phaseY, zoomIn);
    return MakeRows(rows, bandBitmap, left, top);
}

void FreeImageRows(ImageRows* rows)
{
    rows->cachedRow = -1;
    // Swapping with an empty vector releases the memory, which clear() would keep.
    std::vector<BYTE>().swap(rows->mapped);
    std::vector<BYTE>().swap(rows->imageColumns);
}

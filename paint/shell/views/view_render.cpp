// Drawing a view from its drawing buffer: the window rectangle is built
// row by row as palette indexes (magnified, with the grid, or reduced) and
// put on the device through small bitmaps of the display's format.
#include "views.h"

#include <algorithm>
#include <vector>

namespace {

// Output bitmaps stay below this many bytes.
const int kChunkBytes = 30000;

struct RowRead {
    int row;      // buffer row
    int left;     // buffer columns left .. right
    int right;
    BYTE* out;    // one index per column
};

BOOL CopyBandRow(BandWalkRequest* request, const RECT* band)
{
    const RowRead* read = static_cast<const RowRead*>(request->context);
    const BandBitmap& d = request->descriptor;
    const BYTE* row = request->bandBits + (DWORD)(read->row - band->top) * d.stripRowBytes;
    int left = std::max(read->left, (int)band->left);
    int right = std::min(read->right, (int)band->right);
    for (int x = left; x <= right; ++x) {
        int bx = x - band->left;
        BYTE index = d.header.bmBitsPixel == 8 ? row[bx] : (BYTE)((row[bx >> 3] >> (7 - (bx & 7))) & 1);
        read->out[x - read->left] = index;
    }
    return TRUE;
}

BOOL ReadBufferRow(HANDLE bandBitmap, const RowRead& read)
{
    BandWalkRequest request{};
    request.flags = BANDWALK_READONLY;
    request.rect = RECT{read.left, read.row, read.right, read.row};
    request.context = const_cast<RowRead*>(&read);
    return WalkBandsDirect(bandBitmap, CopyBandRow, &request);
}

// How palette indexes become device pixels.
struct OutputFormat {
    BOOL mono;                // 1-bit rows blitted with text and background colours
    BYTE monoBit[256];        // bit per index for mono output
    COLORREF zeroColour;      // the colours of bits 0 and 1
    COLORREF oneColour;
};

// Black-and-white images go out as they are. 8-bit images go to a 256-colour
// display as hardware palette indexes (the image's palette is programmed
// into the display); on other displays they are shown in black and white by
// grey level until the screen halftone rendering takes them over.
void ChooseOutput(HDC dc, const BandBitmap& d, HANDLE palette, OutputFormat* out)
{
    BOOL eightBitDisplay = GetDeviceCaps(dc, BITSPIXEL) == 8 && GetDeviceCaps(dc, PLANES) == 1;
    if (d.header.bmBitsPixel == 8 && eightBitDisplay) {
        out->mono = FALSE;
        return;
    }
    out->mono = TRUE;
    if (d.header.bmBitsPixel == 1) {
        out->monoBit[0] = 0;
        out->monoBit[1] = 1;
        out->zeroColour = palette ? GetPaletteEntry(palette, 0) : RGB(0, 0, 0);
        out->oneColour = palette ? GetPaletteEntry(palette, 1) : RGB(255, 255, 255);
        return;
    }
    int count = palette ? PaletteCount(palette) : 0;
    for (int i = 0; i < 256; ++i) {
        COLORREF c = i < count ? GetPaletteEntry(palette, i) : RGB(i, i, i);
        out->monoBit[i] = GreyLevel(GetRValue(c), GetGValue(c), GetBValue(c)) >= 128 ? 1 : 0;
    }
    out->zeroColour = RGB(0, 0, 0);
    out->oneColour = RGB(255, 255, 255);
}

void PackRow(const OutputFormat& format, const BYTE* indexes, int count, BYTE* row, int rowBytes)
{
    if (!format.mono) {
        std::copy(indexes, indexes + count, row);
        return;
    }
    std::fill(row, row + rowBytes, 0);
    for (int i = 0; i < count; ++i) {
        if (format.monoBit[indexes[i]]) {
            row[i >> 3] |= (BYTE)(0x80 >> (i & 7));
        }
    }
}

BOOL BlitRows(HDC dc, const OutputFormat& format, int x, int y, int width, int rows, const BYTE* bits,
              int rowBytes)
{
    HBITMAP bitmap = format.mono ? CreateBitmap(width, rows, 1, 1, nullptr) : CreateCompatibleBitmap(dc, width, rows);
    HDC memory = bitmap ? CreateCompatibleDC(dc) : 0;
    BOOL ok = FALSE;
    if (memory) {
        SetBitmapBits(bitmap, (DWORD)rowBytes * rows, bits);
        HGDIOBJ previous = SelectObject(memory, bitmap);
        COLORREF text = SetTextColor(dc, format.zeroColour);
        COLORREF back = SetBkColor(dc, format.oneColour);
        ok = BitBlt(dc, x, y, width, rows, memory, 0, 0, SRCCOPY);
        SetTextColor(dc, text);
        SetBkColor(dc, back);
        SelectObject(memory, previous);
        DeleteDC(memory);
    }
    DeleteObjectIfAny(bitmap);
    return ok;
}

void FillWhite(HDC dc, int left, int top, int right, int bottom)
{
    if (left <= right && top <= bottom) {
        PatBlt(dc, left, top, right - left + 1, bottom - top + 1, WHITENESS);
    }
}

// Fills what lies in outer but outside inner.
void FillOutside(HDC dc, const RECT& outer, const RECT& inner)
{
    FillWhite(dc, outer.left, outer.top, outer.right, inner.top - 1);
    FillWhite(dc, outer.left, inner.bottom + 1, outer.right, outer.bottom);
    FillWhite(dc, outer.left, inner.top, inner.left - 1, inner.bottom);
    FillWhite(dc, inner.right + 1, inner.top, outer.right, inner.bottom);
}

// The window pixels whose image pixels lie inside the buffer.
BOOL BufferWindowRect(const ViewRecord& view, const DrawingBuffer& buffer, const RECT& wanted, RECT* draw)
{
    RECT covered = BufferRectToWindow(view, RECT{0, 0, buffer.width - 1, buffer.height - 1});
    while (WindowToImage(view, POINT{covered.left, 0}).x < buffer.x) {
        ++covered.left;
    }
    while (WindowToImage(view, POINT{0, covered.top}).y < buffer.y) {
        ++covered.top;
    }
    return IntersectInclusive(draw, &wanted, &covered);
}

struct RenderJob {
    const ViewRecord& view;
    const DrawingBuffer& buffer;
    OutputFormat format;
    GridIndexes grid;
    BOOL withGrid;
    RECT draw;
};

BOOL RenderRows(HDC dc, const RenderJob& job)
{
    const ViewRecord& view = job.view;
    int width = job.draw.right - job.draw.left + 1;
    int imageLeft = WindowToImage(view, POINT{job.draw.left, 0}).x;
    int imageRight = WindowToImage(view, POINT{job.draw.right, 0}).x;
    int rowBytes = BitmapRowBytes(width, job.format.mono ? 1 : 8);
    int chunkRows = std::max(1, kChunkBytes / rowBytes);
    std::vector<BYTE> source(imageRight - imageLeft + 1);
    std::vector<BYTE> indexes(width);
    std::vector<BYTE> bits((size_t)rowBytes * chunkRows);
    RowRead read{-1, imageLeft - job.buffer.x, imageRight - job.buffer.x, source.data()};
    for (int top = job.draw.top; top <= job.draw.bottom; top += chunkRows) {
        int rows = std::min(chunkRows, job.draw.bottom - top + 1);
        for (int r = 0; r < rows; ++r) {
            int bufferRow = WindowToImage(view, POINT{0, top + r}).y - job.buffer.y;
            if (bufferRow != read.row) {
                read.row = bufferRow;
                if (!ReadBufferRow(job.buffer.bandBitmap, read)) {
                    return FALSE;
                }
            }
            ZoomIndexRow(view, top + r, job.draw.left, width, source.data(), imageLeft,
                         job.withGrid ? &job.grid : nullptr, indexes.data());
            PackRow(job.format, indexes.data(), width, &bits[(size_t)r * rowBytes], rowBytes);
        }
        if (!BlitRows(dc, job.format, job.draw.left, top, width, rows, bits.data(), rowBytes)) {
            return FALSE;
        }
    }
    return TRUE;
}

}  // namespace

BOOL RenderView(HDC dc, const ViewRecord& view, const RECT& windowRect)
{
    const ImageSlot* image = ViewImage(view);
    const DrawingBuffer* buffer = ViewBuffer(view);
    if (!image || !buffer || !buffer->bandBitmap) {
        return FALSE;
    }
    BandBitmap d;
    if (!ReadBandBitmapHeader(buffer->bandBitmap, BAND_DESCRIPTOR_BYTES, &d) || d.header.bmPlanes != 1 ||
        (d.header.bmBitsPixel != 1 && d.header.bmBitsPixel != 8)) {
        return FALSE;
    }
    RenderJob job{view, *buffer, {}, {}, ViewShowsGrid(view), {}};
    if (!BufferWindowRect(view, *buffer, windowRect, &job.draw)) {
        FillWhite(dc, windowRect.left, windowRect.top, windowRect.right, windowRect.bottom);
        return TRUE;
    }
    FillOutside(dc, windowRect, job.draw);
    ChooseOutput(dc, d, image->palette, &job.format);
    if (job.withGrid) {
        job.grid.line = (BYTE)NearestPaletteIndex(image->palette, RGB(0, 0, 0));
        job.grid.crossing = (BYTE)NearestPaletteIndex(image->palette, RGB(255, 255, 255));
    }
    return RenderRows(dc, job);
}

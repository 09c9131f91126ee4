// Drawing a view from its drawing buffer: the window rectangle is built
// row by row as palette indexes (magnified, with the grid, or reduced) and
// put on the device through small bitmaps of the display's format, or,
// for an 8-bit picture on a display of fewer colours, through the halftone
// engine.
#include "view_halftone.h"

#include <algorithm>
#include <vector>

namespace {

// Output bitmaps stay below this many bytes.
const int kChunkBytes = 30000;

// How palette indexes become device pixels: on a 256-colour display the
// display's index showing each entry of the picture's palette (the
// palette manager may have placed the entries anywhere), or the bits of a
// black-and-white image with its two colours as text and background
// colours.
struct OutputFormat {
    BOOL mono;
    BYTE displayIndex[256];
    COLORREF zeroColour;
    COLORREF oneColour;
};

BOOL ChooseOutput(HDC dc, const BandBitmap& d, HANDLE palette, OutputFormat* out)
{
    out->mono = d.header.bmBitsPixel == 1;
    if (out->mono) {
        out->zeroColour = palette ? GetPaletteEntry(palette, 0) : RGB(0, 0, 0);
        out->oneColour = palette ? GetPaletteEntry(palette, 1) : RGB(255, 255, 255);
        return TRUE;
    }
    return DisplayIndexTable(dc, palette, out->displayIndex);
}

void PackRow(const OutputFormat& format, const BYTE* indexes, int count, BYTE* row, int rowBytes)
{
    if (!format.mono) {
        for (int i = 0; i < count; ++i) {
            row[i] = format.displayIndex[indexes[i]];
        }
        return;
    }
    std::fill(row, row + rowBytes, 0);
    for (int i = 0; i < count; ++i) {
        if (indexes[i]) {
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
RECT BufferWindowRect(const ViewRecord& view, const DrawingBuffer& buffer)
{
    RECT covered = BufferRectToWindow(view, RECT{0, 0, buffer.width - 1, buffer.height - 1});
    while (WindowToImage(view, POINT{covered.left, 0}).x < buffer.x) {
        ++covered.left;
    }
    while (WindowToImage(view, POINT{0, covered.top}).y < buffer.y) {
        ++covered.top;
    }
    return covered;
}

// The window rows copied as they are, a chunk of rows at a time.
BOOL CopyRows(HDC dc, const ViewRecord& view, const DrawingBuffer& buffer, const RECT& draw, const GridIndexes* grid,
              const OutputFormat& format)
{
    int width = draw.right - draw.left + 1;
    int rowBytes = BitmapRowBytes(width, format.mono ? 1 : 8);
    int chunkRows = std::max(1, kChunkBytes / rowBytes);
    ViewRows rows;
    OpenViewRows(&rows, view, buffer, draw.left, draw.right, grid);
    std::vector<BYTE> indexes(width);
    std::vector<BYTE> bits((size_t)rowBytes * chunkRows);
    for (int top = draw.top; top <= draw.bottom; top += chunkRows) {
        int count = std::min(chunkRows, draw.bottom - top + 1);
        for (int r = 0; r < count; ++r) {
            if (!ViewWindowRow(&rows, top + r, indexes.data())) {
                return FALSE;
            }
            PackRow(format, indexes.data(), width, &bits[(size_t)r * rowBytes], rowBytes);
        }
        if (!BlitRows(dc, format, draw.left, top, width, count, bits.data(), rowBytes)) {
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
    RECT covered = BufferWindowRect(view, *buffer);
    RECT draw;
    if (!IntersectInclusive(&draw, &windowRect, &covered)) {
        FillWhite(dc, windowRect.left, windowRect.top, windowRect.right, windowRect.bottom);
        return TRUE;
    }
    FillOutside(dc, windowRect, draw);
    GridIndexes grid{};
    const BOOL withGrid = ViewShowsGrid(view);
    if (withGrid) {
        grid.line = (BYTE)NearestPaletteIndex(image->palette, RGB(0, 0, 0));
        grid.crossing = (BYTE)NearestPaletteIndex(image->palette, RGB(255, 255, 255));
    }
    if (ViewIsHalftoned(dc, d.header.bmBitsPixel)) {
        return HalftoneView(dc, view, *buffer, covered, draw, withGrid ? &grid : nullptr, image->palette);
    }
    OutputFormat format{};
    return ChooseOutput(dc, d, image->palette, &format) &&
           CopyRows(dc, view, *buffer, draw, withGrid ? &grid : nullptr, format);
}

// The window rows of a view as palette indexes, read from the drawing
// buffer's band blocks directly.
#include "view_rows.h"

#include <algorithm>

namespace {

// One row's read job, handed to CopyBandRow through the context pointer of the band walk. Both
// column bounds are inclusive, so out must hold right - left + 1 bytes.
struct RowRead {
    int row;      // buffer row
    int left;     // buffer columns left .. right
    int right;
    BYTE* out;    // one index per column
};

// Copies the part of the row that lies in one band. Each pixel's place in out comes from its own
// column, so the bands that cut the row can arrive in any order.
BOOL CopyBandRow(BandWalkRequest* request, const RECT* band)
{
    const RowRead* read = static_cast<const RowRead*>(request->context);
    const BandBitmap& d = request->descriptor;
    const BYTE* row = request->bandBits + (DWORD)(read->row - band->top) * d.stripRowBytes;
    // Clips to the columns this band holds. Without overlap, left ends up above right and the loop
    // copies nothing.
    int left = std::max(read->left, (int)band->left);
    int right = std::min(read->right, (int)band->right);
    for (int x = left; x <= right; ++x) {
        int bx = x - band->left;
        // Any depth other than 8 is read as one bit per pixel, leftmost pixel in the top bit: bx
        // 10 is byte 1, shifted right by 5.
        BYTE index = d.header.bmBitsPixel == 8 ? row[bx] : (BYTE)((row[bx >> 3] >> (7 - (bx & 7))) & 1);
        read->out[x - read->left] = index;
    }
    return TRUE;
}

BOOL ReadBufferRow(HANDLE bandBitmap, const RowRead& read)
{
    BandWalkRequest request{};
    request.flags = BANDWALK_READONLY;
    // Top and bottom are the same row because rectangles are inclusive.
    request.rect = RECT{read.left, read.row, read.right, read.row};
    request.context = const_cast<RowRead*>(&read);
    return WalkBandsDirect(bandBitmap, CopyBandRow, &request);
}

}  // namespace

// Keeps the address of view, which must therefore outlive the rows. The buffer's handle and
// position are copied, so the rows must be opened again once the buffer is moved or rebuilt.
void OpenViewRows(ViewRows* rows, const ViewRecord& view, const DrawingBuffer& buffer, int left, int right,
                  const GridIndexes* grid)
{
    rows->view = &view;
    rows->bandBitmap = buffer.bandBitmap;
    rows->bufferX = buffer.x;
    rows->bufferY = buffer.y;
    rows->left = left;
    rows->width = right - left + 1;
    rows->imageLeft = WindowToImage(view, POINT{left, 0}).x;
    rows->grid = grid;
    rows->bufferRow = -1;
    // Room for the image columns under both end columns: at zoomIn 4 and origin 0, window columns
    // 2 .. 9 lie over image columns 0 .. 2, giving 3 bytes.
    rows->source.assign(WindowToImage(view, POINT{right, 0}).x - rows->imageLeft + 1, 0);
}

BOOL ViewWindowRow(ViewRows* rows, int y, BYTE* out)
{
    const ViewRecord& view = *rows->view;
    int bufferRow = WindowToImage(view, POINT{0, y}).y - rows->bufferY;
    // When zoomed in, neighbouring window rows share a buffer row: at zoomIn 4 one read serves up
    // to four calls made in row order.
    if (bufferRow != rows->bufferRow) {
        // Forgets the held row before reading, since a failed read may leave source partly
        // overwritten and a later call must not reuse it.
        rows->bufferRow = -1;
        int left = rows->imageLeft - rows->bufferX;
        RowRead read{bufferRow, left, left + (int)rows->source.size() - 1, rows->source.data()};
        if (!ReadBufferRow(rows->bandBitmap, read)) {
            return FALSE;
        }
        rows->bufferRow = bufferRow;
    }
    ZoomIndexRow(view, y, rows->left, rows->width, rows->source.data(), rows->imageLeft, rows->grid, out);
    return TRUE;
}

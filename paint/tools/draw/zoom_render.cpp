// A view's window pixels drawn from its drawing buffer into a band bitmap,
// magnified (with the grid) or reduced by the view's whole factor. Each
// buffer row under the window is read once, the window rows are built by
// the views' own row rule and written a chunk at a time.
#include "band_draw.h"
#include "views.h"

#include <memory>
#include <new>

namespace {

// Bytes of window rows gathered before they are written.
const int kChunkBytes = 30000;

GridIndexes ViewGrid(const ViewRecord& view)
{
    const ImageSlot* image = ViewImage(view);
    if (image && image->palette)
        return GridIndexes{(BYTE)NearestPaletteIndex(image->palette, RGB(0, 0, 0)),
                           (BYTE)NearestPaletteIndex(image->palette, RGB(255, 255, 255))};
    const BYTE white = image && image->colours == 2 ? 1 : 255;
    return GridIndexes{0, white};
}

struct ZoomJob {
    const ViewRecord& view;
    const DrawingBuffer& buffer;
    RECT window;      // window pixels drawn
    RECT columns;     // buffer columns under them
    HANDLE destBand;
    HDC destDC;
    POINT destination;
};

// The image row under window row y.
int ImageRow(const ViewRecord& view, int y) { return view.originY + FloorDivide(y * view.zoomOut, view.zoomIn); }

BOOL RenderRows(const ZoomJob& job)
{
    const int width = job.window.right - job.window.left + 1;
    const int sourceWidth = job.columns.right - job.columns.left + 1;
    int chunkRows = kChunkBytes / width;
    chunkRows = chunkRows < 1 ? 1 : chunkRows;
    std::unique_ptr<BYTE[]> source(new (std::nothrow) BYTE[(size_t)sourceWidth]);
    std::unique_ptr<BYTE[]> rows(new (std::nothrow) BYTE[(size_t)width * chunkRows]);
    if (!source || !rows)
        return FALSE;
    const GridIndexes grid = ViewGrid(job.view);
    const GridIndexes* useGrid = ViewShowsGrid(job.view) ? &grid : nullptr;
    const int sourceLeft = job.buffer.x + job.columns.left;
    int readRow = -1;
    int gathered = 0;
    for (int y = job.window.top; y <= job.window.bottom; y++) {
        const int bufferRow = ImageRow(job.view, y) - job.buffer.y;
        if (bufferRow != readRow) {
            if (!ReadIndexRect(job.buffer.bandBitmap, 0, job.columns.left, bufferRow, job.columns.right, bufferRow,
                               source.get()))
                return FALSE;
            readRow = bufferRow;
        }
        ZoomIndexRow(job.view, y, job.window.left, width, source.get(), sourceLeft, useGrid,
                     rows.get() + (long)gathered * width);
        if (++gathered < chunkRows && y < job.window.bottom)
            continue;
        const int top = job.destination.y + (y - gathered + 1 - job.window.top);
        if (!WriteIndexRect(job.destBand, job.destDC, job.destination.x, top, job.destination.x + width - 1,
                            top + gathered - 1, rows.get(), width))
            return FALSE;
        gathered = 0;
    }
    return TRUE;
}

BOOL RenderZoomed(HANDLE destBand, HDC destDC, int x, int y, int width, int height, const ViewRecord& view,
                  const RECT& client)
{
    const DrawingBuffer* buffer = ViewBuffer(view);
    if (!buffer || !buffer->bandBitmap || buffer->width <= 0 || buffer->height <= 0 || width <= 0 ||
        height <= 0 || view.zoomIn < 1 || view.zoomOut < 1)
        return FALSE;
    // Only window pixels over the buffer and inside the destination area.
    const RECT whole = {0, 0, buffer->width - 1, buffer->height - 1};
    RECT limit = BufferRectToWindow(view, whole);
    limit.right = limit.right < client.left + width - 1 ? limit.right : client.left + width - 1;
    limit.bottom = limit.bottom < client.top + height - 1 ? limit.bottom : client.top + height - 1;
    RECT window;
    if (!IntersectInclusive(&window, &client, &limit))
        return TRUE;
    RECT covered = WindowRectToBuffer(view, window);
    RECT columns;
    if (!IntersectInclusive(&columns, &covered, &whole))
        return TRUE;
    const POINT destination = {x + window.left - client.left, y + window.top - client.top};
    const ZoomJob job = {view, *buffer, window, columns, destBand, destDC, destination};
    return RenderRows(job);
}

}  // namespace

BOOL ZoomInRender(HANDLE destBand, HDC destDC, int x, int y, int width, int height, const ViewRecord& view,
                  const RECT& client)
{
    if (view.zoomOut != 1)
        return FALSE;
    return RenderZoomed(destBand, destDC, x, y, width, height, view, client);
}

BOOL ZoomOutRender(HANDLE destBand, HDC destDC, int x, int y, int width, int height, const ViewRecord& view,
                   const RECT& client)
{
    if (view.zoomIn != 1)
        return FALSE;
    return RenderZoomed(destBand, destDC, x, y, width, height, view, client);
}

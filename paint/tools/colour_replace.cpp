// ReplaceColorInRect: one colour index replaced by another inside a
// rectangle of the drawing buffer (the colour eraser and command 890).
#include "freehand.h"

#include "band_draw.h"
#include "views.h"

#include <algorithm>
#include <vector>

namespace {

const int kProgressSide = 50;
const int kRowsBetweenPumps = 10;

// Row by row; FALSE when the user aborted (rows done so far stay changed).
BOOL ReplaceRows(HANDLE band, const RECT& r, BYTE newIndex, BYTE oldIndex, BOOL pumping)
{
    int width = r.right - r.left + 1;
    std::vector<BYTE> row;
    row.resize((size_t)width);
    for (int y = r.top; y <= r.bottom; ++y) {
        if (!ReadIndexRect(band, 0, r.left, y, r.right, y, row.data()))
            return TRUE;
        std::replace(row.begin(), row.end(), oldIndex, newIndex);
        WriteIndexRect(band, 0, r.left, y, r.right, y, row.data(), width);
        if (pumping && (y - r.top) % kRowsBetweenPumps == kRowsBetweenPumps - 1 && !PumpMessages()) {
            MessageBeep(0);
            return FALSE;
        }
    }
    return TRUE;
}

} // namespace

void ReplaceColorInRect(ImageSlot& image, HDC dc, POINT corner1, POINT corner2, int newIndex, int oldIndex)
{
    // The same index on both sides would, on a two-colour picture, still
    // fill the rectangle: there is nothing to replace.
    DrawingBuffer* buffer = image.drawingBuffer;
    if (newIndex == oldIndex || !buffer || !buffer->bandBitmap)
        return;
    ViewRecord& view = CurrentViewRecord();
    RECT r = WindowRectToBuffer(view, RECT{std::min(corner1.x, corner2.x), std::min(corner1.y, corner2.y),
                                          std::max(corner1.x, corner2.x), std::max(corner1.y, corner2.y)});
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, buffer->width - 1);
    r.bottom = std::min(r.bottom, buffer->height - 1);
    if (r.right < r.left || r.bottom < r.top)
        return;
    BOOL large = r.right - r.left + 1 > kProgressSide || r.bottom - r.top + 1 > kProgressSide;
    HCURSOR previous = 0;
    if (large) {
        OpenProgress("Working...", "");
        previous = SetCursor(LoadCursor(0, IDC_WAIT));
    }
    if (image.bitsPerPixel == 1 && image.planes == 1) {
        BandPatBlt(buffer->bandBitmap, dc, r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1,
                   newIndex < oldIndex ? BLACKNESS : WHITENESS);
    } else {
        ReplaceRows(buffer->bandBitmap, r, (BYTE)newIndex, (BYTE)oldIndex, large);
    }
    InvalidateView(view, &r, TRUE);
    if (large) {
        CloseProgress();
        SetCursor(previous);
    }
}

// The pattern box as the main window shows it until the colour model brings
// its own procedure: the default colours, so that the layout can be seen and
// placed. (The toolbox and the width icon live in paint/tools/.)
#include "globals.h"
#include "imagestore.h"
#include "shell_procs.h"
#include "views.h"

namespace {

const int kPatternRowHeight = 6;
const int kPatternCellWidth = 10;

// A cell's colour: the current image's palette, or the default colours
// without an image; *count becomes the number of cells.
COLORREF CellColour(int index, int* count)
{
    const ImageSlot& slot = CurrentSlot();
    if (slot.pixels && slot.palette) {
        *count = PaletteCount(slot.palette);
        return GetPaletteEntry(slot.palette, index);
    }
    *count = 256;
    return DefaultColour(index);
}

// The colours in rows of 6 pixels, as many as fit.
void PaintPatternBox(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    int rows = client.bottom / kPatternRowHeight;
    int columns = client.right / kPatternCellWidth;
    int index = 0;
    int count = 256;
    for (int column = 0; column < columns && index < count; ++column) {
        for (int row = 0; row < rows && index < count; ++row, ++index) {
            RECT cell = {column * kPatternCellWidth, row * kPatternRowHeight, (column + 1) * kPatternCellWidth,
                         (row + 1) * kPatternRowHeight};
            HBRUSH brush = CreateSolidBrush(CellColour(index, &count));
            FillRect(dc, &cell, brush);
            DeleteObject(brush);
        }
    }
    EndPaint(window, &paint);
}

} // namespace

LRESULT PATTERNBOXWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        PaintPatternBox(window);
        return 0;
    case PATBOX_REBUILD:
    case PATBOX_PALETTECHANGED:
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

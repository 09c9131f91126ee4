// The toolbox, the width icon and the pattern box as the main window shows
// them until the tool protocol and the colour model bring their own
// procedures: empty tool buttons, a line-width sample and the default
// colours, so that the layout can be seen and placed.
#include "globals.h"
#include "imagestore.h"
#include "shell_procs.h"
#include "views.h"

namespace {

const int kToolColumns = 2;
const int kToolRows = 8;
const int kPatternRowHeight = 6;
const int kPatternCellWidth = 10;

void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveTo(dc, x1, y1);
    LineTo(dc, x2, y2);
}

// A raised button face: light grey with a white top-left and a dark grey
// bottom-right edge.
void DrawButton(HDC dc, const RECT& cell)
{
    HBRUSH face = CreateSolidBrush(RGB(192, 192, 192));
    FillRect(dc, &cell, face);
    DeleteObject(face);
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HPEN shadow = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HGDIOBJ old = SelectObject(dc, white);
    Line(dc, cell.left, cell.bottom - 1, cell.left, cell.top);
    Line(dc, cell.left, cell.top, cell.right - 1, cell.top);
    SelectObject(dc, shadow);
    Line(dc, cell.right - 1, cell.top, cell.right - 1, cell.bottom - 1);
    Line(dc, cell.right - 1, cell.bottom - 1, cell.left, cell.bottom - 1);
    SelectObject(dc, old);
    DeleteObject(white);
    DeleteObject(shadow);
}

void PaintToolbox(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    ToolboxCell cell = ToolboxCellSize(CurrentChildPlaceInputs());
    for (int row = 0; row < kToolRows; ++row) {
        for (int column = 0; column < kToolColumns; ++column) {
            RECT r = {column * cell.width + 1, row * cell.height + 1, (column + 1) * cell.width,
                      (row + 1) * cell.height};
            DrawButton(dc, r);
        }
    }
    EndPaint(window, &paint);
}

// Lines of the widths 1, 2, 4 and 6 across the icon.
void PaintWidthIcon(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    static const int widths[] = {1, 2, 4, 6};
    int y = 3;
    for (int width : widths) {
        RECT bar = {4, y, client.right - 4, y + width};
        if (bar.bottom > client.bottom - 2)
            break;
        FillRect(dc, &bar, (HBRUSH)GetStockObject(BLACK_BRUSH));
        y += width + 4;
    }
    EndPaint(window, &paint);
}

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

LRESULT TOOLBOXWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        PaintToolbox(window);
        return 0;
    case WM_TOOLSELECT:
        // No tool exists yet: only the record of the choice is kept.
        PreviousTool = CurrentTool;
        CurrentTool = (int)wParam;
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

LRESULT WIDTHICONWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PaintWidthIcon(window);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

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

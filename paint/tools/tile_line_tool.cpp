// LINEFUNCTION under Tile Pattern. Either button drags a rubber line
// (exclusive-or on the window, Shift snaps it to 45 degrees, Escape
// cancels); the release of that button stamps the line of tiles into the
// drawing buffer, where it stays until the next commit.
#include "tile_line_tool.h"

#include "effects.h"
#include "settings.h"
#include "tile.h"
#include "tools.h"
#include "views.h"

#include <algorithm>

namespace {

const int kEscape = 27;
const int kFormatPosition = 1500;
const int kFormatDistance = 1502;

struct LineGesture {
    UINT button;  // WM_LBUTTONDOWN or WM_RBUTTONDOWN; 0 while no line is dragged
    POINT start;  // paint-area client pixels
    POINT end;
};

LineGesture Line = {0, {0, 0}, {0, 0}};

POINT PointOf(LPARAM lParam) { return POINT{(SHORT)LOWORD(lParam), (SHORT)HIWORD(lParam)}; }

BOOL TileEffect() { return (ModeWordB & kEffectTilePattern) != 0; }

// Exclusive-or, so drawing it again removes it.
void DrawRubber(HDC dc)
{
    const int oldMode = SetROP2(dc, R2_XORPEN);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
    MoveTo(dc, Line.start.x, Line.start.y);
    LineTo(dc, Line.end.x, Line.end.y);
    SelectObject(dc, oldPen);
    SetROP2(dc, oldMode);
}

void ToggleRubber(HWND window)
{
    HDC dc = GetDC(window);
    if (!dc)
        return;
    DrawRubber(dc);
    ReleaseDC(window, dc);
}

POINT ConstrainedEnd(WPARAM keys, POINT end)
{
    if (keys & MK_SHIFT)
        SnapTo45Degrees(Line.start, &end);
    return end;
}

void EndGesture(HWND window)
{
    if (!Line.button)
        return;
    ToggleRubber(window);
    Line.button = 0;
    if (GetCapture() == window)
        ReleaseCapture();
    InfoLineFormatId = kFormatPosition;
}

// The line's box, grown by the tile's size and one pixel (buffer pixels).
RECT ChangedBy(POINT a, POINT b)
{
    const int growX = Tile.picture.width + 1, growY = Tile.picture.height + 1;
    return RECT{std::min(a.x, b.x) - growX, std::min(a.y, b.y) - growY, std::max(a.x, b.x) + growX,
                std::max(a.y, b.y) + growY};
}

void FinishLine()
{
    ViewRecord& view = CurrentViewRecord();
    ImageSlot& image = CurrentSlot();
    DrawingBuffer* buffer = image.drawingBuffer;
    if (!buffer || !buffer->bandBitmap || !image.pixels)
        return;
    HDC dc = FormatMemoryDC(image.bitsPerPixel, image.planes);
    if (!dc)
        return;
    const POINT start = WindowToBuffer(view, Line.start);
    const POINT end = WindowToBuffer(view, Line.end);
    TileLine(buffer, dc, start, end);
    DeleteDC(dc);
    const RECT changed = ChangedBy(start, end);
    InvalidateView(view, &changed, TRUE);
    SetUndoAvailable(TRUE);
}

void OnButtonDown(HWND window, UINT button, LPARAM lParam)
{
    if (!TileEffect() || Line.button || GetCapture() == window || !LoadTile())
        return;
    SetCapture(window);
    Line.button = button;
    Line.start = Line.end = PointOf(lParam);
    InfoLineFormatId = kFormatDistance;
    ToggleRubber(window);
    ShowPositionDistanceAngle(Line.start, Line.end);
}

void OnMouseMove(HWND window, WPARAM wParam, LPARAM lParam)
{
    if (!Line.button) {
        ShowPosition(PointOf(lParam));
        return;
    }
    const POINT end = ConstrainedEnd(wParam, PointOf(lParam));
    if (end.x != Line.end.x || end.y != Line.end.y) {
        ToggleRubber(window);
        Line.end = end;
        ToggleRubber(window);
    }
    ShowPositionDistanceAngle(Line.start, Line.end);
}

// Only the release of the button that started the line ends it.
void OnButtonUp(HWND window, UINT button, WPARAM wParam, LPARAM lParam)
{
    if (Line.button != button)
        return;
    EndGesture(window);
    Line.end = ConstrainedEnd(wParam, PointOf(lParam));
    FinishLine();
    ShowPosition(PointOf(lParam));
}

} // namespace

LRESULT LINEFUNCTION(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TOOLACTIVATE:
        EndGesture(window);
        InfoLineFormatId = kFormatPosition;
        Settings.lineWidth = std::max(1, GetWidthBoxValue());
        break;
    case WM_TOOLDEACTIVATE:
        EndGesture(window);
        break;
    case WM_TOOLPAINT:
        // The repaint covered part of the rubber line; the paint device
        // context is clipped to what was repainted.
        if (Line.button && wParam)
            DrawRubber((HDC)wParam);
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        OnButtonDown(window, message, lParam);
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(window, wParam, lParam);
        break;
    case WM_LBUTTONUP:
        OnButtonUp(window, WM_LBUTTONDOWN, wParam, lParam);
        break;
    case WM_RBUTTONUP:
        OnButtonUp(window, WM_RBUTTONDOWN, wParam, lParam);
        break;
    case WM_CHAR:
        if (wParam == kEscape)
            EndGesture(window);
        break;
    }
    return 0;
}

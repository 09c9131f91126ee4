// LINEFUNCTION under Tile Pattern. Either button drags a rubber line
// (exclusive-or on the window, Shift snaps it to 45 degrees, Escape
// cancels); the release of that button stamps the line of tiles into the
// drawing buffer, where it stays until the next commit.
#include "tile_line_tool.h"

#include "effects.h"
#include "rubber_drag.h"
#include "tile.h"
#include "tools.h"

#include <algorithm>

namespace {

const int kFormatDistance = 1502;

void DrawLine(HDC dc, POINT start, POINT end)
{
    MoveTo(dc, start.x, start.y);
    LineTo(dc, end.x, end.y);
}

const RubberShape kLineShape = {DrawLine, SnapTo45Degrees, ShowPositionDistanceAngle, kFormatDistance};

RubberDrag Line = {&kLineShape, 0, {0, 0}, {0, 0}};

BOOL TileEffect() { return (ModeWordB & kEffectTilePattern) != 0; }

// The line's box, grown by the tile's size and one pixel (buffer pixels).
RECT ChangedBy(POINT a, POINT b)
{
    const int growX = Tile.picture.width + 1, growY = Tile.picture.height + 1;
    return RECT{std::min(a.x, b.x) - growX, std::min(a.y, b.y) - growY, std::max(a.x, b.x) + growX,
                std::max(a.y, b.y) + growY};
}

BOOL PaintTileLine(DrawingBuffer* buffer, HDC dc, POINT start, POINT end, RECT* changed)
{
    TileLine(buffer, dc, start, end);
    *changed = ChangedBy(start, end);
    return TRUE;
}

void OnButtonDown(HWND window, UINT button, LPARAM lParam)
{
    if (!TileEffect() || !RubberCanBegin(Line, window) || !LoadTile())
        return;
    RubberBegin(Line, window, button, lParam);
}

// Only the release of the button that started the line ends it.
void OnButtonUp(HWND window, UINT button, WPARAM wParam, LPARAM lParam)
{
    if (!RubberRelease(Line, window, button, wParam, lParam))
        return;
    PaintIntoDrawingBuffer(Line, PaintTileLine);
    ShowPosition(MousePoint(lParam));
}

} // namespace

LRESULT LINEFUNCTION(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        OnButtonDown(window, message, lParam);
        break;
    case WM_LBUTTONUP:
        OnButtonUp(window, WM_LBUTTONDOWN, wParam, lParam);
        break;
    case WM_RBUTTONUP:
        OnButtonUp(window, WM_RBUTTONDOWN, wParam, lParam);
        break;
    default:
        RubberDragMessage(Line, window, message, wParam, lParam);
        break;
    }
    return 0;
}

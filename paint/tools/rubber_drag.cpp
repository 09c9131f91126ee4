/*
 * Tracks a mouse drag as an exclusive-or outline and hands the finished shape to a painter.
 * RubberBegin captures the mouse and draws the first outline, moves replace it, and RubberRelease
 * or RubberCancel removes it. The RubberDrag record carries the state between messages: a nonzero
 * button means an outline is on screen at exactly start and end, so those points may change only
 * while it is erased. After a release they hold the final shape, which PaintIntoDrawingBuffer
 * converts to buffer pixels.
 */
#include "rubber_drag.h"
#include "tools.h"

#include "settings.h"
#include "views.h"

#include <algorithm>

namespace {

const int kEscape = 27;
const int kFormatPosition = 1500;

// Exclusive-or, so drawing it again removes it.
void DrawOutline(const RubberDrag& drag, HDC dc)
{
    int oldMode = SetROP2(dc, R2_XORPEN);
    // Exclusive-or with white inverts the pixels under the line, and the null brush leaves the
    // shape's inside alone.
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    drag.shape->draw(dc, drag.start, drag.end);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    SetROP2(dc, oldMode);
}

void ToggleOutline(const RubberDrag& drag, HWND window)
{
    HDC dc = GetDC(window);
    if (!dc)
        return;
    // The pointer is hidden while drawing, so that its image does not mix with the inverted
    // pixels.
    ShowCursor(FALSE);
    DrawOutline(drag, dc);
    ShowCursor(TRUE);
    ReleaseDC(window, dc);
}

POINT ConstrainedEnd(const RubberDrag& drag, WPARAM keys, POINT end)
{
    // Shift is read from each message, so pressing or letting go of it takes effect at the next
    // move or at the release.
    if (keys & MK_SHIFT)
        drag.shape->constrain(drag.start, &end);
    return end;
}

void OnMouseMove(RubberDrag& drag, HWND window, WPARAM keys, LPARAM lParam)
{
    if (!drag.button) {
        ShowPosition(MousePoint(lParam));
        return;
    }
    POINT end = ConstrainedEnd(drag, keys, MousePoint(lParam));
    if (end.x != drag.end.x || end.y != drag.end.y) {
        // The old outline must be erased with the old end before drag.end changes; otherwise the
        // exclusive-or would leave it behind. An unchanged end skips both calls and avoids
        // flicker.
        ToggleOutline(drag, window);
        drag.end = end;
        ToggleOutline(drag, window);
    }
    drag.shape->show(drag.start, drag.end);
}

} // namespace

POINT MousePoint(LPARAM lParam) { return POINT{(SHORT)LOWORD(lParam), (SHORT)HIWORD(lParam)}; }

BOOL RubberCanBegin(const RubberDrag& drag, HWND window) { return !drag.button && GetCapture() != window; }

void RubberBegin(RubberDrag& drag, HWND window, UINT button, LPARAM lParam)
{
    SetCapture(window);
    drag.button = button;
    drag.start = drag.end = MousePoint(lParam);
    InfoLineFormatId = drag.shape->format;
    ToggleOutline(drag, window);
    drag.shape->show(drag.start, drag.end);
}

BOOL RubberRelease(RubberDrag& drag, HWND window, UINT button, WPARAM keys, LPARAM lParam)
{
    if (drag.button != button)
        return FALSE;
    // Erases the outline at its last drawn end, so it has to run before drag.end takes the release
    // point. It clears the button but keeps start for the painter.
    RubberCancel(drag, window);
    drag.end = ConstrainedEnd(drag, keys, MousePoint(lParam));
    return TRUE;
}

void RubberCancel(RubberDrag& drag, HWND window)
{
    // With no drag there is no outline, and toggling would draw one instead of removing it.
    if (!drag.button)
        return;
    ToggleOutline(drag, window);
    drag.button = 0;
    if (GetCapture() == window)
        ReleaseCapture();
    InfoLineFormatId = kFormatPosition;
}

void RubberDragMessage(RubberDrag& drag, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TOOLACTIVATE:
        RubberCancel(drag, window);
        // Needed besides the cancel, which returns before setting the format when no drag is under
        // way.
        InfoLineFormatId = kFormatPosition;
        Settings.lineWidth = std::max(1, GetWidthBoxValue());
        break;
    case WM_TOOLDEACTIVATE:
        RubberCancel(drag, window);
        break;
    case WM_TOOLPAINT:
        // The repaint covered part of the outline; the paint device context
        // is clipped to what was repainted.
        if (drag.button && wParam)
            DrawOutline(drag, (HDC)wParam);
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(drag, window, wParam, lParam);
        break;
    case WM_CHAR:
        if (wParam == kEscape)
            RubberCancel(drag, window);
        break;
    }
}

void PaintIntoDrawingBuffer(const RubberDrag& drag, BufferPainter paint)
{
    ViewRecord& view = CurrentViewRecord();
    ImageSlot& image = CurrentSlot();
    DrawingBuffer* buffer = image.drawingBuffer;
    if (!buffer || !buffer->bandBitmap || !image.pixels)
        return;
    HDC dc = FormatMemoryDC(image.bitsPerPixel, image.planes);
    if (!dc)
        return;
    RECT changed;
    // The changed rectangle is read only after paint returns TRUE, so a painter must fill it in
    // that case.
    BOOL painted = paint(buffer, dc, WindowToBuffer(view, drag.start), WindowToBuffer(view, drag.end), &changed);
    DeleteDC(dc);
    if (!painted)
        return;
    InvalidateView(view, &changed, TRUE);
    SetUndoAvailable(TRUE);
}

// DAUBWANDFUNCTION, the brush (tool 7): drags paint the brush footprint
// into the drawing buffer with the primary (left button) or secondary
// (right button) colour; Shift and the Spacebar hold strokes to a line.
#include "brush_tool.h"
#include "effects.h"
#include "stroke_painter.h"
#include "tools.h"

#include "pattern_box.h"
#include "settings.h"
#include "views.h"

#include <algorithm>

// Turns mouse and key messages into strokes on the drawing buffer. A press records button and
// position in Stroke, and each move while it is held has BrushStep paint from the previous
// position to the current one. A nonzero Stroke.button means that a stroke is running. The device
// context is made on demand and deleted at the release, at a tool change and in EndStroke.
StrokeState Stroke = {0, {0, 0}, {0, 0}, 0, 0};

namespace {

// The effects under which the brush hands its square to the effect engine
// instead of painting a colour.
const WORD kSquareEffects = kEffectBlend | kEffectBrightness | kEffectContrast | kEffectTint;

BOOL StandardEffect() { return (ModeWordA & kEffectStandard) != 0; }

POINT PointOf(LPARAM lParam) { return POINT{(SHORT)LOWORD(lParam), (SHORT)HIWORD(lParam)}; }

int CurrentShape()
{
    // Other tools and non-standard effects get the square, as does a stored shape out of range.
    BOOL shaped = (CurrentTool == kToolBrush || CurrentTool == kToolLine) && StandardEffect();
    int shape = Settings.brushShape;
    return shaped && shape >= kShapeCircle && shape <= kShapeFalling ? shape : kShapeSquare;
}

void EnsurePaintDC()
{
    // An existing context is kept, so this can run at each step. For an image without pixels it
    // stays 0, and BrushStep then paints nothing.
    if (Stroke.dc)
        return;
    const ImageSlot& image = CurrentSlot();
    if (image.pixels)
        Stroke.dc = FormatMemoryDC(image.bitsPerPixel, image.planes);
}

void DeletePaintDC()
{
    if (Stroke.dc)
        DeleteDC(Stroke.dc);
    // The zero makes EnsurePaintDC create a new one next time.
    Stroke.dc = 0;
}

void EndStroke(HWND window)
{
    DeletePaintDC();
    // Tested before the button is cleared; capture held by another window is left alone.
    if (Stroke.button && GetCapture() == window)
        ReleaseCapture();
    Stroke.button = 0;
}

BOOL PointerInside(HWND window)
{
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(window, &p);
    RECT client;
    GetClientRect(window, &client);
    return p.x >= 0 && p.y >= 0 && p.x < client.right && p.y < client.bottom;
}

BOOL ShiftDown() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

void OnShift(HWND window, BOOL keyUp)
{
    BOOL shift = ShiftDown();
    if (keyUp)
        LineConstraint.pending = shift;
    // Outside the window a pressed Shift changes nothing here, but a released one still lifts the
    // constraint.
    if (PointerInside(window)) {
        SetLineConstraint(shift, LineConstraint.vertical);
        ShowPosition(Stroke.current);
    } else if (!shift) {
        SetLineConstraint(FALSE, LineConstraint.vertical);
    }
}

void OnButtonDown(HWND window, UINT message, LPARAM lParam)
{
    // A second button pressed during a stroke is ignored, so the colour stays that of the first.
    if (Stroke.button)
        return;
    Stroke.button = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
    // With both points equal, the first step covers just the spot under the pointer.
    Stroke.previous = Stroke.current = PointOf(lParam);
    EnsurePaintDC();
    if (StandardEffect())
        Stroke.brush = CurrentBrush(Stroke.button == WM_LBUTTONDOWN ? CELL_PRIMARY : CELL_SECONDARY);
    BrushStep(CurrentSlot().drawingBuffer, Stroke.dc);
    // Capture keeps moves and the release coming when the pointer leaves the window.
    SetCapture(window);
}

void OnMouseMove(LPARAM lParam)
{
    // Shift went down while the pointer was outside; the constraint starts with the first move
    // that arrives.
    if (LineConstraint.pending) {
        LineConstraint.pending = FALSE;
        SetLineConstraint(TRUE, LineConstraint.vertical);
    }
    Stroke.current = PointOf(lParam);
    ShowPosition(Stroke.current);
    if (Stroke.button) {
        // Releasing the other button deletes the context while the stroke goes on, so it may have
        // to be made again.
        EnsurePaintDC();
        BrushStep(CurrentSlot().drawingBuffer, Stroke.dc);
    }
}

void OnButtonUp(UINT message, LPARAM lParam)
{
    if (!Stroke.button)
        return;
    DeletePaintDC();
    // Only the button that began the stroke can end it.
    UINT matching = Stroke.button == WM_LBUTTONDOWN ? WM_LBUTTONUP : WM_RBUTTONUP;
    if (message != matching)
        return;
    Stroke.button = 0;
    Stroke.current = PointOf(lParam);
    ShowPosition(Stroke.current);
    ReleaseCapture();
    // Without a device context this step paints nothing; it refreshes the view and moves the
    // previous point up.
    if (!(ModeWordA & kSquareEffects))
        BrushStep(CurrentSlot().drawingBuffer, 0);
    SetUndoAvailable(TRUE);
}

} // namespace

void BrushStep(DrawingBuffer* buffer, HDC dc)
{
    ViewRecord& view = CurrentViewRecord();
    POINT previous = WindowToBuffer(view, Stroke.previous);
    POINT current = WindowToBuffer(view, Stroke.current);
    Footprint size = BrushFootprint(Settings.lineWidth, Settings.aspectRatio);
    if (dc && buffer && buffer->bandBitmap && (ModeWordA & kSquareEffects)) {
        // Both sides use size.w, and the far edges are inclusive: a width of 5 around x = 20
        // covers 18 to 22.
        RECT square = {current.x - size.w / 2, current.y - size.w / 2, 0, 0};
        square.right = square.left + size.w - 1;
        square.bottom = square.top + size.w - 1;
        EffectBrushSquare(view, buffer, dc, square);
    } else if (dc && buffer && buffer->bandBitmap && Stroke.brush) {
        // A new origin takes hold when the brush is next selected, so both calls must precede
        // SelectObject. Offsetting by the buffer's position keeps the pattern in step when the
        // buffer moves.
        UnrealizeObject(Stroke.brush);
        SetBrushOrg(dc, -buffer->x, -buffer->y);
        HGDIOBJ oldBrush = SelectObject(dc, Stroke.brush);
        // Without the null pen, filled shapes would get an outline.
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        PaintStroke(current, previous, CurrentShape(), size.h, size.w, dc, buffer->bandBitmap);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
    }
    // Half the larger side and a pixel to spare: 8 by 10 grows the area by 6. The extra 1 on the
    // right and bottom allows for a rectangle's excluded edges.
    int grow = std::max(size.w, size.h) / 2 + 1;
    RECT changed = {std::min(previous.x, current.x) - grow, std::min(previous.y, current.y) - grow,
                    std::max(previous.x, current.x) + grow + 1, std::max(previous.y, current.y) + grow + 1};
    InvalidateView(view, &changed, TRUE);
    Stroke.previous = Stroke.current;
}

void BrushKey(HWND window, UINT message, WPARAM wParam)
{
    if (message == WM_KEYDOWN && wParam == VK_SHIFT) {
        // Inside the window Shift acts at once; outside it waits for OnMouseMove.
        if (PointerInside(window))
            OnShift(window, FALSE);
        else
            LineConstraint.pending = TRUE;
    } else if (message == WM_KEYUP && wParam == VK_SHIFT) {
        OnShift(window, TRUE);
    } else if (message == WM_CHAR && wParam == ' ') {
        BOOL shift = ShiftDown();
        LineConstraint.pending = shift;
        // The Spacebar swaps the line's direction, so the anchor of the old one is dropped first.
        LineConstraint.anchor.x = kNoAnchor;
        SetLineConstraint(shift, !LineConstraint.vertical);
        ShowPosition(Stroke.current);
    }
}

LRESULT DAUBWANDFUNCTION(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TOOLACTIVATE:
        // Clears whatever stroke state is left over before the brush starts.
        EndStroke(window);
        BeginLineConstraint();
        // Keeps the line width at 1 or more, whatever the width box returns.
        Settings.lineWidth = std::max(1, GetWidthBoxValue());
        break;
    case WM_TOOLDEACTIVATE:
        EndStroke(window);
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        OnButtonDown(window, message, lParam);
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(lParam);
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        OnButtonUp(message, lParam);
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
        BrushKey(window, message, wParam);
        break;
    }
    return 0;
}

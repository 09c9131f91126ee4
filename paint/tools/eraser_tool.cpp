// ERASERFUNCTION: the eraser (5), the colour eraser (4) and local undo (18).
// Only the left button paints; keys go to the brush's Shift and Spacebar.
#include "brush_tool.h"
#include "freehand.h"
#include "stroke_painter.h"
#include "tools.h"

#include "pattern_box.h"
#include "qvwand_ids.h"
#include "settings.h"
#include "views.h"

#include <algorithm>

namespace {

// The SHORT casts keep the sign: during capture the pointer can be left of or above the window,
// and 0xFFFB must become -5, not 65531.
POINT PointOf(LPARAM lParam) { return POINT{(SHORT)LOWORD(lParam), (SHORT)HIWORD(lParam)}; }

// At least 1, so that the lineWidth - 1 used by the steps below is never negative.
void TakeLineWidth() { Settings.lineWidth = std::max(1, GetWidthBoxValue()); }

void EnableUndo(BOOL enable)
{
    EnableMenuItem(Startup.menu, CMD_UNDO, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
}

// The erased square has its lower-right corner at the pointer.
void EraserStep(ViewRecord& view, DrawingBuffer* buffer)
{
    Footprint size = BrushFootprint(Settings.lineWidth, Settings.aspectRatio);
    POINT previous = WindowToBuffer(view, Stroke.previous);
    POINT current = WindowToBuffer(view, Stroke.current);
    // Both ends move by the same half footprint, so the stroke keeps its direction and length
    // while the square shifts up and left of the pointer.
    previous.x -= size.w / 2;
    previous.y -= size.h / 2;
    current.x -= size.w / 2;
    current.y -= size.h / 2;
    HBRUSH brush = CurrentBrush(CELL_BACKGROUND);
    if (Stroke.dc && brush && buffer->bandBitmap) {
        UnrealizeObject(brush);
        // The origin is set before the brush is selected, because GDI applies it at selection. The
        // negative offset ties the brush pattern to buffer pixel plus buffer->x and buffer->y, so
        // strokes still line up after the buffer has moved.
        SetBrushOrg(Stroke.dc, -buffer->x, -buffer->y);
        HGDIOBJ oldBrush = SelectObject(Stroke.dc, brush);
        HGDIOBJ oldPen = SelectObject(Stroke.dc, GetStockObject(NULL_PEN));
        PaintStroke(current, previous, kShapeSquare, size.h, size.w, Stroke.dc, buffer->bandBitmap);
        // Stroke.dc lives on until the button is released, so the brush and pen are taken out
        // again after each step.
        SelectObject(Stroke.dc, oldPen);
        SelectObject(Stroke.dc, oldBrush);
    }
    // Covers half the footprint around both shifted ends, plus one pixel for rounding: a size of
    // 10 grows the rectangle by 6 on each side.
    int grow = std::max(size.w, size.h) / 2 + 1;
    RECT changed = {std::min(previous.x, current.x) - grow, std::min(previous.y, current.y) - grow,
                    std::max(previous.x, current.x) + grow, std::max(previous.y, current.y) + grow};
    InvalidateView(view, &changed, TRUE);
}

// The square of LineWidth image pixels ending at the pointer.
void ColourEraserStep(ViewRecord& view, ImageSlot& image)
{
    // Measured in client pixels, which ReplaceColorInRect expects. Both corners count, hence the
    // minus 1: width 5 at zoom 2:1 gives 4 * 2 / 1 = 8, so a pointer at 100 reaches back to 92.
    int side = (Settings.lineWidth - 1) * view.zoomIn / view.zoomOut;
    POINT corner = {Stroke.current.x - side, Stroke.current.y - side};
    ReplaceColorInRect(image, Stroke.dc, corner, Stroke.current, CellColourIndex(image, CELL_SECONDARY),
                       CellColourIndex(image, CELL_PRIMARY));
}

// The square hanging left of and below the pointer comes back from the
// committed image.
void LocalUndoStep(ViewRecord& view)
{
    POINT p = WindowToBuffer(view, Stroke.current);
    int side = Settings.lineWidth - 1;
    // With LineWidth 4 and the pointer at (50, 30), the corners are (47, 30) and (50, 33).
    RECT square = {p.x - side, p.y, p.x, p.y + side};
    // The buffer is restored before the view is invalidated, so the repaint shows the committed
    // pixels.
    RefreshDrawingBuffer(view, &square);
    InvalidateView(view, &square, TRUE);
}

void Step()
{
    ViewRecord& view = CurrentViewRecord();
    ImageSlot& image = CurrentSlot();
    if (image.drawingBuffer) {
        if (CurrentTool == kToolEraser)
            EraserStep(view, image.drawingBuffer);
        else if (CurrentTool == kToolColourEraser)
            ColourEraserStep(view, image);
        else if (CurrentTool == kToolLocalUndo)
            LocalUndoStep(view);
    }
    // Moves on even when there was no drawing buffer, so the next eraser segment starts at the
    // latest point.
    Stroke.previous = Stroke.current;
}

void OnButtonDown(HWND window, LPARAM lParam)
{
    // Equal points make the first step a single dab instead of a line from the last stroke's end.
    Stroke.previous = Stroke.current = PointOf(lParam);
    ShowPosition(Stroke.current);
    const ImageSlot& image = CurrentSlot();
    // One device context serves the whole stroke; OnButtonUp deletes it.
    if (!Stroke.dc)
        Stroke.dc = FormatMemoryDC(image.bitsPerPixel, image.planes);
    // Must come before Step, which sizes its square from Settings.lineWidth.
    TakeLineWidth();
    Stroke.button = WM_LBUTTONDOWN;
    Step();
    SetCapture(window);
}

void OnMouseMove(HWND window, LPARAM lParam)
{
    // A pending constraint takes effect at this move, before the cursor clip is renewed and the
    // step is painted.
    if (LineConstraint.pending) {
        LineConstraint.pending = FALSE;
        SetLineConstraint(TRUE, LineConstraint.vertical);
    }
    ReapplyCursorClip();
    Stroke.current = PointOf(lParam);
    ShowPosition(Stroke.current);
    // Holding the capture is what marks a stroke under way; plain moves just update the position
    // shown.
    if (GetCapture() == window)
        Step();
}

void OnButtonUp(HWND window, LPARAM lParam)
{
    Stroke.current = PointOf(lParam);
    ShowPosition(Stroke.current);
    if (GetCapture() == window) {
        // Paints the last piece up to the release point while Stroke.dc still exists.
        Step();
        // Local undo brings back committed pixels, so it does not offer a change to undo.
        if (CurrentTool != kToolLocalUndo)
            SetUndoAvailable(TRUE);
        ReleaseCapture();
    }
    Stroke.button = 0;
    if (Stroke.dc)
        DeleteDC(Stroke.dc);
    // Cleared so that the next button press makes a new device context instead of using the
    // deleted one.
    Stroke.dc = 0;
}

} // namespace

// Without a palette each cell gives 0. ReplaceColourInView then sees two equal indexes and changes
// nothing.
int CellColourIndex(const ImageSlot& image, int cell)
{
    return image.palette ? NearestPaletteIndex(image.palette, CurrentColour(cell)) : 0;
}

void ReplaceColourInView()
{
    ImageSlot& image = CurrentSlot();
    ViewRecord& view = CurrentViewRecord();
    if (!image.pixels || !view.window)
        return;
    int newIndex = CellColourIndex(image, CELL_SECONDARY);
    int oldIndex = CellColourIndex(image, CELL_PRIMARY);
    // Nothing to replace: the picture stays unchanged and is not marked so.
    if (newIndex == oldIndex)
        return;
    RECT client;
    GetClientRect(view.window, &client);
    HDC dc = FormatMemoryDC(image.bitsPerPixel, image.planes);
    // The client rectangle's right and bottom are exclusive, but the corner is a pixel to include:
    // a width of 640 ends at 639.
    ReplaceColorInRect(image, dc, POINT{0, 0}, POINT{client.right - 1, client.bottom - 1}, newIndex, oldIndex);
    if (dc)
        DeleteDC(dc);
    SetUndoAvailable(TRUE);
}

// Activation and deactivation carry the tool's number in wParam. It matters for local undo, which
// greys the Undo command while it is the active tool.
LRESULT ERASERFUNCTION(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TOOLACTIVATE:
        BeginLineConstraint();
        TakeLineWidth();
        if (wParam == kToolLocalUndo)
            EnableUndo(FALSE);
        break;
    case WM_TOOLDEACTIVATE:
        if (wParam == kToolLocalUndo)
            EnableUndo(TRUE);
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
        BrushKey(window, message, wParam);
        break;
    case WM_LBUTTONDOWN:
        OnButtonDown(window, lParam);
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(window, lParam);
        break;
    case WM_LBUTTONUP:
        OnButtonUp(window, lParam);
        break;
    }
    return 0;
}

// SPRAYFUNCTION: the spray (tool 2) sprays dots of the primary (left) or
// secondary (right) colour around the pointer on the paint area's timer
// (70 ms after the press, then every 50 ms); under the Smudge effect it
// swaps the colours of random pairs of pixels instead.
#include "brush_tool.h"
#include "freehand.h"
#include "stroke_painter.h"
#include "tools.h"

#include "band_draw.h"
#include "pattern_box.h"
#include "settings.h"
#include "views.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Turns mouse and timer messages into small random steps around the pointer. A button-down fixes
// the diameter, brush and colour index, paints the first step, then takes the capture and starts a
// timer. Timer ticks and captured moves then both lead through StepAt, which converts the client
// point to buffer pixels and picks SprayStep or SmudgeStep. The gesture's state lives in Spray and
// in Stroke, and holding the capture is what tells the handlers that a gesture is running.
// EndGesture undoes this by stopping the timer, releasing the capture and deleting the device
// context.
const UINT kFirstDelay = 70;
const UINT kNextDelay = 50;
// Cuts rand() down to 0 .. 32767, so that value * d / 32768 stays below d. With d = 5 the largest
// value gives 4, and less d / 2 the offsets run from -2 to 2.
const int kRandomRange = 32768;

struct SprayState {
    UINT button;      // the starting button-down, 0 when none
    UINT timer;       // the id of the current timer
    int diameter;     // d, odd, at least 3
    int colourIndex;  // the brush's index on 8-bit pictures, -1 otherwise
};

SprayState Spray = {0, 0, 3, -1};

// The casts to SHORT keep the sign: while the mouse is captured the pointer can be left of or
// above the window, where coordinates are negative.
POINT PointOf(LPARAM lParam) { return POINT{(SHORT)LOWORD(lParam), (SHORT)HIWORD(lParam)}; }

// 0 .. d - 1 from the C library's generator.
int RandomOffset(int d) { return (int)((long)(std::rand() % kRandomRange) * d / kRandomRange) - d / 2; }

// Rejects an offset by answering FALSE, or for the bars and diagonals moves it onto the line and
// keeps it. With r = 4 the circle's limit is 25, so (3, 4) stays and (4, 4) with 32 goes.
BOOL KeepDot(int shape, int r, int* dx, int* dy)
{
    switch (shape) {
    case kShapeCircle:
        return *dx * *dx + *dy * *dy <= (r + 1) * (r + 1);
    case kShapeDiamond:
        return std::abs(*dx) + std::abs(*dy) <= r;
    case kShapeHorizontalBar:
        *dy = 0;
        return TRUE;
    case kShapeVerticalBar:
        *dx = 0;
        return TRUE;
    case kShapeRising:
        *dx = -*dy;
        return TRUE;
    case kShapeFalling:
        *dx = *dy;
        return TRUE;
    default:
        return TRUE;
    }
}

// The smallest rectangle around the added points. Right and bottom are the last pixels themselves,
// not one past them, and r means nothing until any is TRUE.
struct Bounds {
    RECT r;
    BOOL any;
    void Add(int x, int y)
    {
        // The first point replaces the zero rectangle; otherwise the bounds would stretch to (0,
        // 0).
        if (!any)
            r = RECT{x, y, x, y};
        r = RECT{std::min(r.left, x), std::min(r.top, y), std::max(r.right, x), std::max(r.bottom, y)};
        any = TRUE;
    }
};

BOOL InsideBuffer(const DrawingBuffer& buffer, int x, int y)
{
    return x >= 0 && y >= 0 && x < buffer.width && y < buffer.height;
}

void SprayStep(ViewRecord& view, DrawingBuffer& buffer, POINT at)
{
    if (!Stroke.dc || !Stroke.brush || !buffer.bandBitmap)
        return;
    // The origin takes effect for the next brush selected, so it is set before SelectObject.
    // Shifting it by the buffer's position keeps a patterned brush aligned when that position
    // changes.
    SetBrushOrg(Stroke.dc, -buffer.x, -buffer.y);
    HGDIOBJ old = SelectObject(Stroke.dc, Stroke.brush);
    int d = Spray.diameter;
    int r = d / 2;
    int shape = Settings.brushShape;
    int tries = d / 2;
    // The line shapes move every offset onto the line, so they get half the tries: a diameter of 9
    // gives 4 tries, or 2 for a bar.
    if (shape >= kShapeHorizontalBar)
        tries /= 2;
    Bounds painted = {{0, 0, 0, 0}, FALSE};
    for (int i = 0; i < tries; ++i) {
        int dx = RandomOffset(d);
        int dy = RandomOffset(d);
        if (!KeepDot(shape, r, &dx, &dy) || !InsideBuffer(buffer, at.x + dx, at.y + dy))
            continue;
        int x = at.x + dx, y = at.y + dy;
        // On 8-bit pictures the index itself is written, so no colour matching can pick another
        // entry.
        if (Spray.colourIndex >= 0) {
            BYTE index = (BYTE)Spray.colourIndex;
            WriteIndexRect(buffer.bandBitmap, 0, x, y, x, y, &index, 1);
        } else {
            BandPatBlt(buffer.bandBitmap, Stroke.dc, x, y, 1, 1, PATCOPY);
        }
        painted.Add(x, y);
    }
    // The device context outlives this step, so the brush must not stay selected in it.
    SelectObject(Stroke.dc, old);
    if (painted.any)
        InvalidateView(view, &painted.r, TRUE);
}

// A random point within the circle of radius r + 1, drawn again once per
// coordinate; FALSE when it is still outside.
BOOL SmudgePoint(int d, int r, int* dx, int* dy)
{
    int limit = (r + 1) * (r + 1);
    *dx = RandomOffset(d);
    *dy = RandomOffset(d);
    if (*dx * *dx + *dy * *dy > limit)
        *dx = RandomOffset(d);
    // Tests again with the new dx. With r = 4, (4, 4) gives 32 against 25; a new dx of 1 gives 17,
    // and dy is kept.
    if (*dx * *dx + *dy * *dy > limit)
        *dy = RandomOffset(d);
    return *dx * *dx + *dy * *dy <= limit;
}

BYTE IndexAt(HANDLE band, int x, int y)
{
    BYTE index = 0;
    ReadIndexRect(band, 0, x, y, x, y, &index);
    return index;
}

void SmudgeStep(ViewRecord& view, DrawingBuffer& buffer, POINT at)
{
    if (!buffer.bandBitmap)
        return;
    int d = Spray.diameter;
    int r = d / 2;
    Bounds swapped = {{0, 0, 0, 0}, FALSE};
    for (int i = 0; i < d / 2; ++i) {
        int px, py, qx, qy;
        BOOL p = SmudgePoint(d, r, &px, &py);
        BOOL q = SmudgePoint(d, r, &qx, &qy);
        px += at.x;
        py += at.y;
        qx += at.x;
        qy += at.y;
        if (!p || !q || !InsideBuffer(buffer, px, py) || !InsideBuffer(buffer, qx, qy))
            continue;
        // Both pixels are read before either is written. A swap only moves indexes, so the number
        // of pixels of each colour stays the same.
        BYTE first = IndexAt(buffer.bandBitmap, px, py);
        BYTE second = IndexAt(buffer.bandBitmap, qx, qy);
        if (first == second)
            continue;
        WriteIndexRect(buffer.bandBitmap, 0, px, py, px, py, &second, 1);
        WriteIndexRect(buffer.bandBitmap, 0, qx, qy, qx, qy, &first, 1);
        swapped.Add(px, py);
        swapped.Add(qx, qy);
    }
    if (swapped.any)
        InvalidateView(view, &swapped.r, TRUE);
}

void StepAt(POINT client)
{
    ViewRecord& view = CurrentViewRecord();
    DrawingBuffer* buffer = CurrentSlot().drawingBuffer;
    if (!buffer)
        return;
    POINT at = WindowToBuffer(view, client);
    if (ModeWordB & kEffectSmudge)
        SmudgeStep(view, *buffer, at);
    else
        SprayStep(view, *buffer, at);
}

void OnButtonDown(HWND window, UINT message, LPARAM lParam)
{
    // A second button pressed during a gesture is ignored and cannot change its colour or width.
    if (GetCapture() == window)
        return;
    // A double click counts as a press and is stored as the plain button-down, so OnButtonUp has
    // only two values to tell apart.
    Spray.button = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
    // A new id for each gesture lets OnTimer recognise a tick still queued from an earlier one.
    ++Spray.timer;
    // Setting the lowest bit makes the width odd, so the dots have a centre pixel: 4 becomes 5,
    // and 0 becomes 3.
    Spray.diameter = std::max(3, GetWidthBoxValue()) | 1;
    Settings.lineWidth = Spray.diameter;
    int cell = Spray.button == WM_LBUTTONDOWN ? CELL_PRIMARY : CELL_SECONDARY;
    Stroke.brush = CurrentBrush(cell);
    const ImageSlot& image = CurrentSlot();
    Spray.colourIndex = image.bitsPerPixel == 8 && image.planes == 1 ? CellColourIndex(image, cell) : -1;
    if (!Stroke.dc)
        Stroke.dc = FormatMemoryDC(image.bitsPerPixel, image.planes);
    Stroke.current = PointOf(lParam);
    StepAt(Stroke.current);
    SetCapture(window);
    SetTimer(window, Spray.timer, kFirstDelay, nullptr);
}

void OnTimer(HWND window, WPARAM id)
{
    // Each timer fires once and is set again after the step, which is how the delay changes from
    // the first to the later value. A tick with an old id stops here.
    KillTimer(window, (UINT)id);
    if (GetCapture() != window || id != Spray.timer)
        return;
    POINT p;
    // A timer message is handled at the pointer's present position, so a pointer at rest goes on
    // spraying.
    GetCursorPos(&p);
    ScreenToClient(window, &p);
    StepAt(p);
    SetTimer(window, Spray.timer, kNextDelay, nullptr);
}

void OnMouseMove(HWND window, LPARAM lParam)
{
    Stroke.current = PointOf(lParam);
    ShowPosition(Stroke.current);
    if (GetCapture() == window)
        StepAt(Stroke.current);
}

void EndGesture(HWND window)
{
    KillTimer(window, Spray.timer);
    if (GetCapture() == window)
        ReleaseCapture();
    Spray.button = 0;
    if (Stroke.dc)
        DeleteDC(Stroke.dc);
    Stroke.dc = 0;
}

// Only the starting button ends the gesture; the paint device context
// lives until then.
void OnButtonUp(HWND window, UINT message)
{
    // With no button stored this expression yields WM_RBUTTONUP, so the test of Spray.button below
    // is needed too.
    UINT matching = Spray.button == WM_LBUTTONDOWN ? WM_LBUTTONUP : WM_RBUTTONUP;
    if (GetCapture() != window || !Spray.button || message != matching)
        return;
    SetUndoAvailable(TRUE);
    EndGesture(window);
}

} // namespace

LRESULT SPRAYFUNCTION(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TOOLACTIVATE:
        // Activation can arrive with a gesture still open; it is closed without touching the undo
        // state.
        if (Spray.button)
            EndGesture(window);
        InfoLineFormatId = 1500;
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        OnButtonDown(window, message, lParam);
        break;
    case WM_TIMER:
        OnTimer(window, wParam);
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(window, lParam);
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        OnButtonUp(window, message);
        break;
    }
    return 0;
}

// The rubber drag the shape tools share: a button held down drags an
// outline drawn by exclusive-or on the paint area (Shift constrains its
// end, Escape cancels, the tool's activation and deactivation drop it); the
// release of that button ends it and the tool paints the shape into the
// current picture's drawing buffer, where it stays until the next commit.
#pragma once

#include "windows.h"
#include "imagestore.h"

// What a tool's outline is: how it is drawn (the exclusive-or mode and a
// white pen are selected), how Shift constrains its end, and what the
// information line shows while it is dragged (in the position format).
struct RubberShape {
    void (*draw)(HDC dc, POINT start, POINT end);
    void (*constrain)(POINT start, POINT* end);
    void (*show)(POINT start, POINT end);
    int format;
};

struct RubberDrag {
    const RubberShape* shape;
    UINT button;  // WM_LBUTTONDOWN or WM_RBUTTONDOWN; 0 while nothing is dragged
    POINT start;  // paint-area client pixels
    POINT end;
};

// The paint-area point of a mouse message.
POINT MousePoint(LPARAM lParam);

// No drag is under way and the window has not captured the mouse.
BOOL RubberCanBegin(const RubberDrag& drag, HWND window);
// Captures the mouse and shows the outline from the point in lParam.
void RubberBegin(RubberDrag& drag, HWND window, UINT button, LPARAM lParam);
// The release of button (WM_LBUTTONDOWN or WM_RBUTTONDOWN for the button
// released): when it started the drag, removes the outline,
// releases the capture, sets the constrained end and returns TRUE.
BOOL RubberRelease(RubberDrag& drag, HWND window, UINT button, WPARAM keys, LPARAM lParam);
// Removes the outline and releases the capture; nothing is painted.
void RubberCancel(RubberDrag& drag, HWND window);

// The messages other than the buttons: activation (the drag dropped, the
// line width taken from the width box), deactivation, the repaint of the
// outline, the mouse moving it and Escape cancelling it.
void RubberDragMessage(RubberDrag& drag, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Paints a finished shape into the current picture's drawing buffer with a
// memory device context of the picture's format; start and end are in
// buffer pixels. When paint reports a change, the changed rectangle (buffer
// pixels) is repainted and Undo is offered.
typedef BOOL (*BufferPainter)(DrawingBuffer* buffer, HDC dc, POINT start, POINT end, RECT* changed);
void PaintIntoDrawingBuffer(const RubberDrag& drag, BufferPainter paint);

// The brush tool and the stroke state it shares with the eraser family and
// the line tool.
#pragma once

#include "windows.h"
#include "imagestore.h"

// One stroke at a time runs in the whole program.
struct StrokeState {
    UINT button;     // WM_LBUTTONDOWN or WM_RBUTTONDOWN; 0 when no stroke runs
    POINT previous;  // paint-area client pixels of the last painted position
    POINT current;   // and of the pointer
    HDC dc;          // the paint device context of the image's format
    HBRUSH brush;    // the paint brush (owned by the pattern box)
};
extern StrokeState Stroke;

// The brush's step from the previous to the current point, in the current
// view; a null device context only refreshes the view. The current point
// becomes the previous one.
void BrushStep(DrawingBuffer* buffer, HDC dc);
// Shift and the Spacebar (the eraser family passes its keys here).
void BrushKey(HWND window, UINT message, WPARAM wParam);

LRESULT DAUBWANDFUNCTION(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

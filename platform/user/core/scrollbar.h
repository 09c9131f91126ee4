// Scroll bars: the two of a window and the scroll-bar control share one
// geometry and one way of tracking the mouse.
#pragma once

#include "window.h"

enum class ScrollPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };

struct ScrollGeometry {
    RECT bar{0, 0, 0, 0};   // screen coordinates
    bool vertical = false;
    int arrow = 0;          // length of each arrow box
    int thumbStart = 0;     // offset of the thumb from the bar's start; -1: no thumb
    int thumbLength = 0;
    int track = 0;          // room the thumb moves in
};

// The state behind a bar: SB_HORZ or SB_VERT of a window, or SB_CTL of a
// scroll-bar control (kept in the control's hbar).
ScrollBarState* ScrollState(Window* w, int bar);
ScrollGeometry GeometryOf(Window* w, int bar);
ScrollPart PartAt(const ScrollGeometry& g, POINT screen);
void DrawScrollBar(Window* w, int bar, HDC hdc, int thumbOverride);
// Registers the "SCROLLBAR" control class (global) once.
void RegisterScrollBarClass();

// How screen pixels turn into colours; shared by the pixel read-back and
// the PNG writer so that both show the same thing.
#pragma once

#include "backend.h"

// The colour index of pixel (x, y), which must lie on the screen.
int ScreenPixelIndex(const Screen& screen, int x, int y);
// The colour shown for index `index` at the screen's depth.
COLORREF ScreenIndexColor(const Screen& screen, int index);
// Number of colour indexes at the screen's depth (2, 16, 256).
int ScreenColorCount(const Screen& screen);

// The gradient fill: a grey ramp rendered in the ramp's colours.
#include "effects.h"

BOOL GradientFillRect(DrawingBuffer*, HDC, const RECT&) { return FALSE; }

void GradientSample(HDC, const RECT&) {}

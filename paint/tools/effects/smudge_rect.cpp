// Smudge on a rectangle: random pairs of pixels swapped.
#include "effects.h"

BOOL SmudgeRect(DrawingBuffer*, HDC, const RECT&) { return FALSE; }

// The tile pattern: its picture, its mask and the tiles laid with it.
#include "effects.h"

BOOL LoadTile() { return FALSE; }

BOOL TileRect(DrawingBuffer*, HDC, const RECT&) { return FALSE; }

BOOL TileLine(DrawingBuffer*, HDC, POINT, POINT) { return FALSE; }

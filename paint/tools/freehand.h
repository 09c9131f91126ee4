// The eraser family (eraser, colour eraser, local undo), the spray and its
// smudge form, and the colour replacement they share with command 890.
#pragma once

#include "windows.h"
#include "imagestore.h"

LRESULT ERASERFUNCTION(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SPRAYFUNCTION(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Replaces oldIndex by newIndex inside the rectangle between two corners
// (paint-area client pixels) of the image's drawing buffer; nothing when
// the two indexes are the same.
void ReplaceColorInRect(ImageSlot& image, HDC dc, POINT corner1, POINT corner2, int newIndex, int oldIndex);
// Command 890: the primary colour replaced by the secondary colour in the
// whole visible part of the current image; when both have the same index
// nothing happens (the image is not marked changed either).
void ReplaceColourInView();
// The index of a current colour (CELL_PRIMARY ...) in the image's palette.
int CellColourIndex(const ImageSlot& image, int cell);

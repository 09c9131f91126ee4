// Inclusive rectangles and the pen, brush and row-size helpers the drawing
// code shares.
#include <algorithm>

#include "imagestore.h"

// Rectangles here include their right and bottom edges, while GDI leaves those edges out. The code
// therefore subtracts one when it takes a rectangle from GDI and adds one when it hands one back
// for drawing. The colour and row-size helpers ask GDI about a brush or bitmap and fall back to a
// value of their own when it gives no answer.
void ClientRectInclusive(HWND window, RECT* rect)
{
    if (!rect)
        return;
    GetClientRect(window, rect);
    rect->right -= 1;
    rect->bottom -= 1;
}

void NormalizeRect(RECT* rect)
{
    if (!rect)
        return;
    if (rect->left > rect->right)
        std::swap(rect->left, rect->right);
    if (rect->top > rect->bottom)
        std::swap(rect->top, rect->bottom);
}

void NormalizeCorners(POINT* p, POINT* q)
{
    if (!p || !q)
        return;
    if (p->x > q->x)
        std::swap(p->x, q->x);
    if (p->y > q->y)
        std::swap(p->y, q->y);
}

BOOL IntersectInclusive(RECT* result, const RECT* a, const RECT* b)
{
    if (!result || !a || !b)
        return FALSE;
    result->left = std::max(a->left, b->left);
    result->top = std::max(a->top, b->top);
    result->right = std::min(a->right, b->right);
    result->bottom = std::min(a->bottom, b->bottom);
    // Equal edges still share a pixel: columns 0 to 9 and 9 to 20 meet in column 9. The result is
    // written even when the rectangles do not meet.
    return result->right >= result->left && result->bottom >= result->top;
}

void DrawInclusiveRectangle(HDC dc, POINT corner1, POINT corner2)
{
    NormalizeCorners(&corner1, &corner2);
    Rectangle(dc, corner1.x, corner1.y, corner2.x + 1, corner2.y + 1);
}

void FrameInclusive(HDC dc, const RECT* rect, HBRUSH brush)
{
    if (!rect)
        return;
    RECT grown = *rect;
    grown.right += 1;
    grown.bottom += 1;
    FrameRect(dc, &grown, brush);
}

COLORREF BrushColour(HBRUSH brush)
{
    LOGBRUSH logBrush = {};
    if (!brush || GetObject(brush, sizeof logBrush, &logBrush) == 0)
        return 0;
    if (logBrush.lbStyle != BS_INDEXED)
        return logBrush.lbColor;
    const int index = LOWORD(logBrush.lbColor);
    const HANDLE palette = CurrentSlot().palette;
    // An indexed brush holds no colour of its own, so its colour depends on the palette of the
    // current slot at the time of the call.
    return palette ? GetPaletteEntry(palette, index) : DefaultColour(index);
}

HPEN PenFromBrush(HBRUSH brush, int width)
{
    return CreatePen(PS_SOLID, width, BrushColour(brush));
}

int BitmapRowBytes(int width, int bitsPerPixel)
{
    HBITMAP bitmap = width > 0 && bitsPerPixel > 0 ? CreateBitmap(width, 1, 1, bitsPerPixel, nullptr) : 0;
    if (bitmap) {
        BITMAP info = {};
        const int read = GetObject(bitmap, sizeof info, &info);
        // GetObject has filled info by now, so the width can be read after the bitmap is gone.
        DeleteObject(bitmap);
        if (read)
            return info.bmWidthBytes;
    }
    return ((width + 15) * bitsPerPixel / 16) * 2;
}

// GDI lines and shapes, flood fill, and the rectangle calls that USER
// offers (FillRect, FrameRect, InvertRect, DrawFocusRect), carried out
// here in GDI terms.
//
// Coordinates are logical; a shape's box excludes its right and bottom
// edges. Each call asks the device's driver first and draws what the
// driver declines itself.
#pragma once

#include "gdi.h"

DWORD MoveTo(HDC hdc, int X, int Y);  // the previous position, x low, y high
BOOL MoveToEx(HDC hdc, int X, int Y, LPPOINT lpPoint);
BOOL LineTo(HDC hdc, int X, int Y);
BOOL Polyline(HDC hdc, const POINT* lpPoints, int nCount);
BOOL Polygon(HDC hdc, const POINT* lpPoints, int nCount);
// ALTERNATE or WINDING; returns the previous mode, 0 on failure.
int SetPolyFillMode(HDC hdc, int nPolyFillMode);
int GetPolyFillMode(HDC hdc);

BOOL Rectangle(HDC hdc, int X1, int Y1, int X2, int Y2);
BOOL RoundRect(HDC hdc, int X1, int Y1, int X2, int Y2, int X3, int Y3);
BOOL Ellipse(HDC hdc, int X1, int Y1, int X2, int Y2);
BOOL Arc(HDC hdc, int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
BOOL Chord(HDC hdc, int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
BOOL Pie(HDC hdc, int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);

#define FLOODFILLBORDER 0
#define FLOODFILLSURFACE 1

// Fills with the selected brush the area around (X, Y) bounded by
// crColor (FLOODFILLBORDER) or made of crColor (FLOODFILLSURFACE); the
// area is 4-connected. FALSE when the point lies outside the surface or the
// clip region, or is already a border pixel.
BOOL FloodFill(HDC hdc, int X, int Y, COLORREF crColor);
BOOL ExtFloodFill(HDC hdc, int X, int Y, COLORREF crColor, UINT wFillType);

int FillRect(HDC hdc, const RECT* lpRect, HBRUSH hBrush);
int FrameRect(HDC hdc, const RECT* lpRect, HBRUSH hBrush);
void InvertRect(HDC hdc, const RECT* lpRect);
void DrawFocusRect(HDC hdc, const RECT* lpRect);

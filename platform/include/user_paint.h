// USER: painting, window device contexts, scrolling, scroll bars, system
// metrics and colours.
#pragma once

#include "user_defs.h"

BOOL InvalidateRect(HWND hwnd, const RECT* lprc, BOOL fErase);
BOOL ValidateRect(HWND hwnd, const RECT* lprc);
BOOL GetUpdateRect(HWND hwnd, LPRECT lprc, BOOL fErase);
void UpdateWindow(HWND hwnd);
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT lpps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* lpps);
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* lprcScroll, const RECT* lprcClip);

// Scroll bars of a window (SB_HORZ, SB_VERT) or a scroll-bar control (SB_CTL).
int SetScrollPos(HWND hwnd, int fnBar, int nPos, BOOL fRedraw);
int GetScrollPos(HWND hwnd, int fnBar);
void SetScrollRange(HWND hwnd, int fnBar, int nMinPos, int nMaxPos, BOOL fRedraw);
void GetScrollRange(HWND hwnd, int fnBar, LPINT lpnMinPos, LPINT lpnMaxPos);
void ShowScrollBar(HWND hwnd, int fnBar, BOOL fShow);

int GetSystemMetrics(int nIndex);
DWORD GetSysColor(int nIndex);
void SetSysColors(int cDspElements, const int* lpnDspElements, const COLORREF* lpdwRgbValues);

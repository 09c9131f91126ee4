// USER: window classes, windows, their geometry, words and texts.
#pragma once

#include "user_defs.h"

// Classes.
ATOM RegisterClass(const WNDCLASS* lpWndClass);
BOOL UnregisterClass(LPCSTR lpszClassName, HINSTANCE hInstance);
BOOL GetClassInfo(HINSTANCE hInstance, LPCSTR lpszClassName, WNDCLASS* lpWndClass);
int GetClassName(HWND hwnd, LPSTR lpszClassName, int cchClassName);
WORD GetClassWord(HWND hwnd, int nIndex);
// Changes the class shared by its windows, not just hwnd; SetWindowWord changes one window.
WORD SetClassWord(HWND hwnd, int nIndex, WORD wNewWord);
LONG GetClassLong(HWND hwnd, int nIndex);
LONG SetClassLong(HWND hwnd, int nIndex, LONG lNewLong);

// Creation and destruction.
HWND CreateWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hwndParent, HMENU hMenu, HINSTANCE hInstance,
                  LPVOID lpParam);
HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hwndParent, HMENU hMenu,
                    HINSTANCE hInstance, LPVOID lpParam);
// Takes child and owned windows down with it, so their handles are invalid afterwards.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

// Window procedures.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hwnd, UINT message, WPARAM wParam,
                       LPARAM lParam);
// A window procedure as the 32-bit value that GetWindowLong(GWL_WNDPROC)
// gives and SetWindowLong(GWL_WNDPROC) takes: native addresses do not fit in
// a LONG, so procedures travel as numbers that stand for them. The value
// cast to WNDPROC may be passed to CallWindowProc.
LONG WndProcToLong(WNDPROC proc);
// Reverses WndProcToLong, giving back a procedure from its 32-bit number.
WNDPROC WndProcFromLong(LONG value);

// Tree and z-order.
HWND GetDesktopWindow();
// For a popup window this gives the owner, so a nonzero result does not prove that hwnd is a
// child.
HWND GetParent(HWND hwnd);
HWND SetParent(HWND hwndChild, HWND hwndNewParent);
BOOL IsChild(HWND hwndParent, HWND hwnd);
HWND GetWindow(HWND hwnd, UINT uCmd);
HWND GetTopWindow(HWND hwnd);
HWND GetNextWindow(HWND hwnd, UINT uFlag);
BOOL BringWindowToTop(HWND hwnd);
// Continues until the callback returns FALSE or the top-level windows run out.
BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam);
BOOL EnumChildWindows(HWND hwndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam);
HWND FindWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName);
HWND WindowFromPoint(POINT pt);
HWND ChildWindowFromPoint(HWND hwndParent, POINT pt);
int GetDlgCtrlID(HWND hwnd);

// Showing, enabling, placing.
BOOL ShowWindow(HWND hwnd, int nCmdShow);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL fEnable);
BOOL IsWindowEnabled(HWND hwnd);
void MoveWindow(HWND hwnd, int x, int y, int nWidth, int nHeight, BOOL fRepaint);
BOOL SetWindowPos(HWND hwnd, HWND hwndInsertAfter, int x, int y, int cx, int cy, UINT fuFlags);
// Left and top come back as 0, so right and bottom are the client width and height; GetWindowRect
// gives screen coordinates instead.
void GetClientRect(HWND hwnd, LPRECT lprc);
void GetWindowRect(HWND hwnd, LPRECT lprc);
void ClientToScreen(HWND hwnd, LPPOINT lppt);
void ScreenToClient(HWND hwnd, LPPOINT lppt);
// Turns a wanted client rectangle into the window rectangle around it, so left and top may become
// negative. It allows for a single menu row only.
void AdjustWindowRect(LPRECT lprc, DWORD dwStyle, BOOL fMenu);
// Minimizes the window; DestroyWindow is the call that ends it.
BOOL CloseWindow(HWND hwnd);
BOOL OpenIcon(HWND hwnd);

// Window words and texts.
WORD GetWindowWord(HWND hwnd, int nIndex);
WORD SetWindowWord(HWND hwnd, int nIndex, WORD wNewWord);
LONG GetWindowLong(HWND hwnd, int nIndex);
LONG SetWindowLong(HWND hwnd, int nIndex, LONG lNewLong);
void SetWindowText(HWND hwnd, LPCSTR lpsz);
int GetWindowText(HWND hwnd, LPSTR lpsz, int cchMax);
int GetWindowTextLength(HWND hwnd);
HANDLE GetWindowTask(HWND hwnd);

// Rectangles, as USER offers them.
void SetRect(LPRECT lprc, int left, int top, int right, int bottom);
void SetRectEmpty(LPRECT lprc);
void CopyRect(LPRECT lprcDst, const RECT* lprcSrc);
BOOL IsRectEmpty(const RECT* lprc);
// Left and top edges count as inside, right and bottom do not: in (0, 0, 10, 10) the point (9, 9)
// is inside and (10, 10) is outside.
BOOL PtInRect(const RECT* lprc, POINT pt);
void OffsetRect(LPRECT lprc, int dx, int dy);
// Moves each side outwards, so the width grows by twice dx: (10, 10, 20, 20) with dx 2 and dy 3
// becomes (8, 7, 22, 23). Negative values shrink it.
void InflateRect(LPRECT lprc, int dx, int dy);
// Returns FALSE and sets the destination empty when the sources do not overlap; rectangles that
// merely share an edge do not.
BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
// Ignores an empty source, so a running union can start from an empty rectangle.
BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
BOOL EqualRect(const RECT* lprc1, const RECT* lprc2);

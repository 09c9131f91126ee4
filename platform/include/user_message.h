// USER: the message queue, timers, the keyboard and mouse, focus, activation,
// capture, cursors and the caret.
#pragma once

#include "user_defs.h"

// Queue.
BOOL GetMessage(LPMSG lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax);
// Returns FALSE at once when nothing matches, where GetMessage would wait; without PM_REMOVE in
// fuRemove the message stays queued.
BOOL PeekMessage(LPMSG lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax, UINT fuRemove);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostAppMessage(HANDLE hTask, UINT message, WPARAM wParam, LPARAM lParam);
// Returns only after the window procedure has handled the message, bypassing the queue;
// PostMessage queues it and returns without a result.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Makes a later GetMessage return FALSE, which ends the usual message loop.
void PostQuitMessage(int nExitCode);
// Leaves the message itself unchanged and queues the character message, so it belongs before
// DispatchMessage in the loop.
BOOL TranslateMessage(const MSG* lpmsg);
LONG DispatchMessage(const MSG* lpmsg);
void WaitMessage();
BOOL InSendMessage();
DWORD GetMessagePos();
LONG GetMessageTime();
UINT RegisterWindowMessage(LPCSTR lpsz);
DWORD GetTickCount();
DWORD GetCurrentTime();

// Timers.
UINT SetTimer(HWND hwnd, UINT idTimer, UINT uTimeout, TIMERPROC tmprc);
BOOL KillTimer(HWND hwnd, UINT idTimer);

// Keyboard.
int GetKeyState(int nVirtKey);
int GetAsyncKeyState(int nVirtKey);
void GetKeyboardState(BYTE* lpbKeyState);
void SetKeyboardState(BYTE* lpbKeyState);

// Focus, activation, capture.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();
UINT GetDoubleClickTime();
void SetDoubleClickTime(UINT uInterval);
BOOL SwapMouseButton(BOOL fSwap);

// The pointer and cursors.
void GetCursorPos(LPPOINT lppt);
void SetCursorPos(int x, int y);
void ClipCursor(const RECT* lprc);
void GetClipCursor(LPRECT lprc);
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpszCursor);
HCURSOR SetCursor(HCURSOR hcur);
HCURSOR GetCursor();
// Moves a display count up or down; the pointer shows while the count is 0 or more, so hides and
// shows must balance.
int ShowCursor(BOOL fShow);
BOOL DestroyCursor(HCURSOR hcur);
HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpszIcon);
BOOL DestroyIcon(HICON hicon);

// The caret.
BOOL CreateCaret(HWND hwnd, HBITMAP hbm, int nWidth, int nHeight);
BOOL DestroyCaret();
void ShowCaret(HWND hwnd);
// Hiding accumulates: two calls need two ShowCaret calls before the caret appears again.
void HideCaret(HWND hwnd);
void SetCaretPos(int x, int y);
void GetCaretPos(LPPOINT lppt);
void SetCaretBlinkTime(UINT uMSeconds);
UINT GetCaretBlinkTime();

// What the files of the window system ask of one another. Each group is
// defined in the file named above it.
#pragma once

#include "window.h"

// paint.cpp
void InvalidateWindowArea(Window* w, const Region& clientArea, bool erase, bool children);
void InvalidateWholeWindow(Window* w, bool erase);
// Screen area uncovered beneath `above` (a window that moved, shrank or hid):
// windows painted before it that show there are invalidated.
void ExposeBeneath(HWND above, const Region& screenArea);
bool FindWindowToPaint(HWND filter, HWND* found);
void DropUpdate(Window* w);

// window_dc.cpp
HDC AcquireWindowDc(Window* w, bool client, const Region* clip);
void ReleaseWindowDc(Window* w, HDC hdc);
void WindowDcsOnDestroy(Window* w);
// Copies screen pixels inside `clip` by (dx, dy); false when nothing can be drawn.
bool ScrollScreenPixels(const Region& clip, int dx, int dy);

// focus.cpp
// The window (hidden, minimised, destroyed) gives up the focus and capture
// it or its children hold.
void DropFocusAndCapture(HWND hwnd);
// When the window was the active one, the next shown top-level window (or
// none) becomes active.
void ActivateNextIfActive(HWND hwnd);
void ActivateOnShow(HWND hwnd);
void ActivateWindowInternal(HWND hwnd, int how);
void ResetFocusState();

// timer.cpp
void TimersOnWindowDestroyed(HWND hwnd);
void DispatchTimerProc(const MSG& msg);
bool TakeDueTimer(HWND filter, bool remove, MSG* msg);
// Milliseconds to the next timer (-1: none).
int MsToNextTimer();
void ResetTimers();
DWORD ClockNow();

// queue.cpp
void ResetQueue();
// Puts a message at the head of the posted queue (the WM_CHAR of a key).
void PostFirst(const MSG& msg);
void SetLastMessage(const MSG& msg);
void QueueOnWindowDestroyed(HWND hwnd);

// input.cpp
// Takes the back end's waiting events into the system queue.
void PollBackendInput();
int CharForKey(int vk, bool sys);
bool TakeInputMessage(HWND filter, UINT first, UINT last, bool remove, MSG* msg);
bool InputPending();
void ResetInput();
void InputOnWindowDestroyed(HWND hwnd);
POINT CursorPosition();

// nonclient.cpp
int NonClientHitTest(Window* w, POINT screen);
void PaintNonClient(HWND hwnd);
bool HasCaptionBar(const Window* w);
RECT ScrollBarRect(const Window* w, int bar);  // screen coordinates, empty when none
RECT MenuBarRect(const Window* w);             // screen coordinates, empty when none

// scrollbar.cpp
void TrackScrollBar(HWND hwnd, int bar, POINT screen);

// clipboard.cpp
void ClipboardOnWindowDestroying(HWND hwnd);
void ClipboardOnWindowDestroyed(HWND hwnd);
void ResetClipboard();

// desktop.cpp
void DesktopPublish(HWND hwnd);
void DesktopWithdraw(HWND hwnd);
void DesktopPoll(int timeoutMs);
std::string DesktopDir();
bool IsRemoteWindow(HWND hwnd);
BOOL RemotePostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT RemoteSendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool* handled);
std::vector<HWND> RemoteTopLevelWindows();
int RemoteClassName(HWND hwnd, LPSTR buffer, int size);
int RemoteWindowText(HWND hwnd, LPSTR buffer, int size);
bool RemoteShowWindow(HWND hwnd, int nCmdShow);
bool InRemoteSend();
bool RegisteredMessageName(UINT number, std::string* name);
void ResetDesktop();

// menu/menu.cpp, menu/menu_track.cpp, menu/menu_paint.cpp
void MenusOnWindowDestroyed(Window* w);
// keyChar: -1 for the mouse at `screen`, 0 for the menu key, else a mnemonic.
void TrackMenuBar(HWND hwnd, POINT screen, int keyChar);
void PaintMenuBar(Window* w, HDC hdc, const RECT& bar);
void RegisterPopupMenuClass();

// caret.cpp
void CaretOnWindowDestroyed(HWND hwnd);

// cursor.cpp
void SetCursorForWindow(HWND hwnd, int hitTest, UINT mouseMessage);
void ResetCursors();

// window_tree.cpp
void ResetWindows();
// Functions that register the global classes of the system ("SCROLLBAR",
// and the controls of the dialog manager); run when the window system
// starts and again after a reset.
void AddSystemClassRegistrar(void (*registrar)());

// window_words.cpp
// Sets the text and redraws the caption; what WM_SETTEXT does by default.
void SetWindowTextDirect(Window* w, LPCSTR text);

// window_class.cpp
int LocalClassName(HWND hwnd, LPSTR buffer, int size);

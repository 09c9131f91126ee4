// The window record and the window tree, shared by the files of the window
// system. Rectangles are held in screen coordinates.
#pragma once

#include "region.h"
#include "user_defs.h"
#include "user_objects.h"

#include <string>
#include <vector>

struct WindowClass {
    ATOM atom = 0;
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int clsExtra = 0;
    int wndExtra = 0;
    HINSTANCE instance = 0;
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
    std::string menuName;   // the menu named by string
    WORD menuId = 0;        // or by number
    std::vector<BYTE> extra;
    HDC classDc = 0;        // CS_CLASSDC: the one DC all windows of the class share
    int windows = 0;        // windows of the class alive
};

struct ScrollBarState {
    int min = 0;
    int max = 100;
    int pos = 0;
};

struct Window : UserObject {
    static constexpr UserKind Kind = UserKind::Window;
    Window() : UserObject(Kind) {}

    WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = 0;                 // the desktop for top-level windows
    HWND owner = 0;
    std::vector<HWND> children;      // topmost first
    RECT window{0, 0, 0, 0};         // screen coordinates
    RECT client{0, 0, 0, 0};         // screen coordinates
    RECT normal{0, 0, 0, 0};         // restored placement, parent client coordinates
    std::string text;
    WORD id = 0;
    HMENU menu = 0;
    HMENU sysMenu = 0;
    HINSTANCE instance = 0;
    std::vector<BYTE> extra;
    Region update;                   // client coordinates
    bool erase = false;
    bool ncPaint = false;
    bool redraw = true;
    bool destroying = false;
    bool sizeSent = false;
    ScrollBarState hbar;
    ScrollBarState vbar;
    HDC ownDc = 0;
};

Window* GetWindowRecord(HWND hwnd);
Window* DesktopRecord();
// The screen took a new size: the desktop follows it and is drawn anew.
void DesktopResized();
HWND DesktopHandle();
// A live window of this program (not the desktop, not being torn down).
Window* LiveWindow(HWND hwnd);

bool IsChildStyle(const Window* w);
bool IsTopLevel(const Window* w);
Window* TopLevelOf(Window* w);
// Shown, with every ancestor shown and none minimised.
bool IsShownOnScreen(const Window* w);
// Every live top-level window of this program, topmost first.
std::vector<HWND> TopLevelWindows();
// Every live window in painting order: parents before children, lower
// siblings before higher ones.
std::vector<HWND> WindowsInPaintOrder();

// Calls the window procedure (or DefWindowProc when there is none).
LRESULT CallProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Moves a window and every descendant by (dx, dy) on the screen.
void OffsetWindowTree(Window* w, int dx, int dy);
// Places the window at `rect` (screen coordinates) and works out its client
// area from its styles; sends WM_MOVE and WM_SIZE when they changed.
void PlaceWindow(HWND hwnd, const RECT& rect, bool repaint);
// The client rectangle a window rectangle leaves under the window's styles.
RECT ClientFromWindowRect(const Window* w, const RECT& rect);
// Brings a window to the top of its siblings.
void RaiseWindow(Window* w);

// Parts of the screen where the window (or its client area) can be seen.
Region VisibleRegion(const Window* w, bool clientOnly);

int WindowsMajorVersion();

// A program for the runner's tests: one window that writes every mouse,
// key, character, timer and close message it gets to stdout, one a line,
// in client coordinates. It maps image pixels to the screen at zoom 2 for
// the `paint` steps, and runs a 50 ms timer. F11 opens a second window in
// front of it; F12 makes it hang: it stops taking messages for good.
// Started with "box" on its command line it first asks a question in a
// message box, before it has any window, and logs the answer; with "slow"
// it takes a second before its first window, as a start-up on a loaded
// machine may.
#include "script.h"
#include "windows.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

const char kClass[] = "ScriptProbe";
HINSTANCE g_instance = 0;

void Log(const char* what, WPARAM flags, LPARAM lParam)
{
    std::printf("%s %d %d%s%s\n", what, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)),
                (flags & MK_SHIFT) ? " shift" : "", (flags & MK_CONTROL) ? " ctrl" : "");
}

[[noreturn]] void Hang()
{
    std::fflush(stdout);
    for (;;)
        pause();
}

// An owned window with a caption that takes the activation from the main one.
void OpenToolWindow(HWND owner)
{
    HWND tool = CreateWindow(kClass, "Tool", WS_POPUP | WS_CAPTION, 200, 200, 150, 100, owner, 0, g_instance,
                             nullptr);
    ShowWindow(tool, SW_SHOWNORMAL);
    std::printf("tool %s\n", GetActiveWindow() == tool ? "active" : "inactive");
}

// Image pixel (x, y) is shown at client (2x, 2y).
BOOL ImageToScreen(int x, int y, POINT* screen, void* context)
{
    HWND hwnd = static_cast<HWND>(reinterpret_cast<uintptr_t>(context));
    *screen = POINT{2 * x, 2 * y};
    ClientToScreen(hwnd, screen);
    return TRUE;
}

LRESULT ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN: Log("down", wParam, lParam); return 0;
    case WM_LBUTTONUP: Log("up", wParam, lParam); return 0;
    case WM_LBUTTONDBLCLK: Log("dblclk", wParam, lParam); return 0;
    case WM_RBUTTONDOWN: Log("rdown", wParam, lParam); return 0;
    case WM_RBUTTONUP: Log("rup", wParam, lParam); return 0;
    case WM_MOUSEMOVE:
        if (wParam & (MK_LBUTTON | MK_RBUTTON))
            Log("drag", wParam, lParam);
        return 0;
    case WM_KEYDOWN:
        std::printf("key %d\n", wParam);
        if (wParam == VK_F12)
            Hang();
        if (wParam == VK_F11)
            OpenToolWindow(hwnd);
        return 0;
    case WM_CHAR: std::printf("char %d\n", wParam); return 0;
    case WM_TIMER: std::printf("timer %lu\n", static_cast<unsigned long>(GetTickCount())); return 0;
    case WM_ACTIVATE:
        if (wParam != WA_INACTIVE && GetWindow(hwnd, GW_OWNER) == 0)
            std::printf("main active\n");
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CLOSE: std::printf("close\n"); DestroyWindow(hwnd); return 0;
    case WM_DESTROY:
        if (GetWindow(hwnd, GW_OWNER) == 0)
            PostQuitMessage(0);
        return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show)
{
    g_instance = instance;
    if (std::strcmp(commandLine, "box") == 0)
        std::printf("box %d\n", MessageBox(0, "Before any window", "Probe", MB_OKCANCEL));
    if (std::strcmp(commandLine, "slow") == 0)
        sleep(1);
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ProbeProc;
    wc.hInstance = instance;
    wc.hbrBackground = COLOR_WINDOW + 1;
    wc.lpszClassName = kClass;
    if (!RegisterClass(&wc))
        return 1;
    HWND hwnd = CreateWindow(kClass, "Probe", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, 0, 0, instance, nullptr);
    if (hwnd == 0)
        return 1;
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    std::printf("origin %d %d start %lu\n", origin.x, origin.y, static_cast<unsigned long>(GetTickCount()));
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    ScriptSetImageMapper(ImageToScreen, reinterpret_cast<void*>(static_cast<uintptr_t>(hwnd)));
    SetTimer(hwnd, 1, 50, nullptr);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    std::fflush(stdout);
    return static_cast<int>(msg.wParam);
}

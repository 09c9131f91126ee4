// A second program on the desktop for the cross-program tests: it shows a
// top-level window, answers a sent message with the sum of its parameters
// and answers the registered message "QV Scanner" by posting it back to the
// first "KXArtMainWindow" window. It ends on WM_CLOSE, or after a while on
// its own so that it never outlives a failed test for long.
#include "windows.h"

#include <unistd.h>

namespace {

UINT g_scanner = 0;

LRESULT PeerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 1)
        return wParam + lParam;
    if (message == g_scanner && g_scanner != 0) {
        HWND main = FindWindow("KXArtMainWindow", nullptr);
        PostMessage(main, g_scanner, wParam + 1, lParam);
        return 1;
    }
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

int main()
{
    g_scanner = RegisterWindowMessage("QV Scanner");
    WNDCLASS wc{};
    wc.lpfnWndProc = PeerProc;
    wc.hInstance = 1;
    wc.lpszClassName = "PeerClass";
    RegisterClass(&wc);
    HWND w = CreateWindow("PeerClass", "Peer", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, 1,
                          nullptr);
    if (w == 0)
        return 1;
    const int kLifeMs = 60000;
    for (int waited = 0; waited < kLifeMs; waited += 10) {
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT)
                return 0;
            DispatchMessage(&m);
        }
        usleep(10000);
    }
    return 2;
}

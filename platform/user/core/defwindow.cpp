// DefWindowProc: what a window does with the messages its procedure leaves.
#include "sys_colours.h"
#include "user_internal.h"

#include "gdi.h"
#include "gdi_draw.h"
#include "user_menu.h"
#include "user_message.h"
#include "user_paint.h"
#include "user_window.h"

#include <cstring>

namespace {

// Gives the default answer to window messages, with helpers for the longer cases. Frame clicks and
// Alt keys are not carried out directly: they are sent as WM_SYSCOMMAND, so the window's procedure
// sees them first, and what it passes on ends in SysCommand. Closing takes the same kind of detour
// through WM_CLOSE before the window is destroyed. Between calls only g_altAlone is remembered
// here; the rest lives in the Window.
LRESULT EraseBackground(Window* w, HDC hdc)
{
    if (w->cls == nullptr || w->cls->background == 0 || hdc == 0)
        return 0;
    HBRUSH brush = w->cls->background;
    // A small value is a system colour index plus one, which keeps index 0 apart from "no brush":
    // COLOR_WINDOW (5) is stored as 6 and turned back into 5.
    if (brush <= COLOR_ENDCOLORS + 1)
        brush = SysColourBrush(brush - 1);
    // The DC counts from the client corner, so only the size is used: left 104 and right 504 give
    // 0 to 400.
    RECT r{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    FillRect(hdc, &r, brush);
    return 1;
}

LRESULT SetCursorDefault(HWND hwnd, Window* w, WPARAM wParam, LPARAM lParam)
{
    // The parent is asked first, and a nonzero answer means it has set the cursor, so the child
    // must not change it.
    if (IsChildStyle(w) && SendMessage(w->parent, WM_SETCURSOR, wParam, lParam))
        return TRUE;
    // The cast keeps negative hit codes: 0xFFFE has to arrive as -2, HTERROR.
    SetCursorForWindow(hwnd, static_cast<SHORT>(LOWORD(lParam)), HIWORD(lParam));
    return FALSE;
}

LRESULT SysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    POINT pt{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    // The low four bits carry the hit code added by NcButtonDown: 0xF095 is SC_MOUSEMENU with
    // HTMENU (5), and masking gives 0xF090 again.
    switch (wParam & 0xFFF0) {
    case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    case SC_VSCROLL: TrackScrollBar(hwnd, SB_VERT, pt); break;
    case SC_HSCROLL: TrackScrollBar(hwnd, SB_HORZ, pt); break;
    // The mouse passes -1 in place of a character, the keyboard the character typed, or 0 when
    // SysKey sent the command.
    case SC_MOUSEMENU: TrackMenuBar(hwnd, pt, -1); break;
    case SC_KEYMENU: TrackMenuBar(hwnd, pt, static_cast<int>(LOWORD(lParam))); break;
    default: break;
    }
    return 0;
}

LRESULT NcButtonDown(HWND hwnd, Window* w, WPARAM hit, LPARAM lParam)
{
    switch (hit) {
    case HTMENU: return SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTMENU, lParam);
    case HTSYSMENU:
        return SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lParam);
    case HTVSCROLL: return SendMessage(hwnd, WM_SYSCOMMAND, SC_VSCROLL | HTVSCROLL, lParam);
    case HTHSCROLL: return SendMessage(hwnd, WM_SYSCOMMAND, SC_HSCROLL | HTHSCROLL, lParam);
    case HTREDUCE: return SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, lParam);
    case HTZOOM:
        return SendMessage(hwnd, WM_SYSCOMMAND, (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE,
                           lParam);
    default: return 0;
    }
}

// Alt pressed and released alone opens the menu bar.
bool g_altAlone = false;

LRESULT SysKey(HWND hwnd, Window* w, UINT message, WPARAM vk, LPARAM lParam)
{
    HWND top = TopLevelOf(w)->handle;
    if (message == WM_SYSKEYDOWN) {
        // Each further key press overwrites this: Alt down sets it, F down clears it, and
        // releasing Alt then opens no menu.
        g_altAlone = vk == VK_MENU;
        // Bit 29 of lParam is set while Alt is held.
        if (vk == VK_F4 && (lParam & (1L << 29)))
            SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    }
    // Acts on release, because only then is it known that no other key came between. F10 needs no
    // Alt.
    bool openMenu = (vk == VK_MENU && g_altAlone) || vk == VK_F10;
    g_altAlone = false;
    if (openMenu)
        SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
    (void)hwnd;
    return 0;
}

int CopyText(const std::string& text, LPSTR buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    int n = static_cast<int>(text.size());
    // Cuts to leave room for the terminator: "Hello" with size 4 gives "Hel" and returns 3.
    if (n > size - 1)
        n = size - 1;
    std::memcpy(buffer, text.data(), static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr)
        return 0;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_NCHITTEST:
        // Screen coordinates are signed; without the casts a point left of or above the origin
        // would become a large positive one.
        return NonClientHitTest(w, POINT{static_cast<SHORT>(LOWORD(lParam)),
                                         static_cast<SHORT>(HIWORD(lParam))});
    case WM_NCPAINT:
        PaintNonClient(hwnd);
        return 0;
    case WM_NCACTIVATE:
        PaintNonClient(hwnd);
        return TRUE;
    case WM_ACTIVATE:
        // Takes the focus only when the window is being activated and is not minimized.
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(lParam) == 0 && !IsIconic(hwnd))
            SetFocus(hwnd);
        return 0;
    case WM_MOUSEACTIVATE:
        if (IsChildStyle(w)) {
            // Each child asks its parent in turn, so the outermost nonzero answer wins over
            // MA_ACTIVATE.
            LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (r != 0)
                return r;
        }
        return MA_ACTIVATE;
    case WM_SETCURSOR:
        return SetCursorDefault(hwnd, w, wParam, lParam);
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND:
        return EraseBackground(w, wParam);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // Draws nothing, but the pair validates the update region; otherwise WM_PAINT would keep
        // coming.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETTEXT:
        SetWindowTextDirect(w, LParamTo<const char>(lParam));
        return TRUE;
    case WM_GETTEXT:
        return CopyText(w->text, LParamTo<char>(lParam), wParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
        return TRUE;
    case WM_SYSCOMMAND:
        return SysCommand(hwnd, wParam, lParam);
    case WM_NCLBUTTONDOWN:
        return NcButtonDown(hwnd, w, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
        // A double click elsewhere counts as another press, so fast clicks on a scroll bar are not
        // lost.
        if (wParam == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
            SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, lParam);
        else if (wParam == HTSYSMENU)
            SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        else
            return NcButtonDown(hwnd, w, wParam, lParam);
        return 0;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        return SysKey(hwnd, w, message, wParam, lParam);
    case WM_SYSCHAR:
        // Alt with a letter hands the character on, so that the menu bar can open the matching
        // menu.
        if (lParam & (1L << 29)) {
            HWND top = TopLevelOf(w)->handle;
            SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
        }
        return 0;
    case WM_CTLCOLOR:
        // For WM_CTLCOLOR wParam is the DC, and the returned brush is the control's background.
        SetTextColor(wParam, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(wParam, GetSysColor(COLOR_WINDOW));
        return SysColourBrush(COLOR_WINDOW);
    case WM_CANCELMODE:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_SETREDRAW:
        w->redraw = wParam != 0;
        return 0;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        // -1 tells the list box to handle the key itself.
        return -1;
    default:
        return 0;
    }
}

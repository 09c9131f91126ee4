// Using menus with the mouse and the keyboard: the menu bar, its pop-ups
// and TrackPopupMenu, in a loop of their own that keeps the queue running
// (timers, painting, the script runner's idle steps) while a menu is open.
#include "menu.h"

#include "../core/nonclient.h"
#include "../core/user_internal.h"

#include "user_menu.h"
#include "user_message.h"
#include "user_paint.h"
#include "user_window.h"

#include <cctype>

namespace {

// One tracking session's state. It lives on the stack of the function that starts tracking and
// goes by reference through the handlers, which end RunLoop by setting done and hand back their
// result in chosen.
struct Tracker {
    HWND owner = 0;
    HMENU bar = 0;           // 0 when a lone pop-up is tracked
    bool system = false;
    RECT barRect{0, 0, 0, 0};
    std::vector<RECT> barItems;
    // -1 until SelectBar has highlighted an item.
    int barIndex = -1;
    HMENU popup = 0;
    HWND popupWnd = 0;
    int popupPos = 0;        // the pop-up's position on the bar
    bool pressed = false;    // the button is down since the menu opened
    bool done = false;
    // 0 means nothing was chosen, and RunLoop then posts no command.
    UINT chosen = 0;
};

// Right and bottom edges are outside, so neighbours sharing an edge never both claim a point: in a
// rectangle from 0 to 10, 9 is inside and 10 is not.
bool Inside(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Screen coordinates; with no pop-up open the rectangle is empty and Inside finds no point in it.
RECT PopupRect(const Tracker& t)
{
    RECT r{0, 0, 0, 0};
    if (t.popupWnd)
        GetWindowRect(t.popupWnd, &r);
    return r;
}

void RedrawPopup(const Tracker& t)
{
    if (t.popupWnd) {
        // UpdateWindow paints at once, so the highlight follows the mouse without waiting for a
        // WM_PAINT from the queue.
        InvalidateRect(t.popupWnd, nullptr, FALSE);
        UpdateWindow(t.popupWnd);
    }
}

// Only the window goes; the menu lives on, and its highlight is put back to -1 so that it opens
// with nothing selected next time.
void ClosePopup(Tracker& t)
{
    if (t.popupWnd)
        DestroyWindow(t.popupWnd);
    if (Menu* m = FindMenu(t.popup))
        m->tracked = -1;
    t.popupWnd = 0;
    t.popup = 0;
}

// On failure popupWnd stays 0, which is how callers tell. An earlier pop-up must already be
// closed, because its handle is overwritten here.
void OpenPopup(Tracker& t, HMENU popup, int pos, POINT at)
{
    // The owner may change the menu, or destroy it or itself, while handling this, so the menu is
    // looked up and measured only afterwards.
    SendMessage(t.owner, WM_INITMENUPOPUP, popup, MAKELONG(pos, t.system ? 1 : 0));
    Menu* m = FindMenu(popup);
    if (m == nullptr || LiveWindow(t.owner) == nullptr)
        return;
    m->tracked = -1;
    SIZE size = PopupSize(m);
    int sx = GetSystemMetrics(SM_CXSCREEN), sy = GetSystemMetrics(SM_CYSCREEN);
    // Shifts the pop-up back onto the screen: 100 wide at x 600 on a 640 screen lands at 540. The
    // outer max makes one larger than the screen start at 0.
    int x = std::max(0, std::min<int>(at.x, sx - size.cx));
    int y = std::max(0, std::min<int>(at.y, sy - size.cy));
    t.popupWnd = CreateWindow(kPopupMenuClass, "", WS_POPUP, x, y, size.cx, size.cy, t.owner, 0,
                              0, nullptr);
    if (t.popupWnd == 0)
        return;
    // The menu handle must be in the window word before the window is shown and painted.
    SetWindowWord(t.popupWnd, 0, popup);
    t.popup = popup;
    t.popupPos = pos;
    // SW_SHOWNA shows the window without activating it, so the owner stays active.
    ShowWindow(t.popupWnd, SW_SHOWNA);
    UpdateWindow(t.popupWnd);
}

Menu* BarMenu(const Tracker& t)
{
    return FindMenu(t.bar);
}

// Moves the highlight on the bar to index and opens or closes the pop-up to match open. A grayed
// or disabled item, or one without a pop-up, is only highlighted.
void SelectBar(Tracker& t, int index, bool open)
{
    Menu* bar = BarMenu(t);
    if (bar == nullptr || index < 0 || index >= static_cast<int>(bar->items.size()))
        return;
    // Without this, each mouse move over an item whose pop-up is open would close and reopen it.
    if (index == t.barIndex && (t.popupWnd != 0) == open)
        return;
    ClosePopup(t);
    t.barIndex = index;
    bar->tracked = index;
    DrawMenuBar(t.owner);
    const MenuItem& item = bar->items[static_cast<size_t>(index)];
    // An item with a pop-up is reported by the pop-up's handle, a plain one by its id.
    SendMessage(t.owner, WM_MENUSELECT, item.popup ? item.popup : item.id,
                MAKELONG(item.flags | MF_MOUSESELECT, t.bar));
    if (open && item.popup && !(item.flags & (MF_GRAYED | MF_DISABLED))) {
        const RECT& r = t.barItems[static_cast<size_t>(index)];
        OpenPopup(t, item.popup, index, POINT{r.left, r.bottom + 1});
    }
}

// An index of -1 takes the highlight away and sends no WM_MENUSELECT. An unchanged index returns
// early, so moves within one item neither repaint nor notify.
void SelectPopupItem(Tracker& t, int index)
{
    Menu* m = FindMenu(t.popup);
    if (m == nullptr || m->tracked == index)
        return;
    // The highlight is kept in the menu, so it must be set before the immediate repaint.
    m->tracked = index;
    RedrawPopup(t);
    if (index >= 0) {
        const MenuItem& item = m->items[static_cast<size_t>(index)];
        SendMessage(t.owner, WM_MENUSELECT, item.id, MAKELONG(item.flags, t.popup));
    }
}

int PopupItemAt(const Tracker& t, POINT p)
{
    Menu* m = FindMenu(t.popup);
    if (m == nullptr)
        return -1;
    // The layout starts at the window's corner on the screen, so the item rectangles compare
    // directly with p. Separators and the space around items give -1.
    RECT r = PopupRect(t);
    std::vector<RECT> items = LayoutPopup(m, POINT{r.left, r.top});
    for (size_t i = 0; i < items.size(); ++i)
        if (Inside(items[i], p) && !(m->items[i].flags & MF_SEPARATOR))
            return static_cast<int>(i);
    return -1;
}

int BarItemAt(const Tracker& t, POINT p)
{
    for (size_t i = 0; i < t.barItems.size(); ++i)
        if (Inside(t.barItems[i], p))
            return static_cast<int>(i);
    return -1;
}

// An item that can't be selected leaves the menu open, since done is not set.
void Choose(Tracker& t, const MenuItem& item)
{
    // Pop-ups inside pop-ups are not opened: the programs have none.
    if (!Selectable(item) || item.popup)
        return;
    t.chosen = item.id;
    t.done = true;
}

void ChoosePopupItem(Tracker& t, int index)
{
    Menu* m = FindMenu(t.popup);
    if (m && index >= 0 && index < static_cast<int>(m->items.size()))
        Choose(t, m->items[static_cast<size_t>(index)]);
}

// Takes screen coordinates and tries the pop-up, then the bar, then treats the point as outside.
void OnMouse(Tracker& t, UINT message, POINT p)
{
    bool down = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK ||
                message == WM_RBUTTONDOWN;
    bool up = message == WM_LBUTTONUP || message == WM_RBUTTONUP;
    if (down)
        t.pressed = true;
    // The pop-up is tested first, so it wins where OpenPopup had to push it up over the bar.
    if (t.popupWnd && Inside(PopupRect(t), p)) {
        int k = PopupItemAt(t, p);
        SelectPopupItem(t, k);
        // A press only highlights and the release chooses, so both dragging to an item and
        // clicking it work.
        if (up)
            ChoosePopupItem(t, k);
        return;
    }
    if (t.bar && Inside(t.barRect, p)) {
        int i = BarItemAt(t, p);
        // Merely moving over the bar selects nothing unless a button is held or a pop-up is
        // already open.
        if (i >= 0 && (down || t.pressed || t.popupWnd))
            SelectBar(t, i, true);
        // A bar item without a pop-up is a command of its own and is chosen on release.
        if (up && i >= 0) {
            Menu* bar = BarMenu(t);
            if (bar && bar->items[static_cast<size_t>(i)].popup == 0)
                Choose(t, bar->items[static_cast<size_t>(i)]);
        }
        // The drag ends here but the pop-up stays open, ready for a second click.
        if (up)
            t.pressed = false;
        return;
    }
    SelectPopupItem(t, -1);
    if (down || (up && t.pressed))
        t.done = true;  // a click or a release away from the menu cancels it
}

// Walks from one item in the direction of step, wrapping round and skipping separators only, so
// grayed items can still be highlighted. Gives -1 for a menu that is empty or all separators.
int NextSelectable(const Menu* m, int from, int step)
{
    int n = static_cast<int>(m->items.size());
    for (int k = 1; k <= n; ++k) {
        // Adding n repairs the negative remainder: with 5 items, one step back from 0 gives -1 and
        // then 4. Starting at -1 with step 1 gives item 0.
        int i = ((from + step * k) % n + n) % n;
        if (!(m->items[static_cast<size_t>(i)].flags & MF_SEPARATOR))
            return i;
    }
    return -1;
}

void OnKey(Tracker& t, WPARAM vk)
{
    Menu* pop = FindMenu(t.popup);
    Menu* bar = BarMenu(t);
    switch (vk) {
    case VK_ESCAPE:
        // With a bar, the first Escape closes the pop-up and keeps the bar item highlighted, and
        // the next one ends tracking. A lone pop-up ends at once.
        if (t.popupWnd && bar)
            SelectBar(t, t.barIndex, false);
        else
            t.done = true;
        break;
    case VK_MENU:
    case VK_F10:
        t.done = true;
        break;
    case VK_LEFT:
    case VK_RIGHT:
        if (bar && !bar->items.empty()) {
            int n = static_cast<int>(bar->items.size());
            // Adding n - 1 steps left without going negative: with 4 items, left from 0 gives 3.
            // The neighbour opens only if a pop-up was open.
            int i = (t.barIndex + (vk == VK_RIGHT ? 1 : n - 1)) % n;
            SelectBar(t, i, t.popupWnd != 0);
        }
        break;
    case VK_DOWN:
    case VK_UP:
        if (pop) {
            SelectPopupItem(t, NextSelectable(pop, pop->tracked, vk == VK_DOWN ? 1 : -1));
        } else if (bar && t.barIndex >= 0) {
            // With only the bar highlighted, Up and Down both open the pop-up and highlight its
            // first item that is no separator.
            SelectBar(t, t.barIndex, true);
            if (Menu* opened = FindMenu(t.popup))
                SelectPopupItem(t, NextSelectable(opened, -1, 1));
        }
        break;
    case VK_RETURN:
        if (pop && pop->tracked >= 0)
            ChoosePopupItem(t, pop->tracked);
        else if (bar && t.barIndex >= 0) {
            const MenuItem& item = bar->items[static_cast<size_t>(t.barIndex)];
            if (item.popup)
                SelectBar(t, t.barIndex, true);
            else
                Choose(t, item);
        }
        break;
    default:
        break;
    }
}

// The first match wins. The letter must be upper case, as OnChar makes it.
int FindMnemonic(const Menu* m, int letter)
{
    for (size_t i = 0; i < m->items.size(); ++i)
        if (Mnemonic(m->items[i]) == letter)
            return static_cast<int>(i);
    return -1;
}

// While a pop-up is open only its own letters count; otherwise the bar's do. A letter without a
// match is ignored.
void OnChar(Tracker& t, int ch)
{
    // The mask keeps the argument within the range toupper accepts.
    int letter = toupper(ch & 0xFF);
    if (Menu* pop = FindMenu(t.popup)) {
        int k = FindMnemonic(pop, letter);
        if (k >= 0) {
            SelectPopupItem(t, k);
            ChoosePopupItem(t, k);
        }
        return;
    }
    Menu* bar = BarMenu(t);
    int i = bar ? FindMnemonic(bar, letter) : -1;
    if (i < 0)
        return;
    SelectBar(t, i, true);
    if (bar->items[static_cast<size_t>(i)].popup == 0)
        Choose(t, bar->items[static_cast<size_t>(i)]);
}

void RunLoop(Tracker& t)
{
    HWND previous = GetCapture();
    // With the capture, mouse events outside the owner come to this loop too, so a click elsewhere
    // can cancel the menu.
    SetCapture(t.owner);
    MSG msg;
    while (!t.done) {
        if (!GetMessage(&msg, 0, 0, 0)) {
            // GetMessage has used up the WM_QUIT, so it is posted again for the outer loop to end
            // as well.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // A handler run from this loop may have destroyed the owner.
        if (LiveWindow(t.owner) == nullptr)
            break;
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            // msg.pt is in screen coordinates, so it does not matter which window the message was
            // for.
            OnMouse(t, msg.message, msg.pt);
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            OnKey(t, msg.wParam);
            // Makes the WM_CHAR that OnChar needs. A key that ended the menu is not translated, so
            // its character does not reach the owner.
            if (!t.done)
                TranslateMessage(&msg);
            break;
        case WM_CHAR:
        case WM_SYSCHAR:
            OnChar(t, msg.wParam);
            break;
        // Releases are swallowed, like the presses they belong to.
        case WM_KEYUP:
        case WM_SYSKEYUP:
            break;
        default:
            DispatchMessage(&msg);
            break;
        }
    }
    ClosePopup(t);
    if (Menu* bar = BarMenu(t)) {
        bar->tracked = -1;
        DrawMenuBar(t.owner);
    }
    ReleaseCapture();
    if (previous && LiveWindow(previous))
        SetCapture(previous);
    if (LiveWindow(t.owner) == nullptr)
        return;
    // Flags of 0xFFFF with no menu tell the owner that the menu has closed.
    SendMessage(t.owner, WM_MENUSELECT, 0, MAKELONG(0xFFFF, 0));
    // Posted rather than sent, so the command runs after tracking has unwound and the capture is
    // given back.
    if (t.chosen != 0)
        PostMessage(t.owner, t.system ? WM_SYSCOMMAND : WM_COMMAND, t.chosen, 0);
}

// The bar stays 0 in this session, so Left and Right do nothing and Escape ends it at once.
void TrackSystemMenu(HWND hwnd, Window* w)
{
    HMENU sys = GetSystemMenu(hwnd, FALSE);
    if (sys == 0)
        return;
    SendMessage(hwnd, WM_INITMENU, sys, 0);
    Tracker t;
    t.owner = hwnd;
    t.system = true;
    RECT box = LayoutNonClient(w, w->window).sysBox;
    OpenPopup(t, sys, 0, POINT{box.left, box.bottom + 1});
    RunLoop(t);
}

}  // namespace

// A negative keyChar means a mouse press at screen, 0 highlights the first bar item without
// opening it, a blank opens the system menu, and any other value is looked up as a mnemonic.
void TrackMenuBar(HWND hwnd, POINT screen, int keyChar)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr || IsChildStyle(w))
        return;
    bool mouse = keyChar < 0;
    if ((mouse && NonClientHitTest(w, screen) == HTSYSMENU) || keyChar == ' ') {
        TrackSystemMenu(hwnd, w);
        return;
    }
    Menu* bar = FindMenu(w->menu);
    if (bar == nullptr || bar->items.empty())
        return;
    Tracker t;
    t.owner = hwnd;
    t.bar = w->menu;
    SendMessage(hwnd, WM_INITMENU, t.bar, 0);
    // The WM_INITMENU handler may have destroyed the window or the menu, so both are looked up
    // again before the layout.
    w = LiveWindow(hwnd);
    bar = FindMenu(t.bar);
    if (w == nullptr || bar == nullptr)
        return;
    t.barRect = MenuBarRect(w);
    t.barItems = LayoutMenuBar(bar, t.barRect);
    if (mouse) {
        int i = BarItemAt(t, screen);
        if (i < 0)
            return;
        t.pressed = true;
        SelectBar(t, i, true);
    } else if (keyChar == 0) {
        SelectBar(t, 0, false);
    } else {
        OnChar(t, keyChar);
        // No item has this letter, so the loop is not entered.
        if (t.barIndex < 0)
            return;
    }
    RunLoop(t);
}

// The unnamed arguments are ignored; x and y give the top left corner. TRUE means the menu was
// shown, even if nothing was chosen, and the choice arrives as a posted WM_COMMAND.
BOOL TrackPopupMenu(HMENU hmenu, UINT, int x, int y, int, HWND hwnd, const RECT*)
{
    if (FindMenu(hmenu) == nullptr || LiveWindow(hwnd) == nullptr)
        return FALSE;
    Tracker t;
    t.owner = hwnd;
    SendMessage(hwnd, WM_INITMENU, hmenu, 0);
    OpenPopup(t, hmenu, 0, POINT{x, y});
    if (t.popupWnd == 0)
        return FALSE;
    RunLoop(t);
    return TRUE;
}

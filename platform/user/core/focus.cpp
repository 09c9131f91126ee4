// The keyboard focus and the active window, with the messages that go
// with them (WM_SETFOCUS/WM_KILLFOCUS, WM_NCACTIVATE, WM_ACTIVATE,
// WM_ACTIVATEAPP).
#include "user_internal.h"

#include "user_host.h"
#include "user_message.h"
#include "user_window.h"

namespace {

struct FocusState {
    HWND focus = 0;
    HWND active = 0;
    bool appActive = false;
    // Set when the host window loses activation, so that UserInputHostActivate can return to the
    // same window.
    HWND activeBeforeHostLeft = 0;
};

FocusState& F()
{
    static FocusState f;
    return f;
}

bool InTree(HWND root, HWND hwnd)
{
    return hwnd != 0 && (hwnd == root || IsChild(root, hwnd));
}

void SendActivateApp(BOOL active)
{
    for (HWND h : TopLevelWindows())
        SendMessage(h, WM_ACTIVATEAPP, active, 0);
}

// Takes the first fit in the order of TopLevelWindows. With 0 for leaving, no window is excluded.
HWND NextToActivate(HWND leaving)
{
    for (HWND h : TopLevelWindows()) {
        Window* w = GetWindowRecord(h);
        if (h != leaving && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) && !w->destroying)
            return h;
    }
    return 0;
}

// The focus is cleared before the message goes out, so a handler that calls GetFocus gets 0 and a
// nested call finds nothing left to do.
void KillFocus(HWND next)
{
    FocusState& f = F();
    HWND old = f.focus;
    if (old == 0)
        return;
    f.focus = 0;
    if (LiveWindow(old))
        SendMessage(old, WM_KILLFOCUS, next, 0);
}

}  // namespace

void ActivateWindowInternal(HWND hwnd, int how)
{
    FocusState& f = F();
    if (hwnd == f.active)
        return;
    HWND old = f.active;
    // The old window loses the focus while it is still the active one; the change of f.active
    // comes after.
    if (old != 0 && InTree(old, f.focus))
        KillFocus(0);
    // Set before the messages, so that handlers see the new active window and a nested call for
    // the same one returns at once.
    f.active = hwnd;
    if (old != 0 && LiveWindow(old)) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELONG(hwnd, IsIconic(old)));
    }
    if (hwnd == 0) {
        if (f.appActive) {
            f.appActive = false;
            SendActivateApp(FALSE);
        }
        KillFocus(0);
        return;
    }
    if (Window* w = LiveWindow(hwnd))
        RaiseWindow(w);
    // WM_ACTIVATEAPP goes out when the program as a whole gains or loses activation, not on a
    // switch between its own windows.
    if (!f.appActive) {
        f.appActive = true;
        SendActivateApp(TRUE);
    }
    // The handlers run so far may have activated another window or destroyed this one; its
    // activation messages would then be out of date.
    if (f.active != hwnd || !LiveWindow(hwnd))
        return;
    SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
    SendMessage(hwnd, WM_ACTIVATE, static_cast<WPARAM>(how), MAKELONG(old, IsIconic(hwnd)));
}

void ActivateOnShow(HWND hwnd)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr || !IsTopLevel(w) || !(w->style & WS_VISIBLE) || (w->style & WS_DISABLED))
        return;
    ActivateWindowInternal(hwnd, WA_ACTIVE);
}

void DropFocusAndCapture(HWND hwnd)
{
    FocusState& f = F();
    if (InTree(hwnd, GetCapture()))
        ReleaseCapture();
    if (InTree(hwnd, f.focus))
        KillFocus(0);
}

void ActivateNextIfActive(HWND hwnd)
{
    FocusState& f = F();
    if (f.active != hwnd)
        return;
    ActivateWindowInternal(NextToActivate(hwnd), WA_ACTIVE);
}

void ResetFocusState()
{
    F() = FocusState{};
}

HWND SetFocus(HWND hwnd)
{
    FocusState& f = F();
    HWND old = f.focus;
    if (hwnd == 0) {
        KillFocus(0);
        return old;
    }
    Window* w = LiveWindow(hwnd);
    if (w == nullptr)
        return 0;
    if (hwnd == f.focus)
        return old;
    Window* top = TopLevelOf(w);
    if (top->handle != f.active) {
        ActivateWindowInternal(top->handle, WA_ACTIVE);
        // Activation sends messages, whose handlers may destroy hwnd or move the focus. So the
        // window is checked again and old is read anew; if the focus is already on hwnd, a second
        // WM_SETFOCUS is avoided.
        if (LiveWindow(hwnd) == nullptr)
            return 0;
        old = f.focus;
        if (old == hwnd)
            return old;
    }
    KillFocus(hwnd);
    f.focus = hwnd;
    SendMessage(hwnd, WM_SETFOCUS, old, 0);
    return old;
}

HWND GetFocus()
{
    HWND h = F().focus;
    return LiveWindow(h) ? h : 0;
}

HWND SetActiveWindow(HWND hwnd)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr || !IsTopLevel(w))
        return 0;
    HWND old = F().active;
    ActivateWindowInternal(hwnd, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow()
{
    HWND h = F().active;
    return LiveWindow(h) ? h : 0;
}

void UserInputHostActivate(BOOL active)
{
    FocusState& f = F();
    if (!active) {
        // A second deactivation in a row finds no active window and must not wipe out the one
        // remembered.
        if (f.active != 0)
            f.activeBeforeHostLeft = f.active;
        ActivateWindowInternal(0, WA_INACTIVE);
        return;
    }
    HWND back = LiveWindow(f.activeBeforeHostLeft) ? f.activeBeforeHostLeft : NextToActivate(0);
    if (back != 0)
        ActivateWindowInternal(back, WA_ACTIVE);
}

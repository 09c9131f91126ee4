// Showing, hiding, moving and stacking windows; their rectangles.
#include "user_internal.h"

#include "user_message.h"
#include "user_paint.h"
#include "user_window.h"

#include <algorithm>

namespace {

// Origin for parent client coordinates; for a top-level window the parent is the desktop.
RECT ParentClient(const Window* w)
{
    Window* p = GetWindowRecord(w->parent);
    return p ? p->client : RECT{0, 0, 0, 0};
}

int SizeKind(const Window* w)
{
    if (w->style & WS_MINIMIZE)
        return SIZE_MINIMIZED;
    if (w->style & WS_MAXIMIZE)
        return SIZE_MAXIMIZED;
    return SIZE_RESTORED;
}

// Where the n-th minimised top-level window shows its icon.
RECT IconSlot(const Window* self)
{
    int used = 0;
    for (HWND h : TopLevelWindows()) {
        Window* o = GetWindowRecord(h);
        // The window itself is left out because SetState has already set its WS_MINIMIZE bit.
        if (o != self && (o->style & WS_MINIMIZE))
            ++used;
    }
    int spacing = GetSystemMetrics(SM_CXICONSPACING);
    int icon = GetSystemMetrics(SM_CXICON);
    // Slots run left to right along the bottom, each icon centred in its slot. With spacing 75,
    // icon 32 and one icon already there, x is 75 + 21 = 96.
    int x = used * spacing + (spacing - icon) / 2;
    int y = GetSystemMetrics(SM_CYSCREEN) - spacing + (spacing - icon) / 2;
    return RECT{x, y, x + icon, y + GetSystemMetrics(SM_CYICON)};
}

// The result is in parent client coordinates. The frame is pushed past the parent's edges so that
// the inside fills it: a 640 by 480 parent and a frame of 4 give (-4, -4, 644, 484).
RECT MaximisedRect(const Window* w)
{
    RECT r = ParentClient(w);
    r = RECT{0, 0, r.right - r.left, r.bottom - r.top};
    if (w->style & WS_THICKFRAME)
        InflateRect(&r, GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME));
    else if (w->style & WS_BORDER)
        InflateRect(&r, GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
    return r;
}

void Show(HWND hwnd)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr || (w->style & WS_VISIBLE))
        return;
    CallProc(hwnd, WM_SHOWWINDOW, TRUE, 0);
    // The window procedure may have destroyed the window during the message, so the old pointer
    // must not be used.
    w = LiveWindow(hwnd);
    if (w == nullptr)
        return;
    w->style |= WS_VISIBLE;
    InvalidateWholeWindow(w, true);
}

void Hide(HWND hwnd)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr || !(w->style & WS_VISIBLE))
        return;
    CallProc(hwnd, WM_SHOWWINDOW, FALSE, 0);
    w = LiveWindow(hwnd);
    if (w == nullptr)
        return;
    // Must be taken while WS_VISIBLE is still set, since VisibleRegion is empty for a hidden
    // window. The bit is then cleared before the windows beneath are exposed, or this one would
    // still count as covering them.
    Region was = VisibleRegion(w, false);
    w->style &= ~WS_VISIBLE;
    ExposeBeneath(hwnd, was);
    DropFocusAndCapture(hwnd);
    ActivateNextIfActive(hwnd);
}

// Changes the window rectangle (parent client coordinates) with the state
// bits already set, repainting what it uncovers.
void Relocate(HWND hwnd, const RECT& placeInParent, bool repaint)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr)
        return;
    RECT pc = ParentClient(w);
    // Taken before the move, as PlaceWindow overwrites the old rectangle.
    Region was = VisibleRegion(w, false);
    PlaceWindow(hwnd, RectOffset(placeInParent, pc.left, pc.top), repaint);
    w = LiveWindow(hwnd);
    if (w == nullptr || !repaint)
        return;
    // Only what the new place no longer covers is exposed. A window 100 wide moved from x = 0 to x
    // = 30 uncovers the strip from 0 to 30.
    was.Subtract(w->window);
    ExposeBeneath(hwnd, was);
    InvalidateWholeWindow(w, true);
}

// Switches a top-level window between minimised, maximised and restored (stateBit 0). Child
// windows are left alone.
void SetState(HWND hwnd, DWORD stateBit)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr || IsChildStyle(w))
        return;
    if ((w->style & (WS_MINIMIZE | WS_MAXIMIZE)) == stateBit)
        return;
    // The restored placement is saved only when leaving the normal state, so going from maximised
    // to minimised does not replace it with the maximised rectangle.
    if ((w->style & (WS_MINIMIZE | WS_MAXIMIZE)) == 0)
        w->normal = RectOffset(w->window, -ParentClient(w).left, -ParentClient(w).top);
    // The bits change before Relocate, because PlaceWindow works out the client area and the
    // WM_SIZE kind from them.
    w->style = (w->style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | stateBit;
    RECT target = w->normal;
    if (stateBit == WS_MINIMIZE)
        target = IconSlot(w);
    else if (stateBit == WS_MAXIMIZE)
        target = MaximisedRect(w);
    if (stateBit == WS_MINIMIZE)
        DropFocusAndCapture(hwnd);
    Relocate(hwnd, target, true);
}

bool ShowsActivated(int cmd)
{
    return cmd == SW_SHOWNORMAL || cmd == SW_SHOWMINIMIZED || cmd == SW_SHOWMAXIMIZED ||
           cmd == SW_SHOW || cmd == SW_RESTORE;
}

}  // namespace

// Rectangles are in screen coordinates, so every descendant has to shift as well. The update
// region and normal placement are relative and stay as they are. No messages are sent.
void OffsetWindowTree(Window* w, int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    w->window = RectOffset(w->window, dx, dy);
    w->client = RectOffset(w->client, dx, dy);
    for (HWND h : w->children)
        if (Window* c = GetWindowRecord(h))
            OffsetWindowTree(c, dx, dy);
}

void PlaceWindow(HWND hwnd, const RECT& rect, bool)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr)
        return;
    RECT oldClient = w->client;
    w->window = rect;
    RECT client = ClientFromWindowRect(w, rect);
    // Children follow the client corner, not the window corner. Moving a window with a frame of 4
    // from x = 10 to x = 30 takes the client left from 14 to 34, so dx is 20; growing only the
    // right edge leaves the children in place.
    int dx = client.left - oldClient.left, dy = client.top - oldClient.top;
    w->client = client;
    for (HWND h : w->children)
        if (Window* c = GetWindowRecord(h))
            OffsetWindowTree(c, dx, dy);
    int cw = client.right - client.left, ch = client.bottom - client.top;
    bool sized = cw != oldClient.right - oldClient.left || ch != oldClient.bottom - oldClient.top;
    RECT pc = ParentClient(w);
    if (dx != 0 || dy != 0)
        CallProc(hwnd, WM_MOVE, 0, MAKELONG(client.left - pc.left, client.top - pc.top));
    w = LiveWindow(hwnd);
    // A minimised window gets WM_SIZE even when its client size has not changed.
    if (w != nullptr && (sized || (w->style & WS_MINIMIZE)))
        CallProc(hwnd, WM_SIZE, static_cast<WPARAM>(SizeKind(w)), MAKELONG(cw, ch));
}

void RaiseWindow(Window* w)
{
    Window* p = GetWindowRecord(w->parent);
    if (p == nullptr)
        return;
    auto& c = p->children;
    auto it = std::find(c.begin(), c.end(), w->handle);
    if (it == c.begin() || it == c.end())
        return;
    // The visible part is measured before and after the restacking, and only the difference is
    // repainted.
    Region before = VisibleRegion(w, false);
    c.erase(it);
    c.insert(c.begin(), w->handle);
    // Only what the window's former neighbours above it covered is new.
    Region uncovered = VisibleRegion(w, false);
    uncovered.Subtract(before);
    if (uncovered.Empty())
        return;
    // The uncovered part is split in two: the client part is shifted to client coordinates, as the
    // update region needs, while anything outside just marks the frame for painting.
    Region inClient = uncovered;
    inClient.Intersect(w->client);
    inClient.Offset(-w->client.left, -w->client.top);
    Region outside = uncovered;
    outside.Subtract(w->client);
    if (!outside.Empty())
        w->ncPaint = true;
    InvalidateWindowArea(w, inClient, true, true);
}

Region VisibleRegion(const Window* w, bool clientOnly)
{
    Region vis;
    if (w == nullptr || !IsShownOnScreen(w))
        return vis;
    vis.Add(clientOnly ? w->client : w->window);
    vis.Intersect(DesktopRecord()->window);
    // Climbs to the desktop, clipping to each parent's client area and cutting out what lies above
    // at each level, so a sibling of an ancestor can also hide part of the window.
    for (const Window* a = w; a->handle != DesktopHandle();) {
        Window* p = GetWindowRecord(a->parent);
        if (p == nullptr)
            break;
        if (p->handle != DesktopHandle())
            vis.Intersect(p->client);
        // Child windows without WS_CLIPSIBLINGS keep the area their siblings overlap; top-level
        // windows always lose it.
        if (IsTopLevel(a) || (a->style & WS_CLIPSIBLINGS)) {
            for (HWND h : p->children) {
                // Children are listed topmost first, so those before this entry lie above it. A
                // window spanning x 0 to 100 under one spanning 60 to 160 keeps 0 to 60.
                if (h == a->handle)
                    break;
                Window* s = GetWindowRecord(h);
                if (s && (s->style & WS_VISIBLE))
                    vis.Subtract(s->window);
            }
        }
        a = p;
    }
    if (clientOnly && (w->style & WS_CLIPCHILDREN))
        for (HWND h : w->children) {
            Window* c = GetWindowRecord(h);
            if (c && (c->style & WS_VISIBLE))
                vis.Subtract(c->window);
        }
    return vis;
}

// The result tells whether the window's own visible bit was set before the call, not whether the
// call succeeded.
BOOL ShowWindow(HWND hwnd, int cmd)
{
    if (IsRemoteWindow(hwnd))
        return RemoteShowWindow(hwnd, cmd) ? TRUE : FALSE;
    Window* w = LiveWindow(hwnd);
    if (w == nullptr || cmd < SW_HIDE || cmd > SW_RESTORE)
        return FALSE;
    BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    // The state and place are settled before Show, so a hidden window first appears where it
    // belongs. Commands without a case only show it.
    switch (cmd) {
    case SW_HIDE:
        Hide(hwnd);
        return wasVisible;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        SetState(hwnd, WS_MINIMIZE);
        break;
    case SW_SHOWMAXIMIZED:
        SetState(hwnd, WS_MAXIMIZE);
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        SetState(hwnd, 0);
        break;
    default:
        break;
    }
    Show(hwnd);
    w = LiveWindow(hwnd);
    if (w == nullptr || IsChildStyle(w))
        return wasVisible;
    // SW_MINIMIZE passes activation on, while SW_SHOWMINNOACTIVE leaves it to neither branch.
    if (ShowsActivated(cmd))
        ActivateOnShow(hwnd);
    else if (cmd == SW_MINIMIZE)
        ActivateNextIfActive(hwnd);
    return wasVisible;
}

// Every ancestor must have the visible bit too. Being covered or inside a minimised parent does
// not count against it, and remote windows are reported as visible.
BOOL IsWindowVisible(HWND hwnd)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr)
        return IsRemoteWindow(hwnd);
    for (; w != nullptr && w->handle != DesktopHandle(); w = GetWindowRecord(w->parent))
        if (!(w->style & WS_VISIBLE))
            return FALSE;
    return TRUE;
}

BOOL IsIconic(HWND hwnd)
{
    Window* w = LiveWindow(hwnd);
    return (w && (w->style & WS_MINIMIZE)) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd)
{
    Window* w = LiveWindow(hwnd);
    return (w && (w->style & WS_MAXIMIZE)) ? TRUE : FALSE;
}

// Minimises the window and does not destroy it. TRUE only means that the window was live at the
// start.
BOOL CloseWindow(HWND hwnd)
{
    return LiveWindow(hwnd) ? (ShowWindow(hwnd, SW_MINIMIZE), TRUE) : FALSE;
}

BOOL OpenIcon(HWND hwnd)
{
    return LiveWindow(hwnd) ? (ShowWindow(hwnd, SW_SHOWNORMAL), TRUE) : FALSE;
}

// Returns whether the window was disabled before the call.
BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr)
        return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (enable == !wasDisabled)
        return wasDisabled;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    // A disabled window may not keep the mouse capture, nor the focus in itself or a child. Both
    // are given up before WM_ENABLE arrives; the record is not touched after this, only the
    // handle.
    if (!enable) {
        if (GetCapture() == hwnd)
            ReleaseCapture();
        HWND f = GetFocus();
        if (f == hwnd || IsChild(hwnd, f))
            SetFocus(0);
    }
    CallProc(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

// Looks at the window's own bit only; a disabled parent does not matter.
BOOL IsWindowEnabled(HWND hwnd)
{
    Window* w = LiveWindow(hwnd);
    return (w && !(w->style & WS_DISABLED)) ? TRUE : FALSE;
}

void MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint)
{
    SetWindowPos(hwnd, 0, x, y, cx, cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr)
        return FALSE;
    RECT pc = ParentClient(w);
    // Positions are relative to the parent's client area, so the current place is converted before
    // it fills in for the values the flags say to keep.
    RECT cur = RectOffset(w->window, -pc.left, -pc.top);
    if (flags & SWP_NOMOVE) {
        x = cur.left;
        y = cur.top;
    }
    if (flags & SWP_NOSIZE) {
        cx = cur.right - cur.left;
        cy = cur.bottom - cur.top;
    }
    cx = std::max(cx, 0);
    cy = std::max(cy, 0);
    if (!(flags & SWP_NOZORDER)) {
        Window* p = GetWindowRecord(w->parent);
        auto& c = p->children;
        // The window is taken out before the search, so `at` is a position in the shortened list.
        // Placing A after B in A, B, C searches B, C and gives B, A, C. An unknown `after`, or the
        // window itself, puts it on top.
        c.erase(std::remove(c.begin(), c.end(), hwnd), c.end());
        auto at = c.begin();
        if (after == HWND_BOTTOM)
            at = c.end();
        else if (after != HWND_TOP) {
            auto it = std::find(c.begin(), c.end(), after);
            at = it == c.end() ? c.begin() : it + 1;
        }
        c.insert(at, hwnd);
    }
    RECT target{x, y, x + cx, y + cy};
    // Moving a minimised or maximised window leaves its restored placement untouched.
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE)))
        w->normal = target;
    Relocate(hwnd, target, !(flags & SWP_NOREDRAW));
    // Shown or hidden after the move, so the window appears at its new place; with both flags it
    // ends hidden.
    if (flags & SWP_SHOWWINDOW)
        Show(hwnd);
    if (flags & SWP_HIDEWINDOW)
        Hide(hwnd);
    w = LiveWindow(hwnd);
    if (w && IsTopLevel(w) && !(flags & SWP_NOACTIVATE) && (w->style & WS_VISIBLE))
        ActivateOnShow(hwnd);
    return TRUE;
}

BOOL BringWindowToTop(HWND hwnd)
{
    // The -1 lies below SW_HIDE, so it cannot be taken for a show command.
    if (IsRemoteWindow(hwnd))
        return RemoteShowWindow(hwnd, -1) ? TRUE : FALSE;
    Window* w = LiveWindow(hwnd);
    if (w == nullptr)
        return FALSE;
    RaiseWindow(w);
    // A disabled window is raised but not activated.
    if (IsTopLevel(w) && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED))
        ActivateOnShow(hwnd);
    return TRUE;
}

// The corner is always (0, 0), so right and bottom are the width and height. A dead handle gives
// an empty rectangle.
void GetClientRect(HWND hwnd, LPRECT rc)
{
    if (rc == nullptr)
        return;
    Window* w = LiveWindow(hwnd);
    if (w == nullptr) {
        *rc = RECT{0, 0, 0, 0};
        return;
    }
    *rc = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

void GetWindowRect(HWND hwnd, LPRECT rc)
{
    if (rc == nullptr)
        return;
    // LiveWindow does not return the desktop, so it is looked up separately here and in the two
    // conversions below.
    Window* w = hwnd == DesktopHandle() ? DesktopRecord() : LiveWindow(hwnd);
    *rc = w ? w->window : RECT{0, 0, 0, 0};
}

// With the client area at x = 14, a point at 5 becomes 19. An unknown window leaves the point
// unchanged.
void ClientToScreen(HWND hwnd, LPPOINT pt)
{
    Window* w = hwnd == DesktopHandle() ? DesktopRecord() : LiveWindow(hwnd);
    if (w == nullptr || pt == nullptr)
        return;
    pt->x += w->client.left;
    pt->y += w->client.top;
}

void ScreenToClient(HWND hwnd, LPPOINT pt)
{
    Window* w = hwnd == DesktopHandle() ? DesktopRecord() : LiveWindow(hwnd);
    if (w == nullptr || pt == nullptr)
        return;
    pt->x -= w->client.left;
    pt->y -= w->client.top;
}

// Update regions: invalidation, validation, WM_PAINT and BeginPaint.
#include "sys_colours.h"
#include "user_internal.h"

#include "gdi.h"
#include "gdi_draw.h"
#include "user_message.h"
#include "user_paint.h"
#include "user_window.h"

#include <algorithm>
#include <array>

namespace {

// Keeps track of what must be repainted and hands it to programs through WM_PAINT. Each window
// holds an update region in client coordinates, an erase flag and an ncPaint flag for its frame;
// invalidation adds to them, FindWindowToPaint looks for a window with work left, and BeginPaint
// takes the work over and clears it. Regions are moved to screen coordinates to compare windows
// with each other and back again to be stored. The desktop has no such waiting state here:
// PaintDesktop fills it at once.
Region ClientArea(const Window* w)
{
    return Region(RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top});
}

// Whether the display's colours changed since the last call. Screen pixels
// are colour indices: after a program reprograms the palette, the desktop
// painted before shows other colours than a part painted now would.
bool DisplayRecoloured()
{
    static std::array<PALETTEENTRY, 256> last{};
    static UINT lastCount = 0;
    std::array<PALETTEENTRY, 256> now{};
    HDC hdc = GetDC(0);
    UINT count = GetSystemPaletteEntries(hdc, 0, static_cast<UINT>(now.size()), now.data());
    ReleaseDC(0, hdc);
    auto sameColour = [](const PALETTEENTRY& a, const PALETTEENTRY& b) {
        return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
    };
    // Only the first count entries are compared, and only their colours, not their flags. The
    // stored copy is replaced on every call, so a change is reported once, to the caller that
    // happens to ask first.
    bool changed = count != lastCount || !std::equal(now.begin(), now.begin() + count, last.begin(), sameColour);
    last = now;
    lastCount = count;
    return changed;
}

// The desktop shows its background wherever no top-level window lies; all
// of it is painted again once the display was recoloured, so that no seam
// shows where a window had been.
void PaintDesktop(const Region& area)
{
    Window* d = DesktopRecord();
    // A recoloured display widens the work from the given area to the whole desktop. Visible
    // top-level windows are then cut out, so the fill does not run over them.
    Region bare = DisplayRecoloured() ? Region(d->window) : area;
    bare.Intersect(d->window);
    for (HWND h : d->children) {
        Window* t = GetWindowRecord(h);
        if (t && (t->style & WS_VISIBLE))
            bare.Subtract(t->window);
    }
    if (bare.Empty())
        return;
    HDC hdc = AcquireWindowDc(d, false, &bare);
    if (hdc == 0)
        return;
    RECT all = d->window;
    FillRect(hdc, &all, SysColourBrush(COLOR_BACKGROUND));
    ReleaseWindowDc(d, hdc);
}

}  // namespace

// Marks an area, given in client coordinates, for repainting and passes it down to visible
// children unless the window has WS_CLIPCHILDREN. A window not shown on screen collects nothing.
void InvalidateWindowArea(Window* w, const Region& area, bool erase, bool children)
{
    if (!IsShownOnScreen(w))
        return;
    Region part = area;
    part.Intersect(ClientArea(w));
    if (!part.Empty()) {
        w->update.Add(part);
        w->erase = w->erase || erase;
    }
    if (!children || (w->style & WS_CLIPCHILDREN))
        return;
    Region onScreen = area;
    // Children keep their rectangles in screen coordinates, so the area goes there first and then
    // into each child's own client coordinates. With the parent's client area at 100,50 and a
    // child's at 120,70, the area {0, 0, 40, 40} becomes {100, 50, 140, 90} on screen and {0, 0,
    // 20, 20} in the child.
    onScreen.Offset(w->client.left, w->client.top);
    for (HWND h : w->children) {
        Window* c = GetWindowRecord(h);
        if (c == nullptr || !(c->style & WS_VISIBLE))
            continue;
        Region mine = onScreen;
        mine.Intersect(c->window);
        if (mine.Empty())
            continue;
        Region inClient = mine;
        inClient.Intersect(c->client);
        Region outside = mine;
        outside.Subtract(c->client);
        if (!outside.Empty())
            c->ncPaint = true;
        inClient.Offset(-c->client.left, -c->client.top);
        InvalidateWindowArea(c, inClient, erase, true);
    }
}

void InvalidateWholeWindow(Window* w, bool erase)
{
    if (!IsShownOnScreen(w))
        return;
    w->ncPaint = true;
    // Children are left out of this call because the loop below invalidates them in full, frames
    // included, and does so even under WS_CLIPCHILDREN.
    InvalidateWindowArea(w, ClientArea(w), erase, false);
    for (HWND h : w->children)
        if (Window* c = GetWindowRecord(h))
            if (c->style & WS_VISIBLE)
                InvalidateWholeWindow(c, erase);
}

// Marks the parts of lower windows that show within a screen area, for instance where a window had
// been. The walk ends at the given window, so it and those after it in paint order are not
// touched; if it is not in the list, the whole list is walked.
void ExposeBeneath(HWND above, const Region& area)
{
    if (area.Empty())
        return;
    std::vector<HWND> order = WindowsInPaintOrder();
    for (HWND h : order) {
        if (h == above)
            break;
        Window* x = GetWindowRecord(h);
        Region vis = VisibleRegion(x, false);
        vis.Intersect(area);
        if (vis.Empty())
            continue;
        Region inClient = vis;
        inClient.Intersect(x->client);
        Region outside = vis;
        outside.Subtract(x->client);
        if (!outside.Empty())
            x->ncPaint = true;
        if (!inClient.Empty()) {
            inClient.Offset(-x->client.left, -x->client.top);
            x->update.Add(inClient);
            x->erase = true;
        }
    }
    PaintDesktop(area);
}

void DropUpdate(Window* w)
{
    w->update.Clear();
    w->erase = false;
    w->ncPaint = false;
}

bool FindWindowToPaint(HWND filter, HWND* found)
{
    for (HWND h : WindowsInPaintOrder()) {
        Window* w = GetWindowRecord(h);
        if (w->update.Empty() && !w->ncPaint)
            continue;
        // Hidden windows lose their pending work here, before the filter is applied, so they are
        // not offered for painting.
        if (!IsShownOnScreen(w)) {
            DropUpdate(w);
            continue;
        }
        // A filter admits that window and its descendants; 0 admits any window. The update is left
        // in place, so the same window is found again until something such as BeginPaint clears
        // it.
        if (filter != 0 && h != filter && !IsChild(filter, h))
            continue;
        *found = h;
        return true;
    }
    return false;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase)
{
    // A null handle stands for the whole screen: the top-level windows are marked, and the desktop
    // is painted straight away.
    if (hwnd == 0) {
        for (HWND h : TopLevelWindows())
            InvalidateWholeWindow(GetWindowRecord(h), erase != FALSE);
        PaintDesktop(Region(DesktopRecord()->window));
        return TRUE;
    }
    Window* w = LiveWindow(hwnd);
    if (w == nullptr)
        return FALSE;
    Region area = rc ? Region(*rc) : ClientArea(w);
    InvalidateWindowArea(w, area, erase != FALSE, true);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rc)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr)
        return FALSE;
    if (rc == nullptr) {
        w->update.Clear();
        w->erase = false;
        return TRUE;
    }
    w->update.Subtract(*rc);
    if (w->update.Empty())
        w->erase = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rc, BOOL erase)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr)
        return FALSE;
    // The bounds are read before the erase message goes out, so the handler cannot change what is
    // returned.
    RECT b = w->update.Bounds();
    if (rc)
        *rc = b;
    if (erase && w->erase && !w->update.Empty()) {
        HDC hdc = GetDC(hwnd);
        // Clearing the flag before sending keeps a BeginPaint that follows from erasing a second
        // time.
        w->erase = false;
        SendMessage(hwnd, WM_ERASEBKGND, hdc, 0);
        ReleaseDC(hwnd, hdc);
    }
    return RectEmpty(b) ? FALSE : TRUE;
}

void UpdateWindow(HWND hwnd)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr)
        return;
    if (IsShownOnScreen(w) && (!w->update.Empty() || w->ncPaint))
        SendMessage(hwnd, WM_PAINT, 0, 0);
    // The WM_PAINT handler may have destroyed the window, so the record is looked up again. The
    // child list is copied for a similar reason: painting one child may change the list during the
    // walk, and a handle that has died meanwhile is skipped by the recursive call.
    w = LiveWindow(hwnd);
    if (w == nullptr)
        return;
    std::vector<HWND> kids = w->children;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        UpdateWindow(*it);
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr || ps == nullptr)
        return 0;
    // Hides the caret so that painting does not run over it; EndPaint shows it again, so the two
    // calls must be paired.
    HideCaret(hwnd);
    if (w->ncPaint) {
        // The flag goes down before the message is sent, so a frame invalidated during the handler
        // is kept for another round.
        w->ncPaint = false;
        SendMessage(hwnd, WM_NCPAINT, 0, 0);
        w = LiveWindow(hwnd);
        if (w == nullptr)
            return 0;
    }
    Region update = w->update;
    update.Intersect(ClientArea(w));
    bool erase = w->erase;
    // The update is taken and cleared before the program draws. Anything invalidated while it
    // paints therefore counts as new work instead of being wiped out at the end.
    w->update.Clear();
    w->erase = false;
    Region clip = update;
    clip.Offset(w->client.left, w->client.top);
    *ps = PAINTSTRUCT{};
    ps->rcPaint = update.Bounds();
    ps->hdc = AcquireWindowDc(w, true, &clip);
    // A handler that returns zero has not erased the background, and fErase then tells the program
    // to do it itself.
    if (erase)
        ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, ps->hdc, 0) ? FALSE : TRUE;
    return ps->hdc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr || ps == nullptr)
        return;
    if (ps->hdc != 0)
        ReleaseWindowDc(w, ps->hdc);
    ShowCaret(hwnd);
}

void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr || (dx == 0 && dy == 0))
        return;
    RECT area = scroll ? *scroll : RECT{0, 0, w->client.right - w->client.left,
                                         w->client.bottom - w->client.top};
    RECT dest = clip ? RectIntersect(area, *clip) : area;
    dest = RectIntersect(dest, ClientArea(w).Bounds());
    // What can be copied: pixels that are on the screen now and land inside
    // the destination; the rest of the destination must be repainted.
    Region source = VisibleRegion(w, true);
    source.Offset(-w->client.left, -w->client.top);
    source.Intersect(area);
    // Pixels waiting for a repaint are out of date and must not be copied. Moving the rest and
    // clipping it to the destination gives the area that will hold good pixels: in a fully visible
    // 100 by 100 client area with dy of -10 and nothing pending, that is rows 0 to 90.
    source.Subtract(w->update);
    source.Offset(dx, dy);
    source.Intersect(dest);
    Region moved = source;
    moved.Offset(w->client.left, w->client.top);
    bool copied = ScrollScreenPixels(moved, dx, dy);
    // Pending updates move with the pixels.
    Region pending = w->update;
    pending.Intersect(area);
    // Old marks inside the destination are dropped first, since the pixels they referred to have
    // moved; the shifted marks then go in. A pending strip at rows 50 to 60 scrolled by -10 ends
    // up at rows 40 to 50.
    w->update.Subtract(dest);
    pending.Offset(dx, dy);
    pending.Intersect(dest);
    w->update.Add(pending);
    // What the copy did not fill is repainted, which in the example above is rows 90 to 100. If
    // the copy failed, this is the whole destination.
    Region uncovered(dest);
    if (copied)
        uncovered.Subtract(source);
    InvalidateWindowArea(w, uncovered, true, true);
    // Child windows travel along only when the whole client area is scrolled, not when a rectangle
    // was given.
    if (scroll == nullptr) {
        for (HWND h : w->children)
            if (Window* c = GetWindowRecord(h))
                OffsetWindowTree(c, dx, dy);
    }
}

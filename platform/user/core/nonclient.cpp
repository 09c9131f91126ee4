// The non-client area: how borders, caption, menu bar and scroll bars take
// room from the window rectangle, and what lies under a point.
#include "nonclient.h"
#include "user_internal.h"

#include "user_paint.h"
#include "user_window.h"

namespace {

// Splits a window rectangle into border, caption, menu bar, scroll bars and client area, and names
// the part under a point. LayoutNonClient does the measuring from the style bits and system
// metrics, working inwards from the border and then down from the top; the scroll bar, menu bar,
// client area and hit-test functions read its result. Coordinates are those of the rectangle
// passed in, and parts that a window lacks stay empty.
int FrameWidth(DWORD style, DWORD exStyle)
{
    if (style & WS_THICKFRAME)
        return GetSystemMetrics(SM_CXFRAME);
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so this equality holds only when the
    // border bit is absent. A captioned window without a thick frame or the extended style
    // therefore falls through to the thin border.
    if ((exStyle & WS_EX_DLGMODALFRAME) || (style & WS_CAPTION) == WS_DLGFRAME)
        return GetSystemMetrics(SM_CXDLGFRAME);
    if (style & WS_BORDER)
        return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

bool HasMenuBar(const Window* w)
{
    return !(w->style & WS_CHILD) && w->menu != 0;
}

// Right and bottom edges are excluded, so two parts that share an edge cannot both claim a point.
bool Inside(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

bool HasCaption(DWORD style)
{
    return (style & WS_CAPTION) == WS_CAPTION;
}

NonClientLayout LayoutNonClient(const Window* w, const RECT& rect)
{
    NonClientLayout l;
    l.frame = FrameWidth(w->style, w->exStyle);
    l.thick = (w->style & WS_THICKFRAME) != 0;
    RECT r{rect.left + l.frame, rect.top + l.frame, rect.right - l.frame, rect.bottom - l.frame};
    l.frameInner = r;
    // A minimised window has only its frame; the other rectangles stay empty, which callers read
    // as absent.
    if (w->style & WS_MINIMIZE)
        return l;
    int top = r.top;
    if (HasCaption(w->style)) {
        int h = GetSystemMetrics(SM_CYCAPTION);
        l.caption = RECT{r.left, top, r.right, top + h - 1};  // the last row is the rule
        int box = GetSystemMetrics(SM_CXSIZE);
        int right = r.right;
        if (w->style & WS_SYSMENU)
            l.sysBox = RECT{r.left, top, r.left + box, top + h - 1};
        // The maximise box takes the right end and pushes the minimise box left. With the right
        // edge at 200 and a box width of 18, they span 182 to 200 and 164 to 182; without a
        // maximise box, the minimise box gets 182 to 200.
        if (w->style & WS_MAXIMIZEBOX) {
            l.maxBox = RECT{right - box, top, right, top + h - 1};
            right -= box;
        }
        if (w->style & WS_MINIMIZEBOX)
            l.minBox = RECT{right - box, top, right, top + h - 1};
        top += h;
    }
    if (HasMenuBar(w)) {
        int h = GetSystemMetrics(SM_CYMENU);
        l.menuBar = RECT{r.left, top, r.right, top + h - 1};
        top += h;
    }
    int bottom = r.bottom, right = r.right;
    bool hs = (w->style & WS_HSCROLL) != 0, vs = (w->style & WS_VSCROLL) != 0;
    if (hs)
        bottom -= GetSystemMetrics(SM_CYHSCROLL);
    if (vs)
        right -= GetSystemMetrics(SM_CXVSCROLL);
    // Both bars stop short of the corner where they would cross, and that corner becomes the size
    // box.
    if (vs)
        l.vscroll = RECT{right, top, r.right, bottom};
    if (hs)
        l.hscroll = RECT{r.left, bottom, right, r.bottom};
    if (hs && vs)
        l.sizeBox = RECT{right, bottom, r.right, r.bottom};
    return l;
}

RECT ClientFromWindowRect(const Window* w, const RECT& rect)
{
    if (w->style & WS_MINIMIZE)
        return rect;
    NonClientLayout l = LayoutNonClient(w, rect);
    RECT c = l.frameInner;
    // The extra 1 steps over the rule row below the caption. With the inner top at 4 and a caption
    // height of 20, the caption covers 4 to 23, the rule is row 23 and the client area starts at
    // 24. The menu bar, when there is one, lies lower and replaces this value.
    if (!RectEmpty(l.caption))
        c.top = l.caption.bottom + 1;
    if (!RectEmpty(l.menuBar))
        c.top = l.menuBar.bottom + 1;
    if (w->style & WS_HSCROLL)
        c.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    if (w->style & WS_VSCROLL)
        c.right -= GetSystemMetrics(SM_CXVSCROLL);
    // A window too small for its parts gets a client area of zero width or height, never a
    // negative one.
    if (c.right < c.left)
        c.right = c.left;
    if (c.bottom < c.top)
        c.bottom = c.top;
    return c;
}

// Grows a wanted client rectangle to the window rectangle around it; scroll bars are not counted.
// With a frame of 4, a caption of 20 and a menu of 18, {0, 0, 100, 50} becomes {-4, -42, 104, 54}.
void AdjustWindowRect(LPRECT rc, DWORD style, BOOL menu)
{
    if (rc == nullptr)
        return;
    int f = FrameWidth(style, 0);
    rc->left -= f;
    rc->right += f;
    rc->top -= f;
    rc->bottom += f;
    if (HasCaption(style))
        rc->top -= GetSystemMetrics(SM_CYCAPTION);
    if (menu)
        rc->top -= GetSystemMetrics(SM_CYMENU);
}

RECT ScrollBarRect(const Window* w, int bar)
{
    NonClientLayout l = LayoutNonClient(w, w->window);
    return bar == SB_VERT ? l.vscroll : l.hscroll;
}

RECT MenuBarRect(const Window* w)
{
    return LayoutNonClient(w, w->window).menuBar;
}

// Tests run from the outside in, and later ones rely on earlier ones having failed: the caption
// test looks only at the row because the point is by then known to be inside the frame and outside
// the caption boxes.
int NonClientHitTest(Window* w, POINT p)
{
    if (!Inside(w->window, p))
        return HTNOWHERE;
    if (w->style & WS_MINIMIZE)
        return HTCAPTION;
    if (Inside(w->client, p))
        return HTCLIENT;
    NonClientLayout l = LayoutNonClient(w, w->window);
    if (!Inside(l.frameInner, p)) {
        if (!l.thick)
            return HTBORDER;
        // Corners reach along the edges further than the frame is thick. With a frame of 4 and a
        // corner of 18, a point 10 pixels from the left on the top edge is HTTOPLEFT, while one 30
        // pixels along is HTTOP.
        int corner = GetSystemMetrics(SM_CYSIZE);
        bool left = p.x < w->window.left + corner, right = p.x >= w->window.right - corner;
        bool top = p.y < w->window.top + corner, bottom = p.y >= w->window.bottom - corner;
        bool onLeft = p.x < l.frameInner.left, onRight = p.x >= l.frameInner.right;
        bool onTop = p.y < l.frameInner.top, onBottom = p.y >= l.frameInner.bottom;
        if ((onTop || onLeft) && top && left)
            return HTTOPLEFT;
        if ((onTop || onRight) && top && right)
            return HTTOPRIGHT;
        if ((onBottom || onLeft) && bottom && left)
            return HTBOTTOMLEFT;
        if ((onBottom || onRight) && bottom && right)
            return HTBOTTOMRIGHT;
        if (onTop)
            return HTTOP;
        if (onBottom)
            return HTBOTTOM;
        return onLeft ? HTLEFT : HTRIGHT;
    }
    if (Inside(l.sysBox, p))
        return HTSYSMENU;
    if (Inside(l.minBox, p))
        return HTREDUCE;
    if (Inside(l.maxBox, p))
        return HTZOOM;
    if (!RectEmpty(l.caption) && p.y < l.caption.bottom + 1)
        return HTCAPTION;
    if (!RectEmpty(l.menuBar) && p.y >= l.menuBar.top && p.y <= l.menuBar.bottom)
        return HTMENU;
    if (Inside(l.vscroll, p))
        return HTVSCROLL;
    if (Inside(l.hscroll, p))
        return HTHSCROLL;
    if (Inside(l.sizeBox, p))
        return l.thick ? HTGROWBOX : HTNOWHERE;
    return HTBORDER;
}

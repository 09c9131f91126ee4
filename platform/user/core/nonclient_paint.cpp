// Drawing the non-client area in the manner of a tidy Windows 3 program:
// frame, caption with the title centred, system-menu box, minimise and
// maximise boxes, menu bar and scroll bars, all in the system colours.
#include "nonclient.h"
#include "scrollbar.h"
#include "sys_colours.h"
#include "user_internal.h"

#include "gdi.h"
#include "gdi_draw.h"
#include "gdi_text.h"
#include "user_message.h"
#include "user_paint.h"
#include "user_window.h"

namespace {

// Draws the parts of a window outside its client area, at the places LayoutNonClient and
// GeometryOf give. PaintNonClient is the entry point: it takes a window DC, cuts the client area
// out of it, then draws frame, caption, menu bar, scroll bars and size box in turn. Layout
// rectangles come in screen coordinates and are shifted by ToWindow, because a window DC has its
// origin at the window's top left corner. DrawScrollBar can also be called by itself, with a thumb
// position that replaces the computed one.
RECT ToWindow(const Window* w, const RECT& screen)
{
    return RectOffset(screen, -w->window.left, -w->window.top);
}

void Fill(HDC hdc, const RECT& r, int colour)
{
    FillRect(hdc, &r, SysColourBrush(colour));
}

void Frame(HDC hdc, const RECT& r, int colour)
{
    FrameRect(hdc, &r, SysColourBrush(colour));
}

void Triangle(HDC hdc, const RECT& box, int direction, int colour)
{
    // direction: 0 up, 1 down, 2 left, 3 right
    int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    // The arrow scales with the shorter side but keeps a size of at least 2 so that it stays
    // visible in tiny boxes. A 16 by 16 box at the origin gives a centre of 8,8 and a size of 4,
    // so the up arrow has its tip at 8,4 and its base on row 10 from 4 to 12.
    int s = std::max(2, std::min(box.right - box.left, box.bottom - box.top) / 4);
    POINT p[3];
    switch (direction) {
    case 0: p[0] = {cx, cy - s}; p[1] = {cx - s, cy + s / 2}; p[2] = {cx + s, cy + s / 2}; break;
    case 1: p[0] = {cx, cy + s}; p[1] = {cx - s, cy - s / 2}; p[2] = {cx + s, cy - s / 2}; break;
    case 2: p[0] = {cx - s, cy}; p[1] = {cx + s / 2, cy - s}; p[2] = {cx + s / 2, cy + s}; break;
    default: p[0] = {cx + s, cy}; p[1] = {cx - s / 2, cy - s}; p[2] = {cx - s / 2, cy + s}; break;
    }
    HGDIOBJ oldBrush = SelectObject(hdc, SysColourBrush(colour));
    // The null pen leaves the polygon without an outline. The previous pen and brush are put back
    // afterwards, since the DC belongs to the caller.
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    Polygon(hdc, p, 3);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
}

// A raised box: face, light top-left edge, shadow bottom-right edge.
void Button(HDC hdc, const RECT& r)
{
    Fill(hdc, r, COLOR_BTNFACE);
    // The light edges stop one pixel short, and the shadow is laid down last, so the top right and
    // bottom left corners come out dark.
    Fill(hdc, RECT{r.left, r.top, r.right - 1, r.top + 1}, COLOR_BTNHIGHLIGHT);
    Fill(hdc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, COLOR_BTNHIGHLIGHT);
    Fill(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, COLOR_BTNSHADOW);
    Fill(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, COLOR_BTNSHADOW);
}

void DrawFrame(Window* w, HDC hdc, const NonClientLayout& l, bool active)
{
    RECT outer{0, 0, w->window.right - w->window.left, w->window.bottom - w->window.top};
    if (l.frame == 0)
        return;
    // A one-pixel border has no room for a coloured band and gets only the outer line. A wider one
    // is filled as four strips around the inner rectangle; a dialog frame, which is wide but not
    // thick, takes the caption colour instead of the border colour.
    if (l.frame > 1) {
        int band = active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER;
        if (!l.thick)
            band = active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION;
        RECT inner = ToWindow(w, l.frameInner);
        Fill(hdc, RECT{outer.left, outer.top, outer.right, inner.top}, band);
        Fill(hdc, RECT{outer.left, inner.bottom, outer.right, outer.bottom}, band);
        Fill(hdc, RECT{outer.left, inner.top, inner.left, inner.bottom}, band);
        Fill(hdc, RECT{inner.right, inner.top, outer.right, inner.bottom}, band);
        // Growing the inner rectangle by one puts this line on the innermost pixels of the band.
        // With a frame of 4 in a 100 by 50 window, the inner rectangle is {4, 4, 96, 46} and the
        // line runs around {3, 3, 97, 47}.
        RECT line = inner;
        InflateRect(&line, 1, 1);
        Frame(hdc, line, COLOR_WINDOWFRAME);
    }
    Frame(hdc, outer, COLOR_WINDOWFRAME);
}

void DrawCaption(Window* w, HDC hdc, const NonClientLayout& l, bool active)
{
    if (RectEmpty(l.caption))
        return;
    RECT cap = ToWindow(w, l.caption);
    Fill(hdc, cap, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    Fill(hdc, RECT{cap.left, cap.bottom, cap.right, cap.bottom + 1}, COLOR_WINDOWFRAME);
    // The title's rectangle starts as the full caption and shrinks past each box drawn below,
    // separator line included, so the title is centred in the space left over.
    RECT text = cap;
    if (!RectEmpty(l.sysBox)) {
        RECT box = ToWindow(w, l.sysBox);
        Fill(hdc, box, COLOR_BTNFACE);
        int mid = (box.top + box.bottom) / 2;
        RECT bar{box.left + 3, mid - 1, box.right - 3, mid + 2};
        Fill(hdc, bar, COLOR_BTNHIGHLIGHT);
        Frame(hdc, bar, COLOR_WINDOWFRAME);
        Fill(hdc, RECT{box.right, box.top, box.right + 1, box.bottom}, COLOR_WINDOWFRAME);
        text.left = box.right + 1;
    }
    if (!RectEmpty(l.maxBox)) {
        RECT box = ToWindow(w, l.maxBox);
        Button(hdc, box);
        if (w->style & WS_MAXIMIZE) {
            RECT top = box, bottom = box;
            // A maximised window shows an up and a down arrow, one in each half of the box. The
            // halves share one row: for a box from 0 to 20 they are 0 to 11 and 10 to 20.
            top.bottom = (box.top + box.bottom) / 2 + 1;
            bottom.top = top.bottom - 1;
            Triangle(hdc, top, 0, COLOR_BTNTEXT);
            Triangle(hdc, bottom, 1, COLOR_BTNTEXT);
        } else {
            Triangle(hdc, box, 0, COLOR_BTNTEXT);
        }
        Fill(hdc, RECT{box.left - 1, box.top, box.left, box.bottom}, COLOR_WINDOWFRAME);
        text.right = box.left - 1;
    }
    if (!RectEmpty(l.minBox)) {
        RECT box = ToWindow(w, l.minBox);
        Button(hdc, box);
        Triangle(hdc, box, 1, COLOR_BTNTEXT);
        Fill(hdc, RECT{box.left - 1, box.top, box.left, box.bottom}, COLOR_WINDOWFRAME);
        // This must come after the maximise box has set the same edge, because the minimise box
        // lies further left and its limit has to win.
        text.right = box.left - 1;
    }
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    // DT_NOPREFIX shows an ampersand in the title as it is, instead of underlining the next
    // letter.
    DrawText(hdc, w->text.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void DrawIconic(Window* w, HDC hdc)
{
    RECT r{0, 0, w->window.right - w->window.left, w->window.bottom - w->window.top};
    Fill(hdc, r, COLOR_WINDOW);
    Frame(hdc, r, COLOR_WINDOWFRAME);
    RECT band{r.left + 1, r.top + 1, r.right - 1, r.top + 7};
    Fill(hdc, band, COLOR_ACTIVECAPTION);
}

}  // namespace

bool HasCaptionBar(const Window* w)
{
    return HasCaption(w->style) && !(w->style & WS_MINIMIZE);
}

// thumbOverride is the thumb's distance from the end of the first arrow box, or negative to use
// the position from GeometryOf. The caller supplies a DC whose origin matches the bar: the client
// area for SB_CTL, the window otherwise.
void DrawScrollBar(Window* w, int bar, HDC hdc, int thumbOverride)
{
    ScrollGeometry g = GeometryOf(w, bar);
    if (RectEmpty(g.bar))
        return;
    const RECT& origin = bar == SB_CTL ? w->client : w->window;
    RECT r = RectOffset(g.bar, -origin.left, -origin.top);
    Fill(hdc, r, COLOR_SCROLLBAR);
    Frame(hdc, r, COLOR_WINDOWFRAME);
    RECT first = r, last = r;
    if (g.vertical) {
        first.bottom = r.top + g.arrow;
        last.top = r.bottom - g.arrow;
    } else {
        first.right = r.left + g.arrow;
        last.left = r.right - g.arrow;
    }
    // A negative thumbStart means there is no thumb to show. Such a bar, like that of a disabled
    // window, gets grey arrows and an empty track.
    bool usable = g.thumbStart >= 0 && !(w->style & WS_DISABLED);
    int arrowColour = usable ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
    for (const RECT* box : {&first, &last}) {
        RECT inner = *box;
        InflateRect(&inner, -1, -1);
        Button(hdc, inner);
        Frame(hdc, *box, COLOR_WINDOWFRAME);
    }
    Triangle(hdc, first, g.vertical ? 0 : 2, arrowColour);
    Triangle(hdc, last, g.vertical ? 1 : 3, arrowColour);
    if (!usable)
        return;
    // thumbStart already counts from the start of the bar, while the override does not, so the
    // arrow length is added: an override of 10 with arrows of 16 starts the thumb at 26.
    int start = thumbOverride >= 0 ? g.arrow + thumbOverride : g.thumbStart;
    RECT thumb = r;
    if (g.vertical) {
        thumb.top = r.top + start;
        thumb.bottom = thumb.top + g.thumbLength;
    } else {
        thumb.left = r.left + start;
        thumb.right = thumb.left + g.thumbLength;
    }
    RECT inner = thumb;
    InflateRect(&inner, -1, -1);
    Button(hdc, inner);
    Frame(hdc, thumb, COLOR_WINDOWFRAME);
}

void PaintNonClient(HWND hwnd)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr || !IsShownOnScreen(w))
        return;
    HDC hdc = GetWindowDC(hwnd);
    if (hdc == 0)
        return;
    // The client area is left alone: only the frame parts are drawn.
    RECT client = ToWindow(w, w->client);
    // This case returns before the client area is excluded. ClientFromWindowRect gives a minimised
    // window its whole rectangle as client area, so the exclusion would leave nothing to draw on.
    if (w->style & WS_MINIMIZE) {
        DrawIconic(w, hdc);
        ReleaseDC(hwnd, hdc);
        return;
    }
    ExcludeClipRect(hdc, client.left, client.top, client.right, client.bottom);
    // A child window counts as active when its top-level window is the active one.
    bool active = GetActiveWindow() == TopLevelOf(w)->handle;
    NonClientLayout l = LayoutNonClient(w, w->window);
    DrawFrame(w, hdc, l, active);
    DrawCaption(w, hdc, l, active);
    if (!RectEmpty(l.menuBar)) {
        RECT bar = ToWindow(w, l.menuBar);
        PaintMenuBar(w, hdc, bar);
        Fill(hdc, RECT{bar.left, bar.bottom, bar.right, bar.bottom + 1}, COLOR_WINDOWFRAME);
    }
    if (w->style & WS_VSCROLL)
        DrawScrollBar(w, SB_VERT, hdc, -1);
    if (w->style & WS_HSCROLL)
        DrawScrollBar(w, SB_HORZ, hdc, -1);
    if (!RectEmpty(l.sizeBox))
        Fill(hdc, ToWindow(w, l.sizeBox), COLOR_BTNFACE);
    ReleaseDC(hwnd, hdc);
}

// Scroll-bar ranges and positions, and tracking the mouse on a bar: every
// SB_ code, with the end of a thumb drag as each Windows generation had it
// (Windows 2 ends it with SB_THUMBPOSITION alone, Windows 3 adds
// SB_ENDSCROLL after it).
#include "scrollbar.h"
#include "user_internal.h"

#include "kernel_module.h"
#include "user_message.h"
#include "user_paint.h"
#include "user_window.h"

#include <algorithm>

namespace {

// TrackStep recognises the repeat timer by this id together with the tracked window, so other
// timers of the program are dispatched as usual.
constexpr UINT kRepeatTimer = 0xFFF0;
// The first repeat comes after a longer pause, so that a short click scrolls a single step.
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 100;

DWORD StyleBit(int bar)
{
    return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

void Redraw(Window* w, int bar)
{
    // A control is repainted through its own WM_PAINT, while a window's bar lies outside the
    // client area and is drawn at once on the window DC.
    if (bar == SB_CTL) {
        InvalidateRect(w->handle, nullptr, FALSE);
        return;
    }
    if (!(w->style & StyleBit(bar)) || !IsShownOnScreen(w))
        return;
    HDC hdc = GetWindowDC(w->handle);
    if (hdc == 0)
        return;
    DrawScrollBar(w, bar, hdc, -1);
    ReleaseDC(w->handle, hdc);
}

// Adds or removes a window's bar; the client area shrinks or grows.
void ShowBar(Window* w, int bar, bool show)
{
    // Without a change of the style bit nothing happens, which spares a new layout when
    // SetScrollRange is called again with a similar range.
    DWORD bit = StyleBit(bar);
    if (((w->style & bit) != 0) == show)
        return;
    if (show)
        w->style |= bit;
    else
        w->style &= ~bit;
    HWND hwnd = w->handle;
    // The window is placed at its present rectangle; the aim is the new layout, not a move. It is
    // looked up again afterwards because it may not have survived the call.
    PlaceWindow(hwnd, w->window, true);
    if (Window* again = LiveWindow(hwnd))
        InvalidateWholeWindow(again, true);
}

int PosFromThumb(Window* w, int bar, const ScrollGeometry& g, int offset)
{
    ScrollBarState* s = ScrollState(w, bar);
    if (g.track <= 0 || s->max <= s->min)
        return s->min;
    // A pointer dragged past either end of the track counts as that end. Adding half the track
    // rounds to the nearest position: with range 0 to 100 and a track of 30, offset 20 gives 2015
    // / 30 = 67.
    int t = std::max(0, std::min(offset, g.track));
    return s->min + (t * (s->max - s->min) + g.track / 2) / g.track;
}

// The state of one press on a bar. The part is fixed when the button goes down and does not change
// as the pointer moves; trackPos is the last position told to the owner, not the stored one.
struct Tracker {
    HWND hwnd;
    int bar;
    HWND notify;     // who gets WM_HSCROLL/WM_VSCROLL
    UINT message;
    HWND control;    // HIWORD of lParam: the control, or 0
    ScrollPart part;
    int grab = 0;    // pointer offset inside the thumb
    int trackPos = 0;
};

// The message is sent and not posted, so the owner has reacted by the time this returns. It may
// have changed the range or destroyed the window, so callers look both up again.
void Notify(const Tracker& t, int code, int pos)
{
    SendMessage(t.notify, t.message, static_cast<WPARAM>(code),
                MAKELONG(static_cast<WORD>(pos), t.control));
}

int CodeOf(ScrollPart p)
{
    switch (p) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    default: return -1;
    }
}

int Along(const ScrollGeometry& g, POINT p)
{
    // Measured from the start of the bar, like arrow and thumbStart, so the values can be compared
    // directly.
    return g.vertical ? p.y - g.bar.top : p.x - g.bar.left;
}

void DrawTrackedThumb(Window* w, int bar, int pos)
{
    ScrollBarState* s = ScrollState(w, bar);
    ScrollGeometry g = GeometryOf(w, bar);
    // This offset counts from the start of the track, not of the bar. It comes from the rounded
    // position, so a short range makes the thumb jump: range 0 to 4 on a track of 100 moves in
    // steps of 25.
    int offset = s->max > s->min ? (pos - s->min) * g.track / (s->max - s->min) : 0;
    HDC hdc = bar == SB_CTL ? GetDC(w->handle) : GetWindowDC(w->handle);
    if (hdc == 0)
        return;
    DrawScrollBar(w, bar, hdc, offset);
    ReleaseDC(w->handle, hdc);
}

// One step of the tracking loop; false when the button went up.
bool TrackStep(Tracker& t, const MSG& msg)
{
    // Looked up at each step, because the owner may destroy the window while handling a
    // notification.
    Window* w = LiveWindow(t.hwnd);
    if (w == nullptr)
        return false;
    // The cast to SHORT keeps the sign: with the capture held the pointer can be left of or above
    // the client area, and 0xFFFB must read as -5.
    POINT p{static_cast<SHORT>(LOWORD(msg.lParam)), static_cast<SHORT>(HIWORD(msg.lParam))};
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP)
        ClientToScreen(t.hwnd, &p);
    // Worked out anew for each message, since the owner may have changed the range or the size in
    // between.
    ScrollGeometry g = GeometryOf(w, t.bar);
    if (msg.message == WM_MOUSEMOVE && t.part == ScrollPart::Thumb) {
        // Taking off the arrow box and the grab offset leaves the place in the track: pointer 62,
        // arrow 17 and grab 5 give 40. The thumb thus keeps its place under the pointer.
        int pos = PosFromThumb(w, t.bar, g, Along(g, p) - g.arrow - t.grab);
        // Moves that round to the same position send nothing.
        if (pos != t.trackPos) {
            t.trackPos = pos;
            DrawTrackedThumb(w, t.bar, pos);
            Notify(t, SB_THUMBTRACK, pos);
        }
        return true;
    }
    if (msg.message == WM_LBUTTONUP) {
        if (t.part == ScrollPart::Thumb) {
            // Reports the position of the last move; the point of release is not used.
            Notify(t, SB_THUMBPOSITION, t.trackPos);
            if (WindowsMajorVersion() >= 3)
                Notify(t, SB_ENDSCROLL, 0);
        } else {
            Notify(t, SB_ENDSCROLL, 0);
        }
        return false;
    }
    if (msg.message == WM_TIMER && msg.hwnd == t.hwnd && msg.wParam == kRepeatTimer) {
        // Setting the same timer again replaces the long first interval with the short one.
        SetTimer(t.hwnd, kRepeatTimer, kRepeatMs, nullptr);
        POINT now;
        GetCursorPos(&now);
        // Repeats pause while the pointer is off the pressed part and resume when it returns.
        // Paging also stops once the thumb arrives under the pointer, as the part is then Thumb.
        if (PartAt(g, now) == t.part)
            Notify(t, CodeOf(t.part), 0);
        return true;
    }
    // Other messages go on to their windows, so painting and timers continue during a drag; the
    // remaining mouse moves are swallowed.
    if (msg.message != WM_MOUSEMOVE) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return true;
}

}  // namespace

int WindowsMajorVersion()
{
    int major = LOBYTE(GetVersion());
    // A major version of 0 is treated as 3, which selects the Windows 3 ending of a thumb drag.
    return major > 0 ? major : 3;
}

ScrollBarState* ScrollState(Window* w, int bar)
{
    return bar == SB_VERT ? &w->vbar : &w->hbar;
}

ScrollGeometry GeometryOf(Window* w, int bar)
{
    ScrollGeometry g;
    if (bar == SB_CTL) {
        g.bar = w->client;
        g.vertical = (w->style & SBS_VERT) != 0;
    } else {
        g.bar = ScrollBarRect(w, bar);
        g.vertical = bar == SB_VERT;
    }
    int length = g.vertical ? g.bar.bottom - g.bar.top : g.bar.right - g.bar.left;
    int across = g.vertical ? g.bar.right - g.bar.left : g.bar.bottom - g.bar.top;
    // On a bar too short for two square arrow boxes, each takes half: length 20 and width 17 give
    // arrows of 10 and no room between them.
    g.arrow = std::min(across, length / 2);
    int room = length - 2 * g.arrow;
    g.thumbLength = g.vertical ? GetSystemMetrics(SM_CYVTHUMB) : GetSystemMetrics(SM_CXHTHUMB);
    ScrollBarState* s = ScrollState(w, bar);
    // Without room or without a range there is no thumb. The range test also protects the division
    // below.
    if (room < g.thumbLength || s->max <= s->min) {
        g.thumbStart = -1;
        g.track = 0;
        return g;
    }
    g.track = room - g.thumbLength;
    // With length 200, arrows and thumb of 17, the track is 149; position 50 in 0 to 100 gives 17
    // + 74 = 91.
    g.thumbStart = g.arrow + (s->pos - s->min) * g.track / (s->max - s->min);
    return g;
}

ScrollPart PartAt(const ScrollGeometry& g, POINT p)
{
    if (p.x < g.bar.left || p.x >= g.bar.right || p.y < g.bar.top || p.y >= g.bar.bottom)
        return ScrollPart::None;
    int at = Along(g, p);
    int length = g.vertical ? g.bar.bottom - g.bar.top : g.bar.right - g.bar.left;
    // The arrows are tested before the thumb, so they work on a bar without one. In a bar of 200
    // with arrows of 17, offsets 0 to 16 and 183 to 199 are arrows.
    if (at < g.arrow)
        return ScrollPart::LineUp;
    if (at >= length - g.arrow)
        return ScrollPart::LineDown;
    if (g.thumbStart < 0)
        return ScrollPart::None;
    if (at < g.thumbStart)
        return ScrollPart::PageUp;
    if (at >= g.thumbStart + g.thumbLength)
        return ScrollPart::PageDown;
    return ScrollPart::Thumb;
}

// Runs a message loop of its own and returns when the button goes up, the window is gone or the
// program quits. The stored position is left to the owner, who sets it in answer to the
// notifications.
void TrackScrollBar(HWND hwnd, int bar, POINT screen)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr)
        return;
    ScrollGeometry g = GeometryOf(w, bar);
    Tracker t{hwnd, bar, hwnd, static_cast<UINT>(g.vertical ? WM_VSCROLL : WM_HSCROLL), 0,
              PartAt(g, screen)};
    if (bar == SB_CTL) {
        t.notify = w->parent;
        t.control = hwnd;
    }
    // Leaves before the capture is taken, so there is nothing to undo.
    if (t.part == ScrollPart::None)
        return;
    t.trackPos = ScrollState(w, bar)->pos;
    if (t.part == ScrollPart::Thumb)
        t.grab = Along(g, screen) - g.thumbStart;
    // The capture brings moves and the release here even when the pointer has left the window.
    HWND previousCapture = SetCapture(hwnd);
    if (t.part != ScrollPart::Thumb) {
        // The first step is sent at the press itself; the timer just supplies the repeats.
        Notify(t, CodeOf(t.part), 0);
        SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
    }
    MSG msg;
    for (;;) {
        if (!GetMessage(&msg, 0, 0, 0)) {
            // GetMessage has already taken WM_QUIT off, so it is raised again with the same code
            // for the outer loop to see.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!TrackStep(t, msg))
            break;
    }
    KillTimer(hwnd, kRepeatTimer);
    ReleaseCapture();
    if (previousCapture != 0 && LiveWindow(previousCapture))
        SetCapture(previousCapture);
    // The dragged thumb was drawn without storing a position, so the bar must be drawn again when
    // tracking ends.
    if (Window* again = LiveWindow(hwnd))
        Redraw(again, bar);
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr || (bar != SB_HORZ && bar != SB_VERT && bar != SB_CTL))
        return 0;
    ScrollBarState* s = ScrollState(w, bar);
    int old = s->pos;
    // The position is held within the range: 150 in 0 to 100 is stored as 100. The return value is
    // the position before the call.
    s->pos = std::max(s->min, std::min(pos, s->max));
    if (redraw)
        Redraw(w, bar);
    return old;
}

int GetScrollPos(HWND hwnd, int bar)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr || (bar != SB_HORZ && bar != SB_VERT && bar != SB_CTL))
        return 0;
    return ScrollState(w, bar)->pos;
}

void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr || (bar != SB_HORZ && bar != SB_VERT && bar != SB_CTL))
        return;
    // A reversed or too wide range is ignored and the old one stays: 0 to 32767 is accepted, -1 to
    // 32767 is not.
    if (maxPos < minPos || maxPos - minPos > 0x7FFF)
        return;
    ScrollBarState* s = ScrollState(w, bar);
    s->min = minPos;
    s->max = maxPos;
    // A position outside the new range moves to its nearest end, so 80 becomes 50 in 0 to 50.
    s->pos = std::max(minPos, std::min(s->pos, maxPos));
    // A window's bar disappears with an empty range and comes back with a
    // real one.
    if (bar != SB_CTL)
        ShowBar(w, bar, minPos != maxPos);
    if (redraw && LiveWindow(hwnd))
        Redraw(w, bar);
}

void GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos)
{
    Window* w = LiveWindow(hwnd);
    int lo = 0, hi = 0;
    if (w != nullptr && (bar == SB_HORZ || bar == SB_VERT || bar == SB_CTL)) {
        ScrollBarState* s = ScrollState(w, bar);
        // A window without the bar reports 0, 0, even though its stored range is kept.
        if (bar == SB_CTL || (w->style & StyleBit(bar))) {
            lo = s->min;
            hi = s->max;
        }
    }
    if (minPos)
        *minPos = lo;
    if (maxPos)
        *maxPos = hi;
}

void ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr)
        return;
    if (bar == SB_CTL) {
        ShowWindow(hwnd, show ? SW_SHOWNA : SW_HIDE);
        return;
    }
    if (bar == SB_HORZ || bar == SB_BOTH)
        ShowBar(w, SB_HORZ, show != FALSE);
    // Checked again because laying out the window for the first bar may have ended it.
    if ((bar == SB_VERT || bar == SB_BOTH) && LiveWindow(hwnd))
        ShowBar(w, SB_VERT, show != FALSE);
}

namespace {

LRESULT ScrollBarControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = LiveWindow(hwnd);
    switch (message) {
    case WM_CREATE:
        // The empty range gives a control without a thumb until SetScrollRange is called.
        w->hbar = ScrollBarState{0, 0, 0};
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        if (hdc)
            DrawScrollBar(w, SB_CTL, hdc, -1);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
    // The class asks for double clicks, so the second of two quick presses comes as this message
    // and must scroll like the first.
    case WM_LBUTTONDBLCLK: {
        POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        ClientToScreen(hwnd, &p);
        TrackScrollBar(hwnd, SB_CTL, p);
        return 0;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void RegisterScrollBarClass()
{
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = ScrollBarControlProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = "SCROLLBAR";
    RegisterClass(&wc);
}

// The caret: one per program, shown by inverting its rectangle in the
// window that owns it. It does not blink, so that screens stay repeatable.
#include "user_internal.h"

#include "gdi.h"
#include "gdi_draw.h"
#include "user_message.h"
#include "user_paint.h"

namespace {

// Keeps the single caret and draws it by inversion, so that a second inversion restores the
// pixels. The drawn flag tells whether the rectangle is inverted now, and Draw inverts only when
// that differs from what is wanted. Moving or destroying the caret must therefore take it off the
// screen before its position or size changes.
struct CaretState {
    HWND hwnd = 0;
    int width = 0;
    int height = 0;
    POINT pos{0, 0};
    int hidden = 1;   // a new caret is hidden until ShowCaret
    bool drawn = false;
    UINT blink = 500;
};

CaretState& K()
{
    static CaretState k;
    return k;
}

void Invert()
{
    CaretState& k = K();
    HDC hdc = GetDC(k.hwnd);
    // Without a DC nothing was inverted, so drawn must keep its value.
    if (hdc == 0)
        return;
    RECT r{k.pos.x, k.pos.y, k.pos.x + k.width, k.pos.y + k.height};
    InvertRect(hdc, &r);
    ReleaseDC(k.hwnd, hdc);
    k.drawn = !k.drawn;
}

void Draw(bool on)
{
    CaretState& k = K();
    if (k.hwnd != 0 && k.drawn != on)
        Invert();
}

}  // namespace

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height)
{
    if (LiveWindow(hwnd) == nullptr)
        return FALSE;
    // Comes first because erasing needs the old window, position and size.
    DestroyCaret();
    CaretState& k = K();
    k.hwnd = hwnd;
    k.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
    k.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
    k.pos = POINT{0, 0};
    k.hidden = 1;
    k.drawn = false;
    return TRUE;
}

BOOL DestroyCaret()
{
    CaretState& k = K();
    if (k.hwnd == 0)
        return FALSE;
    if (LiveWindow(k.hwnd))
        Draw(false);
    // The blink time outlives the caret, so it is carried over the reset.
    UINT blink = k.blink;
    k = CaretState{};
    k.blink = blink;
    return TRUE;
}

void ShowCaret(HWND hwnd)
{
    CaretState& k = K();
    if (k.hwnd == 0 || (hwnd != 0 && hwnd != k.hwnd) || k.hidden == 0)
        return;
    // Hides add up: after two HideCaret calls on a visible caret the count is 2, and only the
    // second ShowCaret draws.
    if (--k.hidden == 0)
        Draw(true);
}

void HideCaret(HWND hwnd)
{
    CaretState& k = K();
    if (k.hwnd == 0 || (hwnd != 0 && hwnd != k.hwnd))
        return;
    if (k.hidden++ == 0)
        Draw(false);
}

void SetCaretPos(int x, int y)
{
    CaretState& k = K();
    if (k.hwnd == 0)
        return;
    // A caret that was hidden moves without being shown.
    bool was = k.drawn;
    Draw(false);
    k.pos = POINT{x, y};
    if (was)
        Draw(true);
}

void GetCaretPos(LPPOINT pt)
{
    if (pt)
        *pt = K().pos;
}

void SetCaretBlinkTime(UINT ms)
{
    K().blink = ms;
}

UINT GetCaretBlinkTime()
{
    return K().blink;
}

void CaretOnWindowDestroyed(HWND hwnd)
{
    // Unlike DestroyCaret this erases nothing; it only forgets the caret.
    if (K().hwnd == hwnd) {
        UINT blink = K().blink;
        K() = CaretState{};
        K().blink = blink;
    }
}

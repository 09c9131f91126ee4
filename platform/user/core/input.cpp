// The system queue: input from the back end becomes mouse and keyboard
// messages when the program takes it, with capture, hit testing, mouse
// activation, double clicks and the key state worked out at that moment.
#include "user_internal.h"

#include "user_host.h"
#include "user_message.h"
#include "user_paint.h"
#include "user_window.h"

#include <cstdlib>
#include <cstring>
#include <deque>

namespace {

enum class EventKind { Move, Down, Up, KeyDown, KeyUp, Char };

struct InputEvent {
    EventKind kind;
    POINT pt;
    int button;  // 0 left, 1 right, 2 middle
    int vk;
    int ch;
    DWORD time;
};

// A button of -1 matches no event, so a cleared memory cannot lead to a double click.
struct ClickMemory {
    HWND hwnd = 0;
    int button = -1;
    bool client = false;
    DWORD time = 0;
    POINT pt{0, 0};
};

struct InputState {
    std::deque<InputEvent> events;
    BYTE keys[256] = {};    // as the program has taken the input so far
    BYTE async[256] = {};   // as the input arrived
    POINT cursor{0, 0};
    bool clipped = false;
    RECT clip{0, 0, 0, 0};
    HWND capture = 0;
    ClickMemory lastClick;
    UINT doubleClickTime = 500;
    bool swapped = false;
};

InputState& S()
{
    static InputState s;
    return s;
}

// These tables are indexed by InputEvent::button.
const UINT kClientDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
const UINT kClientUp[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
const UINT kClientDouble[3] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
const int kButtonKey[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
// The difference is negative and wraps as unsigned, and adding it wraps back: WM_LBUTTONDOWN,
// 0x201, becomes WM_NCLBUTTONDOWN, 0xA1.
const UINT kNcOffset = WM_NCMOUSEMOVE - WM_MOUSEMOVE;

// The right and bottom edges are exclusive: on a screen 640 wide, x = 700 becomes 639. If the clip
// rectangle misses the screen there is no valid place, and the point is returned as it came.
POINT Clamp(POINT p)
{
    InputState& s = S();
    RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (s.clipped)
        r = RectIntersect(r, s.clip);
    if (RectEmpty(r))
        return p;
    p.x = std::max<int>(r.left, std::min<int>(p.x, r.right - 1));
    p.y = std::max<int>(r.top, std::min<int>(p.y, r.bottom - 1));
    return p;
}

// Merging is limited to neighbours in the queue, so a move after a click is kept apart from one
// before it and the order of the two is preserved.
void Push(InputEvent e)
{
    auto& q = S().events;
    // Moves that nobody has taken yet merge into the latest position.
    if (e.kind == EventKind::Move && !q.empty() && q.back().kind == EventKind::Move) {
        q.back() = e;
        return;
    }
    q.push_back(e);
}

bool KeyDown(const BYTE* keys, int vk)
{
    return (keys[vk & 0xFF] & 0x80) != 0;
}

WPARAM MouseKeyFlags(const BYTE* keys)
{
    WPARAM f = 0;
    if (KeyDown(keys, VK_LBUTTON))
        f |= MK_LBUTTON;
    if (KeyDown(keys, VK_RBUTTON))
        f |= MK_RBUTTON;
    if (KeyDown(keys, VK_MBUTTON))
        f |= MK_MBUTTON;
    if (KeyDown(keys, VK_SHIFT))
        f |= MK_SHIFT;
    if (KeyDown(keys, VK_CONTROL))
        f |= MK_CONTROL;
    return f;
}

// Bit 0x80 is "held" and bit 0x01 the toggle. From 0, a press gives 0x81, the release 0x01, the
// next press 0x80 and its release 0. A repeated press of a held key leaves the toggle alone.
void PressKey(BYTE* keys, int vk, bool down)
{
    BYTE& k = keys[vk & 0xFF];
    if (down) {
        if (!(k & 0x80))
            k ^= 0x01;  // the toggle flips on each press
        k |= 0x80;
    } else {
        k &= static_cast<BYTE>(~0x80);
    }
}

// What the mouse event means: the window it goes to and the hit-test code.
struct MouseTarget {
    HWND hwnd = 0;
    int hit = HTNOWHERE;
};

// A live capture window gets the event wherever the mouse is, always as a client hit and without
// being asked. Otherwise the window under the point is asked by WM_NCHITTEST.
MouseTarget FindMouseTarget(POINT pt)
{
    MouseTarget t;
    if (S().capture != 0 && LiveWindow(S().capture)) {
        t.hwnd = S().capture;
        t.hit = HTCLIENT;
        return t;
    }
    t.hwnd = WindowFromPoint(pt);
    // The cast to SHORT restores negative hit codes: 0xFFFF becomes -1, HTTRANSPARENT.
    if (t.hwnd != 0)
        t.hit = static_cast<SHORT>(SendMessage(t.hwnd, WM_NCHITTEST, 0, MAKELONG(pt.x, pt.y)));
    return t;
}

// Compares the event with the last press taken: same window, same button, same side of the client
// border, close enough in time and place.
bool IsDoubleClick(const InputEvent& e, const MouseTarget& t, bool client)
{
    const ClickMemory& c = S().lastClick;
    if (c.hwnd != t.hwnd || c.button != e.button || c.client != client)
        return false;
    // The unsigned difference stays right when the clock wraps: from 0xFFFFFF00 to 0x64 it is
    // 0x164, or 356 ms.
    if (e.time - c.time > S().doubleClickTime)
        return false;
    int cx = GetSystemMetrics(SM_CXDOUBLECLK), cy = GetSystemMetrics(SM_CYDOUBLECLK);
    if (std::abs(e.pt.x - c.pt.x) > cx / 2 || std::abs(e.pt.y - c.pt.y) > cy / 2)
        return false;
    // Outside the client area a double click needs no consent from the class; inside, the class
    // must have CS_DBLCLKS.
    if (!client)
        return true;
    Window* w = LiveWindow(t.hwnd);
    return w && w->cls && (w->cls->style & CS_DBLCLKS);
}

// The message an event makes; false when it makes none (nobody there).
bool MouseMessage(const InputEvent& e, const MouseTarget& t, const BYTE* keys, MSG* msg,
                  bool* isDouble)
{
    *isDouble = false;
    if (t.hwnd == 0)
        return false;
    bool client = t.hit == HTCLIENT;
    UINT m = WM_MOUSEMOVE;
    if (e.kind == EventKind::Down) {
        *isDouble = IsDoubleClick(e, t, client);
        m = *isDouble ? kClientDouble[e.button] : kClientDown[e.button];
    } else if (e.kind == EventKind::Up) {
        m = kClientUp[e.button];
    }
    msg->hwnd = t.hwnd;
    msg->time = e.time;
    msg->pt = e.pt;
    if (client) {
        POINT c = e.pt;
        ScreenToClient(t.hwnd, &c);
        msg->message = m;
        const WPARAM kButtonFlag[3] = {MK_LBUTTON, MK_RBUTTON, MK_MBUTTON};
        // keys holds the state before this event, so the button's own flag is added for a press
        // and removed for a release.
        msg->wParam = MouseKeyFlags(keys);
        if (e.kind == EventKind::Down)
            msg->wParam |= kButtonFlag[e.button];
        else if (e.kind == EventKind::Up)
            msg->wParam &= static_cast<WPARAM>(~kButtonFlag[e.button]);
        // With capture the point can lie left of or above the client area: origin (100, 50) and
        // mouse (90, 60) give (-10, 10), which the receiver must read as signed halves.
        msg->lParam = MAKELONG(static_cast<SHORT>(c.x), static_cast<SHORT>(c.y));
    } else {
        msg->message = m + kNcOffset;
        msg->wParam = static_cast<WPARAM>(t.hit);
        msg->lParam = MAKELONG(e.pt.x, e.pt.y);
    }
    return true;
}

bool KeyMessage(const InputEvent& e, const BYTE* keys, MSG* msg)
{
    // Without a focus window the keys go to the active window, and then as WM_SYSKEY messages;
    // with neither, the event makes no message.
    HWND focus = GetFocus();
    HWND target = focus ? focus : GetActiveWindow();
    if (target == 0)
        return false;
    msg->hwnd = target;
    msg->time = e.time;
    msg->pt = S().cursor;
    if (e.kind == EventKind::Char) {
        msg->message = WM_CHAR;
        msg->wParam = static_cast<WPARAM>(e.ch);
        msg->lParam = 1;
        return true;
    }
    bool alt = KeyDown(keys, VK_MENU) || e.vk == VK_MENU;
    bool ctrl = KeyDown(keys, VK_CONTROL);
    // Alt with Ctrl does not count as a system key, since that pair is how AltGr arrives on
    // Windows.
    bool sys = (alt && !ctrl) || e.vk == VK_F10 || focus == 0;
    bool down = e.kind == EventKind::KeyDown;
    DWORD flags = 1;  // repeat count
    if (alt)
        flags |= 1u << 29;
    // Bit 30 says that the key was down before, which holds for repeats and for releases. Without
    // Alt, a first press gives 0x00000001, a repeat 0x40000001 and the release 0xC0000001.
    if (down ? KeyDown(keys, e.vk) : true)
        flags |= 1u << 30;
    if (!down)
        flags |= 1u << 31;
    msg->message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    msg->wParam = static_cast<WPARAM>(e.vk);
    msg->lParam = static_cast<LPARAM>(flags);
    return true;
}

// Zero for both ends means no filter.
bool InRange(UINT message, UINT first, UINT last)
{
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool ForWindow(HWND hwnd, HWND filter)
{
    return filter == 0 || hwnd == filter || IsChild(filter, hwnd);
}

// A child counts as disabled when a window above it is; the climb ends at the first window that is
// not a child.
bool IsDisabledForInput(HWND hwnd)
{
    for (Window* w = LiveWindow(hwnd); w != nullptr; w = LiveWindow(w->parent)) {
        if (w->style & WS_DISABLED)
            return true;
        if (!IsChildStyle(w))
            break;
    }
    return false;
}

// Side effects of taking a mouse event: the cursor shape, mouse activation,
// the double-click memory and the key state. False: the message is eaten.
bool CommitMouse(const InputEvent& e, const MouseTarget& t, MSG* msg, bool isDouble)
{
    InputState& s = S();
    if (e.kind == EventKind::Down)
        PressKey(s.keys, kButtonKey[e.button], true);
    else if (e.kind == EventKind::Up)
        PressKey(s.keys, kButtonKey[e.button], false);
    if (s.capture == 0 || !LiveWindow(s.capture)) {
        // The button state is recorded above even though the message is eaten here, so a later
        // release finds the state in order.
        if (IsDisabledForInput(t.hwnd)) {
            SendMessage(t.hwnd, WM_SETCURSOR, t.hwnd, MAKELONG(HTERROR, msg->message));
            return false;
        }
        // WM_SETCURSOR carries the client form of the message, so a non-client number is turned
        // back: 0xA1 becomes 0x201.
        UINT base = msg->message >= WM_NCMOUSEMOVE && msg->message <= WM_NCMBUTTONDBLCLK
                        ? msg->message - kNcOffset
                        : msg->message;
        SendMessage(t.hwnd, WM_SETCURSOR, t.hwnd, MAKELONG(t.hit, base));
    }
    if (e.kind == EventKind::Down) {
        bool client = t.hit == HTCLIENT;
        // Forgetting the click after a double makes a third quick press a single one again.
        if (isDouble)
            s.lastClick = ClickMemory{};
        else
            s.lastClick = ClickMemory{t.hwnd, e.button, client, e.time, e.pt};
        Window* w = LiveWindow(t.hwnd);
        Window* top = w ? TopLevelOf(w) : nullptr;
        if (top && top->handle != GetActiveWindow()) {
            // The window may refuse activation or have the click eaten. The click memory is
            // already set by now, so an eaten press can still be the first half of a double click.
            LRESULT r = SendMessage(t.hwnd, WM_MOUSEACTIVATE, top->handle,
                                    MAKELONG(t.hit, kClientDown[e.button]));
            if (r != MA_NOACTIVATE && LiveWindow(top->handle))
                ActivateWindowInternal(top->handle, WA_CLICKACTIVE);
            if (r == MA_ACTIVATEANDEAT)
                return false;
        }
    }
    // The messages sent above may have destroyed the window; its event is then dropped.
    return LiveWindow(msg->hwnd) != nullptr;
}

}  // namespace

POINT CursorPosition()
{
    return S().cursor;
}

void UserInjectEvent(const BackendEvent& be)
{
    InputState& s = S();
    InputEvent e{EventKind::Move, Clamp(POINT{be.x, be.y}), 0, be.keyCode, be.character,
                 ClockNow()};
    // Swapping exchanges 0 and 1 and leaves the middle button, 2, alone: with swapped set, a right
    // press becomes button 0.
    auto buttonOf = [&](int mask) {
        int b = mask & BACKEND_BUTTON_RIGHT ? 1 : (mask & BACKEND_BUTTON_MIDDLE ? 2 : 0);
        if (s.swapped && b < 2)
            b = 1 - b;
        return b;
    };
    switch (be.kind) {
    case BACKEND_EVENT_MOUSE_MOVE:
        s.cursor = e.pt;
        Push(e);
        return;
    case BACKEND_EVENT_MOUSE_DOWN:
    case BACKEND_EVENT_MOUSE_UP:
        // A click at a new place is preceded by a move to it, so the program sees the mouse arrive
        // before the button changes.
        if (e.pt.x != s.cursor.x || e.pt.y != s.cursor.y) {
            s.cursor = e.pt;
            Push(e);
        }
        e.kind = be.kind == BACKEND_EVENT_MOUSE_DOWN ? EventKind::Down : EventKind::Up;
        e.button = buttonOf(be.buttons);
        PressKey(s.async, kButtonKey[e.button], e.kind == EventKind::Down);
        e.pt = s.cursor;
        Push(e);
        return;
    case BACKEND_EVENT_KEY_DOWN:
    case BACKEND_EVENT_KEY_UP:
        e.kind = be.kind == BACKEND_EVENT_KEY_DOWN ? EventKind::KeyDown : EventKind::KeyUp;
        e.pt = s.cursor;
        PressKey(s.async, be.keyCode, e.kind == EventKind::KeyDown);
        Push(e);
        return;
    case BACKEND_EVENT_CHAR:
        // Only characters from 128 to 255 are queued here; for the others the event adds nothing.
        if (be.character > 127 && be.character <= 255) {
            e.kind = EventKind::Char;
            e.pt = s.cursor;
            Push(e);
        }
        return;
    case BACKEND_EVENT_RESIZE:
        DesktopResized();
        return;
    case BACKEND_EVENT_QUIT:
        // WM_CLOSE is posted to the windows without an owner, and each of them decides what to do
        // with it.
        for (HWND h : TopLevelWindows())
            if (GetWindow(h, GW_OWNER) == 0)
                PostMessage(h, WM_CLOSE, 0, 0);
        return;
    }
}

void PollBackendInput()
{
    BackendEvent e;
    while (BackendPollEvent(&e))
        UserInjectEvent(e);
}

bool InputPending()
{
    return !S().events.empty();
}

// Looks for the first event whose message passes the filters. Events that do not fit stay queued,
// and with remove false the key state and click memory stay as they are, though WM_NCHITTEST may
// be sent.
bool TakeInputMessage(HWND filter, UINT first, UINT last, bool remove, MSG* msg)
{
    InputState& s = S();
    // Events are looked at in order; the key state of each is the state
    // after the events before it.
    BYTE keys[256];
    std::memcpy(keys, s.keys, sizeof keys);
    for (size_t i = 0; i < s.events.size(); ++i) {
        // A copy, because the event is erased from the queue before CommitMouse uses it.
        InputEvent e = s.events[i];
        bool isMouse = e.kind == EventKind::Move || e.kind == EventKind::Down ||
                       e.kind == EventKind::Up;
        MSG m{};
        bool made = false;
        bool isDouble = false;
        MouseTarget t;
        if (isMouse) {
            t = FindMouseTarget(e.pt);
            made = MouseMessage(e, t, keys, &m, &isDouble);
        } else {
            made = KeyMessage(e, keys, &m);
        }
        bool wanted = made && InRange(m.message, first, last) && ForWindow(m.hwnd, filter);
        if (!made || !wanted) {
            if (!made && i == 0 && remove) {
                // Input with nobody to take it is dropped, keeping the key state.
                if (e.kind == EventKind::KeyDown || e.kind == EventKind::KeyUp)
                    PressKey(s.keys, e.vk, e.kind == EventKind::KeyDown);
                else if (e.kind != EventKind::Move && e.kind != EventKind::Char)
                    PressKey(s.keys, kButtonKey[e.button], e.kind == EventKind::Down);
                s.events.pop_front();
                // Starts over, so that the local key state is taken again from the updated s.keys.
                return TakeInputMessage(filter, first, last, remove, msg);
            }
            // A skipped key still counts for the events behind it: if a filter for mouse messages
            // passes over a Shift press, the click after it carries MK_SHIFT.
            if (e.kind == EventKind::KeyDown || e.kind == EventKind::KeyUp)
                PressKey(keys, e.vk, e.kind == EventKind::KeyDown);
            continue;
        }
        if (!remove) {
            *msg = m;
            return true;
        }
        // The event may come from the middle of the queue; those skipped before it keep their
        // order.
        s.events.erase(s.events.begin() + static_cast<long>(i));
        if (isMouse) {
            // The click was eaten, so the search goes on with what is left.
            if (!CommitMouse(e, t, &m, isDouble))
                return TakeInputMessage(filter, first, last, remove, msg);
        } else if (e.kind != EventKind::Char) {
            PressKey(s.keys, e.vk, e.kind == EventKind::KeyDown);
        }
        *msg = m;
        return true;
    }
    return false;
}

// Clears the handle from the state, so that neither capture nor a double click can refer to the
// destroyed window.
void InputOnWindowDestroyed(HWND hwnd)
{
    InputState& s = S();
    if (s.capture == hwnd)
        s.capture = 0;
    if (s.lastClick.hwnd == hwnd)
        s.lastClick = ClickMemory{};
}

// The clip rectangle itself may stay, since it is not read while clipped is false.
void ResetInput()
{
    InputState& s = S();
    s.events.clear();
    std::memset(s.keys, 0, sizeof s.keys);
    std::memset(s.async, 0, sizeof s.async);
    s.cursor = POINT{0, 0};
    s.clipped = false;
    s.capture = 0;
    s.lastClick = ClickMemory{};
    s.doubleClickTime = 500;
    s.swapped = false;
}

// Held gives a negative number through the SHORT: 0x8001, held with the toggle on, is -32767; a
// released key gives 0 or 1.
int GetKeyState(int vk)
{
    BYTE k = S().keys[vk & 0xFF];
    return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

// Reads the state at arrival, which can be ahead of GetKeyState while events are still queued. The
// low bit stays 0.
int GetAsyncKeyState(int vk)
{
    return static_cast<SHORT>((S().async[vk & 0xFF] & 0x80) ? 0x8000 : 0);
}

void GetKeyboardState(BYTE* state)
{
    if (state)
        std::memcpy(state, S().keys, 256);
}

// Replaces just the state that follows the messages; GetAsyncKeyState does not see it.
void SetKeyboardState(BYTE* state)
{
    if (state)
        std::memcpy(S().keys, state, 256);
}

// An invalid handle leaves the present capture in place. The 0 returned then looks the same as "no
// earlier capture".
HWND SetCapture(HWND hwnd)
{
    InputState& s = S();
    HWND old = s.capture;
    if (LiveWindow(hwnd) == nullptr)
        return 0;
    s.capture = hwnd;
    return old;
}

void ReleaseCapture()
{
    S().capture = 0;
}

HWND GetCapture()
{
    HWND c = S().capture;
    return LiveWindow(c) ? c : 0;
}

UINT GetDoubleClickTime()
{
    return S().doubleClickTime;
}

// Zero restores the default of 500 ms.
void SetDoubleClickTime(UINT ms)
{
    S().doubleClickTime = ms ? ms : 500;
}

BOOL SwapMouseButton(BOOL swap)
{
    BOOL was = S().swapped ? TRUE : FALSE;
    S().swapped = swap != FALSE;
    return was;
}

void GetCursorPos(LPPOINT pt)
{
    if (pt)
        *pt = S().cursor;
}

// Takes the path of a real mouse move, so the position is clamped and a move is queued.
void SetCursorPos(int x, int y)
{
    BackendEvent e{BACKEND_EVENT_MOUSE_MOVE, x, y, 0, 0, 0};
    UserInjectEvent(e);
}

void ClipCursor(const RECT* rc)
{
    InputState& s = S();
    s.clipped = rc != nullptr;
    if (rc)
        s.clip = *rc;
    // The cursor is brought inside the new limits at once, without a move being queued.
    s.cursor = Clamp(s.cursor);
}

// Without a clip the answer is the whole screen.
void GetClipCursor(LPRECT rc)
{
    if (rc == nullptr)
        return;
    InputState& s = S();
    *rc = s.clipped ? s.clip
                    : RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

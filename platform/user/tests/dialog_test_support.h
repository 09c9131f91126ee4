// Shared by the dialog and control tests: a clean window system (from the
// window-system tests), steps that run when a modal loop waits for input
// (through the idle hook, as the script runner drives dialogs), and input
// aimed at controls as a person would make it.
#pragma once

#include "user_test_support.h"

#include <deque>
#include <functional>
#include <string>

// Steps run one per idle turn of a modal loop. A loop that still waits
// once the steps are used up fails the test and is ended, so that no test
// can hang.
class IdleSteps {
public:
    static constexpr int kStuck = -77;

    IdleSteps() { UserSetIdleHook(&IdleSteps::Hook, this); }
    ~IdleSteps() { UserSetIdleHook(nullptr, nullptr); }
    IdleSteps(const IdleSteps&) = delete;
    IdleSteps& operator=(const IdleSteps&) = delete;

    void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
    bool Done() const { return steps_.empty(); }

private:
    static BOOL Hook(BOOL blocking, void* context)
    {
        auto* self = static_cast<IdleSteps*>(context);
        if (!blocking)
            return FALSE;
        if (self->steps_.empty()) {
            ADD_FAILURE() << "a modal loop waited with no step left";
            HWND active = GetActiveWindow();
            if (UserIsDialog(active))
                EndDialog(active, kStuck);
            else
                PostQuitMessage(0);
            return TRUE;
        }
        std::function<void()> step = std::move(self->steps_.front());
        self->steps_.pop_front();
        step();
        return TRUE;
    }

    std::deque<std::function<void()>> steps_;
};

// The dialog that has the keyboard now, or 0.
inline HWND ActiveDialog()
{
    HWND active = GetActiveWindow();
    return UserIsDialog(active) ? active : 0;
}

inline POINT CentreOf(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

inline void ClickAt(POINT p, bool doubleClick = false)
{
    for (int i = 0; i < (doubleClick ? 2 : 1); ++i) {
        UserInjectEvent(BackendEvent{BACKEND_EVENT_MOUSE_DOWN, p.x, p.y, BACKEND_BUTTON_LEFT, 0, 0});
        UserInjectEvent(BackendEvent{BACKEND_EVENT_MOUSE_UP, p.x, p.y, BACKEND_BUTTON_LEFT, 0, 0});
    }
}

inline void ClickControl(HWND hwnd, bool doubleClick = false)
{
    ClickAt(CentreOf(hwnd), doubleClick);
}

inline void KeyEvent(int vk, bool down)
{
    UserInjectEvent(BackendEvent{down ? BACKEND_EVENT_KEY_DOWN : BACKEND_EVENT_KEY_UP, 0, 0, 0, vk, 0});
}

// A key, with the modifier keys given held around it.
inline void Chord(int vk, std::initializer_list<int> held = {})
{
    for (int m : held)
        KeyEvent(m, true);
    KeyEvent(vk, true);
    KeyEvent(vk, false);
    for (int m : held)
        KeyEvent(m, false);
}

// Letters, digits, blanks and a few marks, typed on the keys that make them.
inline void TypeText(const std::string& text)
{
    for (char c : text) {
        if (c >= 'a' && c <= 'z')
            Chord(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            Chord(c, {VK_SHIFT});
        else if ((c >= '0' && c <= '9') || c == ' ')
            Chord(c);
        else if (c == '-')
            Chord(0xBD);
        else if (c == '.')
            Chord(0xBE);
        else if (c == '*')
            Chord(VK_MULTIPLY);
        else if (c == '\\')
            Chord(0xDC);
        else if (c == '\r')
            Chord(VK_RETURN);
    }
}

inline std::string TextOf(HWND hwnd)
{
    char buffer[512];
    int n = GetWindowText(hwnd, buffer, sizeof buffer);
    return std::string(buffer, static_cast<size_t>(n > 0 ? n : 0));
}

// The WM_COMMAND notifications a parent got from one control, in order.
inline std::vector<WORD> Notifications(HWND parent, HWND control)
{
    std::vector<WORD> out;
    for (const Received& r : Got(WM_COMMAND, parent))
        if (LOWORD(r.lParam) == control)
            out.push_back(HIWORD(r.lParam));
    return out;
}

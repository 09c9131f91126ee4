// Shared by the window-system tests: a clean window system on a virtual
// clock, windows that record what they receive, and input as a person
// makes it.
#pragma once

#include "windows.h"
#include "user_host.h"

#include "platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

inline std::vector<Received>& Log()
{
    static std::vector<Received> log;
    return log;
}

inline LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Log().push_back(Received{hwnd, message, wParam, lParam});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The messages of one kind that a window got, in order.
inline std::vector<Received> Got(UINT message, HWND hwnd = 0)
{
    std::vector<Received> out;
    for (const Received& r : Log())
        if (r.message == message && (hwnd == 0 || r.hwnd == hwnd))
            out.push_back(r);
    return out;
}

class UserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A desktop of this test alone: tests run side by side must not
        // see each other's windows.
        desktop_ = "/tmp/qvdw-test-desktop-" + std::to_string(getpid());
        PlatformSettingOverride("Desktop", desktop_.c_str());
        UserResetState();
        UserUseVirtualClock(TRUE);
        Log().clear();
        Register("Plain", 0);
        Register("Clicky", CS_DBLCLKS);
    }
    void TearDown() override
    {
        UserResetState();
        Log().clear();
        std::remove((desktop_ + "/messages").c_str());
        rmdir(desktop_.c_str());
        PlatformSettingOverride("Desktop", nullptr);
    }

    std::string desktop_;

    static void Register(const char* name, UINT style)
    {
        WNDCLASS wc{};
        wc.style = style;
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = 1;
        wc.lpszClassName = name;
        wc.hbrBackground = COLOR_WINDOW + 1;
        ASSERT_NE(RegisterClass(&wc), 0);
    }

    static HWND TopLevel(const char* cls = "Plain", DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                         RECT r = RECT{20, 20, 420, 320})
    {
        return CreateWindow(cls, "Top", style, r.left, r.top, r.right - r.left, r.bottom - r.top, 0,
                            0, 1, nullptr);
    }

    static HWND Child(HWND parent, const char* cls, int id, RECT r)
    {
        return CreateWindow(cls, "", WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, parent, static_cast<HMENU>(id), 1, nullptr);
    }

    // Delivers everything waiting, as a message loop would (paints included).
    static int Pump(int limit = 1000)
    {
        MSG m;
        int n = 0;
        while (n < limit && PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
            ++n;
        }
        return n;
    }

    static void Mouse(BackendEventKind kind, int x, int y, int button = BACKEND_BUTTON_LEFT)
    {
        UserInjectEvent(BackendEvent{kind, x, y, button, 0, 0});
    }
    static void Click(int x, int y)
    {
        Mouse(BACKEND_EVENT_MOUSE_DOWN, x, y);
        Mouse(BACKEND_EVENT_MOUSE_UP, x, y);
    }
    static void Key(int vk, bool down)
    {
        UserInjectEvent(
            BackendEvent{down ? BACKEND_EVENT_KEY_DOWN : BACKEND_EVENT_KEY_UP, 0, 0, 0, vk, 0});
    }
    static void Press(int vk)
    {
        Key(vk, true);
        Key(vk, false);
    }
};

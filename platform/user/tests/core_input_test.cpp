// Mouse and keyboard input: double clicks, capture, the pointer clip,
// mouse activation, focus and activation messages, cursors.
#include "user_test_support.h"

namespace {

// Injects mouse, key and host activation events and checks the messages that the windows record.
// Most tests open their windows, call Pump to get the start-up messages out of the way, clear the
// log, inject input, call Pump again and pick out messages by number and window with Got. The
// pointer position changes at injection and activation messages are sent directly, so those checks
// need no Pump in between. Windows sit at chosen screen positions, which makes the expected client
// points simple subtractions.
class InputTest : public UserTest {};

// Client coordinates of a message.
POINT At(const Received& r)
{
    // The casts to SHORT keep the sign. With the mouse captured, a point can lie left of or above
    // the client area, and without the cast -1 would read as 65535.
    return POINT{static_cast<SHORT>(LOWORD(r.lParam)), static_cast<SHORT>(HIWORD(r.lParam))};
}

struct DoubleClickCase {
    const char* cls;
    DWORD gapMs;
    bool expectDouble;
};

class DoubleClickTest : public InputTest, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClickTest, SecondPressBecomesADoubleClickOnlyForClassesThatAskForIt)
{
    const DoubleClickCase& c = GetParam();
    HWND w = TopLevel(c.cls, WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
    Pump();
    Log().clear();
    Click(50, 50);
    // The test moves the clock itself, so the gap does not depend on the speed of the machine. 100
    // ms is short enough for a double click, 600 ms is too long even for "Clicky".
    UserAdvanceClock(c.gapMs);
    // The second press is one pixel off the first, which must still count as the same place.
    Click(51, 50);
    Pump();
    EXPECT_EQ(Got(WM_LBUTTONDBLCLK, w).size(), c.expectDouble ? 1u : 0u);
    // The double click replaces the second button-down message instead of following it: one down
    // and one double click, or else two downs. Both releases are reported either way.
    EXPECT_EQ(Got(WM_LBUTTONDOWN, w).size(), c.expectDouble ? 1u : 2u);
    EXPECT_EQ(Got(WM_LBUTTONUP, w).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Classes, DoubleClickTest,
                         ::testing::Values(DoubleClickCase{"Clicky", 100, true},
                                           DoubleClickCase{"Plain", 100, false},
                                           DoubleClickCase{"Clicky", 600, false}));

TEST_F(InputTest, MouseMessagesCarryClientPointAndKeyFlags)
{
    // The client area starts at screen point (100, 50), so the press at (110, 70) must arrive as
    // (10, 20).
    HWND w = TopLevel("Plain", WS_POPUP | WS_VISIBLE, RECT{100, 50, 300, 250});
    Pump();
    Log().clear();
    Key(VK_SHIFT, true);
    Mouse(BACKEND_EVENT_MOUSE_DOWN, 110, 70);
    Mouse(BACKEND_EVENT_MOUSE_MOVE, 130, 90);
    Mouse(BACKEND_EVENT_MOUSE_UP, 130, 90);
    Pump();
    auto down = Got(WM_LBUTTONDOWN, w);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(At(down[0]).x, 10);
    EXPECT_EQ(At(down[0]).y, 20);
    EXPECT_EQ(down[0].wParam, MK_LBUTTON | MK_SHIFT);
    auto moves = Got(WM_MOUSEMOVE, w);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().wParam & MK_LBUTTON, MK_LBUTTON);
    auto up = Got(WM_LBUTTONUP, w);
    ASSERT_EQ(up.size(), 1u);
    // The flags show the state after the event: the left button is already up, while Shift is
    // still held.
    EXPECT_EQ(up[0].wParam, MK_SHIFT);
}

TEST_F(InputTest, TheDesktopFollowsANewScreenSize)
{
    HWND w = TopLevel("Plain", WS_POPUP | WS_VISIBLE, RECT{10, 10, 110, 110});
    Pump();
    Log().clear();
    // The backend takes the new size first; the event then tells the window system about it, and
    // the desktop window's rectangle follows once the event is pumped.
    ASSERT_TRUE(BackendResizeScreen(800, 500));
    UserInjectEvent(BackendEvent{BACKEND_EVENT_RESIZE, 800, 500, 0, 0, 0});
    Pump();
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(desktop.right, 800);
    EXPECT_EQ(desktop.bottom, 500);
    EXPECT_FALSE(Got(WM_PAINT, w).empty()) << "windows are drawn again on the new screen";
}

TEST_F(InputTest, CaptureTakesTheMouseOutsideTheWindow)
{
    HWND a = TopLevel("Plain", WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
    HWND b = TopLevel("Plain", WS_POPUP | WS_VISIBLE, RECT{200, 0, 300, 100});
    Pump();
    // SetCapture returns the previous holder, and nobody held the mouse yet.
    EXPECT_EQ(SetCapture(a), 0);
    EXPECT_EQ(GetCapture(), a);
    Log().clear();
    // This point lies over b, but a holds the capture. Since a starts at the screen origin, its
    // client x is 250, well beyond its width of 100.
    Mouse(BACKEND_EVENT_MOUSE_MOVE, 250, 50);
    Pump();
    auto moves = Got(WM_MOUSEMOVE, a);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(At(moves[0]).x, 250);
    EXPECT_TRUE(Got(WM_MOUSEMOVE, b).empty());
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), 0);
    Mouse(BACKEND_EVENT_MOUSE_MOVE, 251, 50);
    Pump();
    EXPECT_EQ(Got(WM_MOUSEMOVE, b).size(), 1u);
    DestroyWindow(b);
    SetCapture(a);
    // The window is destroyed while it holds the capture. The capture must go with it, or mouse
    // input would keep going to a dead handle.
    DestroyWindow(a);
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(InputTest, ClipCursorHoldsThePointerInside)
{
    // The right and bottom edges are exclusive, so this clip is a single row of pixels: a move to
    // (500, 90) ends at x 299 and y 40.
    RECT row{10, 40, 300, 41};
    ClipCursor(&row);
    Mouse(BACKEND_EVENT_MOUSE_MOVE, 500, 90);
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 299);
    EXPECT_EQ(p.y, 40);
    ClipCursor(nullptr);
    Mouse(BACKEND_EVENT_MOUSE_MOVE, 500, 90);
    GetCursorPos(&p);
    EXPECT_EQ(p.y, 90);
}

TEST_F(InputTest, ActivationSendsActivateAppThenActivateAndSetsFocus)
{
    HWND a = TopLevel();
    Pump();
    auto app = Got(WM_ACTIVATEAPP, a);
    ASSERT_EQ(app.size(), 1u);
    EXPECT_EQ(app[0].wParam, TRUE);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);
    Log().clear();
    HWND b = TopLevel();
    // No Pump is needed here, because creating b sends these messages during the call instead of
    // queueing them.
    auto off = Got(WM_ACTIVATE, a);
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].wParam, WA_INACTIVE);
    EXPECT_EQ(LOWORD(off[0].lParam), b);
    auto kill = Got(WM_KILLFOCUS, a);
    ASSERT_EQ(kill.size(), 1u);
    auto on = Got(WM_SETFOCUS, b);
    ASSERT_EQ(on.size(), 1u);
    // The activation moved between two windows of the same program, so the program as a whole was
    // neither activated nor deactivated.
    EXPECT_TRUE(Got(WM_ACTIVATEAPP).empty());
    Log().clear();
    // When the host window loses activation, both top-level windows are told, and there is neither
    // an active window nor a focus. Activating the host again brings back b, the window that was
    // active last.
    UserInputHostActivate(FALSE);
    EXPECT_EQ(Got(WM_ACTIVATEAPP, a).size(), 1u);
    EXPECT_EQ(Got(WM_ACTIVATEAPP, b)[0].wParam, FALSE);
    EXPECT_EQ(GetActiveWindow(), 0);
    EXPECT_EQ(GetFocus(), 0);
    UserInputHostActivate(TRUE);
    EXPECT_EQ(GetActiveWindow(), b);
}

TEST_F(InputTest, ClickOnAnInactiveWindowAsksMouseActivateFirst)
{
    HWND a = TopLevel("Plain", WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
    HWND b = TopLevel("Plain", WS_POPUP | WS_VISIBLE, RECT{200, 0, 300, 100});
    // The child covers (10, 10) to (50, 50) of a, so the click at (20, 20) hits the child and the
    // question has to travel up to its parent.
    HWND kid = Child(a, "Plain", 3, RECT{10, 10, 50, 50});
    Pump();
    ASSERT_EQ(GetActiveWindow(), b);
    Log().clear();
    Click(20, 20);
    Pump();
    std::vector<UINT> order;
    for (const Received& r : Log())
        if (r.message == WM_MOUSEACTIVATE || r.message == WM_ACTIVATE ||
            r.message == WM_LBUTTONDOWN)
            order.push_back(r.message);
    // Two WM_MOUSEACTIVATE, at least one WM_ACTIVATE and the button press make four. Checking the
    // size first also keeps the indexing below in range.
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[0], static_cast<UINT>(WM_MOUSEACTIVATE));  // to the child
    EXPECT_EQ(order[1], static_cast<UINT>(WM_MOUSEACTIVATE));  // passed to the parent
    EXPECT_EQ(GetActiveWindow(), a);
    auto ma = Got(WM_MOUSEACTIVATE, kid);
    ASSERT_EQ(ma.size(), 1u);
    // wParam names the top-level window that would become active, even though the child is the one
    // asked.
    EXPECT_EQ(ma[0].wParam, a);
    EXPECT_EQ(LOWORD(ma[0].lParam), HTCLIENT);
    EXPECT_EQ(Got(WM_LBUTTONDOWN, kid).size(), 1u);
}

TEST_F(InputTest, DisabledWindowsTakeNoInputAndLoseTheFocus)
{
    HWND w = TopLevel("Plain", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
    HWND kid = Child(w, "Plain", 4, RECT{10, 10, 60, 60});
    Pump();
    SetFocus(kid);
    // The child has the focus at this point, so disabling it must also take the focus away.
    EnableWindow(kid, FALSE);
    EXPECT_EQ(GetFocus(), 0);
    Log().clear();
    Click(20, 20);
    Pump();
    EXPECT_TRUE(Got(WM_LBUTTONDOWN, kid).empty());
    EXPECT_EQ(Got(WM_LBUTTONDOWN, w).size(), 1u);  // falls to the parent
    // With the parent disabled as well, there is no window left to take the click.
    EnableWindow(w, FALSE);
    Log().clear();
    Click(100, 100);
    Pump();
    EXPECT_TRUE(Got(WM_LBUTTONDOWN).empty());
}

TEST_F(InputTest, ClassCursorIsSetOverTheClientArea)
{
    HCURSOR wait = LoadCursor(0, IDC_WAIT);
    ASSERT_NE(wait, 0);
    // Loading the same stock cursor twice gives the same handle, and an unknown number gives 0.
    EXPECT_EQ(LoadCursor(0, IDC_WAIT), wait);
    EXPECT_EQ(LoadCursor(0, MAKEINTRESOURCE(9)), 0);
    HWND w = TopLevel("Plain", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
    Pump();
    // The cursor belongs to the class. It takes effect when the move is pumped and the window gets
    // its WM_SETCURSOR.
    SetClassWord(w, GCW_HCURSOR, wait);
    Mouse(BACKEND_EVENT_MOUSE_MOVE, 50, 50);
    Pump();
    EXPECT_EQ(GetCursor(), wait);
    EXPECT_EQ(Got(WM_SETCURSOR, w).size(), 1u);
}

TEST_F(InputTest, KeysGoToTheFocusWindow)
{
    HWND w = TopLevel();
    HWND kid = Child(w, "Plain", 8, RECT{0, 0, 50, 50});
    Pump();
    // SetFocus returns the window that had the focus before: the parent, which got it when it was
    // activated.
    EXPECT_EQ(SetFocus(kid), w);
    Log().clear();
    Press('X');
    Pump();
    EXPECT_EQ(Got(WM_KEYDOWN, kid).size(), 1u);
    EXPECT_EQ(Got(WM_CHAR, kid).size(), 1u);
    EXPECT_TRUE(Got(WM_KEYDOWN, w).empty());
}

}  // namespace

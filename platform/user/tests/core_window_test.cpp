// Classes, creation, the tree, placement, show states, words and texts,
// and the failure values for bad handles and unknown classes.
#include "user_test_support.h"

#include <cstring>
#include <string>

namespace {

// Exercises the window calls from creation to destruction and checks them by return values and by
// the messages a recording window procedure leaves in Log. A typical test makes windows with
// TopLevel or Child, clears Log, makes the call under test and reads the result with Got; without
// the clearing, messages from creation would be counted too. Tests that need special behaviour
// register their own class with a lambda as its procedure. Such a lambda must convert to a plain
// function pointer and so cannot capture, which is why data it shares with the test body is
// static.
class WindowTest : public UserTest {};

TEST_F(WindowTest, CreationSendsTheCreateMessagesInOrder)
{
    HWND w = TopLevel("Plain", WS_OVERLAPPEDWINDOW, RECT{10, 10, 110, 110});
    ASSERT_NE(w, 0);
    std::vector<UINT> first;
    for (const Received& r : Log())
        first.push_back(r.message);
    // An ASSERT rather than an EXPECT, because the lines below index the first four entries and
    // would read past the end of a shorter log.
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ(first[0], static_cast<UINT>(WM_NCCREATE));
    EXPECT_EQ(first[1], static_cast<UINT>(WM_CREATE));
    EXPECT_EQ(first[2], static_cast<UINT>(WM_SIZE));
    EXPECT_EQ(first[3], static_cast<UINT>(WM_MOVE));
    // The style lacks WS_VISIBLE, so creation alone must not show the window.
    EXPECT_FALSE(IsWindowVisible(w));
}

TEST_F(WindowTest, CreateStructReachesWmCreate)
{
    static std::string name;
    WNDCLASS wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        // lpszName is copied into a std::string during WM_CREATE, so the test does not depend on
        // how long the create structure lives.
        if (m == WM_CREATE)
            name = LParamTo<CREATESTRUCT>(lp)->lpszName;
        return DefWindowProc(h, m, wp, lp);
    };
    wc.hInstance = 1;
    wc.lpszClassName = "Names";
    ASSERT_NE(RegisterClass(&wc), 0);
    ASSERT_NE(CreateWindow("Names", "Given", WS_POPUP, 0, 0, 10, 10, 0, 0, 1, nullptr), 0);
    EXPECT_EQ(name, "Given");
}

TEST_F(WindowTest, RefusingCreateGivesNoWindow)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        // Answering -1 to WM_CREATE vetoes the window, and CreateWindow then returns 0 although
        // the class is valid.
        return m == WM_CREATE ? -1 : DefWindowProc(h, m, wp, lp);
    };
    wc.hInstance = 1;
    wc.lpszClassName = "Refuses";
    ASSERT_NE(RegisterClass(&wc), 0);
    EXPECT_EQ(CreateWindow("Refuses", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 1, nullptr), 0);
    EXPECT_EQ(RegisterClass(&wc), 0);  // already there
}

TEST_F(WindowTest, BadHandlesAndUnknownClassesGiveFailureValues)
{
    HWND w = TopLevel();
    HMENU menu = CreateMenu();
    DestroyWindow(w);
    // Four kinds of bad handle: null, a window already destroyed, a live handle of another kind (a
    // menu) and a plain number.
    const HWND bad[] = {0, w, menu, 0x1234};
    for (HWND h : bad) {
        EXPECT_FALSE(IsWindow(h)) << h;
        EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 0) << h;
        EXPECT_EQ(GetWindowWord(h, 0), 0) << h;
        EXPECT_FALSE(ShowWindow(h, SW_SHOW)) << h;
        EXPECT_FALSE(DestroyWindow(h)) << h;
        // A null window is legal for SetTimer, which then makes a timer without a window, so the
        // null case is replaced by 0x1234 to keep the expected failure.
        EXPECT_EQ(SetTimer(h == 0 ? 0x1234 : h, 1, 10, nullptr), 0u) << h;
        // Filled with "x" so that the check below shows the failing call empties the buffer rather
        // than leaving it alone.
        char text[8] = "x";
        EXPECT_EQ(GetWindowText(h, text, sizeof text), 0) << h;
        EXPECT_EQ(text[0], '\0');
        EXPECT_EQ(GetClassName(h, text, sizeof text), 0) << h;
    }
    EXPECT_FALSE(PostMessage(w, WM_USER, 0, 0));
    EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 1, nullptr), 0);
    // The class exists here; the creation fails because the parent of the WS_CHILD window has been
    // destroyed.
    EXPECT_EQ(CreateWindow("Plain", "", WS_CHILD, 0, 0, 1, 1, w, 0, 1, nullptr), 0);
    EXPECT_EQ(RegisterClass(nullptr), 0);
    EXPECT_EQ(DispatchMessage(nullptr), 0);
}

TEST_F(WindowTest, MessagesPostedToADestroyedWindowAreDropped)
{
    HWND w = TopLevel();
    PostMessage(w, WM_USER, 0, 0);
    DestroyWindow(w);
    // Cleared after the destruction, so that only what Pump delivers from the queue can show up in
    // the log.
    Log().clear();
    Pump();
    EXPECT_TRUE(Got(WM_USER).empty());
}

TEST_F(WindowTest, DestroyGoesParentFirstThenChildrenAndFreesTheTree)
{
    HWND w = TopLevel();
    HWND kid = Child(w, "Plain", 1, RECT{0, 0, 10, 10});
    Log().clear();
    DestroyWindow(w);
    // WM_DESTROY travels from the parent down while the children still exist; WM_NCDESTROY comes
    // from the bottom up, so the child's is first there.
    auto destroys = Got(WM_DESTROY);
    ASSERT_EQ(destroys.size(), 2u);
    EXPECT_EQ(destroys[0].hwnd, w);
    EXPECT_EQ(destroys[1].hwnd, kid);
    auto nc = Got(WM_NCDESTROY);
    ASSERT_EQ(nc.size(), 2u);
    EXPECT_EQ(nc[0].hwnd, kid);
    EXPECT_FALSE(IsWindow(kid));
}

TEST_F(WindowTest, ChildGeometryAndCoordinates)
{
    HWND w = TopLevel("Plain", WS_POPUP | WS_BORDER | WS_VISIBLE, RECT{100, 100, 300, 200});
    RECT rc;
    GetClientRect(w, &rc);
    // The popup is 200 by 100 with a border of one pixel on each side, which leaves a client area
    // of 198 by 98.
    EXPECT_EQ(rc.right, 198);
    EXPECT_EQ(rc.bottom, 98);
    HWND kid = CreateWindow("Plain", "", WS_CHILD | WS_BORDER | WS_HSCROLL | WS_VISIBLE, 10, 20,
                            100, 60, w, static_cast<HMENU>(77), 1, nullptr);
    EXPECT_EQ(GetDlgCtrlID(kid), 77);
    EXPECT_EQ(GetParent(kid), w);
    GetWindowRect(kid, &rc);
    // The child's position counts from the parent's client origin, (101, 101) inside the border,
    // so (10, 20) becomes (111, 121) on the screen.
    EXPECT_EQ(rc.left, 111);
    EXPECT_EQ(rc.top, 121);
    GetClientRect(kid, &rc);
    EXPECT_EQ(rc.right, 98);
    // The border takes 2 of the 60 pixels, and the horizontal scroll bar takes its height from the
    // remaining 58.
    EXPECT_EQ(rc.bottom, 58 - GetSystemMetrics(SM_CYHSCROLL));
    POINT p{0, 0};
    ClientToScreen(kid, &p);
    // The child's window starts at x 111 and its own border adds 1. Seen from the parent's client
    // origin at 101, the same point is 11.
    EXPECT_EQ(p.x, 112);
    ScreenToClient(w, &p);
    EXPECT_EQ(p.x, 11);
    EXPECT_EQ(WindowFromPoint(POINT{150, 150}), kid);
    // (5, 5) lies in the parent's client area but above and left of the child at (10, 20), so the
    // parent itself is the answer.
    EXPECT_EQ(ChildWindowFromPoint(w, POINT{5, 5}), w);
}

TEST_F(WindowTest, MoveWindowSendsMoveAndSizeAndKeepsExtraWords)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = 1;
    // Two extra bytes hold exactly one word, at offset 0; offset 2 is already outside.
    wc.cbWndExtra = 2;
    wc.lpszClassName = "Extra";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND w = TopLevel();
    HWND kid = Child(w, "Extra", 2, RECT{0, 0, 50, 50});
    // SetWindowWord returns the previous word, so the 0 also shows that extra bytes start out
    // cleared.
    EXPECT_EQ(SetWindowWord(kid, 0, 5), 0);
    EXPECT_EQ(GetWindowWord(kid, 0), 5);
    EXPECT_EQ(GetWindowWord(kid, 2), 0);  // past the extra bytes
    Log().clear();
    MoveWindow(kid, 5, 6, 70, 80, FALSE);
    auto size = Got(WM_SIZE, kid);
    ASSERT_EQ(size.size(), 1u);
    // Width is in the low word and height in the high word. For WM_MOVE below, x and y are packed
    // the same way.
    EXPECT_EQ(size[0].lParam, MAKELONG(70, 80));
    auto move = Got(WM_MOVE, kid);
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].lParam, MAKELONG(5, 6));
}

TEST_F(WindowTest, ShowStatesAndSizeKinds)
{
    HWND other = TopLevel();
    HWND w = TopLevel("Plain", WS_OVERLAPPEDWINDOW, RECT{10, 10, 210, 110});
    // Another window is made active first, so that the check after minimising can tell whether w
    // took the activation.
    SetActiveWindow(other);
    Log().clear();
    ShowWindow(w, SW_SHOWMINNOACTIVE);
    EXPECT_TRUE(IsIconic(w));
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(GetActiveWindow(), other);
    auto size = Got(WM_SIZE, w);
    ASSERT_FALSE(size.empty());
    // Only the last WM_SIZE counts, as the test allows more than one per change.
    EXPECT_EQ(size.back().wParam, SIZE_MINIMIZED);
    Log().clear();
    ShowWindow(w, SW_SHOWNORMAL);
    EXPECT_FALSE(IsIconic(w));
    EXPECT_EQ(GetActiveWindow(), w);
    size = Got(WM_SIZE, w);
    ASSERT_FALSE(size.empty());
    EXPECT_EQ(size.back().wParam, SIZE_RESTORED);
    RECT rc;
    GetWindowRect(w, &rc);
    // The restored window is back at the rectangle it was created with, 10 to 210, so minimising
    // must not overwrite the stored normal position.
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.right, 210);
    ShowWindow(w, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(w));
    GetClientRect(w, &rc);
    EXPECT_EQ(rc.right, GetSystemMetrics(SM_CXSCREEN));
}

TEST_F(WindowTest, CreatedMinimisedKeepsItsNormalPlace)
{
    HWND w = TopLevel("Plain", WS_OVERLAPPEDWINDOW | WS_MINIMIZE | WS_VISIBLE,
                      RECT{16, 16, 316, 216});
    EXPECT_TRUE(IsIconic(w));
    // The window has never been shown at normal size, so the rectangle restored here can only come
    // from the one given at creation.
    ShowWindow(w, SW_RESTORE);
    RECT rc;
    GetWindowRect(w, &rc);
    EXPECT_EQ(rc.left, 16);
    EXPECT_EQ(rc.bottom, 216);
}

TEST_F(WindowTest, TextStyleAndSubclassing)
{
    HWND w = TopLevel();
    SetWindowText(w, "QV Daubwand - PIC.PCX");
    char buf[64];
    EXPECT_EQ(GetWindowText(w, buf, sizeof buf), 21);
    EXPECT_STREQ(buf, "QV Daubwand - PIC.PCX");
    // The size includes the terminating zero: a buffer of 3 takes "QV" and the terminator, and the
    // result counts 2 characters.
    EXPECT_EQ(GetWindowText(w, buf, 3), 2);
    EXPECT_STREQ(buf, "QV");
    EXPECT_EQ(GetWindowTextLength(w), 21);
    EXPECT_EQ(GetClassName(w, buf, sizeof buf), 5);
    EXPECT_STREQ(buf, "Plain");
    LONG style = GetWindowLong(w, GWL_STYLE);
    SetWindowLong(w, GWL_STYLE, style | WS_VSCROLL);
    EXPECT_EQ(GetWindowLong(w, GWL_STYLE), static_cast<LONG>(style | WS_VSCROLL));

    static LONG previous;
    // Must be read before the new procedure is installed; the subclass passes on whatever it does
    // not handle through this value.
    previous = GetWindowLong(w, GWL_WNDPROC);
    ASSERT_NE(previous, 0);
    auto sub = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_USER + 5)
            return 55;
        return CallWindowProc(reinterpret_cast<WNDPROC>(static_cast<intptr_t>(previous)), h, m,
                              wp, lp);
    };
    EXPECT_EQ(SetWindowLong(w, GWL_WNDPROC, WndProcToLong(sub)), previous);
    EXPECT_EQ(SendMessage(w, WM_USER + 5, 0, 0), 55);
    // The subclass does not answer this message, so the right length shows that the call reached
    // the previous procedure.
    EXPECT_EQ(SendMessage(w, WM_GETTEXTLENGTH, 0, 0), 21);
    EXPECT_EQ(SetWindowLong(w, GWL_WNDPROC, 12345), 0);  // not a procedure
}

TEST_F(WindowTest, EnumAndFindSeeTopLevelWindows)
{
    HWND a = TopLevel();
    HWND b = TopLevel("Clicky");
    Child(a, "Clicky", 1, RECT{0, 0, 5, 5});
    // The class name is matched without regard to case, and the child of the same class under a is
    // not a candidate.
    EXPECT_EQ(FindWindow("clicky", nullptr), b);
    EXPECT_EQ(FindWindow(nullptr, "Top"), b);  // topmost first
    EXPECT_EQ(FindWindow("Plain", "Nope"), 0);
    static std::vector<HWND> seen;
    // The vector is static and would keep entries if the test ran twice in one process.
    seen.clear();
    EnumWindows([](HWND h, LPARAM) -> BOOL {
        seen.push_back(h);
        return TRUE;
    }, 0);
    // Two and not three, because EnumWindows leaves out the child.
    EXPECT_EQ(seen.size(), 2u);
    // Raising the window also activates it, as both checks below require.
    BringWindowToTop(a);
    EXPECT_EQ(GetTopWindow(0), a);
    EXPECT_EQ(GetActiveWindow(), a);
}

}  // namespace

// The queue's order: posted before input, WM_QUIT, then WM_PAINT and
// WM_TIMER only when nothing else waits; sent messages bypass the queue.
#include "user_test_support.h"

namespace {

// Fills the message queue and checks what comes out of it and in which order, with a clock that
// moves only when the test says so. Tests that use a window pump its start-up messages away first,
// so that only their own messages are waiting. They then read the queue directly through
// PeekMessage, GetMessage or Drain, or let Pump dispatch and look at what the window recorded.
// Drain does not dispatch, so the window procedure does not see what it takes.
class QueueTest : public UserTest {};

std::vector<UINT> Drain()
{
    std::vector<UINT> order;
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
        order.push_back(m.message);
        // Nothing is dispatched here, so no window procedure would validate the window. WM_PAINT
        // would keep coming back and the loop would not end.
        if (m.message == WM_PAINT)
            ValidateRect(m.hwnd, nullptr);
    }
    return order;
}

TEST_F(QueueTest, PostedInputQuitPaintTimerInThatOrder)
{
    HWND w = TopLevel();
    Pump();
    SetTimer(w, 7, 10, nullptr);
    // The 10 ms timer is already due before anything else is queued, yet it must come out last.
    UserAdvanceClock(20);
    InvalidateRect(w, nullptr, FALSE);
    Mouse(BACKEND_EVENT_MOUSE_MOVE, 100, 100);
    PostMessage(w, WM_USER + 1, 0, 0);
    // The quit request is made between two posted messages but has to wait for the second one, and
    // for the mouse move too.
    PostQuitMessage(3);
    PostMessage(w, WM_USER + 2, 0, 0);
    std::vector<UINT> order = Drain();
    std::vector<UINT> want{WM_USER + 1, WM_USER + 2, WM_MOUSEMOVE, WM_QUIT, WM_PAINT, WM_TIMER};
    EXPECT_EQ(order, want);
}

TEST_F(QueueTest, SentMessagesRunAtOnceAndReturnTheResult)
{
    HWND w = TopLevel();
    Pump();
    Log().clear();
    PostMessage(w, WM_USER + 1, 0, 0);
    EXPECT_EQ(SendMessage(w, WM_GETTEXTLENGTH, 0, 0), 3);  // "Top"
    ASSERT_FALSE(Log().empty());
    // The posted message is still waiting, since nothing has pumped the queue. The sent one has
    // already run and is the first in the log.
    EXPECT_EQ(Log().front().message, static_cast<UINT>(WM_GETTEXTLENGTH));
}

TEST_F(QueueTest, GetMessageAnswersFalseOnQuitWithTheCode)
{
    PostQuitMessage(42);
    MSG m;
    EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(m.wParam, 42);
}

TEST_F(QueueTest, TimerFiresOnlyWhenDueAndNotOnceForEveryMissedInterval)
{
    HWND w = TopLevel();
    Pump();
    EXPECT_EQ(SetTimer(w, 5, 70, nullptr), 5u);
    UserAdvanceClock(69);
    EXPECT_TRUE(Drain().empty());
    // 569 ms have now passed, enough for eight intervals of 70 ms, but only one WM_TIMER comes
    // out.
    UserAdvanceClock(500);
    EXPECT_EQ(Drain(), std::vector<UINT>{WM_TIMER});
    EXPECT_TRUE(KillTimer(w, 5));
    UserAdvanceClock(500);
    EXPECT_TRUE(Drain().empty());
    EXPECT_FALSE(KillTimer(w, 5));
}

TEST_F(QueueTest, TimerProcIsCalledByDispatch)
{
    // A lambda used as a plain function pointer cannot capture locals, so the counter is static.
    // It is set to 0 separately because a static keeps its value if the test is repeated.
    static int calls;
    calls = 0;
    // Without a window the system picks the timer's number, and KillTimer needs that returned
    // value.
    UINT id = SetTimer(0, 0, 10, [](HWND, UINT, UINT, DWORD) { ++calls; });
    ASSERT_NE(id, 0u);
    UserAdvanceClock(10);
    Pump();
    EXPECT_EQ(calls, 1);
    KillTimer(0, id);
}

TEST_F(QueueTest, FilterTakesOnlyTheWantedMessages)
{
    HWND a = TopLevel();
    HWND b = TopLevel();
    Pump();
    PostMessage(a, WM_USER, 1, 0);
    PostMessage(b, WM_USER, 2, 0);
    PostMessage(a, WM_COMMAND, 3, 0);
    MSG m;
    // The window filter passes over a's message, although it was posted earlier.
    ASSERT_TRUE(PeekMessage(&m, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 2);
    // PM_NOREMOVE leaves the command in the queue. The unfiltered call after it takes the oldest
    // message, the one with wParam 1.
    ASSERT_TRUE(PeekMessage(&m, 0, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
    EXPECT_EQ(m.wParam, 3);
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 1);
}

TEST_F(QueueTest, IdleHookRunsWhenNothingWaitsAndMayFeedTheQueue)
{
    HWND w = TopLevel();
    Pump();
    static HWND target;
    static int runs;
    target = w;
    runs = 0;
    UserSetIdleHook(
        [](BOOL, void*) -> BOOL {
            // The first run posts a message and returns TRUE, so GetMessage looks again and finds
            // it. Any further run returns FALSE to say that there is no more to do.
            if (++runs > 1)
                return FALSE;
            PostMessage(target, WM_USER + 9, 0, 0);
            return TRUE;
        },
        nullptr);
    MSG m;
    ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 9));
    UserSetIdleHook(nullptr, nullptr);
}

TEST_F(QueueTest, KeysBecomeCharactersThroughTranslateMessage)
{
    HWND w = TopLevel();
    Pump();
    SetFocus(w);
    Log().clear();
    Key(VK_SHIFT, true);
    Press('A');
    Key(VK_SHIFT, false);
    Press('B');
    Press(VK_ESCAPE);
    Pump();
    std::vector<WPARAM> chars;
    for (const Received& r : Got(WM_CHAR, w))
        chars.push_back(r.wParam);
    // Shift gives a capital A, the B after its release comes out small, and Escape is character
    // 27. Shift itself sends a key-down message but no character.
    EXPECT_EQ(chars, (std::vector<WPARAM>{'A', 'b', 27}));
    auto downs = Got(WM_KEYDOWN, w);
    ASSERT_FALSE(downs.empty());
    EXPECT_EQ(downs[0].wParam, VK_SHIFT);
}

TEST_F(QueueTest, AltKeysAreSystemKeysAndKeyStateFollowsTheQueue)
{
    HWND w = TopLevel();
    Pump();
    SetFocus(w);
    Log().clear();
    Key(VK_MENU, true);
    Key('F', true);
    // GetKeyState follows the messages already taken from the queue, so Alt still counts as up
    // here, while GetAsyncKeyState sees the key at once.
    EXPECT_GE(0, GetKeyState(VK_MENU));  // nothing taken yet
    EXPECT_LT(GetAsyncKeyState(VK_MENU), 0);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_SYSKEYDOWN));
    EXPECT_LT(GetKeyState(VK_MENU), 0);
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_SYSKEYDOWN));
    // Bit 29 of lParam says that Alt was held when the key went down.
    EXPECT_NE(m.lParam & (1L << 29), 0);
    // TranslateMessage puts the character message in the queue, where the next PeekMessage finds
    // it. It is a small f because Shift is not held.
    TranslateMessage(&m);
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_SYSCHAR));
    EXPECT_EQ(m.wParam, 'f');
}

}  // namespace

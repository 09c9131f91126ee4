// Scroll bars: ranges and positions, and the SB_ codes that clicks and
// thumb drags send, with the end of a drag as each Windows generation
// reports it.
#include "user_test_support.h"

#include "platform.h"

namespace {

// Checks the scroll bar built into a window and the separate scroll bar control, from the stored
// range to the messages that mouse actions cause. The fixture opens a 200 by 200 pop-up at the
// screen origin with a vertical range of 0 to 100 and the position at 0. Tests click or drag at
// fixed points of the bar, call Pump and compare the recorded WM_VSCROLL messages, which Codes
// returns as pairs of scroll code and position.
class ScrollTest : public UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        w = TopLevel("Plain", WS_POPUP | WS_VSCROLL | WS_VISIBLE, RECT{0, 0, 200, 200});
        SetScrollRange(w, SB_VERT, 0, 100, FALSE);
        Pump();
        Log().clear();
    }
    void TearDown() override
    {
        // The override outlives the test's window, so it is lifted here for every scroll test,
        // whether or not the test set one.
        PlatformSettingOverride("WindowsVersion", nullptr);
        UserTest::TearDown();
    }
    std::vector<std::pair<WPARAM, int>> Codes()
    {
        std::vector<std::pair<WPARAM, int>> out;
        // The code is in wParam and the position in the low word of lParam. The word is read
        // without a sign, so a position of -1 would show up as 65535.
        for (const Received& r : Got(WM_VSCROLL, w))
            out.push_back({r.wParam, static_cast<int>(LOWORD(r.lParam))});
        return out;
    }
    HWND w = 0;
    // The bar lies at x 183..199; arrows 17 high; the thumb 17 high moves in 149 pixels.
    static constexpr int kBarX = 190;
};

TEST_F(ScrollTest, RangeAndPositionAreKeptAndClamped)
{
    // The call returns the old position, 0. The new one is cut to the end of the range, so 150
    // becomes 100.
    EXPECT_EQ(SetScrollPos(w, SB_VERT, 150, FALSE), 0);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 100);
    SetScrollRange(w, SB_VERT, -500, 500, TRUE);
    int lo = 0, hi = 0;
    GetScrollRange(w, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, -500);
    EXPECT_EQ(hi, 500);
    EXPECT_EQ(GetScrollPos(w, SB_HORZ), 0);
    // A handle that names no window gives position 0.
    EXPECT_EQ(GetScrollPos(0x1234, SB_VERT), 0);
}

TEST_F(ScrollTest, EmptyRangeHidesTheBarAndARealOneBringsItBack)
{
    RECT rc;
    GetClientRect(w, &rc);
    EXPECT_EQ(rc.right, 200 - GetSystemMetrics(SM_CXVSCROLL));
    // A range whose ends are equal leaves nothing to scroll: the style bit goes away and the
    // client area grows to the full 200 pixels. The next real range sets the bit again.
    SetScrollRange(w, SB_VERT, 0, 0, TRUE);
    EXPECT_FALSE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL);
    GetClientRect(w, &rc);
    EXPECT_EQ(rc.right, 200);
    SetScrollRange(w, SB_VERT, 0, 10, TRUE);
    EXPECT_TRUE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL);
}

struct ClickCase {
    int y;
    WPARAM code;
};

class ScrollClickTest : public ScrollTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ScrollClickTest, ClickSendsItsCodeThenEndScroll)
{
    Click(kBarX, GetParam().y);
    Pump();
    auto codes = Codes();
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0].first, GetParam().code);
    EXPECT_EQ(codes[1].first, SB_ENDSCROLL);
}

// With the position at 0 the thumb covers y 17 to 33. So 5 hits the upper arrow (0 to 16), 195 the
// lower arrow (183 to 199) and 150 the track below the thumb.
INSTANTIATE_TEST_SUITE_P(Parts, ScrollClickTest,
                         ::testing::Values(ClickCase{5, SB_LINEUP}, ClickCase{195, SB_LINEDOWN},
                                           ClickCase{150, SB_PAGEDOWN}));

TEST_F(ScrollTest, PageUpAboveTheThumb)
{
    // At position 100 the thumb sits at the lower end, from y 166. Without this step y 30 would
    // hit the thumb itself, not the track above it.
    SetScrollPos(w, SB_VERT, 100, FALSE);
    Click(kBarX, 30);
    Pump();
    ASSERT_FALSE(Codes().empty());
    EXPECT_EQ(Codes()[0].first, SB_PAGEUP);
}

TEST_F(ScrollTest, HoldingAnArrowRepeats)
{
    static int step;
    step = 0;
    // The button goes down and stays down. The release comes from the idle hook, which runs while
    // the bar waits for more input.
    Mouse(BACKEND_EVENT_MOUSE_DOWN, kBarX, 5);
    UserSetIdleHook(
        [](BOOL, void*) -> BOOL {
            // Two idle runs move the clock by 450 ms each, and each brings one repeat. The third
            // releases the button, so the total is the first step, two repeats and the end code.
            if (step++ < 2)
                UserAdvanceClock(450);
            else
                UserInjectEvent(BackendEvent{BACKEND_EVENT_MOUSE_UP, kBarX, 5,
                                             BACKEND_BUTTON_LEFT, 0, 0});
            return TRUE;
        },
        nullptr);
    Pump();
    UserSetIdleHook(nullptr, nullptr);
    auto codes = Codes();
    ASSERT_EQ(codes.size(), 4u);
    EXPECT_EQ(codes[0].first, SB_LINEUP);
    EXPECT_EQ(codes[2].first, SB_LINEUP);
    EXPECT_EQ(codes[3].first, SB_ENDSCROLL);
}

struct DragCase {
    const char* version;
    std::vector<WPARAM> codes;
};

class ThumbDragTest : public ScrollTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ThumbDragTest, DragTracksThenReportsThePosition)
{
    // Set before the button goes down, so that the whole drag runs under the chosen version.
    PlatformSettingOverride("WindowsVersion", GetParam().version);
    Mouse(BACKEND_EVENT_MOUSE_DOWN, kBarX, 25);   // 8 pixels into the thumb
    Mouse(BACKEND_EVENT_MOUSE_MOVE, kBarX, 99);   // thumb 74 of 149 pixels down
    Mouse(BACKEND_EVENT_MOUSE_UP, kBarX, 99);
    Pump();
    auto codes = Codes();
    std::vector<WPARAM> got;
    for (auto& c : codes)
        got.push_back(c.first);
    EXPECT_EQ(got, GetParam().codes);
    ASSERT_GE(codes.size(), 2u);
    // The thumb was gripped 8 pixels below its top, so at y 99 its top is at 91, which is 74 below
    // the start at 17. 74 * 100 / 149 is 49.7, rounded to 50.
    EXPECT_EQ(codes[0].second, 50);
    EXPECT_EQ(codes[1].second, 50);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 0);  // the program moves the thumb itself
}

// Both versions track and then report the final position; only 3.0 adds SB_ENDSCROLL after it.
INSTANTIATE_TEST_SUITE_P(
    Versions, ThumbDragTest,
    ::testing::Values(DragCase{"3.0", {SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}},
                      DragCase{"2.11", {SB_THUMBTRACK, SB_THUMBPOSITION}}));

TEST_F(ScrollTest, ScrollBarControlNotifiesItsParent)
{
    // For a child window the menu argument carries the control's number, here 110.
    HWND bar = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 10, 10, 17, 100, w,
                            static_cast<HMENU>(110), 1, nullptr);
    ASSERT_NE(bar, 0);
    SetScrollRange(bar, SB_CTL, -1, 3600, FALSE);
    // The range starts below zero, so -1 is a valid position and must come back as it is, not as
    // an error or a large number.
    SetScrollPos(bar, SB_CTL, -1, FALSE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), -1);
    // The control covers y 10 to 109 and its lower arrow the last 17 rows, from 93, so 105 is
    // inside the arrow.
    Click(15, 105);  // the lower arrow
    Pump();
    auto got = Got(WM_VSCROLL, w);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].wParam, SB_LINEDOWN);
    // The high word of lParam holds the control's handle, which tells the parent which bar the
    // message came from.
    EXPECT_EQ(HIWORD(got[0].lParam), bar);
}

}  // namespace

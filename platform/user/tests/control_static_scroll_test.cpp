// Static controls and scroll-bar controls in a parent window.
#include "dialog_test_support.h"

namespace {

// Fixture with one top-level parent, which receives the scroll messages checked below.
class StaticScrollTest : public UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        parent = TopLevel();
    }
    HWND parent = 0;
};

// Pixels of the colour inside a window's client area, on the screen.
int CountPixels(HWND hwnd, COLORREF colour)
{
    RECT r;
    GetClientRect(hwnd, &r);
    // The client rectangle starts at 0, 0, while pixels are read from the screen, so its origin is
    // converted first.
    POINT o{0, 0};
    ClientToScreen(hwnd, &o);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += ScreenPixelColor(o.x + x, o.y + y) == colour;
    return n;
}

TEST_F(StaticScrollTest, StaticTextIsDrawnInBlackOnWhiteAndRedrawnWhenSet)
{
    HWND s = CreateWindow("STATIC", "", WS_CHILD | WS_VISIBLE | SS_CENTER, 10, 10, 120, 20, parent,
                          static_cast<HMENU>(50), 1, nullptr);
    Pump();
    // With no text there is no black at all, so any black counted later comes from the text.
    EXPECT_EQ(CountPixels(s, RGB(0, 0, 0)), 0);
    SetWindowText(s, "Loading");
    Pump();
    EXPECT_EQ(TextOf(s), "Loading");
    // A loose bound, because the exact count depends on the font.
    EXPECT_GT(CountPixels(s, RGB(0, 0, 0)), 20);
    // The control reports itself as transparent to the mouse, so clicks go to what lies beneath.
    EXPECT_EQ(SendMessage(s, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
    HWND frame = CreateWindow("STATIC", "", WS_CHILD | WS_VISIBLE | SS_BLACKRECT, 10, 40, 10, 10,
                              parent, static_cast<HMENU>(51), 1, nullptr);
    Pump();
    // The 10 by 10 rectangle is filled completely, not just outlined.
    EXPECT_EQ(CountPixels(frame, RGB(0, 0, 0)), 100);
}

TEST_F(StaticScrollTest, ScrollBarControlsTakeNegativeRangesAndNotifyTheirParent)
{
    HWND bar = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 10, 100, 200, 17,
                            parent, static_cast<HMENU>(110), 1, nullptr);
    ASSERT_NE(bar, 0);
    SetScrollRange(bar, SB_CTL, -500, 500, FALSE);
    // Returns the position before the call, still 0 here, and not the new one.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, -100, TRUE), 0);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), -100);
    int lo = 0, hi = 0;
    GetScrollRange(bar, SB_CTL, &lo, &hi);
    EXPECT_EQ(lo, -500);
    EXPECT_EQ(hi, 500);
    Pump();
    Log().clear();
    RECT r;
    GetWindowRect(bar, &r);
    // Four pixels in from the right end lies on the arrow button, not on the shaft.
    ClickAt(POINT{r.right - 4, (r.top + r.bottom) / 2});
    Pump();
    auto got = Got(WM_HSCROLL, parent);
    ASSERT_FALSE(got.empty());
    // SB_LINEDOWN has the same value as SB_LINERIGHT, so it also stands for one step right.
    EXPECT_EQ(got.front().wParam, SB_LINEDOWN);
    // The high word of lParam names the control, which tells it apart from the window's own scroll
    // bar.
    EXPECT_EQ(HIWORD(got.front().lParam), bar);
    EXPECT_EQ(got.back().wParam, SB_ENDSCROLL);
}

}  // namespace

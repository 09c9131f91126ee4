// The "BUTTON" class: what a click does to each kind, radio groups,
// presses that are taken back, owner drawing and double clicks.
#include "dialog_test_support.h"

namespace {

// Gives each test a parent window, already pumped, for its buttons to notify.
class ButtonTest : public UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        parent = TopLevel();
        Pump();
    }
    // A child window's id travels in the menu argument. All buttons share x 10 and a height of 24,
    // so a test with several must space them by y.
    HWND Button(DWORD style, int id, int y = 10, const char* text = "Press")
    {
        return CreateWindow("BUTTON", text, WS_CHILD | WS_VISIBLE | style, 10, y, 120, 24, parent,
                            static_cast<HMENU>(id), 1, nullptr);
    }
    HWND parent = 0;
};

// A button style, the number of single clicks it gets, and the BM_GETCHECK value expected after
// the last one.
struct ClickCase {
    DWORD style;
    int clicks;
    UINT check;
};

class ButtonClickTest : public ButtonTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClickTest, EachClickNotifiesAndAutomaticKindsChangeTheirCheck)
{
    const ClickCase& c = GetParam();
    HWND b = Button(c.style, 7);
    Pump();
    Log().clear();
    for (int i = 0; i < c.clicks; ++i) {
        ClickControl(b);
        Pump();
        UserAdvanceClock(1000);  // no double clicks
    }
    // One BN_CLICKED for each click and nothing else, so two clicks give a list of two.
    EXPECT_EQ(Notifications(parent, b), std::vector<WORD>(static_cast<size_t>(c.clicks), BN_CLICKED));
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.check));
    EXPECT_EQ(GetFocus(), b);
}

// Plain check boxes and radio buttons notify but leave the mark to the program, hence 0. An
// automatic check box goes 0, 1, 0, a three-state one 0, 1, 2, and an automatic radio button stays
// at 1 on its second click.
INSTANTIATE_TEST_SUITE_P(Kinds, ButtonClickTest,
                         ::testing::Values(ClickCase{BS_PUSHBUTTON, 1, 0}, ClickCase{BS_CHECKBOX, 1, 0},
                                           ClickCase{BS_AUTOCHECKBOX, 1, 1},
                                           ClickCase{BS_AUTOCHECKBOX, 2, 0},
                                           ClickCase{BS_AUTO3STATE, 2, 2}, ClickCase{BS_RADIOBUTTON, 1, 0},
                                           ClickCase{BS_AUTORADIOBUTTON, 2, 1}));

TEST_F(ButtonTest, AutomaticRadioButtonsClearTheOthersOfTheirGroupOnly)
{
    // WS_GROUP starts a group that runs to the next control with that style, so a and b belong
    // together and the third button stands alone.
    HWND a = Button(BS_AUTORADIOBUTTON | WS_GROUP, 1, 10);
    HWND b = Button(BS_AUTORADIOBUTTON, 2, 40);
    HWND other = Button(BS_AUTORADIOBUTTON | WS_GROUP, 3, 70);
    SendMessage(a, BM_SETCHECK, 1, 0);
    SendMessage(other, BM_SETCHECK, 1, 0);
    Pump();
    ClickControl(b);
    Pump();
    EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendMessage(other, BM_GETCHECK, 0, 0), 1);
}

TEST_F(ButtonTest, AClickThroughAGroupBoxReachesTheButtonBeneathIt)
{
    // The group box comes first, so it lies above the radio buttons it frames.
    CreateWindow("BUTTON", "Kind", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 0, 200, 100, parent,
                 static_cast<HMENU>(9), 1, nullptr);
    // The button spans y 40 to 64 inside the 200 by 100 frame, so the click meets the group box
    // first and must pass through it.
    HWND radio = Button(BS_AUTORADIOBUTTON | WS_GROUP, 1, 40);
    Pump();
    ClickControl(radio);
    Pump();
    EXPECT_EQ(SendMessage(radio, BM_GETCHECK, 0, 0), 1);
}

TEST_F(ButtonTest, PressReleasedOutsideOrOnADisabledButtonDoesNotClick)
{
    HWND b = Button(BS_PUSHBUTTON, 7);
    Pump();
    Log().clear();
    POINT in = CentreOf(b);
    UserInjectEvent(BackendEvent{BACKEND_EVENT_MOUSE_DOWN, in.x, in.y, BACKEND_BUTTON_LEFT, 0, 0});
    Pump();
    // Holding the button down shows it as pushed, although no click has been reported yet.
    EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // 200 pixels down is far beyond the 24-pixel button, so the release there takes the press
    // back.
    UserInjectEvent(BackendEvent{BACKEND_EVENT_MOUSE_MOVE, in.x, in.y + 200, BACKEND_BUTTON_LEFT, 0, 0});
    UserInjectEvent(BackendEvent{BACKEND_EVENT_MOUSE_UP, in.x, in.y + 200, BACKEND_BUTTON_LEFT, 0, 0});
    Pump();
    EXPECT_FALSE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EnableWindow(b, FALSE);
    // Keeps the next click from pairing with the earlier press as a double click.
    UserAdvanceClock(1000);
    ClickControl(b);
    Pump();
    // One check covers both halves: the log was not cleared in between, so neither the abandoned
    // press nor the click on the disabled button may have notified.
    EXPECT_TRUE(Notifications(parent, b).empty());
}

TEST_F(ButtonTest, SpaceBarClicksTheFocusedButton)
{
    HWND b = Button(BS_AUTOCHECKBOX, 7);
    SetFocus(b);
    Pump();
    Log().clear();
    Chord(VK_SPACE);
    Pump();
    // The key must do all that a mouse click does, both notify and change the check.
    EXPECT_EQ(Notifications(parent, b), std::vector<WORD>{BN_CLICKED});
    EXPECT_EQ(IsDlgButtonChecked(parent, 7), 1u);
}

// What DrawParentProc has seen. It is global because a window procedure has no access to the test
// object, so a test must reset it first.
struct DrawSeen {
    int count = 0;
    DRAWITEMSTRUCT last{};
};
DrawSeen g_draw;

LRESULT CALLBACK DrawParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        ++g_draw.count;
        // Copied by value, because the sender's structure need not outlive the message.
        g_draw.last = *LParamTo<DRAWITEMSTRUCT>(lParam);
        return TRUE;
    }
    // Everything else still goes to the recorder, or Notifications would find nothing for this
    // parent.
    return RecordingProc(hwnd, message, wParam, lParam);
}

TEST_F(ButtonTest, OwnerDrawnButtonsAskTheirParentToDrawAndReportDoubleClicks)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = DrawParentProc;
    wc.hInstance = 1;
    wc.lpszClassName = "DrawParent";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND owner = CreateWindow("DrawParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, 0, 0, 1, nullptr);
    HWND b = CreateWindow("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 20, 20, 50, 40, owner,
                          static_cast<HMENU>(116), 1, nullptr);
    // Reset before the pump, so that the first painting is what gets counted.
    g_draw = DrawSeen{};
    Pump();
    ASSERT_GT(g_draw.count, 0);
    EXPECT_EQ(g_draw.last.CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(g_draw.last.CtlID, 116u);
    EXPECT_EQ(g_draw.last.hwndItem, b);
    EXPECT_EQ(g_draw.last.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    // The rectangle is relative to the button: its right edge is the width 50, not 70 as it would
    // be in the parent.
    EXPECT_EQ(g_draw.last.rcItem.right, 50);
    Log().clear();
    ClickControl(b, true);
    Pump();
    // The second press of the pair is reported as BN_DOUBLECLICKED in place of another BN_CLICKED.
    EXPECT_EQ(Notifications(owner, b), (std::vector<WORD>{BN_CLICKED, BN_DOUBLECLICKED}));
    // The click gave the button the focus, and the latest drawing request must show it.
    EXPECT_TRUE(g_draw.last.itemState & ODS_FOCUS);
}

}  // namespace

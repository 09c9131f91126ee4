// Accelerators: keys of the table become WM_COMMAND with 1 in the high word
// of lParam; a disabled or greyed item's key sends nothing, while a key
// whose pop-up alone is disabled still does (the programs check that).
#include "user_test_support.h"

namespace {

// Builds a window whose menu holds two pop-ups, plus a four-entry accelerator table, and checks
// which key presses turn into WM_COMMAND. The key tests queue events with Chord or Press, drain
// them through Loop, then read what the window recorded in the shared message log. SetUp empties
// that log last, so a test counts only the messages its own keys cause.
class AcceleratorTest : public UserTest {
protected:
    void SetUp() override
    {
        // The base set-up must run first: it resets the window system and registers the "Plain"
        // class that the window below uses.
        UserTest::SetUp();
        const ParsedAccelerator table[] = {
            {FVIRTKEY | FCONTROL, 'S', 103},
            {FVIRTKEY | FCONTROL, 'Z', 304},
            {FVIRTKEY | FSHIFT, VK_DELETE, 205},
            {FVIRTKEY, VK_F1, 801},
        };
        // The count must match the rows above. Commands 205 and 801 have no item in this menu,
        // while 103 and 304 do.
        accel = CreateAcceleratorTable(table, 4);
        HMENU bar = CreateMenu();
        file = CreatePopupMenu();
        AppendMenu(file, MF_STRING, 103, "&Save\t^S");
        display = CreatePopupMenu();
        AppendMenu(display, MF_STRING, 304, "Zoom &In  ( 3)\t^Z");
        AppendMenu(bar, MF_POPUP, file, "&File");
        AppendMenu(bar, MF_POPUP, display, "&Display");
        w = CreateWindow("Plain", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, bar, 1,
                         nullptr);
        // Creation and paint messages are delivered now, so that clearing the log removes them
        // too.
        Pump();
        Log().clear();
    }

    // A message loop with the accelerator table, as the programs run one.
    int Loop()
    {
        int translated = 0;
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
            // A translated message must skip the two calls below, or the window would get the key
            // as well as the command.
            if (TranslateAccelerator(w, accel, &m)) {
                ++translated;
                continue;
            }
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        return translated;
    }

    void Chord(int modifier, int vk)
    {
        // The modifier goes down first and up last, so that it is held when vk arrives.
        Key(modifier, true);
        Press(vk);
        Key(modifier, false);
    }

    std::vector<Received> Commands() { return Got(WM_COMMAND, w); }

    HACCEL accel = 0;
    HMENU file = 0, display = 0;
    HWND w = 0;
};

TEST_F(AcceleratorTest, KeyGivesTheCommandWithHighWordOneAfterMenuInit)
{
    Chord(VK_CONTROL, 'S');
    // The chord makes four key events, but only the press of S, with Ctrl held, counts as
    // translated.
    EXPECT_EQ(Loop(), 1);
    auto cmds = Commands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].wParam, 103);
    EXPECT_EQ(HIWORD(cmds[0].lParam), 1);
    auto popups = Got(WM_INITMENUPOPUP, w);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].wParam, file);
    EXPECT_EQ(Got(WM_INITMENU, w).size(), 1u);
}

struct KeyCase {
    int modifier;  // 0: none
    int vk;
    int command;   // 0: none expected
};

class AcceleratorKeyTest : public AcceleratorTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AcceleratorKeyTest, OnlyTheExactChordMatches)
{
    const KeyCase& c = GetParam();
    if (c.modifier)
        Chord(c.modifier, c.vk);
    else
        Press(c.vk);
    Loop();
    auto cmds = Commands();
    if (c.command == 0) {
        EXPECT_TRUE(cmds.empty());
        return;
    }
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].wParam, c.command);
}

// Plain S and Shift+S miss because the entry for S asks for Ctrl; Ctrl+Delete misses because the
// entry for Delete asks for Shift.
INSTANTIATE_TEST_SUITE_P(Chords, AcceleratorKeyTest,
                         ::testing::Values(KeyCase{VK_SHIFT, VK_DELETE, 205},
                                           KeyCase{0, VK_F1, 801},  // no menu item
                                           KeyCase{0, 'S', 0}, KeyCase{VK_SHIFT, 'S', 0},
                                           KeyCase{VK_CONTROL, VK_DELETE, 0}));

TEST_F(AcceleratorTest, DisabledOrGreyedItemSendsNoCommand)
{
    for (UINT state : {MF_GRAYED, MF_DISABLED}) {
        Log().clear();
        EnableMenuItem(file, 103, MF_BYCOMMAND | state);
        Chord(VK_CONTROL, 'S');
        EXPECT_EQ(Loop(), 1) << state;  // the key is still taken
        EXPECT_TRUE(Commands().empty()) << state;
    }
}

TEST_F(AcceleratorTest, DisabledPopupAloneStillSendsTheCommand)
{
    HMENU bar = GetMenu(w);
    // Position 1 is "&Display", the pop-up that holds item 304; the item itself stays enabled.
    EnableMenuItem(bar, 1, MF_BYPOSITION | MF_GRAYED);
    Chord(VK_CONTROL, 'Z');
    Loop();
    auto cmds = Commands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].wParam, 304);
    EXPECT_EQ(HIWORD(cmds[0].lParam), 1);
    // The program's own guard sees the pop-up's state.
    EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
}

TEST_F(AcceleratorTest, BadTablesAndWindowsTranslateNothing)
{
    // This message would match the F1 entry, so a result of 0 comes from the bad handle and not
    // from the key.
    MSG m{w, WM_KEYDOWN, VK_F1, 1, 0, {0, 0}};
    EXPECT_EQ(TranslateAccelerator(w, 0x1234, &m), 0);
    EXPECT_EQ(TranslateAccelerator(0x1234, accel, &m), 0);
    EXPECT_EQ(TranslateAccelerator(w, accel, nullptr), 0);
    EXPECT_EQ(LoadAccelerators(1, MAKEINTRESOURCE(912)), 0);  // no such resource here
    EXPECT_EQ(CreateAcceleratorTable(nullptr, 0), 0);
}

}  // namespace

// The keyboard in dialogs: tab order, groups and arrows, Enter and Escape,
// the default push button, mnemonics.
#include "dialog_test_support.h"

#include "kernel_module.h"

namespace {

std::vector<WORD> g_commands;

// Records the buttons pressed (BN_CLICKED), not the edit's notifications.
BOOL CALLBACK FormProc(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND) {
        if (HIWORD(lParam) == BN_CLICKED)
            g_commands.push_back(wParam);
        return TRUE;
    }
    return FALSE;
}

class DialogKeyboardTest : public UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        g_commands.clear();
    }
    // Runs the form dialog: each step acts, the next one sees what came of it.
    void RunForm(const std::vector<std::function<void(HWND)>>& actions)
    {
        IdleSteps steps;
        for (const auto& a : actions)
            steps.Then([a] { a(ActiveDialog()); });
        steps.Then([] { EndDialog(ActiveDialog(), 0); });
        EXPECT_EQ(DialogBox(PlatformProgramInstance(), MAKEINTRESOURCE(100), 0, FormProc), 0);
        EXPECT_TRUE(steps.Done());
    }
};

int FocusId()
{
    return GetDlgCtrlID(GetFocus());
}

TEST_F(DialogKeyboardTest, TabVisitsTheTabStopsInTemplateOrderAndShiftTabGoesBack)
{
    std::vector<int> forward, backward;
    std::vector<std::function<void(HWND)>> actions;
    for (int i = 0; i < 7; ++i)
        actions.push_back([&](HWND) { forward.push_back(FocusId()); Chord(VK_TAB); });
    for (int i = 0; i < 3; ++i)
        actions.push_back([&](HWND) { backward.push_back(FocusId()); Chord(VK_TAB, {VK_SHIFT}); });
    actions.push_back([&](HWND) { backward.push_back(FocusId()); });
    RunForm(actions);
    EXPECT_EQ(forward, (std::vector<int>{102, 104, 107, 108, IDOK, IDCANCEL, 10}));
    EXPECT_EQ(backward, (std::vector<int>{102, 10, IDCANCEL, IDOK}));
}

TEST_F(DialogKeyboardTest, ArrowsMoveWithinAGroupAndCheckAutomaticRadioButtons)
{
    std::vector<int> focus;
    std::vector<UINT> checks;
    RunForm({
        [](HWND) { Chord(VK_TAB); },
        [](HWND) { Chord(VK_DOWN); },
        [&](HWND) { focus.push_back(FocusId()); Chord(VK_DOWN); },
        [&](HWND) { focus.push_back(FocusId()); Chord(VK_DOWN); },
        [&](HWND) { focus.push_back(FocusId()); Chord(VK_UP); },
        [&](HWND d) {
            focus.push_back(FocusId());
            for (int id : {104, 105, 106})
                checks.push_back(IsDlgButtonChecked(d, id));
            // Leave the group and come back with Tab: the checked one takes the focus.
            Chord(VK_TAB);
        },
        [](HWND) { Chord(VK_TAB, {VK_SHIFT}); },
        [&](HWND) { focus.push_back(FocusId()); },
    });
    EXPECT_EQ(focus, (std::vector<int>{105, 106, 104, 106, 106}));
    EXPECT_EQ(checks, (std::vector<UINT>{0, 0, 1}));
    EXPECT_EQ(std::count(g_commands.begin(), g_commands.end(), 104), 1);
}

TEST_F(DialogKeyboardTest, EnterPressesTheFocusedOrDefaultButtonAndEscapeCancels)
{
    std::vector<LONG> styles;
    RunForm({
        [](HWND) { Chord(VK_RETURN); },                       // in the edit: the default, OK
        [](HWND d) { SetFocus(GetDlgItem(d, 10)); Chord(VK_RETURN); },  // on Help: Help
        [](HWND d) {
            SendMessage(d, DM_SETDEFID, 10, 0);
            SetFocus(GetDlgItem(d, 102));
            Chord(VK_RETURN);
        },
        [](HWND) { Chord(VK_ESCAPE); },
        [&](HWND d) {
            for (int id : {IDOK, 10})
                styles.push_back(GetWindowLong(GetDlgItem(d, id), GWL_STYLE) & 0x0F);
        },
    });
    EXPECT_EQ(g_commands, (std::vector<WORD>{IDOK, 10, 10, IDCANCEL}));
    EXPECT_EQ(styles, (std::vector<LONG>{BS_PUSHBUTTON, BS_DEFPUSHBUTTON}));
}

TEST_F(DialogKeyboardTest, TheDefaultLookFollowsTheFocusedPushButton)
{
    std::vector<LONG> looks;
    auto record = [&](HWND d) {
        looks.push_back(GetWindowLong(GetDlgItem(d, IDOK), GWL_STYLE) & 0x0F);
        looks.push_back(GetWindowLong(GetDlgItem(d, IDCANCEL), GWL_STYLE) & 0x0F);
    };
    RunForm({
        [&](HWND d) { record(d); Chord(VK_TAB, {VK_SHIFT}); },
        [](HWND) { Chord(VK_TAB, {VK_SHIFT}); },              // on Cancel now
        [&](HWND d) { record(d); Chord(VK_TAB); },
        [](HWND) { Chord(VK_TAB); },                          // back in the edit
        [&](HWND d) { record(d); },
    });
    EXPECT_EQ(looks, (std::vector<LONG>{BS_DEFPUSHBUTTON, BS_PUSHBUTTON, BS_PUSHBUTTON,
                                        BS_DEFPUSHBUTTON, BS_DEFPUSHBUTTON, BS_PUSHBUTTON}));
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(DialogKeyboardTest, MnemonicsReachButtonsLabelsAndGroups)
{
    std::vector<int> focus;
    UINT scale = 0;
    RunForm({
        [](HWND) { Chord('S', {VK_MENU}); },                     // Alt+S: the check box
        [&](HWND d) { focus.push_back(FocusId()); scale = IsDlgButtonChecked(d, 107); Chord('N', {VK_MENU}); },
        [&](HWND) { focus.push_back(FocusId()); Chord('K', {VK_MENU}); },  // the group: its first radio
        [&](HWND) { focus.push_back(FocusId()); Chord('H'); },    // a plain key on a button
        [&](HWND d) { SetFocus(GetDlgItem(d, 102)); Chord('H'); }, // in the edit it is typed
        [&](HWND d) { focus.push_back(FocusId()); focus.push_back(static_cast<int>(TextOf(GetDlgItem(d, 102)).size())); },
    });
    EXPECT_EQ(scale, 1u);
    EXPECT_EQ(focus, (std::vector<int>{107, 102, 104, 102, 1}));
    EXPECT_EQ(std::count(g_commands.begin(), g_commands.end(), 10), 1);
}

}  // namespace

namespace {

// A multi-line field subclassed as a text dialog does it: it asks for
// every key, posts OK for Enter and lets Ctrl+Enter make a line break.
WNDPROC g_editProc = nullptr;
int g_enters = 0;

LRESULT CALLBACK MultiEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETDLGCODE)
        return DLGC_WANTALLKEYS;
    if (message == WM_KEYDOWN && wParam == VK_RETURN && GetKeyState(VK_CONTROL) >= 0) {
        ++g_enters;
        return 0;
    }
    if (message == WM_CHAR && wParam == '\r')
        return 0;  // the character of the Enter taken above
    return CallWindowProc(g_editProc, hwnd, message, wParam, lParam);
}

TEST_F(DialogKeyboardTest, SubclassedEditTakesTheKeysItAsksFor)
{
    g_enters = 0;
    std::string text;
    RunForm({
        [](HWND d) {
            HWND edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | WS_TABSTOP, 4, 4,
                                     100, 40, d, static_cast<HMENU>(600), 0, nullptr);
            g_editProc = WndProcFromLong(SetWindowLong(edit, GWL_WNDPROC, WndProcToLong(MultiEditProc)));
            SetFocus(edit);
            TypeText("ab");
            Chord(VK_RETURN);
            Chord(VK_RETURN, {VK_CONTROL});
            Chord(VK_TAB);
            TypeText("c");
        },
        [&](HWND d) { text = TextOf(GetDlgItem(d, 600)); },
    });
    EXPECT_EQ(g_enters, 1);
    EXPECT_EQ(text, "ab\r\n\tc");
    EXPECT_TRUE(g_commands.empty());  // Enter never reached the dialog
}

}  // namespace

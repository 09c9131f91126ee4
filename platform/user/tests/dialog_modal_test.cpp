// Modal and modeless dialogs from templates: results, creation failures,
// the first focus, the owner's state, dialog units.
#include "dialog_test_support.h"

#include "kernel_module.h"

namespace {

// Runs dialogs from the program's templates and checks their results, first focus, owner handling,
// placement and units. RecordingDlgProc notes what it receives in the global g_seen, and also
// reads from it how to answer WM_INITDIALOG, so tests reset g_seen before they rely on it. A modal
// call blocks until EndDialog, so its input is queued in IdleSteps beforehand; modeless dialogs
// return at once and the test pumps messages itself.
class DialogTest : public UserTest {
protected:
    HINSTANCE Instance() const { return PlatformProgramInstance(); }
};

struct Seen {
    HWND first = 0;      // wParam of WM_INITDIALOG
    LPARAM param = 0;
    BOOL answer = TRUE;  // what WM_INITDIALOG returns
    int endAtInit = -1;  // >= 0: EndDialog with it at WM_INITDIALOG
    std::vector<WORD> commands;
};
// Global because a dialog procedure is a plain function and only WM_INITDIALOG carries the
// caller's parameter.
Seen g_seen;

BOOL CALLBACK RecordingDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        g_seen.first = wParam;
        g_seen.param = lParam;
        // The default of -1 means that the dialog stays open, so 0 is still usable as a result.
        if (g_seen.endAtInit >= 0)
            EndDialog(hDlg, g_seen.endAtInit);
        return g_seen.answer;
    }
    if (message == WM_COMMAND) {
        g_seen.commands.push_back(wParam);
        // OK, Cancel and control 10 end the dialog. Control 10 answers 1234 and not its own id,
        // which lets a test see that the result is what EndDialog was given.
        if (wParam == IDOK || wParam == IDCANCEL || wParam == 10)
            EndDialog(hDlg, wParam == 10 ? 1234 : wParam);
        return TRUE;
    }
    return FALSE;
}

TEST_F(DialogTest, ModalLoopReturnsWhatEndDialogGave)
{
    g_seen = Seen{};
    IdleSteps steps;
    steps.Then([] { ClickControl(GetDlgItem(ActiveDialog(), 10)); });
    EXPECT_EQ(DialogBoxParam(Instance(), MAKEINTRESOURCE(100), 0, RecordingDlgProc, 77), 1234);
    EXPECT_EQ(g_seen.param, 77);
    EXPECT_TRUE(steps.Done());
    EXPECT_EQ(ActiveDialog(), 0);

    g_seen = Seen{};
    g_seen.endAtInit = 42;
    // No steps are queued: the dialog ends itself during WM_INITDIALOG, and the modal call must
    // still return the 42.
    EXPECT_EQ(DialogBox(Instance(), MAKEINTRESOURCE(100), 0, RecordingDlgProc), 42);
}

TEST_F(DialogTest, NoDialogGivesMinusOne)
{
    g_seen = Seen{};
    EXPECT_EQ(DialogBox(Instance(), MAKEINTRESOURCE(999), 0, RecordingDlgProc), -1);
    EXPECT_EQ(DialogBox(Instance(), "NOSUCHDIALOG", 0, RecordingDlgProc), -1);
    EXPECT_EQ(DialogBox(Instance(), MAKEINTRESOURCE(200), 0, RecordingDlgProc), -1);
    // The template is valid here and works in other tests; the bad owner handle alone makes the
    // call fail. Modal calls report failure as -1, since 0 is a possible result, while
    // CreateDialog below gives 0.
    EXPECT_EQ(DialogBox(Instance(), MAKEINTRESOURCE(100), 0x7777, RecordingDlgProc), -1);
    EXPECT_EQ(CreateDialog(Instance(), MAKEINTRESOURCE(999), 0, RecordingDlgProc), 0);
}

TEST_F(DialogTest, InitDialogDecidesTheFirstFocus)
{
    // TRUE lets the dialog put the focus on the control it offered, the edit field. FALSE tells it
    // to leave the focus alone. The offered control is the same in both rounds.
    for (BOOL answer : {TRUE, FALSE}) {
        g_seen = Seen{};
        g_seen.answer = answer;
        HWND focus = 0, edit = 0;
        IdleSteps steps;
        steps.Then([&] {
            focus = GetFocus();
            edit = GetDlgItem(ActiveDialog(), 102);
            EndDialog(ActiveDialog(), 0);
        });
        DialogBox(Instance(), MAKEINTRESOURCE(100), 0, RecordingDlgProc);
        EXPECT_EQ(g_seen.first, edit);
        if (answer)
            EXPECT_EQ(focus, edit);
        else
            EXPECT_NE(focus, edit);
    }
}

TEST_F(DialogTest, OwnerIsDisabledWhileTheDialogRunsAndGetsTheFocusBack)
{
    HWND owner = TopLevel();
    HWND child = Child(owner, "Plain", 5, RECT{10, 10, 60, 40});
    SetFocus(child);
    g_seen = Seen{};
    BOOL enabledDuring = TRUE;
    HWND dialogOwner = 0;
    IdleSteps steps;
    steps.Then([&] {
        enabledDuring = IsWindowEnabled(owner);
        dialogOwner = GetWindow(ActiveDialog(), GW_OWNER);
        // Escape reaches the procedure as an IDCANCEL command, which ends the dialog with that
        // value.
        Chord(VK_ESCAPE);
    });
    EXPECT_EQ(DialogBox(Instance(), MAKEINTRESOURCE(100), child, RecordingDlgProc), IDCANCEL);
    EXPECT_FALSE(enabledDuring);
    // The child was passed as owner, but the dialog is owned by, and disables, the child's
    // top-level window.
    EXPECT_EQ(dialogOwner, owner);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    // The focus goes back to the child that had it before, not merely to the owner window.
    EXPECT_EQ(GetFocus(), child);
}

TEST_F(DialogTest, DialogIsPlacedInDialogUnitsFromItsOwnersClientArea)
{
    HWND owner = TopLevel();
    g_seen = Seen{};
    // expectOk starts in dialog units, an OK button at (30, 100) that is 40 wide and 14 high, and
    // MapDialogRect converts it to pixels in place.
    RECT client{}, window{}, okRect{}, expectOk{30, 100, 70, 114};
    POINT origin{0, 0};
    IdleSteps steps;
    steps.Then([&] {
        HWND d = ActiveDialog();
        GetClientRect(d, &client);
        GetWindowRect(d, &window);
        ClientToScreen(d, &origin);
        GetWindowRect(GetDlgItem(d, IDOK), &okRect);
        MapDialogRect(d, &expectOk);
        EndDialog(d, 0);
    });
    DialogBox(Instance(), MAKEINTRESOURCE(100), owner, RecordingDlgProc);
    LONG units = GetDialogBaseUnits();
    // The low word is the base width and the high word the base height. A horizontal unit is a
    // quarter of the width and a vertical one an eighth of the height, so with a base width of 8,
    // 200 units would be 400 pixels.
    int bx = LOWORD(units), by = HIWORD(units);
    EXPECT_EQ(client.right, 200 * bx / 4);
    EXPECT_EQ(client.bottom, 124 * by / 8);
    EXPECT_EQ(okRect.left - origin.x, expectOk.left);
    EXPECT_EQ(okRect.top - origin.y, expectOk.top);
    EXPECT_EQ(okRect.right - okRect.left, 40 * bx / 4);
    POINT ownerOrigin{0, 0};
    ClientToScreen(owner, &ownerOrigin);
    // The template's position of 10 units counts from the owner's client origin, not from its
    // frame or the screen.
    EXPECT_EQ(window.left, ownerOrigin.x + 10 * bx / 4);
    EXPECT_EQ(window.top, ownerOrigin.y + 10 * by / 8);
}

TEST_F(DialogTest, TemplateFontSetsTheDialogUnits)
{
    HWND d = CreateDialog(Instance(), MAKEINTRESOURCE(300), 0, RecordingDlgProc);
    ASSERT_NE(d, 0);
    HFONT font = static_cast<HFONT>(SendMessage(d, WM_GETFONT, 0, 0));
    EXPECT_NE(font, 0);
    EXPECT_EQ(SendDlgItemMessage(d, IDOK, WM_GETFONT, 0, 0), font);
    // 4 by 8 units is exactly one base cell, so the mapped rectangle gives the dialog's own base
    // units. They must differ from the system's in at least one direction.
    RECT r{0, 0, 4, 8};
    MapDialogRect(d, &r);
    LONG system = GetDialogBaseUnits();
    EXPECT_GT(r.right, 0);
    EXPECT_GT(r.bottom, 0);
    EXPECT_TRUE(r.right != LOWORD(system) || r.bottom != HIWORD(system));
    DestroyWindow(d);
}

TEST_F(DialogTest, ModelessDialogTakesItsKeysThroughIsDialogMessage)
{
    g_seen = Seen{};
    HWND d = CreateDialog(Instance(), MAKEINTRESOURCE(400), 0, RecordingDlgProc);
    ASSERT_NE(d, 0);
    EXPECT_TRUE(IsWindowVisible(d));
    EXPECT_EQ(GetFocus(), GetDlgItem(d, IDCANCEL));
    // Only queued here; the loop below has to carry it through IsDialogMessage, which makes Enter
    // press the focused Cancel button.
    Chord(VK_RETURN);
    MSG m;
    // A message that IsDialogMessage has taken is already handled and must not be translated or
    // dispatched again.
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE))
        if (!IsDialogMessage(d, &m)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    ASSERT_EQ(g_seen.commands, std::vector<WORD>{IDCANCEL});
    // The window outlives EndDialog when there is no modal loop, so the explicit DestroyWindow
    // below is still needed.
    EXPECT_TRUE(IsWindow(d));
    EXPECT_FALSE(IsWindowVisible(d));  // EndDialog hides a modeless dialog
    HWND other = TopLevel();
    // A message for a window outside the dialog must be left for the caller to dispatch.
    m = MSG{other, WM_NULL, 0, 0, 0, {0, 0}};
    EXPECT_FALSE(IsDialogMessage(d, &m));
    DestroyWindow(d);
    EXPECT_FALSE(IsWindow(d));
}

}  // namespace

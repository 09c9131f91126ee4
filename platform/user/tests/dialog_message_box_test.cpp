// Message boxes: every button set answers with the pressed button, the
// default button and Escape, the caption, system-modal boxes, icons, beeps.
#include "dialog_test_support.h"

namespace {

// Runs message boxes to their end and checks the returned button, the layout, the disabling of
// other windows and the beep hook. MessageBox does not return until the box is answered, so each
// test queues its input or measurements in IdleSteps before the call, and the steps then run while
// the box is up. Results leave the steps through captured locals, which are compared after the box
// has closed. The button and key tests are parameterised over tables of styles and expected
// answers.
class MessageBoxTest : public UserTest {};

struct Answer {
    UINT style;
    int press;  // the button clicked
};

class MessageBoxAnswerTest : public MessageBoxTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(MessageBoxAnswerTest, TheClickedButtonIsTheResult)
{
    // The button's control id is also the value MessageBox returns, so one field serves both to
    // find the button and to check the result.
    const Answer& a = GetParam();
    IdleSteps steps;
    steps.Then([&] { ClickControl(GetDlgItem(ActiveDialog(), a.press)); });
    EXPECT_EQ(MessageBox(0, "Question?", "Box", a.style), a.press);
    EXPECT_TRUE(steps.Done());
}

INSTANTIATE_TEST_SUITE_P(
    ButtonSets, MessageBoxAnswerTest,
    ::testing::Values(Answer{MB_OK, IDOK}, Answer{MB_OKCANCEL, IDOK}, Answer{MB_OKCANCEL, IDCANCEL},
                      Answer{MB_ABORTRETRYIGNORE, IDABORT}, Answer{MB_ABORTRETRYIGNORE, IDRETRY},
                      Answer{MB_ABORTRETRYIGNORE, IDIGNORE}, Answer{MB_YESNOCANCEL, IDYES},
                      Answer{MB_YESNOCANCEL, IDNO}, Answer{MB_YESNOCANCEL, IDCANCEL},
                      Answer{MB_YESNO | MB_ICONQUESTION, IDYES}, Answer{MB_YESNO, IDNO},
                      Answer{MB_RETRYCANCEL | MB_ICONEXCLAMATION, IDRETRY},
                      Answer{MB_RETRYCANCEL, IDCANCEL}));

struct KeyAnswer {
    UINT style;
    int vk;
    int result;
};

class MessageBoxKeyTest : public MessageBoxTest, public ::testing::WithParamInterface<KeyAnswer> {};

TEST_P(MessageBoxKeyTest, EnterTakesTheDefaultButtonAndEscapeCancels)
{
    const KeyAnswer& k = GetParam();
    IdleSteps steps;
    steps.Then([&] { Chord(k.vk); });
    EXPECT_EQ(MessageBox(0, "Text", nullptr, k.style), k.result);
}

// MB_DEFBUTTON2 and MB_DEFBUTTON3 move the default along the row: in a Yes, No, Cancel box Enter
// then gives IDNO or IDCANCEL. Escape on a box with only OK answers IDOK.
INSTANTIATE_TEST_SUITE_P(
    Keys, MessageBoxKeyTest,
    ::testing::Values(KeyAnswer{MB_YESNOCANCEL, VK_RETURN, IDYES},
                      KeyAnswer{MB_YESNOCANCEL | MB_DEFBUTTON2, VK_RETURN, IDNO},
                      KeyAnswer{MB_YESNOCANCEL | MB_DEFBUTTON3, VK_RETURN, IDCANCEL},
                      KeyAnswer{MB_OKCANCEL, VK_ESCAPE, IDCANCEL},
                      KeyAnswer{MB_OK | MB_ICONINFORMATION, VK_ESCAPE, IDOK},
                      KeyAnswer{MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, VK_RETURN, IDRETRY}));

TEST_F(MessageBoxTest, EscapeDoesNothingWithoutCancelOrOk)
{
    IdleSteps steps;
    // This Escape must leave the box open. If it closed the box, the second step would have no No
    // button to click.
    steps.Then([] { Chord(VK_ESCAPE); });
    steps.Then([] { ClickControl(GetDlgItem(ActiveDialog(), IDNO)); });
    EXPECT_EQ(MessageBox(0, "Sure?", "Query", MB_YESNO), IDNO);
    EXPECT_TRUE(steps.Done());
}

TEST_F(MessageBoxTest, ShowsItsTextAndCaptionErrorByDefaultAndFitsTheText)
{
    std::string caption, text;
    RECT box{}, label{};
    IdleSteps steps;
    steps.Then([&] {
        HWND d = ActiveDialog();
        caption = TextOf(d);
        // The message text sits in a control with the id 0xFFFF.
        HWND s = GetDlgItem(d, 0xFFFF);
        text = TextOf(s);
        GetWindowRect(d, &box);
        GetWindowRect(s, &label);
        EndDialog(d, IDOK);
    });
    const char* message = "C:\\PICTURES\\A_RATHER_LONG_FILE_NAME_TO_SHOW.PCX could not be read";
    // A null caption gives the title "Error".
    MessageBox(0, message, nullptr, MB_OK | MB_ICONHAND);
    EXPECT_EQ(caption, "Error");
    EXPECT_EQ(text, message);
    EXPECT_GE(label.left, box.left);
    EXPECT_LE(label.right, box.right);
    // The long message must widen the label, not only be stored in it, and the two checks above
    // keep it within the box.
    EXPECT_GT(label.right - label.left, 300);
    int cx = (box.left + box.right) / 2;
    // The box is centred across the screen, with 8 pixels of tolerance.
    EXPECT_NEAR(cx, GetSystemMetrics(SM_CXSCREEN) / 2, 8);
}

TEST_F(MessageBoxTest, SystemModalBoxDisablesEveryWindowAndDrawsItsIcon)
{
    HWND a = TopLevel();
    HWND b = TopLevel();
    // Both start as TRUE so that the test fails if the step never runs.
    BOOL aDuring = TRUE, bDuring = TRUE;
    int red = 0, white = 0, all = 0;
    IdleSteps steps;
    steps.Then([&] {
        aDuring = IsWindowEnabled(a);
        bDuring = IsWindowEnabled(b);
        RECT r;
        GetClientRect(ActiveDialog(), &r);
        POINT o{0, 0};
        // Pixels are read in screen coordinates, so the scan starts at the client area's origin on
        // the screen.
        ClientToScreen(ActiveDialog(), &o);
        for (int y = o.y; y < o.y + r.bottom; ++y)
            for (int x = o.x; x < o.x + r.right; ++x, ++all) {
                // The comparison adds 1 or 0, while the inner loop's header counts all pixels for
                // the share checked below.
                red += ScreenPixelColor(x, y) == RGB(255, 0, 0);
                white += ScreenPixelColor(x, y) == RGB(255, 255, 255);
            }
        // Enter comes last because it closes the box, and its pixels must be read while it is up.
        Chord(VK_RETURN);
    });
    EXPECT_EQ(MessageBox(a, "Stop", "QV Daubwand - Error", MB_OK | MB_ICONHAND | MB_SYSTEMMODAL), IDOK);
    EXPECT_FALSE(aDuring);
    // Window b has no tie to the box's owner, so its being disabled is what sets a system-modal
    // box apart.
    EXPECT_FALSE(bDuring);
    EXPECT_GT(red, 100);
    EXPECT_GT(white, all * 3 / 4);  // the box's background is painted over what lay beneath
    EXPECT_TRUE(IsWindowEnabled(a));
    EXPECT_TRUE(IsWindowEnabled(b));
}

TEST_F(MessageBoxTest, BeepsReachTheHook)
{
    std::vector<UINT> beeps;
    // The hook is a plain function without captures, so it reaches the local vector through the
    // context pointer.
    UserSetBeepHook([](UINT alert, void* context) { static_cast<std::vector<UINT>*>(context)->push_back(alert); },
                    &beeps);
    MessageBeep(0x1010);
    MessageBeep(0);
    // Removes the hook before the vector goes out of scope. The beep after it must not be
    // recorded.
    UserSetBeepHook(nullptr, nullptr);
    MessageBeep(0x1030);
    EXPECT_EQ(beeps, (std::vector<UINT>{0x1010, 0}));
}

}  // namespace

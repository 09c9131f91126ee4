// The dialog driver of the tests: it finds the dialog that waits even when
// another window is active, and a run that goes wrong fails and ends
// instead of waiting for good.
#include "shell_test_support.h"

#include "effects.h"
#include "settings.h"

#include <gtest/gtest-spi.h>

namespace {

const char kOtherClass[] = "DialogStepsOther";

class DialogDriver : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Settings = DefaultSettings();
    }

    static int Gradient() { return RunGradientDialog(0); }
    static std::string Caption(HWND window)
    {
        char text[80] = "";
        GetWindowText(window, text, sizeof text);
        return text;
    }
};

// A loop of the program's own that waits for input with no dialog up.
int PlainLoop()
{
    MSG message;
    while (GetMessage(&message, 0, 0, 0))
        DispatchMessage(&message);
    return 7;
}

TEST_F(DialogDriver, TheWaitingDialogGetsItsStepWhileAnotherWindowIsActive)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = Startup.instance;
    wc.lpszClassName = kOtherClass;
    ASSERT_TRUE(RegisterClass(&wc));
    HWND other = 0;
    std::vector<DialogStep> steps{
        [&](HWND) {
            other = CreateWindow(kOtherClass, "Other", WS_POPUP, 0, 0, 50, 50, 0, 0, Startup.instance, nullptr);
            ShowWindow(other, SW_SHOWNORMAL);
            SetActiveWindow(other);
        },
        [&](HWND dialog) {
            EXPECT_EQ(GetActiveWindow(), other);
            EXPECT_EQ(Caption(dialog), "Select a Gradient Effect");
            SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
    };
    const int result = RunDialogSteps(Gradient, steps);
    EXPECT_EQ(result, 1);
}

TEST_F(DialogDriver, ARunThatGoesWrongFailsAndEnds)
{
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = RunDialogSteps(PlainLoop, {}), "a loop waited with no dialog up");
    EXPECT_EQ(result, 7);
    MSG quit;
    EXPECT_FALSE(PeekMessage(&quit, 0, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the run's quit is left behind";

    EXPECT_NONFATAL_FAILURE(result = RunDialogSteps(Gradient, {}), "a dialog still waits after the last step");
    EXPECT_EQ(result, IDCANCEL);  // ended by the driver

    std::vector<DialogStep> steps{[](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDCANCEL, 0); },
                                  [](HWND) { ADD_FAILURE() << "no second dialog comes"; }};
    EXPECT_NONFATAL_FAILURE(RunDialogSteps(Gradient, steps), "steps left over");
}

}  // namespace

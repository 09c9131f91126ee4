/*
 * Lets a test run modal dialogs and message boxes without a user. An idle hook is called when a
 * message loop runs dry; for RunDialogSteps it finds the waiting dialog and posts the next step to
 * a hidden window, whose procedure runs the step from inside the dialog's own loop. BoxWatch uses
 * the same hook to record each message box's texts and close it at once. Both clear the hook to
 * null when they finish and restore no earlier one, so they must not be nested. A wait that cannot
 * be served becomes a test failure and a quit message instead of a hang.
 */
#include "shell_test_support.h"

#include "user_host.h"

namespace {

const char kStepRunnerClass[] = "DialogStepRunner";
enum { WM_RUNSTEP = WM_USER + 1 };

struct StepRun {
    std::vector<DialogStep> steps;
    size_t next = 0;
    DialogAside aside;
    HWND runner = 0;    // a hidden window the steps are posted to
    HWND dialog = 0;    // what the posted step acts on
    // True from the posting of a step until the runner window takes it up. If the loop runs dry
    // while it is still set, the message was lost.
    bool posted = false;
    bool quit = false;  // the run told the loops to quit
};

// The run under way; runs are never nested (a step does not start one).
StepRun* CurrentRun = nullptr;

LRESULT StepRunnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_RUNSTEP || CurrentRun == nullptr || !CurrentRun->posted)
        return DefWindowProc(window, message, wParam, lParam);
    StepRun& run = *CurrentRun;
    // Cleared before the step runs, as is the advance of next: a step may open another dialog,
    // whose loop then goes idle and must be able to post the step after this one.
    run.posted = false;
    // The vector is not changed while steps run, so the step outlives a
    // nested loop that runs the steps after it.
    run.steps[run.next++](run.dialog);
    return 0;
}

void FailAndQuit(StepRun& run, const char* why)
{
    ADD_FAILURE() << why;
    run.quit = true;
    PostQuitMessage(0);
}

// Acts only when the loop is about to wait. The checks go from broken runs to normal ones: no
// dialog, a step that never ran, the aside, no steps left, and last the posting of the next step.
BOOL OnIdle(BOOL blocking, void* context)
{
    auto& run = *static_cast<StepRun*>(context);
    if (!blocking)
        return FALSE;
    const HWND dialog = WaitingDialog();
    if (dialog == 0) {
        FailAndQuit(run, "a loop waited with no dialog up");
        return TRUE;
    }
    if (run.posted) {
        FailAndQuit(run, "the step posted to the waiting dialog never ran");
        return TRUE;
    }
    // The aside sees the dialog before any step is used up. When it returns true, the next step
    // waits for a later idle call.
    if (run.aside && run.aside(dialog))
        return TRUE;
    if (run.next >= run.steps.size()) {
        ADD_FAILURE() << "a dialog still waits after the last step: " << WindowTexts(dialog);
        // Ending the dialog lets the call under test return, so the test fails instead of waiting
        // for good.
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    run.dialog = dialog;
    run.posted = PostMessage(run.runner, WM_RUNSTEP, 0, 0) != FALSE;
    if (!run.posted)
        FailAndQuit(run, "the step cannot be posted");
    return TRUE;
}

HWND CreateStepRunner()
{
    HINSTANCE instance = PlatformProgramInstance();
    WNDCLASS wc{};
    wc.lpfnWndProc = StepRunnerProc;
    wc.hInstance = instance;
    wc.lpszClassName = kStepRunnerClass;
    RegisterClass(&wc);
    return CreateWindow(kStepRunnerClass, "", WS_POPUP, 0, 0, 0, 0, 0, 0, instance, nullptr);
}

// Texts are joined with " | " and empty ones are skipped. Returning TRUE keeps the enumeration
// going, and a text longer than the buffer is cut.
BOOL AppendText(HWND window, LPARAM lParam)
{
    std::string* texts = LParamTo<std::string>(lParam);
    char text[512];
    if (GetWindowText(window, text, sizeof text) > 0) {
        if (!texts->empty())
            *texts += " | ";
        *texts += text;
    }
    return TRUE;
}

} // namespace

std::string WindowTexts(HWND window)
{
    std::string texts;
    char caption[256];
    GetWindowText(window, caption, sizeof caption);
    texts = caption;
    EnumChildWindows(window, AppendText, PointerToLParam(&texts));
    return texts;
}

// Searches the top-level windows from the front. A modal dialog disables its owner, so the test
// for enabled windows passes over a dialog that has opened another and finds the inner one.
HWND WaitingDialog()
{
    for (HWND h = GetTopWindow(0); h != 0; h = GetWindow(h, GW_HWNDNEXT))
        if (UserIsDialog(h) && IsWindowVisible(h) && IsWindowEnabled(h))
            return h;
    return 0;
}

int RunDialogSteps(const std::function<int()>& call, std::vector<DialogStep> steps, DialogAside aside)
{
    StepRun run;
    run.steps = std::move(steps);
    run.aside = std::move(aside);
    run.runner = CreateStepRunner();
    EXPECT_NE(run.runner, 0) << "no window to post the steps to";
    if (run.runner == 0)
        return 0;
    CurrentRun = &run;
    UserSetIdleHook(OnIdle, &run);
    const int result = call();
    // The hook and CurrentRun point to the local run, so both must be cleared before this function
    // returns.
    UserSetIdleHook(nullptr, nullptr);
    CurrentRun = nullptr;
    DestroyWindow(run.runner);
    UnregisterClass(kStepRunnerClass, PlatformProgramInstance());
    // A quit that no loop has taken would end the first message loop of the next run, so it is
    // removed here.
    if (run.quit) {
        MSG quit;
        PeekMessage(&quit, 0, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
    EXPECT_EQ(run.next, run.steps.size()) << "steps left over";
    return result;
}

// Startup is rebuilt from its defaults so that no test sees the state of the one before; the
// instance is set afterwards because the reset clears it.
void ShellTest::SetUp()
{
    UserResetState();
    Startup = StartupState{};
    Startup.instance = PlatformProgramInstance();
    boxes_.clear();
}

void ShellTest::TearDown() { UserResetState(); }

ShellTest::BoxWatch::BoxWatch(std::vector<std::string>& boxes) : boxes_(boxes)
{
    UserSetIdleHook(&BoxWatch::Hook, this);
}

ShellTest::BoxWatch::~BoxWatch() { UserSetIdleHook(nullptr, nullptr); }

BOOL AnswerWaitingBox(BOOL blocking, std::vector<std::string>& texts, const std::function<int(HWND)>& answer)
{
    if (!blocking)
        return FALSE;
    HWND box = WaitingDialog();
    if (box == 0) {
        ADD_FAILURE() << "a loop waited with no message box up";
        PostQuitMessage(0);
        return TRUE;
    }
    // The texts are read before EndDialog, while the box and its controls still exist.
    texts.push_back(WindowTexts(box));
    EndDialog(box, answer(box));
    return TRUE;
}

BOOL ShellTest::BoxWatch::Hook(BOOL blocking, void* context)
{
    return AnswerWaitingBox(blocking, static_cast<BoxWatch*>(context)->boxes_, [](HWND) { return IDOK; });
}

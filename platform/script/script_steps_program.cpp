// Steps about the program as a whole: its title, the screen, time, and
// closing it.
#include "script_input.h"
#include "script_steps.h"
#include "script_windows.h"

#include "backend.h"
#include "user_host.h"
#include "user_menu.h"
#include "user_message.h"
#include "user_window.h"

#include <algorithm>

namespace {

// The virtual clock moves in slices, so that timers fire in their order
// and the program runs between them.
const int kWaitSliceMs = 10;

}  // namespace

StepState RunExpectTitle(const ScriptStep& step, StepRun& run)
{
    HWND main = MainWindow();
    if (main == 0)
        return run.Fail("the program has no main window");
    std::string title = WindowText(main);
    if (title.find(step.text) == std::string::npos)
        return run.Fail("the title is \"" + title + "\", not \"" + step.text + "\"");
    return StepState::Done;
}

StepState RunSnapshot(const ScriptStep& step, StepRun& run)
{
    if (!ScreenWritePng(step.text.c_str()))
        return run.Fail("cannot write the snapshot " + step.text);
    return StepState::Done;
}

StepState RunWait(const ScriptStep& step, StepRun& run)
{
    if (!StepsOnVirtualClock())
        return GetTickCount() - run.started >= static_cast<DWORD>(step.ms) ? StepState::Done
                                                                           : StepState::Later;
    if (run.stage >= step.ms)
        return StepState::Done;
    int slice = std::min(kWaitSliceMs, step.ms - run.stage);
    UserAdvanceClock(static_cast<DWORD>(slice));
    run.stage += slice;
    return StepState::Again;
}

// As a person closes a window: the system-menu box opens the system menu,
// the arrows walk to Close and Return chooses it; without a box, Alt+F4.
StepState RunQuit(const ScriptStep&, StepRun& run)
{
    HWND main = MainWindow();
    if (main == 0)
        return run.Fail("the program has no main window to close");
    HMENU system = GetSystemMenu(main, FALSE);
    if (run.stage < 2) {
        if (!IsWindowEnabled(main))
            return run.Fail("the main window is disabled (a dialog or message box is open)");
        StepState s = ActivateMainWindow(main, run);
        if (s != StepState::Done)
            return s;
        POINT box;
        if (system == 0 || !FindHitPoint(main, HTSYSMENU, &box)) {
            InputChord(KeyChord{false, false, true, VK_F4});
            return StepState::Done;
        }
        if (!InputReadyForClick())
            return StepState::Later;
        InputClick(box, false);
        run.stage = 2;
        return StepState::Again;
    }
    UINT state = GetMenuState(system, SC_CLOSE, MF_BYCOMMAND);
    if (state == static_cast<UINT>(-1))
        return run.Fail("the system menu has no Close");
    if (state & (MF_GRAYED | MF_DISABLED))
        return run.Fail("Close is greyed in the system menu");
    // The menu opened by the mouse has no item lit: the first Down lights the first item.
    InputPress(VK_DOWN, 1 + ItemsBefore(system, SC_CLOSE));
    InputPress(VK_RETURN, 1);
    return StepState::Done;
}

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

// The item's text as the program wrote it (with its & marks), read from
// the menu bar without opening it: the text a person finds on opening it.
StepState RunExpectMenu(const ScriptStep& step, StepRun& run)
{
    HWND main = MainWindow();
    HMENU bar = main ? GetMenu(main) : 0;
    if (bar == 0)
        return run.Fail("the program has no main window with a menu");
    const UINT id = static_cast<UINT>(step.id);
    if (GetMenuState(bar, id, MF_BYCOMMAND) == static_cast<UINT>(-1))
        return run.Fail("no menu item " + std::to_string(step.id));
    int length = GetMenuString(bar, id, nullptr, 0, MF_BYCOMMAND);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(GetMenuString(bar, id, &text[0], length + 1, MF_BYCOMMAND)));
    if (text.find(step.text) == std::string::npos)
        return run.Fail("menu item " + std::to_string(step.id) + " shows \"" + text + "\", not \"" + step.text + "\"");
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

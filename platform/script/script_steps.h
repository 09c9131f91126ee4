// Carrying out one step. The runner calls a step each time the program
// waits for input, until the step is done: a step that makes input returns
// Again and is called once more when the program has taken that input.
#pragma once

#include "script_parse.h"

#include "types.h"

#include <string>

enum class StepState {
    Done,    // finished; the next step follows
    Again,   // input was given (or the clock moved): call again when idle
    Later,   // nothing to do yet (the host clock must move): call again
    Failed,  // cannot be carried out; StepRun::failure says why
};

struct StepRun {
    int stage = 0;        // the step's own progress
    int calls = 0;        // calls so far
    DWORD started = 0;    // GetTickCount() at the first call
    std::string failure;  // set with Failed

    StepState Fail(const std::string& why)
    {
        failure = why;
        return StepState::Failed;
    }
};

StepState RunStep(const ScriptStep& step, StepRun& run);

// The steps, by group (script_steps_input.cpp, script_steps_dialog.cpp,
// script_steps_program.cpp).
StepState RunMenu(const ScriptStep& step, StepRun& run);
StepState RunKey(const ScriptStep& step, StepRun& run);
StepState RunType(const ScriptStep& step, StepRun& run);
StepState RunMouse(const ScriptStep& step, StepRun& run);
StepState RunDrag(const ScriptStep& step, StepRun& run);
StepState RunPaint(const ScriptStep& step, StepRun& run);
StepState RunPaintDrag(const ScriptStep& step, StepRun& run);
StepState RunClick(const ScriptStep& step, StepRun& run);
StepState RunSet(const ScriptStep& step, StepRun& run);
StepState RunSelect(const ScriptStep& step, StepRun& run);
StepState RunDoubleClick(const ScriptStep& step, StepRun& run);
StepState RunExpect(const ScriptStep& step, StepRun& run);
StepState RunAnswer(const ScriptStep& step, StepRun& run);
StepState RunExpectTitle(const ScriptStep& step, StepRun& run);
StepState RunExpectMenu(const ScriptStep& step, StepRun& run);
StepState RunSnapshot(const ScriptStep& step, StepRun& run);
StepState RunWait(const ScriptStep& step, StepRun& run);
StepState RunQuit(const ScriptStep& step, StepRun& run);

// Brings the main window to the front with a click on its caption: Done
// when it is active, Again after the click (uses stages 0 and 1).
StepState ActivateMainWindow(HWND main, StepRun& run);

// Whether timers run on the virtual clock that only `wait` moves.
void StepsUseVirtualClock(bool isVirtual);
bool StepsOnVirtualClock();

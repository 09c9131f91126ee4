// The table from step kinds to the functions that carry them out.
#include "script_steps.h"

namespace {

struct StepEntry {
    StepKind kind;
    StepState (*run)(const ScriptStep&, StepRun&);
};

// Rows are found by kind, not by position, so their order is free. A new StepKind needs a row
// here, or its steps fail when reached.
const StepEntry kSteps[] = {
    {StepKind::Menu, RunMenu},
    {StepKind::Key, RunKey},
    {StepKind::Type, RunType},
    {StepKind::Mouse, RunMouse},
    {StepKind::Drag, RunDrag},
    {StepKind::Paint, RunPaint},
    {StepKind::PaintDrag, RunPaintDrag},
    {StepKind::Click, RunClick},
    {StepKind::Set, RunSet},
    {StepKind::Select, RunSelect},
    {StepKind::DoubleClick, RunDoubleClick},
    {StepKind::Expect, RunExpect},
    {StepKind::Answer, RunAnswer},
    {StepKind::ExpectTitle, RunExpectTitle},
    {StepKind::ExpectMenu, RunExpectMenu},
    {StepKind::Snapshot, RunSnapshot},
    {StepKind::Wait, RunWait},
    {StepKind::Quit, RunQuit},
};

}  // namespace

StepState RunStep(const ScriptStep& step, StepRun& run)
{
    for (const StepEntry& e : kSteps)
        if (e.kind == step.kind)
            return e.run(step, run);
    // The runner ends the program with this reason and the step's line.
    return run.Fail("step not known to the runner");
}

namespace {

// Set by StartScriptRunner before the first step runs. RunWait reads it to choose between moving
// the clock in slices and watching GetTickCount.
bool g_virtualClock = false;

}  // namespace

void StepsUseVirtualClock(bool isVirtual)
{
    g_virtualClock = isVirtual;
}

bool StepsOnVirtualClock()
{
    return g_virtualClock;
}

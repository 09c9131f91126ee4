// The runner: steps at idle time, the bounds on waiting, and the checks at
// the program's end.
#include "script_runner.h"

#include "script_input.h"
#include "script_parse.h"
#include "script_steps.h"

#include "user_host.h"
#include "user_message.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

// A program that does not wait for input for this many bounds is taken to
// hang (a long operation that pumps no messages).
const long kHangFactor = 3;
const int kWatchIntervalMs = 100;
// Until it first waits for input the program is starting up (modules,
// fonts, drivers), which takes its own time whatever bound the steps have:
// a short "ScriptTimeout" must not end a start-up slowed by a loaded machine.
const long long kStartUpBoundMs = 30000;

long long HostNowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

struct Runner {
    ScriptRunnerOptions options;
    std::vector<ScriptStep> steps;
    size_t next = 0;             // the step being carried out
    StepRun run;
    long long stepBegan = 0;     // host time of the step's first call
    long long lastDone = 0;      // host time the last step finished
    long long began = 0;         // host time the runner was installed
    std::atomic<long long> lastIdle{0};  // host time the program last waited for input, 0 before
    std::atomic<int> line{0};    // the step running or last carried out, for the watchdog
    std::atomic<bool> ended{false};
};

// Never destroyed: the watchdog thread may still look at it while the
// program's statics are torn down.
Runner& R()
{
    static Runner* r = new Runner;
    return *r;
}

// Ends the program at once. `flushAll` keeps what the program wrote to its
// streams; the watchdog does without, as the program may hold their locks.
[[noreturn]] void Fail(int line, const std::string& why, bool flushAll = true)
{
    if (flushAll)
        std::fflush(nullptr);
    std::fprintf(stderr, "%s:%d: %s\n", R().options.file.c_str(), line, why.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

int LastLine()
{
    Runner& r = R();
    return r.steps.empty() ? 0 : r.steps.back().line;
}

BOOL AfterLastStep()
{
    Runner& r = R();
    if (HostNowMs() - r.lastDone > r.options.timeoutMs)
        Fail(LastLine(), "the program did not end after the last step");
    return FALSE;
}

BOOL OnIdle(BOOL blocking, void*)
{
    Runner& r = R();
    // Steps run only when the program waits for input; a program pumping
    // messages in a long operation is not interrupted.
    if (!blocking)
        return FALSE;
    long long now = HostNowMs();
    r.lastIdle = now;
    if (r.next >= r.steps.size())
        return AfterLastStep();
    const ScriptStep& step = r.steps[r.next];
    if (r.run.calls++ == 0) {
        r.run.started = GetTickCount();
        r.stepBegan = now;
        r.line = step.line;
    }
    switch (RunStep(step, r.run)) {
    case StepState::Done:
        ++r.next;
        r.run = StepRun{};
        r.lastDone = HostNowMs();
        return TRUE;
    case StepState::Again:
        return TRUE;
    case StepState::Later: {
        long bound = r.options.timeoutMs + (r.options.virtualClock ? 0 : step.ms);
        if (now - r.stepBegan > bound)
            Fail(step.line, "gave up waiting after " + std::to_string(bound) + " ms");
        return FALSE;
    }
    case StepState::Failed:
        break;
    }
    Fail(step.line, r.run.failure);
}

void AtExit()
{
    Runner& r = R();
    r.ended = true;
    if (r.next < r.steps.size())
        Fail(r.steps[r.next].line, "the program ended before this step was carried out");
}

// Why the program is taken to hang at `now`, or "" while it is not.
std::string HangReason(long long now)
{
    Runner& r = R();
    const long long idle = r.lastIdle;
    if (idle == 0) {
        const long long bound = std::max<long long>(r.options.timeoutMs * kHangFactor, kStartUpBoundMs);
        return now - r.began > bound
                   ? "the program has not waited for input for " + std::to_string(bound) + " ms since it started"
                   : "";
    }
    const long long bound = r.options.timeoutMs * kHangFactor;
    return now - idle > bound
               ? "the program has not waited for input for " + std::to_string(bound) + " ms since this step"
               : "";
}

// Ends a program that stopped waiting for input altogether.
void Watch()
{
    Runner& r = R();
    while (!r.ended) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kWatchIntervalMs));
        const std::string why = HangReason(HostNowMs());
        if (!r.ended && !why.empty())
            Fail(r.line, why, false);
    }
}

bool ReadFile(const std::string& path, std::string* text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    *text = all.str();
    return true;
}

// Snapshots land where the run began, wherever the program moves its
// current directory meanwhile (a file dialog's directory list does).
void AnchorSnapshots(std::vector<ScriptStep>* steps)
{
    char here[4096];
    if (getcwd(here, sizeof here) == nullptr)
        return;
    for (ScriptStep& step : *steps)
        if (step.kind == StepKind::Snapshot && !step.text.empty() && step.text[0] != '/')
            step.text = std::string(here) + "/" + step.text;
}

}  // namespace

bool StartScriptRunner(const ScriptRunnerOptions& options, std::string* error)
{
    std::string text;
    if (!ReadFile(options.file, &text)) {
        *error = "cannot read the script " + options.file;
        return false;
    }
    Runner& r = R();
    r.options = options;
    ScriptParseError parseError;
    if (!ParseScript(text, &r.steps, &parseError)) {
        *error = options.file + ":" + std::to_string(parseError.line) + ": " + parseError.why;
        return false;
    }
    AnchorSnapshots(&r.steps);
    StepsUseVirtualClock(options.virtualClock);
    InputUseVirtualClock(options.virtualClock);
    long long now = HostNowMs();
    r.lastDone = now;
    r.began = now;
    r.lastIdle = 0;
    r.line = r.steps.empty() ? 0 : r.steps.front().line;
    UserSetIdleHook(OnIdle, nullptr);
    std::atexit(AtExit);
    std::thread(Watch).detach();
    return true;
}

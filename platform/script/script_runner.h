// Runs a script's steps one after another whenever the program waits for
// input (its main loop, modal dialogs, message boxes, open menus), and
// ends the program with "FILE:LINE: why" on stderr and status 1 when a step
// cannot be carried out, a wait runs out, or the program ends too early or
// not at all.
#pragma once

#include <string>

struct ScriptRunnerOptions {
    std::string file;
    bool virtualClock = false;  // headless: timers move only by `wait`
    long timeoutMs = 10000;     // the bound of every wait (setting "ScriptTimeout")
};

// Reads the script and installs the runner; false with `error` ("FILE:LINE:
// why", or why the file cannot be read).
bool StartScriptRunner(const ScriptRunnerOptions& options, std::string* error);

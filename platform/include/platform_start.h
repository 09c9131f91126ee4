// How a program of the platform is started: the platform options taken off
// its command line, and the hook that starts the platform's services.
#pragma once

#include <string>

struct PlatformOptions {
    bool headless = false;   // --headless: the screen lives in memory
    std::string scriptFile;  // --script FILE: drive the program by a script
    bool windows2 = false;   // --win2: run as Windows 2.11
    std::string configDir;   // --config DIR: the configuration folder
};

// Called by the start-up code once the options are applied and before
// WinMain: starts the window back-end and the script runner.
void PlatformStart(const PlatformOptions& options);

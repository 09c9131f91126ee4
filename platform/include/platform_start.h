// How a program of the platform is started: the platform options taken off
// its command line (script.h's StartPlatformServices acts on them).
#pragma once

#include <string>

struct PlatformOptions {
    bool headless = false;   // --headless: the screen lives in memory
    std::string scriptFile;  // --script FILE: drive the program by a script
    bool windows2 = false;   // --win2: run as Windows 2.11
    std::string configDir;   // --config DIR: the configuration folder
};

// The command line of a program as the start-up code reads it.
#pragma once

#include "platform_start.h"

#include <string>

struct StartupCommand {
    PlatformOptions options;
    std::string commandLine;  // what WinMain receives
    std::string error;        // why the arguments were refused
};

// Takes the platform options off the arguments. The command line is the
// environment's QV_DOS_COMMAND_TAIL exactly as given when it is set (it is
// then removed, so that the program's own children do not inherit it),
// else the remaining arguments joined by blanks, each one that names an
// existing host path or contains '/' in its DOS form. False, with `error`
// set, for an option without its value.
bool ReadStartupCommand(int argc, char** argv, StartupCommand& command);

// Puts the options that are platform settings into force for this run.
void ApplyPlatformOptions(const PlatformOptions& options);

// Program start-up: reads the command line as DOS would hand it over,
// starts the platform and calls the program's WinMain, whose result is the
// exit status.
#include "command_line.h"
#include "script.h"
#include "windows.h"

#include <cstdio>

int main(int argc, char** argv)
{
    StartupCommand command;
    if (!ReadStartupCommand(argc, argv, command)) {
        std::fprintf(stderr, "%s: %s\n", argc > 0 ? argv[0] : "program", command.error.c_str());
        return 2;
    }
    ApplyPlatformOptions(command.options);
    // The window back-end and the script runner start here.
    if (!StartPlatformServices(command.options))
        return 1;
    HINSTANCE instance = PlatformProgramInstance();
    HINSTANCE previous = PlatformRegisterInstance();
    return WinMain(instance, previous, command.commandLine.data(), SW_SHOWNORMAL);
}

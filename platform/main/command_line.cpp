// Reading the program's command line; see command_line.h.
#include "command_line.h"

#include "kernel_file.h"
#include "platform.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

namespace {

// Splits the arguments into platform options, which fill a PlatformOptions, and words for the
// program, which are joined into its command line. TakeOption moves the caller's index past a
// value it uses, and the first error ends the reading. Options are taken even when the environment
// supplies the command line.
constexpr const char* kDosTailVariable = "QV_DOS_COMMAND_TAIL";

// The slash alone is enough, so the path of a file yet to be created counts too.
bool NamesHostPath(const char* argument)
{
    struct stat info;
    return std::strchr(argument, '/') || stat(argument, &info) == 0;
}

// An argument that cannot be converted is passed on unchanged.
std::string DosForm(const char* argument)
{
    std::string dos;
    if (NamesHostPath(argument) && HostPathToDos(argument, dos))
        return dos;
    return argument;
}

// Takes one platform option at argv[i]; false when argv[i] is none.
bool TakeOption(int argc, char** argv, int& i, StartupCommand& command)
{
    std::string option = argv[i];
    bool hasValue = i + 1 < argc;
    if (option == "--headless") {
        command.options.headless = true;
    } else if (option == "--win2") {
        command.options.windows2 = true;
    } else if (option == "--script" || option == "--config") {
        if (!hasValue) {
            command.error = option + " needs a value";
            return true;
        }
        (option == "--script" ? command.options.scriptFile : command.options.configDir) = argv[++i];
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool ReadStartupCommand(int argc, char** argv, StartupCommand& command)
{
    std::string joined;
    for (int i = 1; i < argc; ++i) {
        if (TakeOption(argc, argv, i, command)) {
            // An option without its value also counts as taken, so the error has to be checked
            // here.
            if (!command.error.empty())
                return false;
            continue;
        }
        if (!joined.empty())
            joined += ' ';
        joined += DosForm(argv[i]);
    }
    // A variable that is set but empty still wins. It is copied before it is removed, as `tail`
    // points into the environment.
    if (const char* tail = std::getenv(kDosTailVariable)) {
        command.commandLine = tail;
        unsetenv(kDosTailVariable);
    } else {
        command.commandLine = joined;
    }
    return true;
}

void ApplyPlatformOptions(const PlatformOptions& options)
{
    if (!options.configDir.empty())
        setenv("QV_CONFIG_DIR", options.configDir.c_str(), 1);
    if (options.windows2)
        PlatformSettingOverride("WindowsVersion", "2.11");
}

// The start of the platform's services for a program: the back-end the
// options choose, and the script runner.
#include "script.h"

#include "../backend/sdl/sdl_backend.h"
#include "script_runner.h"

#include "platform.h"
#include "user_host.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

void BackToHeadless()
{
    BackendSetOperations(nullptr);
}

}  // namespace

bool StartPlatformServices(const PlatformOptions& options)
{
    if (options.headless) {
        UserUseVirtualClock(TRUE);
    } else if (BackendSetOperations(BackendSdl())) {
        // Registered before StartScriptRunner registers its own exit check. Exit handlers run in
        // reverse order, so that check runs while the SDL operations are still set.
        std::atexit(BackToHeadless);
    } else {
        std::fprintf(stderr, "%s: %s (run it with --headless to do without a window)\n",
                     program_invocation_short_name, BackendSdlError());
        return false;
    }
    if (options.scriptFile.empty())
        return true;
    ScriptRunnerOptions runner;
    runner.file = options.scriptFile;
    runner.virtualClock = options.headless;
    runner.timeoutMs = PlatformSettingInt("ScriptTimeout", runner.timeoutMs);
    std::string error;
    if (StartScriptRunner(runner, &error)) {
        // Also reached in a headless run, where the SDL operations were not set, so this call must
        // work without them. A script that cannot be read or parsed leaves host input as it was.
        BackendSdlTakeHostInput(false);
        return true;
    }
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}

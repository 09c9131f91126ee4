// A program for the start-up tests: reports what its WinMain received and
// does what the environment's QV_PROBE asks ("publish=TEXT" its instance
// data, "read" the previous instance's, "hold" until its input closes,
// "exit=N").
#include "platform.h"
#include "windows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Builds a one-line report of what WinMain received, carrying out the publish and read actions as
// their words come up. Waiting and the exit status are only noted, and take effect once the line
// is out. The buffer serves both ways, for the text to publish and for the text read back.
char g_shared[32];

}  // namespace

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow)
{
    const char* actions = std::getenv("QV_PROBE");
    std::istringstream words(actions ? actions : "");
    std::string report = "instance=" + std::to_string(hInstance >= 32) + " prev=" + std::to_string(hPrevInstance != 0);
    char version[8];
    std::snprintf(version, sizeof version, "%04X", LOWORD(GetVersion()));
    report += std::string(" version=") + version + " show=" + std::to_string(nCmdShow);
    report += std::string(" tail=") + (std::getenv("QV_DOS_COMMAND_TAIL") ? "set" : "unset");
    report += " config=" + PlatformConfigDir() + " cmd=[" + lpszCmdLine + "]";
    bool hold = false;
    int status = 0;
    for (std::string word; words >> word;) {
        if (word.rfind("publish=", 0) == 0) {
            std::snprintf(g_shared, sizeof g_shared, "%s", word.c_str() + 8);
            // The whole buffer is published, not just the text, so a reader must get the full 32
            // bytes back; with fewer it reports empty data.
            PublishInstanceData(g_shared, sizeof g_shared);
        } else if (word == "read") {
            int copied = GetInstanceData(hPrevInstance, reinterpret_cast<BYTE*>(g_shared), sizeof g_shared);
            report += " data=[" + std::string(copied == sizeof g_shared ? g_shared : "") + "]";
        } else if (word == "hold") {
            hold = true;
        } else if (word.rfind("exit=", 0) == 0) {
            status = std::atoi(word.c_str() + 5);
        }
    }
    std::printf("%s\n", report.c_str());
    // Output to a pipe is buffered. Without the flush, a parent waiting for this line and a probe
    // waiting for its input would block each other.
    std::fflush(stdout);
    for (char c; hold && read(STDIN_FILENO, &c, 1) > 0;) {
    }
    return status;
}

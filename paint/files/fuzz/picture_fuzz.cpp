// A libFuzzer target for one picture reader (chosen by QV_FUZZ_EXTENSION):
// each input is written to a file and loaded as the program loads it, with
// every message box answered. The load must fail or succeed cleanly.
#include "globals.h"
#include "imagestore.h"
#include "kernel_file.h"
#include "kernel_module.h"
#include "picture_files.h"
#include "platform.h"
#include "user_host.h"
#include "vnxlib.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string HostName;
std::string DosName;

BOOL AnswerBoxes(BOOL blocking, void*)
{
    if (!blocking)
        return FALSE;
    HWND box = GetActiveWindow();
    if (UserIsDialog(box))
        EndDialog(box, IDOK);
    else
        PostQuitMessage(0);
    return TRUE;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char folder[] = "/tmp/qvfuzzXXXXXX";
    if (!mkdtemp(folder))
        std::abort();
    HostName = std::string(folder) + "/INPUT." QV_FUZZ_EXTENSION;
    Startup.instance = PlatformProgramInstance();
    Startup.winMajor = 3;
    Startup.displayCaps = DisplayCapsRecord{8, 1, 256, 640, 480};
    InitImageSlots();
    PlatformFaultSetDiskFree(400000000);
    if (!VmInit(Startup.instance) || !HostPathToDos(HostName.c_str(), DosName))
        std::abort();
    UserSetIdleHook(AnswerBoxes, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(HostName.c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    WORD code = FORMAT_PCX;
    if (LoadImageFile(0, &ImageSlots[0], DosName.c_str(), &code) == 0 && ImageSlots[0].pixels)
        std::abort();  // a failed load leaves no image
    FreeImage(0);
    return 0;
}

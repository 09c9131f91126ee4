#include "bench_store.h"

#include "imagestore.h"
#include "platform.h"
#include "settings.h"
#include "vnxlib.h"

// The shell's start-up reading of the display (display_caps.cpp).
void ReadDisplayCaps();

void StartBenchStore(const DisplayCapsRecord* display)
{
    static bool started = false;
    if (started)
        return;
    started = true;
    Startup.instance = PlatformProgramInstance();
    Startup.winMajor = 3;
    if (display)
        Startup.displayCaps = *display;
    else
        ReadDisplayCaps();
    // A fixed figure, so that the results do not hang on the disk the
    // benchmark runs from.
    PlatformFaultSetDiskFree(2000000000LL);
    VmInit(Startup.instance);
    VIRTRECALCDISKSPACE();
    Settings = DefaultSettings();
    InitImageSlots();
}

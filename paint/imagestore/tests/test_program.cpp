/*
 * Clears armed faults, sets the free disk space and rebuilds Startup from its defaults, so that
 * values left by an earlier test do not survive into the next.
 */
#include "test_program.h"

#include "globals.h"
#include "platform.h"
#include "vnxlib.h"

void StartTestProgram()
{
    PlatformFaultClearAll();
    PlatformFaultSetDiskFree(400000000);
    VIRTRECALCDISKSPACE();
    Startup = StartupState{};
    Startup.instance = PlatformProgramInstance();
    Startup.winMajor = 3;
    Startup.displayCaps.bitsPixel = 8;
    Startup.displayCaps.planes = 1;
    Startup.displayCaps.colours = 256;
    Startup.displayCaps.horzRes = 640;
    Startup.displayCaps.vertRes = 480;
}

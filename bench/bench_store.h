// The image store as the picture benchmarks start it, once per process.
#pragma once

#include "globals.h"

// The 256-colour display the painting benchmarks draw for. It has no
// resolution, so no picture is kept in a single strip.
const DisplayCapsRecord kBenchEightBitDisplay = {8, 1, 256, 0, 0};

// The first call starts the store for the display given (nullptr: the
// platform's own display, as the program reads it): the program's instance,
// the virtual memory with 2,000,000,000 bytes of disk free, the default
// settings and empty image slots. Later calls do nothing.
void StartBenchStore(const DisplayCapsRecord* display);

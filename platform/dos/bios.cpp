// The BIOS memory-size service (interrupt 12h).
#include "dos.h"

// All of conventional memory, as on every machine the programs ran on.
WORD BiosMemorySize() { return 640; }

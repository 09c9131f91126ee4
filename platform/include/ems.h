// The expanded-memory manager (interrupt 67h services).
#pragma once

#include "types.h"

// True when an expanded-memory manager is installed (device "EMMXXXX0").
BOOL EmsPresent();

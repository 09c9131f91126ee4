// VNXLIB: numbered virtual-memory blocks for its client programs.
#include "windows.h"

extern "C" const MODULEDEFINITION QvModuleDefinition = {
    "VNXLIB", "VNX Virtual Memory Library", nullptr, 0, nullptr};

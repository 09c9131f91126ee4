// QV2: display services for the paint program on Windows 2.
#include "windows.h"

extern "C" const MODULEDEFINITION QvModuleDefinition = {
    "QV2", "QV Display Extension", nullptr, 0, nullptr};

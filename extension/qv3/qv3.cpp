// QV3: display services for the paint program on Windows 3.
#include "windows.h"

extern "C" const MODULEDEFINITION QvModuleDefinition = {
    "QV3", "QV Display Extension", nullptr, 0, nullptr};

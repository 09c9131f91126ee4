// KAVEX801: display driver for the 640 x 480 x 256 board.
#include "windows.h"

extern "C" const MODULEDEFINITION QvModuleDefinition = {
    "KAVEX801", "DISPLAY : 256 colour 640x480", nullptr, 0, nullptr};

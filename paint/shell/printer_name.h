// The name of the default printer, as the statistics and the menu state
// show it.
#pragma once

#include "windows.h"

// The printer's name from WIN.INI ("device" in "windows", up to its first
// comma), or "None" when no printer is set up; size includes the terminator.
void CopyPrinterName(LPSTR out, int size);

// The default printer's name from WIN.INI.
#include "printer_name.h"
#include "globals.h"
#include "qvwand_ids.h"

#include <cstdio>
#include <cstring>

// Cuts the device entry at its first comma, so "Laser,DRV,LPT1:" gives "Laser"; an empty result is
// replaced by the IDS_NONE text.
void CopyPrinterName(LPSTR out, int size)
{
    if (!out || size <= 0)
        return;
    char device[160] = "";
    GetProfileString("windows", "device", "", device, sizeof device);
    char* comma = std::strchr(device, ',');
    if (comma)
        *comma = 0;
    snprintf(out, (size_t)size, "%s", device[0] ? device : LoadText(IDS_NONE));
}

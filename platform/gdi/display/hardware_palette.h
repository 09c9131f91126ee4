// The 256-entry hardware palette of the 8-bit display: the VGA DAC that
// the screen back-end shows 8-bit pixels through, with the full 8-bit
// colours the driver was given (the DAC keeps 6 bits of each).
#pragma once

#include "colour_table.h"

namespace display {

// The palette as the screen shows it. Entries someone else programmed into
// the DAC directly (through its ports) are taken over first.
const ColourTable& HardwarePalette();
// Programs entries start .. start + count - 1 (clipped to the table) into
// the DAC through its ports.
void SetHardwarePalette(int start, int count, const PALETTEENTRY* entries);
// Back to the default table.
void ResetHardwarePalette();

}  // namespace display

// The screen frequency of a halftone record and the cell size tied to it,
// within what the record's device allows.
#include "settings.h"
#include "globals.h"
#include "imagestore.h"

#include <algorithm>

namespace {

// Keeps a halftone record's screen frequency and cell size in step for a given device resolution.
// At 300 dots per inch the allowed frequencies run from 26 to 212.
const int kUnknownResolution = 300;
const int kSmallestCell = 2;
const int kLargestCell = 16;

} // namespace

int HalftoneDeviceResolution(int record)
{
    int resolution = 0;
    if (record == HALFTONE_PRINTER)
        resolution = std::max(DefaultImageXResolution, DefaultImageYResolution);
    else
        resolution = std::max(DisplayCapability(LOGPIXELSX), DisplayCapability(LOGPIXELSY));
    return resolution > 0 ? resolution : kUnknownResolution;
}

int LowestScreenFrequency(int resolution)
{
    return std::max(1L, (long)resolution * 200 / 2256);
}

int HighestScreenFrequency(int resolution)
{
    return std::max(1L, (long)resolution * 200 / 282);
}

BOOL SetScreenFrequency(HalftoneSettings* record, int linesPerInch, int resolution)
{
    if (!record || linesPerInch < LowestScreenFrequency(resolution) ||
        linesPerInch > HighestScreenFrequency(resolution))
        return FALSE;
    // At 300 dots per inch, 60 lines give 60000 / 8460, cut to 7. The clamp matters where a limit
    // was cut: at 72 the lowest frequency, 6, gives 17, which becomes 16.
    const long cell = (long)resolution * 200 / ((long)linesPerInch * 141);
    record->frequency = (WORD)linesPerInch;
    record->cellSize = (WORD)std::clamp(cell, (long)kSmallestCell, (long)kLargestCell);
    return TRUE;
}

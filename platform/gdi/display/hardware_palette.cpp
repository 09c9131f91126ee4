// The display's hardware palette over the VGA DAC.
#include "hardware_palette.h"

#include "vga.h"

#include <algorithm>

namespace display {
namespace {

// Keeps one shared table of full 8-bit colours beside the DAC's 6-bit copy. Setting or resetting
// writes both, and reading reconciles the table with the DAC before returning it.
ColourTable& Table() {
    static ColourTable table = DefaultColourTable();
    return table;
}

// The DAC's 6-bit form of an 8-bit component, as the DAC shows it again.
BYTE Shown(BYTE component) {
    return VgaDacTo8Bit(BYTE(component >> 2));
}

void Program(int index, const PALETTEENTRY& e) {
    // The index must go first; the DAC then takes three data writes as red, green, blue.
    outp(VGA_DAC_WRITE_INDEX_PORT, index);
    outp(VGA_DAC_DATA_PORT, e.peRed >> 2);
    outp(VGA_DAC_DATA_PORT, e.peGreen >> 2);
    outp(VGA_DAC_DATA_PORT, e.peBlue >> 2);
}

}  // namespace

const ColourTable& HardwarePalette() {
    ColourTable& t = Table();
    for (int i = 0; i < 256; ++i) {
        PALETTEENTRY& e = t.entries[i];
        const COLORREF dac = VgaDacColor(i);
        // Both sides are compared at DAC precision, so a stored 0x83, sent as 0x20, keeps its low
        // bits unless the DAC entry really differs.
        if (Shown(e.peRed) != GetRValue(dac) || Shown(e.peGreen) != GetGValue(dac) ||
            Shown(e.peBlue) != GetBValue(dac))
            e = PALETTEENTRY{GetRValue(dac), GetGValue(dac), GetBValue(dac), 0};
    }
    return t;
}

void SetHardwarePalette(int start, int count, const PALETTEENTRY* entries) {
    if (entries == nullptr || start < 0) return;
    // Start 250 with count 10 ends at 256, so six entries are written; a negative count writes
    // none.
    const int end = std::min(256, start + std::max(0, count));
    for (int i = start; i < end; ++i) {
        Table().entries[i] = PALETTEENTRY{entries[i - start].peRed, entries[i - start].peGreen,
                                          entries[i - start].peBlue, 0};
        Program(i, Table().entries[i]);
    }
}

void ResetHardwarePalette() {
    SetHardwarePalette(0, 256, DefaultColourTable().entries);
}

}  // namespace display

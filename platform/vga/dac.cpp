// The DAC: 256 colour registers of three 6-bit components, programmed and
// read through an index that moves on after every third data byte.
#include "vga.h"
#include "vga_internal.h"

namespace {

// Keeps the palette in one global state, reached a byte at a time through the port functions or a
// whole entry at a time. Written bytes gather in a pending buffer and reach the table through
// DacSetEntry, while reads walk the table with an index and component count of their own. The
// colour lookups widen the stored 6-bit values to 8 bits and pack them into a COLORREF.
const BYTE kComponentMask = 0x3F;
const BYTE kStateWriting = 0x00;
const BYTE kStateReading = 0x03;

// The standard colours in 6-bit DAC values (blue is bit 0, green bit 1,
// red bit 2, intensity bit 3; colour 6 is brown, not dark yellow).
const BYTE kStandardColors[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
    {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

struct Dac {
    BYTE entries[256][3] = {};
    BYTE mask = 0xFF;
    // Tells which index was set last; the data functions do not consult it.
    BYTE state = kStateWriting;
    BYTE writeIndex = 0;
    int writeComponent = 0;
    BYTE pending[3] = {};         // a write reaches the entry with its third byte
    BYTE readIndex = 0;
    int readComponent = 0;
};

Dac PowerOnDac()
{
    Dac dac;
    // Entries 16 to 255 stay black until they are programmed.
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c)
            dac.entries[i][c] = kStandardColors[i][c];
    return dac;
}

Dac g_dac = PowerOnDac();

// Red goes in the low byte: brown {42, 21, 0} widens to 171, 84, 0 and gives 0x0054AB.
COLORREF ToColor(const BYTE rgb[3])
{
    return static_cast<COLORREF>(VgaDacTo8Bit(rgb[0])) | static_cast<COLORREF>(VgaDacTo8Bit(rgb[1])) << 8 |
           static_cast<COLORREF>(VgaDacTo8Bit(rgb[2])) << 16;
}

}  // namespace

void DacWriteMask(BYTE value) { g_dac.mask = value; }

BYTE DacReadMask() { return g_dac.mask; }

void DacSetReadIndex(BYTE index)
{
    g_dac.readIndex = index;
    g_dac.readComponent = 0;
    g_dac.state = kStateReading;
}

BYTE DacReadState() { return g_dac.state; }

void DacSetWriteIndex(BYTE index)
{
    g_dac.writeIndex = index;
    // Starting again at red drops the bytes of an unfinished entry, which never reach the table.
    g_dac.writeComponent = 0;
    g_dac.state = kStateWriting;
}

BYTE DacReadWriteIndex() { return g_dac.writeIndex; }

void DacWriteData(BYTE value)
{
    g_dac.pending[g_dac.writeComponent++] = value & kComponentMask;
    if (g_dac.writeComponent < 3)
        return;
    DacSetEntry(g_dac.writeIndex, g_dac.pending[0], g_dac.pending[1], g_dac.pending[2]);
    // The index is a BYTE, so after entry 255 it wraps to 0.
    ++g_dac.writeIndex;
    g_dac.writeComponent = 0;
}

BYTE DacReadData()
{
    BYTE value = g_dac.entries[g_dac.readIndex][g_dac.readComponent++];
    if (g_dac.readComponent == 3) {
        ++g_dac.readIndex;
        g_dac.readComponent = 0;
    }
    return value;
}

void DacSetEntry(int index, BYTE red, BYTE green, BYTE blue)
{
    // The index wraps here instead of being refused: 256 means entry 0.
    BYTE* entry = g_dac.entries[index & 0xFF];
    entry[0] = red & kComponentMask;
    entry[1] = green & kComponentMask;
    entry[2] = blue & kComponentMask;
}

void DacGetEntry(int index, BYTE* red, BYTE* green, BYTE* blue)
{
    const BYTE* entry = g_dac.entries[index & 0xFF];
    *red = entry[0];
    *green = entry[1];
    *blue = entry[2];
}

void DacReset() { g_dac = PowerOnDac(); }

BYTE VgaDacTo8Bit(BYTE component)
{
    // Values above 128 gain 3 so that full intensity reaches the top: 63 gives 252 + 3 = 255,
    // while 32 stays at 128.
    int value = 4 * (component & kComponentMask);
    return static_cast<BYTE>(value > 128 ? value + 3 : value);
}

COLORREF VgaDacColor(int index)
{
    if (index < 0 || index > 255)
        return 0;
    return ToColor(g_dac.entries[index]);
}

// The mask applies only here: with mask 0x0F, pixel 0x1F shows entry 15.
COLORREF VgaPixelColor(BYTE pixel) { return ToColor(g_dac.entries[pixel & g_dac.mask]); }

// Reads the fixed table, so programming the DAC does not change the result.
COLORREF VgaStandardColor(int index)
{
    if (index < 0 || index > 15)
        return 0;
    return ToColor(kStandardColors[index]);
}

// The video BIOS palette services (int 10h, AH = 10h).
#include "vga.h"
#include "vga_internal.h"

namespace {

const int kDacRegisters = 256;

// Comparing count with the room left avoids adding the two: first 250 leaves 6 entries, so a count
// of 7 fails. An empty range passes as long as first itself is below 256.
bool DacRangeValid(WORD first, WORD count) { return first < kDacRegisters && count <= kDacRegisters - first; }

}  // namespace

BOOL VideoBiosSetPaletteRegister(BYTE reg, BYTE value)
{
    if (reg >= ATTRIBUTE_PALETTE_REGISTERS)
        return FALSE;
    AttributeSetRegister(reg, value);
    return TRUE;
}

// The table holds 17 bytes: the 16 palette registers in order, then overscan.
BOOL VideoBiosSetAllPaletteRegisters(const BYTE* registers17)
{
    if (!registers17)
        return FALSE;
    for (int i = 0; i < ATTRIBUTE_PALETTE_REGISTERS; ++i)
        AttributeSetRegister(static_cast<BYTE>(i), registers17[i]);
    // Overscan is byte 16 of the table but register 0x11 of the controller; register 0x10 between
    // them is left alone.
    AttributeSetRegister(ATTRIBUTE_OVERSCAN, registers17[ATTRIBUTE_PALETTE_REGISTERS]);
    return TRUE;
}

BOOL VideoBiosReadPaletteRegister(BYTE reg, BYTE* value)
{
    // Checked before anything is stored, so a refused call leaves the caller's byte as it was.
    if (reg >= ATTRIBUTE_PALETTE_REGISTERS || !value)
        return FALSE;
    *value = AttributeGetRegister(reg);
    return TRUE;
}

BOOL VideoBiosReadAllPaletteRegisters(BYTE* registers17)
{
    if (!registers17)
        return FALSE;
    for (int i = 0; i < ATTRIBUTE_PALETTE_REGISTERS; ++i)
        registers17[i] = AttributeGetRegister(static_cast<BYTE>(i));
    registers17[ATTRIBUTE_PALETTE_REGISTERS] = AttributeGetRegister(ATTRIBUTE_OVERSCAN);
    return TRUE;
}

BOOL VideoBiosSetDacRegister(WORD reg, BYTE red, BYTE green, BYTE blue)
{
    if (reg >= kDacRegisters)
        return FALSE;
    DacSetEntry(reg, red, green, blue);
    return TRUE;
}

// Takes 3 * count bytes in the order red, green, blue: entry first + 2 comes from bytes 6 to 8.
// The whole range is checked beforehand, so a refused block changes no entry.
BOOL VideoBiosSetDacBlock(WORD first, WORD count, const BYTE* rgb)
{
    if (!rgb || !DacRangeValid(first, count))
        return FALSE;
    for (int i = 0; i < count; ++i)
        DacSetEntry(first + i, rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return TRUE;
}

BOOL VideoBiosReadDacRegister(WORD reg, BYTE* red, BYTE* green, BYTE* blue)
{
    if (reg >= kDacRegisters || !red || !green || !blue)
        return FALSE;
    DacGetEntry(reg, red, green, blue);
    return TRUE;
}

// The buffer must have room for 3 * count bytes; a count of 0 succeeds and writes nothing.
BOOL VideoBiosReadDacBlock(WORD first, WORD count, BYTE* rgb)
{
    if (!rgb || !DacRangeValid(first, count))
        return FALSE;
    for (int i = 0; i < count; ++i)
        DacGetEntry(first + i, &rgb[3 * i], &rgb[3 * i + 1], &rgb[3 * i + 2]);
    return TRUE;
}

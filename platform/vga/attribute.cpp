// The attribute controller: one port for index and data, told apart by a
// flip-flop that reading input status 1 sets back to "index".
#include "vga.h"
#include "vga_internal.h"

namespace {

const int kRegisters = 0x15;
const BYTE kIndexMask = 0x1F;
const BYTE kIndexByteMask = 0x3F;     // index plus the palette-address-source bit
const BYTE kPaletteAddressSource = 0x20;
const BYTE kPaletteValueMask = 0x3F;  // the palette registers are 6 bits wide

struct AttributeController {
    BYTE registers[kRegisters] = {};
    BYTE indexByte = kPaletteAddressSource;
    bool dataNext = false;
};

// The 256-colour mode's values: palette registers 0-15 name DAC registers
// 0-15, mode control 0x41, all colour planes enabled.
AttributeController PowerOnController()
{
    AttributeController controller;
    for (int i = 0; i < ATTRIBUTE_PALETTE_REGISTERS; ++i)
        controller.registers[i] = static_cast<BYTE>(i);
    controller.registers[0x10] = 0x41;
    controller.registers[0x12] = 0x0F;
    return controller;
}

AttributeController g_attribute = PowerOnController();

}  // namespace

void AttributeWrite(BYTE value)
{
    if (!g_attribute.dataNext) {
        g_attribute.indexByte = value & kIndexByteMask;
        g_attribute.dataNext = true;
        return;
    }
    AttributeSetRegister(g_attribute.indexByte & kIndexMask, value);
    g_attribute.dataNext = false;
}

BYTE AttributeReadIndex() { return g_attribute.indexByte; }

BYTE AttributeReadData() { return AttributeGetRegister(g_attribute.indexByte & kIndexMask); }

void AttributeResetFlipFlop() { g_attribute.dataNext = false; }

BYTE AttributeGetRegister(BYTE reg) { return reg < kRegisters ? g_attribute.registers[reg] : 0; }

void AttributeSetRegister(BYTE reg, BYTE value)
{
    if (reg >= kRegisters)
        return;
    g_attribute.registers[reg] = reg < ATTRIBUTE_PALETTE_REGISTERS ? (value & kPaletteValueMask) : value;
}

void AttributeReset() { g_attribute = PowerOnController(); }

BOOL VgaDisplayEnabled() { return (g_attribute.indexByte & kPaletteAddressSource) ? TRUE : FALSE; }

// QV2: the display services of Windows 2 behind KAVEX_EXTEND: reading and
// programming the VGA palette (sixteen attribute-controller registers that
// select DAC registers, and the DAC's 6-bit red, green and blue).
//
// The original disables interrupts around the port sequences; the platform
// runs one task on one thread, so nothing can come between the ports here.
#include "extension_call.h"

#include "vga.h"

namespace {

constexpr int kAttributeRegisters = 16;
constexpr int kDacRegisters = 256;
constexpr DWORD kScratchBytes = kDacRegisters * 3;
constexpr BYTE kRetraceBit = 0x08;
constexpr BYTE kDisplayOn = 0x20;  // attribute index bit 5: the palette drives the screen again
constexpr int kRetraceWait = 0x10000;

// A 6-bit DAC component as 8 bits, as the screen shows it.
BYTE DacTo8Bit(BYTE component)
{
    int value = 4 * component;
    return BYTE(value > 128 ? value + 3 : value);
}

void WaitForRetrace()
{
    for (int i = 0; i < kRetraceWait && !(inp(VGA_INPUT_STATUS_PORT) & kRetraceBit); ++i) {
    }
}

// Reads the 16 palette registers through the ports (during retrace, as the
// screen blanks while the attribute index is written), then turns the
// display back on.
void ReadAttributeRegisters(BYTE* registers)
{
    WaitForRetrace();
    for (int i = 0; i < kAttributeRegisters; ++i) {
        inp(VGA_INPUT_STATUS_PORT);  // the flip-flop back to "index"
        outp(VGA_ATTRIBUTE_PORT, i);
        registers[i] = BYTE(inp(VGA_ATTRIBUTE_READ_PORT));
    }
    inp(VGA_INPUT_STATUS_PORT);
    outp(VGA_ATTRIBUTE_PORT, kDisplayOn);
}

void ReadSixteenByPorts(BYTE* rgb)
{
    BYTE registers[kAttributeRegisters];
    ReadAttributeRegisters(registers);
    for (int i = 0; i < kAttributeRegisters; ++i) {
        outp(VGA_DAC_READ_INDEX_PORT, registers[i]);
        for (int c = 0; c < 3; ++c)
            rgb[3 * i + c] = BYTE(inp(VGA_DAC_DATA_PORT));
    }
}

void ReadFewByBios(int count, BYTE* rgb)
{
    for (int i = 0; i < count; ++i) {
        BYTE dac = 0;
        VideoBiosReadPaletteRegister(BYTE(i), &dac);
        VideoBiosReadDacBlock(dac, 1, rgb + 3 * i);
    }
}

void WriteSixteenByPorts(const BYTE* rgb)
{
    BYTE registers[kAttributeRegisters];
    ReadAttributeRegisters(registers);
    for (int i = 0; i < kAttributeRegisters; ++i) {
        outp(VGA_DAC_WRITE_INDEX_PORT, registers[i]);
        for (int c = 0; c < 3; ++c)
            outp(VGA_DAC_DATA_PORT, rgb[3 * i + c]);
    }
}

void WriteFewByBios(int count, const BYTE* rgb)
{
    for (int i = 0; i < count; ++i) {
        BYTE dac = 0;
        VideoBiosReadPaletteRegister(BYTE(i), &dac);
        VideoBiosSetDacRegister(dac, rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    }
}

// Function 1: the hardware palette into the palette block; answers 0.
void ReadHardwarePalette(LOGPALETTE* palette, BYTE* rgb)
{
    int count = palette->palNumEntries;
    if (count <= 0 || count > kDacRegisters)
        return;
    if (count == kAttributeRegisters)
        ReadSixteenByPorts(rgb);
    else if (count < kAttributeRegisters)
        ReadFewByBios(count, rgb);
    else
        VideoBiosReadDacBlock(0, WORD(count), rgb);
    for (int i = 0; i < count; ++i)
        palette->palPalEntry[i] = PALETTEENTRY{DacTo8Bit(rgb[3 * i]), DacTo8Bit(rgb[3 * i + 1]),
                                               DacTo8Bit(rgb[3 * i + 2]), 0};
}

// Function 2: the palette block onto the hardware.
void ProgramHardwarePalette(const LOGPALETTE* palette, BYTE* rgb)
{
    int count = palette->palNumEntries;
    bool programmed = (count > 0 && count < kAttributeRegisters && count != 2) || count == kAttributeRegisters ||
                      count == kDacRegisters;
    if (!programmed)
        return;
    for (int i = 0; i < count; ++i) {
        const PALETTEENTRY& entry = palette->palPalEntry[i];
        rgb[3 * i] = BYTE(entry.peRed / 4);
        rgb[3 * i + 1] = BYTE(entry.peGreen / 4);
        rgb[3 * i + 2] = BYTE(entry.peBlue / 4);
    }
    if (count == kAttributeRegisters)
        WriteSixteenByPorts(rgb);
    else if (count == kDacRegisters)
        VideoBiosSetDacBlock(0, WORD(count), rgb);
    else
        WriteFewByBios(count, rgb);
}

// Runs the function with the 768-byte scratch block; without one, nothing.
template <typename Palette, typename Function>
void WithScratch(Palette* palette, Function function)
{
    HGLOBAL scratch = GlobalAlloc(GMEM_FIXED, kScratchBytes);
    BYTE* rgb = scratch ? static_cast<BYTE*>(GlobalLock(scratch)) : nullptr;
    if (rgb)
        function(palette, rgb);
    if (scratch) {
        GlobalUnlock(scratch);
        GlobalFree(scratch);
    }
}

SHORT KAVEX_EXTEND(HDC, WORD wFunction, HGLOBAL hMem, LPVOID lpParameters)
{
    LOGPALETTE* palette = static_cast<LOGPALETTE*>(lpParameters);
    switch (wFunction) {
    case EXT_READ_PALETTE:
        if (palette)
            WithScratch(palette, ReadHardwarePalette);
        return 0;
    case EXT_REALIZE_PALETTE:
        if (!hMem)
            return 0;
        if (!palette)
            return 1;
        WithScratch(static_cast<const LOGPALETTE*>(palette), ProgramHardwarePalette);
        return 0;
    default:
        return 0;
    }
}

int WEP(int) { return 1; }

const MODULEEXPORT kExports[] = {
    {"WEP", EXTENSION_WEP_ORDINAL, ExportProc(&WEP)},
    {"KAVEX_EXTEND", EXTENSION_ENTRY_ORDINAL, ExportProc(&KAVEX_EXTEND)},
};

}  // namespace

extern "C" const MODULEDEFINITION QvModuleDefinition = {
    "EXTEND", "Win 2.0 Exception Library", kExports, int(sizeof kExports / sizeof kExports[0]), nullptr};

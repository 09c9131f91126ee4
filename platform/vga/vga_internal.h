// The register units of the VGA board as the port table and the video BIOS
// reach them; see vga.h for the board as the rest of the platform sees it.
#pragma once

#include "types.h"

// DAC (dac.cpp).
void DacWriteMask(BYTE value);
BYTE DacReadMask();
void DacSetReadIndex(BYTE index);
BYTE DacReadState();
void DacSetWriteIndex(BYTE index);
BYTE DacReadWriteIndex();
void DacWriteData(BYTE value);
BYTE DacReadData();
void DacSetEntry(int index, BYTE red, BYTE green, BYTE blue);
void DacGetEntry(int index, BYTE* red, BYTE* green, BYTE* blue);
void DacReset();

// Attribute controller (attribute.cpp).
const int ATTRIBUTE_PALETTE_REGISTERS = 16;
const BYTE ATTRIBUTE_OVERSCAN = 0x11;
void AttributeWrite(BYTE value);
BYTE AttributeReadIndex();
BYTE AttributeReadData();
void AttributeResetFlipFlop();
BYTE AttributeGetRegister(BYTE reg);
void AttributeSetRegister(BYTE reg, BYTE value);
void AttributeReset();

// Miscellaneous output, sequencer and input status (board_registers.cpp).
void MiscWrite(BYTE value);
BYTE MiscRead();
BYTE InputStatus0Read();
void SequencerWriteIndex(BYTE index);
BYTE SequencerReadIndex();
void SequencerWriteData(BYTE value);
BYTE SequencerReadData();
BYTE InputStatus1Read();
void BoardRegistersReset();

// Video memory and its bank window (video_memory.cpp).
void VideoMemoryShowBank(int bank);
void VideoMemoryClear();

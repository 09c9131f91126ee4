// The VGA board: port I/O to its registers, its banked video memory and
// the video BIOS palette services.
//
// Ports: 0x3C0 attribute controller index/data (one flip-flop, set back to
// "index" by reading 0x3DA), 0x3C1 attribute data read, 0x3C2 miscellaneous
// output write (input status 0 read), 0x3C4/0x3C5 sequencer index/data
// (with the board's extended registers 0x80-0xFF), 0x3C6 DAC pixel mask,
// 0x3C7 DAC read index (DAC state on read), 0x3C8 DAC write index, 0x3C9
// DAC data (6-bit values, red, green, blue; the index moves on after the
// third), 0x3CC miscellaneous output read, 0x3DA input status 1 (bit 3
// vertical retrace and bit 0 display blanking, on at every other read).
// Other ports read 0xFF and ignore writes.
//
// Video memory: 1 MB, 1024 bytes per scan line, seen through a 64 KB window
// at segment 0xA000. The bank in the window is
//   bit 0 = bit 0 of sequencer register 0xF9,
//   bit 1 = bit 5 of the miscellaneous output register,
//   bits 2-3 = the write-bank field, bits 2-3 of sequencer register 0xF6
// (bits 0-1 of 0xF6 are the read-bank field; the one window serves reads
// and writes, and follows the write bank). The window is the video memory
// itself, mapped again at each bank change: a pointer into it sees the new
// bank at once.
#pragma once

#include "types.h"

// Port I/O, as the classic C run-time calls of the same names. A word
// access is the byte at `port` (low byte) and the byte at port + 1.
int inp(WORD port);
int outp(WORD port, int value);        // returns the value written
WORD inpw(WORD port);
WORD outpw(WORD port, WORD value);     // returns the value written

// Port operations since the last reset: each inp, outp, inpw, outpw is one.
DWORD VgaPortOperationCount();
void VgaResetPortOperationCount();

// The registers the bank selection uses.
const WORD VGA_ATTRIBUTE_PORT = 0x3C0;
const WORD VGA_ATTRIBUTE_READ_PORT = 0x3C1;
const WORD VGA_MISC_WRITE_PORT = 0x3C2;
const WORD VGA_SEQUENCER_INDEX_PORT = 0x3C4;
const WORD VGA_SEQUENCER_DATA_PORT = 0x3C5;
const WORD VGA_DAC_MASK_PORT = 0x3C6;
const WORD VGA_DAC_READ_INDEX_PORT = 0x3C7;
const WORD VGA_DAC_WRITE_INDEX_PORT = 0x3C8;
const WORD VGA_DAC_DATA_PORT = 0x3C9;
const WORD VGA_MISC_READ_PORT = 0x3CC;
const WORD VGA_INPUT_STATUS_PORT = 0x3DA;
const BYTE VGA_SEQ_BANK_BIT0 = 0xF9;       // bit 0: bank bit 0
const BYTE VGA_SEQ_BANK_HIGH = 0xF6;       // bits 0-1 read bank, bits 2-3 write bank (bank bits 2-3)
const BYTE VGA_MISC_BANK_BIT1 = 0x20;      // miscellaneous output bit 5: bank bit 1

const WORD VGA_WINDOW_SEGMENT = 0xA000;
const DWORD VGA_WINDOW_BYTES = 0x10000;
const DWORD VGA_VIDEO_MEMORY_BYTES = 0x100000;
const int VGA_SCAN_LINE_BYTES = 1024;

// The 64 KB window at segment 0xA000; nullptr when the system cannot map it.
void* VgaWindowBase();
// The whole video memory (VGA_VIDEO_MEMORY_BYTES), for tests and back-ends.
BYTE* VgaVideoMemory();
// The bank the window shows (0-15).
int VgaCurrentBank();

// The DAC as the monitor shows it, without any port operation. A colour is
// 0x00BBGGRR with 8-bit components.
COLORREF VgaDacColor(int index);          // entry `index` (0-255); 0 outside
COLORREF VgaPixelColor(BYTE pixel);       // a screen pixel: entry (pixel AND mask)
// A 6-bit DAC component as 8 bits: 4 x c, plus 3 when 4 x c exceeds 128
// (0 -> 0, 32 -> 128, 33 -> 135, 63 -> 255).
BYTE VgaDacTo8Bit(BYTE component);
// The 16 standard VGA colours (black, blue, green, cyan, red, magenta,
// brown, light grey, dark grey, then the bright ones; index 0-15), as the
// DAC holds them after the BIOS sets a mode; 0 outside.
COLORREF VgaStandardColor(int index);

// True while the attribute controller's index byte has bit 5 (palette
// address source) set, that is while the display shows the picture.
BOOL VgaDisplayEnabled();

// Puts the board in its power-on state: registers, DAC (entries 0-15 the
// standard colours, the rest black), flip-flop, bank 0, video memory
// cleared, port counter 0. For tests and platform start-up.
void VgaReset();

// Video BIOS palette services (int 10h, AH = 10h, function in AL). They act
// on the registers directly and are not counted as port operations. Each
// returns FALSE, and changes nothing, when an argument is out of range.
BOOL VideoBiosSetPaletteRegister(BYTE reg, BYTE value);          // 1000h, reg 0-15
BOOL VideoBiosSetAllPaletteRegisters(const BYTE* registers17);   // 1002h, 16 + overscan
BOOL VideoBiosReadPaletteRegister(BYTE reg, BYTE* value);        // 1007h, reg 0-15
BOOL VideoBiosReadAllPaletteRegisters(BYTE* registers17);        // 1009h
BOOL VideoBiosSetDacRegister(WORD reg, BYTE red, BYTE green, BYTE blue);     // 1010h
BOOL VideoBiosSetDacBlock(WORD first, WORD count, const BYTE* rgb);          // 1012h
BOOL VideoBiosReadDacRegister(WORD reg, BYTE* red, BYTE* green, BYTE* blue); // 1015h
BOOL VideoBiosReadDacBlock(WORD first, WORD count, BYTE* rgb);               // 1017h

// The banked frame buffer: which bank and offset a pixel has, how a bank is
// brought into the 64 KB window through the board's registers, and how the
// two builds reach the video segment.
#include "kavex801.h"
#include "kernel_memory.h"
#include "vga.h"

namespace kavex {

DriverState gState;

int BankOfPixel(int x, int y)
{
    return static_cast<int>((static_cast<long>(y) * kScreenLineBytes + x) / kBankBytes);
}

long WindowOffsetOfPixel(int x, int y)
{
    return (static_cast<long>(y) * kScreenLineBytes + x) % kBankBytes;
}

namespace {

// The board's bank bits: bit 0 in extended sequencer register 0xF9, bit 1 in
// bit 5 of the miscellaneous output register, bits 2-3 in both bank fields
// of extended register 0xF6. Interrupts need not be masked around the
// sequence: nothing else runs between these port calls here.
void ProgramBank(int bank)
{
    int misc = inp(VGA_MISC_READ_PORT);
    misc = (bank & 2) ? (misc | VGA_MISC_BANK_BIT1) : (misc & ~VGA_MISC_BANK_BIT1);
    outp(VGA_MISC_WRITE_PORT, misc);

    outp(VGA_SEQUENCER_INDEX_PORT, VGA_SEQ_BANK_BIT0);
    outp(VGA_SEQUENCER_DATA_PORT, bank & 1);

    outp(VGA_SEQUENCER_INDEX_PORT, VGA_SEQ_BANK_HIGH);
    int high = inp(VGA_SEQUENCER_DATA_PORT);
    outp(VGA_SEQUENCER_DATA_PORT, (high & 0xF0) | (((bank >> 2) & 3) * 5));
}

}  // namespace

void SelectBank(int bank)
{
    if (bank == gState.currentBank)
        return;
    ProgramBank(bank);
    gState.currentBank = static_cast<BYTE>(bank);
}

void ForgetBank()
{
    ProgramBank(0);
    gState.currentBank = kNoBank;
}

bool VideoSegment(WORD* selector, BYTE** window)
{
#if KAVEX_PROTECTED_MODE
    *selector = KernelA000Selector();
    *window = static_cast<BYTE*>(KernelSelectorPointer(*selector, 0));
#else
    *selector = VGA_WINDOW_SEGMENT;
    *window = static_cast<BYTE*>(VgaWindowBase());
#endif
    return *selector != 0 && *window != nullptr;
}

}  // namespace kavex

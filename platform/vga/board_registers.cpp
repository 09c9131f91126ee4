// The miscellaneous output register, the sequencer with the board's
// extended registers, and the input status registers. Three of them hold
// the bits of the bank shown in the video-memory window.
#include "vga.h"
#include "vga_internal.h"

namespace {

const BYTE kRetraceAndBlanking = 0x09;  // input status 1: vertical retrace, display blanking
const BYTE kWriteBankField = 0x0C;      // bits 2-3 of register 0xF6

struct BoardRegisters {
    BYTE misc = 0xC3;                   // 640 x 480 timing, colour addressing, bank bit 1 clear
    BYTE sequencerIndex = 0;
    BYTE sequencer[256] = {0x03, 0x01, 0x0F, 0x00, 0x0E};
    bool retrace = false;
};

BoardRegisters g_board;

int SelectedBank()
{
    int bank = g_board.sequencer[VGA_SEQ_BANK_BIT0] & 0x01;
    bank |= (g_board.misc & VGA_MISC_BANK_BIT1) ? 0x02 : 0;
    bank |= g_board.sequencer[VGA_SEQ_BANK_HIGH] & kWriteBankField;
    return bank;
}

}  // namespace

void MiscWrite(BYTE value)
{
    g_board.misc = value;
    VideoMemoryShowBank(SelectedBank());
}

BYTE MiscRead() { return g_board.misc; }

BYTE InputStatus0Read() { return 0; }

void SequencerWriteIndex(BYTE index) { g_board.sequencerIndex = index; }

BYTE SequencerReadIndex() { return g_board.sequencerIndex; }

void SequencerWriteData(BYTE value)
{
    g_board.sequencer[g_board.sequencerIndex] = value;
    if (g_board.sequencerIndex == VGA_SEQ_BANK_BIT0 || g_board.sequencerIndex == VGA_SEQ_BANK_HIGH)
        VideoMemoryShowBank(SelectedBank());
}

BYTE SequencerReadData() { return g_board.sequencer[g_board.sequencerIndex]; }

// Retrace comes and goes at every other read, so that waiting for either
// edge ends at once and the same way every time.
BYTE InputStatus1Read()
{
    AttributeResetFlipFlop();
    g_board.retrace = !g_board.retrace;
    return g_board.retrace ? kRetraceAndBlanking : 0;
}

int VgaCurrentBank() { return SelectedBank(); }

void BoardRegistersReset()
{
    g_board = BoardRegisters{};
    VideoMemoryShowBank(SelectedBank());
}

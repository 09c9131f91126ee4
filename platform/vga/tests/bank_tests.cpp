// The board's bank registers and the 64 KB window onto its video memory,
// and the port-operation counter that bank tests rely on.
#include "vga.h"

#include <gtest/gtest.h>

namespace {

class BankTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VgaReset();
        window = static_cast<volatile BYTE*>(VgaWindowBase());
        memory = VgaVideoMemory();
        // Both accessors return null when the system cannot map the memory. A fatal failure in
        // SetUp keeps the test body from running, so no test writes through a null pointer.
        ASSERT_NE(window, nullptr);
        ASSERT_NE(memory, nullptr);
    }
    void TearDown() override { VgaReset(); }

    // Bank selection as the board's driver makes it.
    static void SelectBank(int bank)
    {
        // The other bits of the miscellaneous register are read back and kept; only bit 1 of the
        // bank number lives here.
        int misc = inp(VGA_MISC_READ_PORT) & ~VGA_MISC_BANK_BIT1;
        outp(VGA_MISC_WRITE_PORT, misc | ((bank & 2) ? VGA_MISC_BANK_BIT1 : 0));
        outp(VGA_SEQUENCER_INDEX_PORT, VGA_SEQ_BANK_BIT0);
        outp(VGA_SEQUENCER_DATA_PORT, bank & 1);
        outp(VGA_SEQUENCER_INDEX_PORT, VGA_SEQ_BANK_HIGH);
        int high = inp(VGA_SEQUENCER_DATA_PORT) & 0xF0;
        // Multiplying by 5 copies bank bits 2 and 3 into both two-bit fields of the low nibble:
        // bank 7 gives 1 * 5 = 0x05, bank 15 gives 3 * 5 = 0x0F. The high nibble is kept as read.
        outp(VGA_SEQUENCER_DATA_PORT, high | ((bank >> 2) & 3) * 5);
    }

    // Volatile because a bank switch changes the byte behind an unchanged address; the compiler
    // must not reuse a value it loaded earlier.
    volatile BYTE* window = nullptr;
    BYTE* memory = nullptr;
};

TEST_F(BankTest, WindowWritesLandInTheSelectedBank)
{
    struct Case {
        int bank;
        DWORD offset;
    };
    // The offsets include the first and the last byte of the window. Bank 5 with offset 0x10, for
    // example, must put 0xA5 at linear address 0x50010.
    const Case cases[] = {{0, 0}, {1, 0x1234}, {2, 0xFFFF}, {3, 0x8000}, {5, 0x10}, {7, 0x7C00}, {15, 0xFFFE}};
    for (const Case& c : cases) {
        SelectBank(c.bank);
        EXPECT_EQ(VgaCurrentBank(), c.bank);
        window[c.offset] = static_cast<BYTE>(0xA0 + c.bank);
        EXPECT_EQ(memory[c.bank * VGA_WINDOW_BYTES + c.offset], 0xA0 + c.bank) << "bank " << c.bank;
    }
}

TEST_F(BankTest, LastScreenLineStartsAtOffset7C00OfBank7)
{
    // 479 * 1024 is 0x77C00, which splits into bank 7 and offset 0x7C00.
    const DWORD address = 479 * VGA_SCAN_LINE_BYTES;
    SelectBank(static_cast<int>(address / VGA_WINDOW_BYTES));
    EXPECT_EQ(VgaCurrentBank(), 7);
    window[address % VGA_WINDOW_BYTES] = 0x5C;
    EXPECT_EQ(address % VGA_WINDOW_BYTES, 0x7C00u);
    EXPECT_EQ(memory[address], 0x5C);
}

TEST_F(BankTest, APointerIntoTheWindowSeesTheNewBankAtOnce)
{
    // These writes go through the linear view, so both banks are filled without selecting either.
    memory[0 * VGA_WINDOW_BYTES + 0x40] = 0x11;
    memory[6 * VGA_WINDOW_BYTES + 0x40] = 0x66;
    volatile BYTE* pixel = window + 0x40;
    EXPECT_EQ(*pixel, 0x11);
    SelectBank(6);
    EXPECT_EQ(*pixel, 0x66);
    SelectBank(0);
    EXPECT_EQ(*pixel, 0x11);
}

TEST_F(BankTest, EachRegisterCarriesItsBankBits)
{
    struct Case {
        WORD port;
        BYTE index;
        BYTE value;
        int bank;
    };
    // Single writes from bank 0; the read-bank field of 0xF6 and its high
    // nibble do not move the window.
    const Case cases[] = {
        {VGA_SEQUENCER_DATA_PORT, VGA_SEQ_BANK_BIT0, 0x01, 1},
        {VGA_SEQUENCER_DATA_PORT, VGA_SEQ_BANK_BIT0, 0xFE, 0},
        {VGA_MISC_WRITE_PORT, 0, 0xE3, 2},
        {VGA_SEQUENCER_DATA_PORT, VGA_SEQ_BANK_HIGH, 0x04, 4},
        {VGA_SEQUENCER_DATA_PORT, VGA_SEQ_BANK_HIGH, 0x0C, 12},
        {VGA_SEQUENCER_DATA_PORT, VGA_SEQ_BANK_HIGH, 0x03, 0},
        {VGA_SEQUENCER_DATA_PORT, VGA_SEQ_BANK_HIGH, 0xF0, 0},
        {VGA_SEQUENCER_DATA_PORT, 0x04, 0x01, 0},
    };
    for (const Case& c : cases) {
        // Each case starts again from bank 0; otherwise bits set by an earlier case would add to
        // the result.
        VgaReset();
        // The miscellaneous register has no index, so the index of its case is used only in the
        // failure message.
        if (c.port == VGA_SEQUENCER_DATA_PORT)
            outp(VGA_SEQUENCER_INDEX_PORT, c.index);
        outp(c.port, c.value);
        EXPECT_EQ(VgaCurrentBank(), c.bank) << std::hex << c.port << " " << int(c.index) << " " << int(c.value);
    }
}

TEST_F(BankTest, SequencerKeepsExtendedRegisters)
{
    outpw(VGA_SEQUENCER_INDEX_PORT, 0xA5F6);
    EXPECT_EQ(inp(VGA_SEQUENCER_INDEX_PORT), 0xF6);
    EXPECT_EQ(inp(VGA_SEQUENCER_DATA_PORT), 0xA5);
    EXPECT_EQ(inpw(VGA_SEQUENCER_INDEX_PORT), 0xA5F6);
    // The low nibble of 0xA5 is 0101: its upper two bits give bank 4, and the lower two do not
    // count.
    EXPECT_EQ(VgaCurrentBank(), 4);
    outp(VGA_SEQUENCER_INDEX_PORT, 0x83);
    outp(VGA_SEQUENCER_DATA_PORT, 0x7E);
    outp(VGA_SEQUENCER_INDEX_PORT, 0xF6);
    // Selecting another register and coming back shows that the value is kept per index, not
    // merely in the data port.
    outp(VGA_SEQUENCER_INDEX_PORT, 0x83);
    EXPECT_EQ(inp(VGA_SEQUENCER_DATA_PORT), 0x7E);
}

TEST_F(BankTest, PortOperationsAreCounted)
{
    VgaResetPortOperationCount();
    EXPECT_EQ(VgaPortOperationCount(), 0u);
    SelectBank(3);
    // SelectBank makes two accesses to the miscellaneous register and five to the sequencer.
    EXPECT_EQ(VgaPortOperationCount(), 7u);
    outpw(VGA_SEQUENCER_INDEX_PORT, 0x00F9);
    inpw(VGA_SEQUENCER_INDEX_PORT);
    EXPECT_EQ(VgaPortOperationCount(), 9u);
    // Touching memory through the window is not port I/O.
    window[0] = 1;
    EXPECT_EQ(VgaPortOperationCount(), 9u);
    VgaResetPortOperationCount();
    EXPECT_EQ(VgaPortOperationCount(), 0u);
}

TEST_F(BankTest, UnknownPortsFloat)
{
    // This port is not in the table: the read gives the floating value, and the write is dropped
    // while outp still returns its argument.
    EXPECT_EQ(inp(0x300), 0xFF);
    EXPECT_EQ(outp(0x300, 0x12), 0x12);
    EXPECT_EQ(inp(0x300), 0xFF);
    EXPECT_EQ(outp(VGA_MISC_READ_PORT, 0x00), 0x00);  // read-only: nothing changes
    EXPECT_EQ(inp(VGA_MISC_READ_PORT), 0xC3);
}

TEST_F(BankTest, ResetClearsVideoMemory)
{
    SelectBank(9);
    window[0x100] = 0x99;
    VgaReset();
    EXPECT_EQ(VgaCurrentBank(), 0);
    // The pointer was taken before this second reset, so the test also relies on the memory being
    // cleared in place rather than mapped elsewhere.
    EXPECT_EQ(memory[9 * VGA_WINDOW_BYTES + 0x100], 0);
}

}  // namespace

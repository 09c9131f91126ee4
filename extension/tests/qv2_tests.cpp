// QV2: the VGA palette read and programmed through the ports and the video BIOS.
#include "extension_fixture.h"

#include "vga.h"

using namespace exttest;

namespace {

class Qv2 : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Armed faults and the VGA state outlive a test, so each one starts from a known state.
        PlatformFaultClearAll();
        VgaReset();
    }
    void TearDown() override { PlatformFaultClearAll(); }

    static void SetDac(int reg, BYTE r, BYTE g, BYTE b) { VideoBiosSetDacRegister(WORD(reg), r, g, b); }
    static void ExpectEntry(const PALETTEENTRY& e, BYTE r, BYTE g, BYTE b, int i)
    {
        EXPECT_EQ(e.peRed, r) << "entry " << i;
        EXPECT_EQ(e.peGreen, g) << "entry " << i;
        EXPECT_EQ(e.peBlue, b) << "entry " << i;
        EXPECT_EQ(e.peFlags, 0) << "entry " << i;
    }
    // As a member it is built before SetUp and destroyed after TearDown, so each test loads and
    // frees the library once.
    Extension qv2{"QV2.DLL"};
};

TEST_F(Qv2, ExportsItsEntryAndWep) { CheckExports(qv2); }

// Entry 2 of a 16-colour palette is whatever DAC register palette register 2
// names; of a 256-colour palette it is DAC register 2.
TEST_F(Qv2, ReadingWidensSixBitsAndFollowsThePaletteRegisters)
{
    SetDac(2, 33, 31, 63);
    SetDac(40, 1, 32, 0);
    // Sends palette register 2 to DAC 40, so a read that ignored the palette registers would show
    // the colour of DAC 2 instead.
    VideoBiosSetPaletteRegister(2, 40);  // palette registers hold 6 bits
    // Three entries go through the video BIOS and 16 through the ports; both must follow the
    // register.
    for (int count : {3, 16}) {
        PaletteBlock block(count);
        EXPECT_EQ(qv2.Call(0, EXT_READ_PALETTE, block.Handle(), block.Palette()), 0);
        // 1 * 4 = 4 and 32 * 4 = 128; the extra 3 is added only above 128.
        ExpectEntry(block[2], 4, 128, 0, count);
    }
    PaletteBlock all(256);
    qv2.Call(0, EXT_READ_PALETTE, all.Handle(), all.Palette());
    ExpectEntry(all[2], 135, 124, 255, 2);  // 33 -> 132 + 3, 31 -> 124
    ExpectEntry(all[40], 4, 128, 0, 40);
    // Reading by ports blanks the screen while the attribute index is written, so the display must
    // be on again afterwards.
    EXPECT_TRUE(VgaDisplayEnabled());
}

TEST_F(Qv2, EverySixBitValueReadsAsTheScreenShowsIt)
{
    for (int i = 0; i < 64; ++i)
        SetDac(i, BYTE(i), BYTE(63 - i), BYTE(i));
    // More than 16 entries, so entry i is DAC register i directly. Red rises while green falls,
    // which exposes swapped components.
    PaletteBlock block(64);
    qv2.Call(0, EXT_READ_PALETTE, block.Handle(), block.Palette());
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(block[i].peRed, VgaDacTo8Bit(BYTE(i))) << i;
        EXPECT_EQ(block[i].peGreen, VgaDacTo8Bit(BYTE(63 - i))) << i;
    }
}

struct ProgramCase {
    int count;
    bool programs;
};

TEST_F(Qv2, ProgrammingSetsTheDacForTheCountsItKnows)
{
    // The known counts are 1 to 15 except 2, then 16 and 256; the cases sit on both sides of these
    // limits.
    const ProgramCase cases[] = {{1, true}, {2, false}, {3, true}, {15, true}, {16, true},
                                 {17, false}, {255, false}, {256, true}};
    for (const ProgramCase& c : cases) {
        VgaReset();
        VideoBiosSetPaletteRegister(0, 45);  // entry 0 of a small palette lands in DAC 45
        PaletteBlock block(c.count);
        for (int i = 0; i < c.count; ++i)
            block[i] = PALETTEENTRY{200, 100, 7, 0};
        // With 256 entries the palette registers play no part and entry 0 goes to DAC 0.
        COLORREF before = VgaDacColor(c.count < 256 ? 45 : 0);
        // Reset after the setup, so that only the library's own port accesses are counted.
        VgaResetPortOperationCount();
        EXPECT_EQ(qv2.Call(0, EXT_REALIZE_PALETTE, block.Handle(), block.Palette()), 0) << c.count;
        COLORREF after = VgaDacColor(c.count < 256 ? 45 : 0);
        if (c.programs) {
            // Division by 4 gives the 6-bit values: 200 becomes 50, 100 becomes 25 and 7 becomes
            // 1.
            EXPECT_EQ(after, RGB(VgaDacTo8Bit(50), VgaDacTo8Bit(25), VgaDacTo8Bit(1))) << c.count;
        } else {
            EXPECT_EQ(after, before) << c.count;
            EXPECT_EQ(VgaPortOperationCount(), 0u) << c.count;
        }
    }
    EXPECT_TRUE(VgaDisplayEnabled());
}

TEST_F(Qv2, SixteenEntriesGoThroughThePorts)
{
    PaletteBlock block(16);
    for (int i = 0; i < 16; ++i)
        block[i] = PALETTEENTRY{BYTE(i * 16), BYTE(255 - i * 16), 128, 0};
    VgaResetPortOperationCount();
    qv2.Call(0, EXT_REALIZE_PALETTE, block.Handle(), block.Palette());
    // One index and three components for each of 16 registers make 64 writes; reading the
    // attribute registers first adds more.
    EXPECT_GT(VgaPortOperationCount(), 16u * 4);
    PaletteBlock back(16);
    qv2.Call(0, EXT_READ_PALETTE, back.Handle(), back.Palette());
    // Red i * 16 is stored as i * 4, so entry 3 goes in as 48 and is held as 12.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(back[i].peRed, VgaDacTo8Bit(BYTE(i * 4))) << i;
}

TEST_F(Qv2, MissingArgumentsAndUnknownFunctionsDoNothing)
{
    PaletteBlock block(256);
    for (int i = 0; i < 256; ++i)
        block[i] = PALETTEENTRY{255, 255, 255, 0};
    // The block is all white, so DAC 1 would change if any of these calls programmed it.
    COLORREF before = VgaDacColor(1);
    EXPECT_EQ(qv2.Call(0, EXT_REALIZE_PALETTE, 0, block.Palette()), 0);  // argument 3 must be given
    // With a handle but no palette the answer is 1, unlike the 0 of the other refusals.
    EXPECT_EQ(qv2.Call(0, EXT_REALIZE_PALETTE, block.Handle(), nullptr), 1);
    EXPECT_EQ(qv2.Call(0, EXT_READ_PALETTE, block.Handle(), nullptr), 0);
    for (WORD function : {WORD(0), WORD(3), WORD(4), WORD(6), WORD(0xFFFF)})
        EXPECT_EQ(qv2.Call(0, function, block.Handle(), block.Palette()), 0) << function;
    // More entries than the DAC has registers. A read would set peFlags to 0, so the 9 shows that
    // the entry was not written.
    PaletteBlock tooMany(300);
    tooMany[0] = PALETTEENTRY{9, 9, 9, 9};
    qv2.Call(0, EXT_READ_PALETTE, tooMany.Handle(), tooMany.Palette());
    EXPECT_EQ(tooMany[0].peFlags, 9);  // untouched
    // Without its scratch block it does nothing.
    PlatformFaultArm(FAULT_GLOBALALLOC, 0, -1);
    // The answer is 0 with or without the scratch block, so only the unchanged DAC shows that
    // nothing was programmed.
    EXPECT_EQ(qv2.Call(0, EXT_REALIZE_PALETTE, block.Handle(), block.Palette()), 0);
    PlatformFaultClearAll();
    EXPECT_EQ(VgaDacColor(1), before);
}

}  // namespace

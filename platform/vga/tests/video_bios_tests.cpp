// The video BIOS palette services, seen against the registers behind the ports.
#include "vga.h"

#include <gtest/gtest.h>

namespace {

class VideoBiosTest : public ::testing::Test {
protected:
    void SetUp() override { VgaReset(); }
    void TearDown() override { VgaReset(); }
};

TEST_F(VideoBiosTest, OneDacRegisterReachesThePorts)
{
    // The middle value has a seventh bit set on purpose: 0x7F must come back as 0x3F, while 33 and
    // 1 fit in six bits and stay as they are.
    ASSERT_TRUE(VideoBiosSetDacRegister(40, 33, 0x7F, 1));
    outp(VGA_DAC_READ_INDEX_PORT, 40);
    EXPECT_EQ(inp(VGA_DAC_DATA_PORT), 33);
    EXPECT_EQ(inp(VGA_DAC_DATA_PORT), 0x3F);
    EXPECT_EQ(inp(VGA_DAC_DATA_PORT), 1);

    // Now the other direction: three bytes through the data port complete entry 41, and the BIOS
    // must read the same components.
    outp(VGA_DAC_WRITE_INDEX_PORT, 41);
    outp(VGA_DAC_DATA_PORT, 4);
    outp(VGA_DAC_DATA_PORT, 5);
    outp(VGA_DAC_DATA_PORT, 6);
    BYTE red = 0, green = 0, blue = 0;
    ASSERT_TRUE(VideoBiosReadDacRegister(41, &red, &green, &blue));
    EXPECT_EQ(red, 4);
    EXPECT_EQ(green, 5);
    EXPECT_EQ(blue, 6);
}

TEST_F(VideoBiosTest, DacBlocksRoundTripWithinTheTable)
{
    BYTE block[256 * 3];
    // Values stay within 0 to 63, so the six-bit registers return them unchanged and the
    // comparison needs no mask.
    for (int i = 0; i < 256 * 3; ++i)
        block[i] = static_cast<BYTE>(i % 64);
    VgaResetPortOperationCount();
    ASSERT_TRUE(VideoBiosSetDacBlock(0, 256, block));
    // The block service sets the DAC entries directly instead of going through outp, so nothing is
    // counted.
    EXPECT_EQ(VgaPortOperationCount(), 0u);
    BYTE back[4 * 3] = {};
    // Entries 252 to 255 end exactly at the limit of the table.
    ASSERT_TRUE(VideoBiosReadDacBlock(252, 4, back));
    for (int i = 0; i < 4 * 3; ++i)
        EXPECT_EQ(back[i], block[252 * 3 + i]) << i;

    struct Case {
        WORD first;
        WORD count;
    };
    // The first range would end one entry past the table, the second is empty but starts outside
    // it, and the third has one entry too many.
    const Case outside[] = {{250, 7}, {256, 0}, {0, 257}};
    for (const Case& c : outside) {
        EXPECT_FALSE(VideoBiosSetDacBlock(c.first, c.count, block)) << c.first << "+" << c.count;
        EXPECT_FALSE(VideoBiosReadDacBlock(c.first, c.count, back)) << c.first << "+" << c.count;
    }
    EXPECT_TRUE(VideoBiosReadDacBlock(255, 1, back));
    EXPECT_FALSE(VideoBiosSetDacBlock(0, 1, nullptr));
    EXPECT_FALSE(VideoBiosSetDacRegister(256, 0, 0, 0));
    // A single null pointer is enough for a refusal.
    EXPECT_FALSE(VideoBiosReadDacRegister(0, nullptr, back, back));
}

TEST_F(VideoBiosTest, PaletteRegistersMatchTheAttributeController)
{
    ASSERT_TRUE(VideoBiosSetPaletteRegister(2, 0x2B));
    inp(VGA_INPUT_STATUS_PORT);
    outp(VGA_ATTRIBUTE_PORT, 2);
    EXPECT_EQ(inp(VGA_ATTRIBUTE_READ_PORT), 0x2B);
    outp(VGA_ATTRIBUTE_PORT, 0x20);

    inp(VGA_INPUT_STATUS_PORT);
    outp(VGA_ATTRIBUTE_PORT, 7);
    outp(VGA_ATTRIBUTE_PORT, 0x38);
    BYTE value = 0;
    ASSERT_TRUE(VideoBiosReadPaletteRegister(7, &value));
    EXPECT_EQ(value, 0x38);
    // Register 16 is the first one past the palette. The overscan register is reached only through
    // the services that handle all registers.
    EXPECT_FALSE(VideoBiosReadPaletteRegister(16, &value));
    EXPECT_FALSE(VideoBiosSetPaletteRegister(16, 0));
    EXPECT_FALSE(VideoBiosReadPaletteRegister(0, nullptr));
}

TEST_F(VideoBiosTest, AllPaletteRegistersWithOverscan)
{
    BYTE table[17];
    // The bytes run from 0x30 to 0x40. The last one, for overscan, needs bit 6, so a six-bit mask
    // applied to it by mistake would show as 0.
    for (int i = 0; i < 17; ++i)
        table[i] = static_cast<BYTE>(0x30 + i);
    ASSERT_TRUE(VideoBiosSetAllPaletteRegisters(table));
    BYTE back[17] = {};
    ASSERT_TRUE(VideoBiosReadAllPaletteRegisters(back));
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(back[i], table[i] & (i < 16 ? 0x3F : 0xFF)) << i;
    EXPECT_FALSE(VideoBiosSetAllPaletteRegisters(nullptr));
    EXPECT_FALSE(VideoBiosReadAllPaletteRegisters(nullptr));
}

}  // namespace

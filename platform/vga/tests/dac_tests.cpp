// The DAC through its ports: auto-increment after three bytes, 6-bit values,
// the pixel mask, and the 6-bit to 8-bit rule of what the monitor shows.
#include "vga.h"

#include <gtest/gtest.h>

namespace {

class DacTest : public ::testing::Test {
protected:
    void SetUp() override { VgaReset(); }
    void TearDown() override { VgaReset(); }
};

TEST_F(DacTest, WriteAndReadMoveOnAfterEveryThirdByte)
{
    outp(VGA_DAC_WRITE_INDEX_PORT, 110);
    const int written[] = {1, 2, 3, 0x3F, 0xFF, 0x40};
    for (int value : written)
        outp(VGA_DAC_DATA_PORT, value);
    EXPECT_EQ(inp(VGA_DAC_WRITE_INDEX_PORT), 112);
    EXPECT_EQ(inp(VGA_DAC_READ_INDEX_PORT), 0x00);  // prepared for writing

    outp(VGA_DAC_READ_INDEX_PORT, 110);
    EXPECT_EQ(inp(VGA_DAC_READ_INDEX_PORT), 0x03);  // prepared for reading
    const int expected[] = {1, 2, 3, 0x3F, 0x3F, 0x00};
    for (int value : expected)
        EXPECT_EQ(inp(VGA_DAC_DATA_PORT), value);
    // The read index moved on to entry 112, still black.
    EXPECT_EQ(inp(VGA_DAC_DATA_PORT), 0);
}

TEST_F(DacTest, EntryChangesOnlyWithItsThirdByteAndIndexWraps)
{
    outp(VGA_DAC_WRITE_INDEX_PORT, 255);
    outp(VGA_DAC_DATA_PORT, 63);
    outp(VGA_DAC_DATA_PORT, 63);
    EXPECT_EQ(VgaDacColor(255), 0u);
    outp(VGA_DAC_DATA_PORT, 63);
    EXPECT_EQ(VgaDacColor(255), 0x00FFFFFFu);
    EXPECT_EQ(inp(VGA_DAC_WRITE_INDEX_PORT), 0);

    // Setting the index again starts a new entry, dropping a partial one.
    outp(VGA_DAC_DATA_PORT, 5);
    outp(VGA_DAC_WRITE_INDEX_PORT, 20);
    for (int c = 0; c < 3; ++c)
        outp(VGA_DAC_DATA_PORT, 8);
    EXPECT_EQ(VgaDacColor(0), 0u);
    EXPECT_EQ(VgaDacColor(20), 0x00202020u);
}

TEST_F(DacTest, SixBitComponentsShowAsEightBits)
{
    struct Case {
        BYTE sixBit;
        BYTE eightBit;
    };
    const Case cases[] = {{0, 0}, {1, 4}, {31, 124}, {32, 128}, {33, 135}, {62, 251}, {63, 255}, {0x7F, 255}};
    for (const Case& c : cases)
        EXPECT_EQ(VgaDacTo8Bit(c.sixBit), c.eightBit) << int(c.sixBit);

    outp(VGA_DAC_WRITE_INDEX_PORT, 100);
    outp(VGA_DAC_DATA_PORT, 33);
    outp(VGA_DAC_DATA_PORT, 31);
    outp(VGA_DAC_DATA_PORT, 63);
    EXPECT_EQ(VgaDacColor(100), 0x00FF7C87u);
    EXPECT_EQ(VgaDacColor(256), 0u);
    EXPECT_EQ(VgaDacColor(-1), 0u);
}

TEST_F(DacTest, PixelMaskSelectsTheEntryShown)
{
    outp(VGA_DAC_WRITE_INDEX_PORT, 0x0A);
    for (int c = 0; c < 3; ++c)
        outp(VGA_DAC_DATA_PORT, 63);
    EXPECT_EQ(VgaPixelColor(0x1A), VgaDacColor(0x1A));
    outp(VGA_DAC_MASK_PORT, 0x0F);
    EXPECT_EQ(inp(VGA_DAC_MASK_PORT), 0x0F);
    EXPECT_EQ(VgaPixelColor(0x1A), 0x00FFFFFFu);
}

TEST_F(DacTest, PowerOnEntriesAreTheStandardColours)
{
    EXPECT_EQ(VgaStandardColor(0), 0u);
    EXPECT_EQ(VgaStandardColor(1), 0x00AB0000u);   // blue
    EXPECT_EQ(VgaStandardColor(6), 0x000054ABu);   // brown
    EXPECT_EQ(VgaStandardColor(15), 0x00FFFFFFu);
    EXPECT_EQ(VgaStandardColor(16), 0u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(VgaDacColor(i), VgaStandardColor(i)) << i;
    EXPECT_EQ(VgaDacColor(16), 0u);
}

}  // namespace

// The attribute controller's index/data flip-flop and the display-enable bit.
#include "vga.h"

#include <gtest/gtest.h>

namespace {

// The registers are global state shared by all tests in the process, so each test resets them on
// both sides.
class AttributeTest : public ::testing::Test {
protected:
    void SetUp() override { VgaReset(); }
    void TearDown() override { VgaReset(); }
    int ReadRegister(int reg)
    {
        // Reading the input status makes the next attribute write an index, so reg is taken as one
        // whatever state the test left the flip-flop in.
        inp(VGA_INPUT_STATUS_PORT);
        outp(VGA_ATTRIBUTE_PORT, reg);
        int value = inp(VGA_ATTRIBUTE_READ_PORT);
        outp(VGA_ATTRIBUTE_PORT, 0x20);
        return value;
    }
};

TEST_F(AttributeTest, FlipFlopAlternatesIndexAndData)
{
    inp(VGA_INPUT_STATUS_PORT);
    outp(VGA_ATTRIBUTE_PORT, 3);
    outp(VGA_ATTRIBUTE_PORT, 0x2A);
    outp(VGA_ATTRIBUTE_PORT, 4);       // index again after the data byte
    outp(VGA_ATTRIBUTE_PORT, 0x15);
    EXPECT_EQ(ReadRegister(3), 0x2A);
    EXPECT_EQ(ReadRegister(4), 0x15);
}

TEST_F(AttributeTest, InputStatusReadResetsTheFlipFlop)
{
    inp(VGA_INPUT_STATUS_PORT);
    outp(VGA_ATTRIBUTE_PORT, 5);
    inp(VGA_INPUT_STATUS_PORT);        // the next byte is an index, not data
    outp(VGA_ATTRIBUTE_PORT, 6);
    outp(VGA_ATTRIBUTE_PORT, 0x3F);
    // Register 5 still holds its power-on value. Had the 6 been taken as data, it would read 6
    // here.
    EXPECT_EQ(ReadRegister(5), 5);
    EXPECT_EQ(ReadRegister(6), 0x3F);
}

TEST_F(AttributeTest, IndexByteCarriesDisplayEnable)
{
    EXPECT_TRUE(VgaDisplayEnabled());
    inp(VGA_INPUT_STATUS_PORT);
    // Bit 5 (0x20) is clear in this index byte, which turns the display off.
    outp(VGA_ATTRIBUTE_PORT, 0x07);
    EXPECT_FALSE(VgaDisplayEnabled());
    EXPECT_EQ(inp(VGA_ATTRIBUTE_PORT), 0x07);
    // Needed because the 0x07 left the flip-flop waiting for data; without this read the 0x20
    // would go into register 7.
    inp(VGA_INPUT_STATUS_PORT);
    outp(VGA_ATTRIBUTE_PORT, 0x20);
    EXPECT_TRUE(VgaDisplayEnabled());
}

TEST_F(AttributeTest, PaletteRegistersHoldSixBits)
{
    EXPECT_EQ(ReadRegister(9), 9);     // power-on: register i names DAC entry i
    inp(VGA_INPUT_STATUS_PORT);
    outp(VGA_ATTRIBUTE_PORT, 9);
    outp(VGA_ATTRIBUTE_PORT, 0xFF);
    EXPECT_EQ(ReadRegister(9), 0x3F);
    inp(VGA_INPUT_STATUS_PORT);
    outp(VGA_ATTRIBUTE_PORT, 0x11);    // overscan is a full byte
    outp(VGA_ATTRIBUTE_PORT, 0xFF);
    EXPECT_EQ(ReadRegister(0x11), 0xFF);
}

TEST_F(AttributeTest, RetraceShowsWithinTwoReads)
{
    int first = inp(VGA_INPUT_STATUS_PORT);
    int second = inp(VGA_INPUT_STATUS_PORT);
    // The XOR leaves only what differs between the two reads. Bit 3 must change from one read to
    // the next, so a loop waiting for either state of the retrace bit ends.
    EXPECT_EQ((first ^ second) & 0x08, 0x08);
}

}  // namespace

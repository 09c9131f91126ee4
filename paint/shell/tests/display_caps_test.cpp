// The display's colour count in 32 bits.
#include "display_caps.h"

#include <gtest/gtest.h>

namespace {

// The count is 2 to the power of bits times planes, so 1 bit on 4 planes gives 16. A product of 32
// saturates at 0xFFFFFFFF, and zero or negative bits give 0.
TEST(DisplayColours, CountInThirtyTwoBitsSaturated)
{
    const struct {
        int bits, planes;
        DWORD colours;
    } cases[] = {
        {1, 1, 2},          {4, 1, 16},          {1, 4, 16},          {8, 1, 256},
        {16, 1, 65536},     {24, 1, 16777216},   {32, 1, 0xFFFFFFFFu}, {8, 4, 0xFFFFFFFFu},
        {0, 0, 0},          {-1, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayColourCount(c.bits, c.planes), c.colours) << c.bits << "x" << c.planes;
}

} // namespace

// The codecs alone: PCX runs, PackBits and LZW on small cases and on
// hostile input.
#include "lzw.h"
#include "packbits.h"
#include "pcx_codec.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(PcxCodec, RunCrossingLineContinuesOnNextLine)
{
    const uint8_t coded[] = {0xC5, 7, 3};
    PcxRunState state;
    uint8_t line[3] = {};
    size_t consumed = 0;
    EXPECT_EQ(PcxDecodeSpan(&state, line, 3, coded, sizeof coded, &consumed), 3u);
    EXPECT_EQ(consumed, 2u);
    EXPECT_EQ(std::vector<uint8_t>(line, line + 3), (std::vector<uint8_t>{7, 7, 7}));
    EXPECT_EQ(PcxDecodeSpan(&state, line, 3, coded + 2, 1, &consumed), 3u);
    EXPECT_EQ(std::vector<uint8_t>(line, line + 3), (std::vector<uint8_t>{7, 7, 3}));
}

}  // namespace

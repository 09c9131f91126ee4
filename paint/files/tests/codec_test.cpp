// The codecs alone: PCX runs, PackBits and LZW on small cases and on
// hostile input.
#include "lzw.h"
#include "packbits.h"
#include "pcx_codec.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Repeat(uint8_t value, size_t n) { return Bytes(n, value); }

// Sample rows: empty, single bytes, long runs, noise, pairs, high bytes.
std::vector<Bytes> SampleRows()
{
    // Computed, not random, so a failure repeats on the next run.
    Bytes noise;
    for (int i = 0; i < 5000; i++)
        noise.push_back((uint8_t)((i * 7919) >> 3));
    Bytes pairs;
    for (int i = 0; i < 300; i++)
        pairs.push_back((uint8_t)(i / 2));
    // 300 equal bytes exceed the longest single run of both PCX (63) and PackBits (128), so the
    // encoders must split them. 0xC0 alone looks like a PCX count byte.
    return {{}, {0xC0}, {5}, Repeat(0xFF, 300), Repeat(1, 2), noise, pairs, {1, 1, 1, 2, 1, 1, 3, 3, 3, 3}};
}

TEST(PcxCodec, RunCrossingLineContinuesOnNextLine)
{
    // 0xC5 is a run of five sevens. Three fill the first line, and the state carries the other two
    // to the next line, ahead of the 3.
    const uint8_t coded[] = {0xC5, 7, 3};
    PcxRunState state;
    uint8_t line[3] = {};
    size_t consumed = 0;
    EXPECT_EQ(PcxDecodeSpan(&state, line, 3, coded, sizeof coded, &consumed), 3u);
    // Both bytes of the run count as consumed although part of it is still owed, so the caller
    // goes on at the byte after them.
    EXPECT_EQ(consumed, 2u);
    EXPECT_EQ(Bytes(line, line + 3), (Bytes{7, 7, 7}));
    EXPECT_EQ(PcxDecodeSpan(&state, line, 3, coded + 2, 1, &consumed), 3u);
    EXPECT_EQ(Bytes(line, line + 3), (Bytes{7, 7, 3}));
}

TEST(PcxCodec, CountByteAtEndOfInputWaitsForItsValue)
{
    // 0xC3 announces three bytes, but its value comes only with the next buffer. The count byte is
    // consumed at once, so the state has to remember it between the calls.
    const uint8_t first[] = {9, 0xC3};
    const uint8_t second[] = {4};
    PcxRunState state;
    uint8_t line[4] = {};
    size_t consumed = 0;
    EXPECT_EQ(PcxDecodeSpan(&state, line, 4, first, 2, &consumed), 1u);
    EXPECT_EQ(consumed, 2u);
    EXPECT_EQ(PcxDecodeSpan(&state, line + 1, 3, second, 1, &consumed), 3u);
    EXPECT_EQ(Bytes(line, line + 4), (Bytes{9, 4, 4, 4}));
}

TEST(PcxCodec, EncodedLinesDecodeBackAndNeverHoldBareCountBytes)
{
    for (const Bytes& row : SampleRows()) {
        // In the worst case each byte becomes a count and a value. The extra byte keeps the buffer
        // from being empty for the empty row.
        Bytes coded(2 * row.size() + 1);
        coded.resize(PcxEncodeLine(coded.data(), row.data(), row.size()));
        // Steps through the code as a decoder would: the byte after a count is a value and may
        // itself be 0xC0 or more, so it is skipped.
        for (size_t i = 0; i < coded.size(); i++) {
            if (coded[i] >= 0xC0) {
                EXPECT_LE(coded[i] & 0x3F, 63);
                i++;  // its value byte
            }
        }
        PcxRunState state;
        Bytes back(row.size());
        size_t consumed = 0;
        EXPECT_EQ(PcxDecodeSpan(&state, back.data(), back.size(), coded.data(), coded.size(), &consumed), row.size());
        EXPECT_EQ(consumed, coded.size());
        EXPECT_EQ(back, row);
    }
    // Written bare, 0xD7 would be read as a count of 23, so it has to go out as a run of one:
    // 0xC1, then 0xD7.
    const uint8_t high = 0xD7;
    uint8_t coded[2];
    EXPECT_EQ(PcxEncodeLine(coded, &high, 1), 2u);
    EXPECT_EQ(coded[0], 0xC1);
}

TEST(PackBits, RowsRoundTripWithinTheWorstCase)
{
    for (const Bytes& row : SampleRows()) {
        Bytes coded(PackBitsWorstCase(row.size()));
        coded.resize(PackBitsEncodeRow(coded.data(), row.data(), row.size()));
        EXPECT_LE(coded.size(), PackBitsWorstCase(row.size()));
        Bytes back(row.size());
        // The decoder returns the number of coded bytes it used, so this also shows that nothing
        // is left over.
        EXPECT_EQ(PackBitsDecode(back.data(), back.size(), coded.data(), coded.size()), (long)coded.size());
        EXPECT_EQ(back, row);
    }
}

TEST(PackBits, HostileRunsStopAtEitherBuffer)
{
    // The result is the number of input bytes used, or -1 on failure. 0xFE is -2 and repeats the
    // next byte three times, using 2 bytes; 0xF0 is -16 and would write 17 bytes into room for
    // three.
    const struct {
        Bytes coded;
        size_t wanted;
        long result;
    } kCases[] = {
        {{0x02, 1, 2, 3}, 3, 4},      // a literal of three
        {{0xFE, 9}, 3, 2},            // a repeat of three
        {{0x80, 0x00, 7}, 1, 3},      // -128 is skipped
        {{0x05, 1, 2}, 6, -1},        // a literal past the input
        {{0xF0, 9}, 3, -1},           // a repeat past the output
        {{0x7F, 1, 2, 3, 4}, 4, -1},  // a literal past the output
        {{0x00}, 1, -1},              // a literal without its byte
        {{0xFF}, 2, -1},              // a repeat without its byte
        {{}, 1, -1},
    };
    for (const auto& c : kCases) {
        Bytes out(c.wanted);
        EXPECT_EQ(PackBitsDecode(out.data(), out.size(), c.coded.data(), c.coded.size()), c.result);
    }
}

// Codes with the width rule of our older writer: one code wider as soon as
// the next free code reaches (1 << width) - 1.
Bytes EarlyWideningLzw(const Bytes& data)
{
    Bytes out;
    uint32_t buffer = 0;
    int held = 0;
    // Packs codes with the high bit first. At most 7 bits wait between calls and a code adds at
    // most 12, so the pending bits fit the 32-bit buffer; bits already written drop off its top or
    // are cut by the cast.
    auto put = [&](int code, int bits) {
        buffer = buffer << bits | (uint32_t)code;
        held += bits;
        while (held >= 8) {
            held -= 8;
            out.push_back((uint8_t)(buffer >> held));
        }
    };
    std::vector<std::string> table;
    int bits = 9;
    put(256, bits);
    std::string current;
    std::map<std::string, int> codes;
    auto codeOf = [&](const std::string& s) { return s.size() == 1 ? (uint8_t)s[0] : codes[s]; };
    // 256 is Clear and 257 ends the strip, so new strings are numbered from 258.
    int next = 258;
    for (uint8_t byte : data) {
        const std::string longer = current + (char)byte;
        if (current.empty() || codes.count(longer)) {
            current = longer;
            continue;
        }
        put(codeOf(current), bits);
        codes[longer] = next++;
        // At 9 bits the limit is 511, so the codes become 10 bits wide once 510 has been given to
        // a string.
        if (next == (1 << bits) - 1 && bits < 12)
            bits++;
        current = std::string(1, (char)byte);
    }
    put(codeOf(current), bits);
    // The last string makes no new entry, but the count moves on as after the other codes, so the
    // end code follows the same width rule.
    next++;
    if (next == (1 << bits) - 1 && bits < 12)
        bits++;
    put(257, bits);
    // The remaining bits go to the top of a last byte, with zeros below them.
    if (held)
        out.push_back((uint8_t)(buffer << (8 - held)));
    return out;
}

TEST(Lzw, StripsRoundTripAndTheOlderWidthRuleIsRead)
{
    auto encoder = std::make_unique<LzwEncodeTable>();
    auto decoder = std::make_unique<LzwDecodeTable>();
    Bytes large;  // enough distinct strings to fill the table and clear it
    for (int i = 0; i < 60000; i++)
        large.push_back((uint8_t)((i * 2654435761u) >> 24));
    std::vector<Bytes> rows = SampleRows();
    rows.push_back(large);
    // Both tables are reused from row to row, so what one strip leaves in them must not affect the
    // next.
    for (const Bytes& row : rows) {
        Bytes coded(LzwWorstCase(row.size()));
        coded.resize(LzwEncodeStrip(encoder.get(), coded.data(), row.data(), row.size()));
        Bytes back(row.size());
        EXPECT_TRUE(LzwDecodeStrip(decoder.get(), back.data(), back.size(), coded.data(), coded.size()));
        EXPECT_EQ(back, row);
    }
    // The helper sends Clear only at the start and stops at 12 bits, so its table must not fill
    // up. 3000 bytes add at most 2999 strings, which keeps the next code at or below 3257, under
    // 4096.
    Bytes medium(large.begin(), large.begin() + 3000);
    const Bytes early = EarlyWideningLzw(medium);
    Bytes back(medium.size());
    EXPECT_TRUE(LzwDecodeStrip(decoder.get(), back.data(), back.size(), early.data(), early.size()));
    EXPECT_EQ(back, medium);
}

TEST(Lzw, HostileStripsFail)
{
    auto encoder = std::make_unique<LzwEncodeTable>();
    auto decoder = std::make_unique<LzwDecodeTable>();
    const Bytes data = {1, 2, 3, 1, 2, 3, 1, 2, 3, 4};
    Bytes coded(LzwWorstCase(data.size()));
    coded.resize(LzwEncodeStrip(encoder.get(), coded.data(), data.data(), data.size()));
    Bytes out(data.size());
    // Too little room, too little input, codes beyond the table, no input.
    EXPECT_FALSE(LzwDecodeStrip(decoder.get(), out.data(), out.size() - 1, coded.data(), coded.size()));
    EXPECT_FALSE(LzwDecodeStrip(decoder.get(), out.data(), out.size(), coded.data(), coded.size() / 2));
    // Right after Clear the table holds no strings yet, so 511 names nothing.
    const Bytes beyond = {0x80, 0x7F, 0xFF, 0xFF, 0xFF};  // Clear, then code 511
    EXPECT_FALSE(LzwDecodeStrip(decoder.get(), out.data(), out.size(), beyond.data(), beyond.size()));
    EXPECT_FALSE(LzwDecodeStrip(decoder.get(), out.data(), out.size(), nullptr, 0));
    Bytes noise(4000);
    for (size_t i = 0; i < noise.size(); i++)
        noise[i] = (uint8_t)(i * 131 + 7);
    // 25 times as large as the noise. The test asks only for a refusal, whichever check makes it.
    Bytes big(100000);
    EXPECT_FALSE(LzwDecodeStrip(decoder.get(), big.data(), big.size(), noise.data(), noise.size()));
}

}  // namespace

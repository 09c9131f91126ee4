// The row codec on hand-made bodies and rows.
#include "row_codec.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

typedef std::vector<BYTE> Bytes;

// rows is the full expected output, rowBytes * height bytes; body is the coded input.
struct DecodeCase {
    const char* what;
    Bytes body;
    int rowBytes;
    int height;
    Bytes rows;
};

class DecodeTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTable, GivesTheRows)
{
    const DecodeCase& c = GetParam();
    // 0xEE occurs in no expected row, so a byte the decoder fails to write shows up as a
    // difference.
    Bytes rows(static_cast<size_t>(c.rowBytes * c.height), 0xEE);
    ASSERT_EQ(DecodeRows(c.body.data(), c.body.size(), c.rowBytes, c.height, rows.data()), RowCodecResult::Ok);
    EXPECT_EQ(rows, c.rows);
}

// As the cases show, 98 is a literal row, 101 a zero row, 102 a fill and 99 a copy of the row
// before. Codes 112 and 113 are bit runs that begin blank or with ink: {113, 4, 200} gives four
// ink bits and is then cut at the row's end. A run byte of 0xFF adds 255 and goes on, so {112,
// 0xFF, 45, 20} is 300 blank bits and 20 of ink. A small number before a code is a repeat: {3,
// 102, ...} gives three filled rows, each with its own operand.
INSTANTIATE_TEST_SUITE_P(
    RowCodec, DecodeTable,
    ::testing::Values(
        DecodeCase{"fill of a width-9 row", {102, 0xFF}, 2, 1, {0xFF, 0xFF}},
        DecodeCase{"one bit run fills a width-9 row", {113, 16}, 2, 1, {0xFF, 0xFF}},
        DecodeCase{"a repeated fill carries one operand per row", {3, 102, 0x00, 0xFF, 0x0F}, 1, 3, {0x00, 0xFF, 0x0F}},
        DecodeCase{"a run of length 0 produces nothing", {105, 0x40, 0x77, 0x12}, 1, 1, {0x12}},
        DecodeCase{"a run past the row is cut at its end", {104, 0x3F, 0xAA}, 2, 1, {0xAA, 0xAA}},
        DecodeCase{"the longest run", {104, 63, 0x55}, 63, 1, Bytes(63, 0x55)},
        DecodeCase{"bare bytes and runs under mask 0xC0", {107, 0x12, 0xC2, 0xF0, 0x34}, 4, 1, {0x12, 0xF0, 0xF0, 0x34}},
        DecodeCase{"bit runs with a long run", {112, 0xFF, 45, 20}, 40,
                   1, [] { Bytes r(40, 0); for (int i = 300; i < 320; ++i) r[i / 8] |= 0x80 >> (i % 8); return r; }()},
        DecodeCase{"bit runs stop at the row's end", {113, 4, 200}, 1, 1, {0xF0}},
        DecodeCase{"byte runs then exclusive-or", {98, 0xF0, 0x0F, 108, 0x02, 0xFF}, 2, 2, {0xF0, 0x0F, 0x0F, 0xF0}},
        DecodeCase{"bit runs then exclusive-or", {101, 115, 8}, 1, 2, {0x00, 0xFF}},
        DecodeCase{"same as previous, and previous exclusive-or itself", {102, 0x3C, 99, 116}, 1, 3, {0x3C, 0x3C, 0x00}},
        DecodeCase{"a repeat past the last row is cut", {31, 101}, 1, 2, {0x00, 0x00}},
        DecodeCase{"a literal row of one byte", {98, 0x81}, 1, 1, {0x81}}));

// Holds no expected rows: for a refused body the test looks at the result alone.
struct FaultCase {
    const char* what;
    Bytes body;
    int rowBytes;
    int height;
    RowCodecResult result;
};

class FaultTable : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultTable, IsRefused)
{
    const FaultCase& c = GetParam();
    // The buffer has its full size even so, because the decoder may write rows before it meets the
    // fault.
    Bytes rows(static_cast<size_t>(c.rowBytes * c.height));
    EXPECT_EQ(DecodeRows(c.body.data(), c.body.size(), c.rowBytes, c.height, rows.data()), c.result) << c.what;
}

// Three kinds of refusal: the body ends before the rows are complete, a byte is no code where a
// code must stand (a second repeat byte included), or a code that refers to the previous row comes
// on row 0.
INSTANTIATE_TEST_SUITE_P(
    RowCodec, FaultTable,
    ::testing::Values(
        FaultCase{"an empty body", {}, 1, 1, RowCodecResult::OutOfData},
        FaultCase{"a literal row cut short", {98, 0x01}, 2, 1, RowCodecResult::OutOfData},
        FaultCase{"a repeat byte alone", {5}, 1, 2, RowCodecResult::OutOfData},
        FaultCase{"fewer rows than the height", {101}, 1, 2, RowCodecResult::OutOfData},
        FaultCase{"bit runs that end early", {112, 0xFF}, 40, 1, RowCodecResult::OutOfData},
        FaultCase{"a run without its byte", {104, 0x02}, 2, 1, RowCodecResult::OutOfData},
        FaultCase{"code 0", {0}, 1, 1, RowCodecResult::UnknownCode},
        FaultCase{"code 97", {97}, 1, 1, RowCodecResult::UnknownCode},
        FaultCase{"code 103", {103}, 1, 1, RowCodecResult::UnknownCode},
        FaultCase{"code 117", {117}, 1, 1, RowCodecResult::UnknownCode},
        FaultCase{"two repeat bytes", {3, 3, 101}, 1, 3, RowCodecResult::UnknownCode},
        FaultCase{"99 on row 0", {99}, 1, 1, RowCodecResult::NoPreviousRow},
        FaultCase{"109 on row 0", {109, 0x01}, 1, 1, RowCodecResult::NoPreviousRow},
        FaultCase{"114 on row 0", {114, 8}, 1, 1, RowCodecResult::NoPreviousRow},
        FaultCase{"116 on row 0", {116}, 1, 1, RowCodecResult::NoPreviousRow}));

// rows.size() must be a multiple of rowBytes. LargestBody sizes the buffer so that the encoder has
// room, and the result is cut to the length it reports; a refusal, reported as 0, gives an empty
// body.
Bytes Encode(const Bytes& rows, int rowBytes)
{
    const int height = static_cast<int>(rows.size()) / rowBytes;
    Bytes body(LargestBody(rowBytes, height));
    size_t n = EncodeRows(rows.data(), rowBytes, height, body.data(), body.size());
    body.resize(n);
    return body;
}

TEST(RowEncoder, TakesTheFirstCodeThatApplies)
{
    // Rows of one byte are uniform by nature, so they take the short codes: 101 for 0x00, 100 for
    // 0xFF, 102 with the byte for other values.
    EXPECT_EQ(Encode({0x00, 0xFF, 0x0F}, 1), (Bytes{101, 100, 102, 0x0F}));
    EXPECT_EQ(Encode({0x5A, 0xC3, 0x96, 0x3C}, 4), (Bytes{98, 0x5A, 0xC3, 0x96, 0x3C}));
    // 9 ink bits and 15 blank ones: three bytes as bit runs against four as a literal row.
    EXPECT_EQ(Encode({0xFF, 0x80, 0x00}, 3), (Bytes{113, 9, 15}));
    EXPECT_EQ(Encode({0xFF, 0x80}, 2), (Bytes{98, 0xFF, 0x80}));  // two bytes of runs are no gain
}

TEST(RowEncoder, JoinsRowsOfOneCodeIntoGroupsOf31)
{
    Bytes rows(40, 0x12);
    // The first row is a fill; the other 39 equal the row before and split into repeats of 31 and
    // 8.
    EXPECT_EQ(Encode(rows, 1), (Bytes{102, 0x12, 31, 99, 8, 99}));
}

// Rows of every kind the encoder chooses between, for widths from one byte
// to well past the longest byte run, survive the round trip exactly.
TEST(RowEncoder, RoundTripsEveryKindOfRow)
{
    // A fixed seed gives the same rows in each run, so a failure can be repeated.
    unsigned seed = 12345;
    auto next = [&seed] { seed = seed * 1103515245u + 12345u; return static_cast<BYTE>(seed >> 16); };
    for (int rowBytes : {1, 2, 3, 5, 8, 64, 70}) {
        Bytes rows;
        // 48 rows make six rounds of the eight kinds.
        for (int r = 0; r < 48; ++r)
            for (int i = 0; i < rowBytes; ++i) {
                switch (r % 8) {
                case 0: rows.push_back(next()); break;                          // noise
                // Reads the byte directly above, as the current one is not yet pushed. This needs
                // an earlier row, which kinds 1 and 3 have because kind 0 comes first.
                case 1: rows.push_back(rows[rows.size() - rowBytes]); break;    // repeat
                case 2: rows.push_back(i < rowBytes / 2 ? 0xFF : 0x00); break;  // two runs
                // Differs from the row above in a single bit, which suits the exclusive-or codes.
                case 3: rows.push_back(static_cast<BYTE>(rows[rows.size() - rowBytes] ^ (i == 0 ? 0x10 : 0))); break;
                case 4: rows.push_back(static_cast<BYTE>(i % 3 == 0 ? 0xC5 : 0x41)); break;
                case 5: rows.push_back(0x00); break;
                case 6: rows.push_back(static_cast<BYTE>(0x80 >> (i % 8))); break;
                // The first two bytes are 0xE7 and later ones vary between 0xE7 and 0xE6, mixing
                // short runs with single bytes.
                default: rows.push_back(static_cast<BYTE>(i < 2 ? 0xE7 : 0xE7 ^ (next() & 1))); break;
                }
            }
        Bytes body = Encode(rows, rowBytes);
        ASSERT_FALSE(body.empty());
        const int height = static_cast<int>(rows.size()) / rowBytes;
        Bytes back(rows.size());
        ASSERT_EQ(DecodeRows(body.data(), body.size(), rowBytes, height, back.data()), RowCodecResult::Ok);
        EXPECT_EQ(back, rows) << "rows of " << rowBytes << " bytes";
        EXPECT_LE(body.size(), LargestBody(rowBytes, height));
    }
}

TEST(RowEncoder, RefusesABufferTooSmall)
{
    Bytes rows{0x5A, 0xC3, 0x96, 0x3C};
    BYTE out[4];
    // This row needs five bytes, code 98 and its four literals, so a buffer of four is one short.
    // 0 can signal the refusal because a coded row takes at least one byte.
    EXPECT_EQ(EncodeRows(rows.data(), 4, 1, out, sizeof out), 0u);
}

}  // namespace

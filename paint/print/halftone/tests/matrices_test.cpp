// The threshold matrices: tables that check themselves, and the choice of
// a matrix by method and cell size.
#include "halftone_fixture.h"
#include "halftone_internal.h"

#include <map>

namespace {

HalftoneMatrix Matrix(int method, int cell)
{
    HalftoneMatrix m = {};
    EXPECT_TRUE(ChooseMatrix(method, cell, &m)) << method << " " << cell;
    return m;
}

std::vector<int> Row(const HalftoneMatrix& m, int row)
{
    return std::vector<int>(m.values + row * m.width, m.values + (row + 1) * m.width);
}

// How often each value occurs.
std::map<int, int> Histogram(const HalftoneMatrix& m)
{
    std::map<int, int> counts;
    for (int i = 0; i < m.width * m.height; ++i)
        counts[m.values[i]]++;
    return counts;
}

// Every value 1 .. n occurs exactly `times` times.
void ExpectEachValue(const HalftoneMatrix& m, int n, int times)
{
    const std::map<int, int> counts = Histogram(m);
    ASSERT_EQ((int)counts.size(), n);
    for (const auto& [value, count] : counts) {
        EXPECT_GE(value, 1);
        EXPECT_LE(value, n);
        EXPECT_EQ(count, times) << "value " << value;
    }
}

TEST(Matrices, EveryTableHoldsEachLevelEquallyOften)
{
    struct Case {
        int method, cell, width, height, values, times;
    };
    const Case cases[] = {
        {HALFTONE_NONE, 8, 8, 1, 1, 8},       {HALFTONE_BAYER, 2, 2, 2, 2, 2},
        {HALFTONE_BAYER, 3, 2, 2, 4, 1},      {HALFTONE_BAYER, 4, 4, 4, 8, 2},
        {HALFTONE_BAYER, 5, 4, 4, 16, 1},     {HALFTONE_BAYER, 8, 8, 8, 32, 2},
        {HALFTONE_BAYER, 9, 8, 8, 64, 1},     {HALFTONE_BAYER, 16, 16, 16, 128, 2},
        {HALFTONE_HEXBAYER, 2, 3, 2, 3, 2},   {HALFTONE_HEXBAYER, 6, 9, 6, 27, 2},
        {HALFTONE_HEXBAYER, 12, 9, 18, 81, 2}, {HALFTONE_FATTING, 4, 4, 4, 8, 2},
        {HALFTONE_FATTING, 6, 6, 6, 18, 2},   {HALFTONE_FATTING, 8, 8, 8, 32, 2},
        {HALFTONE_FATTING, 12, 12, 12, 72, 2}, {HALFTONE_FATTING, 10, 10, 10, 50, 2},
        {HALFTONE_FATTING, 14, 14, 14, 98, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << " cell " << c.cell);
        const HalftoneMatrix m = Matrix(c.method, c.cell);
        EXPECT_EQ(m.width, c.width);
        EXPECT_EQ(m.height, c.height);
        EXPECT_EQ(m.levels, c.values + 1);
        ExpectEachValue(m, c.values, c.times);
    }
}

TEST(Matrices, TheLargestClusteredCellSwitchesTwoDotsTogether)
{
    // The 8 x 8 dot order holds 42 twice and no 41, in each of its two
    // quarters' lattices.
    const HalftoneMatrix m = Matrix(HALFTONE_FATTING, 16);
    EXPECT_EQ(m.levels, 129);
    std::map<int, int> counts = Histogram(m);
    EXPECT_EQ(counts.count(41), 0u);
    EXPECT_EQ(counts[42], 4);
    EXPECT_EQ(counts[128 + 1 - 42], 4);
}

TEST(Matrices, CellSizesChooseTheirTable)
{
    // Bayer: above 10 counts as 16, 9 and 10 as 9, 6 and 7 as 5.
    EXPECT_EQ(Row(Matrix(HALFTONE_BAYER, 7), 0), (std::vector<int>{2, 16, 3, 13}));
    EXPECT_EQ(Row(Matrix(HALFTONE_BAYER, 10), 0), Row(Matrix(HALFTONE_BAYER, 9), 0));
    EXPECT_EQ(Matrix(HALFTONE_BAYER, 11).width, 16);
    // Rows 5 to 8 of the 8 x 8 table are rows 1 to 4 rotated left by 4.
    const HalftoneMatrix bayer8 = Matrix(HALFTONE_BAYER, 8);
    EXPECT_EQ(Row(bayer8, 4), (std::vector<int>{1, 30, 8, 28, 2, 29, 7, 27}));
    EXPECT_EQ(Row(Matrix(HALFTONE_BAYER, 16), 15), (std::vector<int>{85, 53, 77, 45, 83, 51, 75, 43, 86, 54, 78,
                                                                      46, 84, 52, 76, 44}));
    // HexBayer: below 5, 5 to 7, 8 and above.
    EXPECT_EQ(Matrix(HALFTONE_HEXBAYER, 4).width, 3);
    EXPECT_EQ(Matrix(HALFTONE_HEXBAYER, 7).height, 6);
    EXPECT_EQ(Matrix(HALFTONE_HEXBAYER, 8).height, 18);
}

TEST(Matrices, ClusteredCellsAreRoundedUpToEven)
{
    // Cell 4: the order 4 3 / 1 2 from the middle of the 8 x 8 table in the
    // top-left and bottom-right quarters, 9 - order in the other two.
    const HalftoneMatrix m = Matrix(HALFTONE_FATTING, 4);
    EXPECT_EQ(Row(m, 0), (std::vector<int>{4, 3, 5, 6}));
    EXPECT_EQ(Row(m, 1), (std::vector<int>{1, 2, 8, 7}));
    EXPECT_EQ(Row(m, 2), (std::vector<int>{5, 6, 4, 3}));
    EXPECT_EQ(Row(m, 3), (std::vector<int>{8, 7, 1, 2}));
    EXPECT_EQ(m.levels, 9);
    // Cell 6 uses the 3 x 3 square at row 3, column 2: 5 4 3 / 6 1 2 / 9 7 8.
    EXPECT_EQ(Row(Matrix(HALFTONE_FATTING, 6), 1), (std::vector<int>{6, 1, 2, 13, 18, 17}));
    // 7 is built as 8; 2 and anything below use the first Bayer matrix.
    const HalftoneMatrix seven = Matrix(HALFTONE_FATTING, 7);
    const HalftoneMatrix eight = Matrix(HALFTONE_FATTING, 8);
    EXPECT_EQ(seven.width, 8);
    EXPECT_TRUE(std::equal(seven.values, seven.values + 64, eight.values));
    EXPECT_EQ(Row(Matrix(HALFTONE_FATTING, 0), 0), (std::vector<int>{1, 2}));
    EXPECT_EQ(Matrix(HALFTONE_FATTING, 40).width, 16);
}

TEST(Matrices, NoMatrixForDiffusionBadMethodsOrTinyBayerCells)
{
    HalftoneMatrix m;
    EXPECT_FALSE(ChooseMatrix(HALFTONE_DIFFUSED, 8, &m));
    EXPECT_FALSE(ChooseMatrix(HALFTONE_ENHANCED, 8, &m));
    EXPECT_FALSE(ChooseMatrix(109, 8, &m));
    EXPECT_FALSE(ChooseMatrix(116, 8, &m));
    EXPECT_FALSE(ChooseMatrix(HALFTONE_BAYER, 1, &m));
    EXPECT_FALSE(ChooseMatrix(HALFTONE_BAYER, 0, &m));
}

}  // namespace

// Halftoning to black and white: each method on fixtures worked out by hand
// from the rules ("#" black, "." white), the band and phase rules, and the
// failures.
#include "halftone_fixture.h"

#include <random>

namespace {

class MonoHalftone : public HalftoneTest {
protected:
    void SetUp() override
    {
        HalftoneTest::SetUp();
        ramp_ = GreyRamp();
    }
    void TearDown() override
    {
        VmFree(ramp_);
        HalftoneTest::TearDown();
    }
    std::vector<std::string> Mono(const PixelRows& rows, int method, int cell, int x = 0, int y = 0)
    {
        return MonoPicture(rows, Record(method, cell), ramp_, x, y);
    }
    HANDLE ramp_ = 0;
};

using Picture = std::vector<std::string>;

PixelRows Columns(std::initializer_list<BYTE> row, int height)
{
    PixelRows p;
    p.rows.assign(height, std::vector<BYTE>(row));
    return p;
}

TEST_F(MonoHalftone, NoneThresholdsAtHalfBrightness)
{
    // Y = 128 has the adjusted level 502 x 2 / 1000 = 1: white; Y = 127
    // has 498, level 0: black.
    EXPECT_EQ(Mono(Columns({127, 128, 0, 255}, 1), HALFTONE_NONE, 8), (Picture{"#.#."}));
}

TEST_F(MonoHalftone, OrderedMatricesCompareLevelsWithTheirValues)
{
    // Grey 128: levels 3 (Bayer 2 x 2: 1 2 / 2 1) give level 1, white where
    // the value is 1.
    EXPECT_EQ(Mono(Uniform(4, 2, 128), HALFTONE_BAYER, 2), (Picture{".#.#", "#.#."}));
    // Fatting 4 x 4 (4 3 5 6 / 1 2 8 7 / 5 6 4 3 / 8 7 1 2), grey 64: level
    // 251 x 9 / 1000 = 2.
    EXPECT_EQ(Mono(Uniform(4, 4, 64), HALFTONE_FATTING, 4), (Picture{"####", "..##", "####", "##.."}));
    // HexBayer 3 x 2 (1 2 3 / 3 1 2), grey 128: level 502 x 4 / 1000 = 2.
    EXPECT_EQ(Mono(Uniform(6, 2, 128), HALFTONE_HEXBAYER, 2), (Picture{"..#..#", "#..#.."}));
}

TEST_F(MonoHalftone, TheMatrixPhaseFollowsTheDestination)
{
    // At (1, 0) column 0 of the output takes matrix column 1; at (0, 1) row
    // 0 takes matrix row 1.
    EXPECT_EQ(Mono(Uniform(4, 2, 128), HALFTONE_BAYER, 2, 1, 0), (Picture{"#.#.", ".#.#"}));
    EXPECT_EQ(Mono(Uniform(4, 2, 128), HALFTONE_BAYER, 2, 0, 1), (Picture{"#.#.", ".#.#"}));
    EXPECT_EQ(Mono(Uniform(3, 1, 128), HALFTONE_HEXBAYER, 2, 2, 1), (Picture{".#."}));
}

TEST_F(MonoHalftone, WhiteStaysWhiteAndBlackStaysBlackUnderEveryMethod)
{
    const int methods[] = {HALFTONE_NONE, HALFTONE_BAYER, HALFTONE_DIFFUSED, HALFTONE_ENHANCED, HALFTONE_FATTING,
                           HALFTONE_HEXBAYER};
    for (int method : methods) {
        for (int cell : {2, 3, 5, 8, 9, 16}) {
            SCOPED_TRACE(testing::Message() << "method " << method << " cell " << cell);
            EXPECT_EQ(Mono(Uniform(19, 3, 255), method, cell), Picture(3, std::string(19, '.')));
            EXPECT_EQ(Mono(Uniform(19, 3, 0), method, cell), Picture(3, std::string(19, '#')));
        }
    }
}

TEST_F(MonoHalftone, BrightnessBendsTheLevels)
{
    // Grey 128 under "None": white at neutral, black when darkened.
    EXPECT_EQ(MonoPicture(Uniform(2, 1, 128), Record(HALFTONE_NONE, 8, 1), ramp_), (Picture{"##"}));
    EXPECT_EQ(MonoPicture(Uniform(2, 1, 100), Record(HALFTONE_NONE, 8, 255), ramp_), (Picture{".."}));
}

// Diffusion fixtures: grey values 128 (level 128), and the ramp 32, 96,
// 160, 224, 250 (levels 31, 95, 159, 223, 249), each row the same, with
// the first row diffused twelve times before the output starts.
TEST_F(MonoHalftone, DiffusedSpreadsErrorsWithFloydSteinbergWeights)
{
    EXPECT_EQ(Mono(Uniform(4, 3, 128), HALFTONE_DIFFUSED, 8), (Picture{".#.#", "#.#.", ".#.#"}));
    EXPECT_EQ(Mono(Columns({32, 96, 160, 224}, 3), HALFTONE_DIFFUSED, 8), (Picture{"##..", "#.#.", "##.."}));
}

TEST_F(MonoHalftone, EnhancedSpreadsErrorsOverTwoRowsWithFortyTwoWeights)
{
    EXPECT_EQ(Mono(Uniform(5, 3, 128), HALFTONE_ENHANCED, 8), (Picture{".#.#.", "#.#.#", ".#.#."}));
    EXPECT_EQ(Mono(Columns({32, 96, 160, 224, 250}, 3), HALFTONE_ENHANCED, 8),
              (Picture{"#.#..", "##...", "##..."}));
}

// The rules once more, over whole arrays of errors, for pictures too large
// to work by hand: the in-place error rows must give the same bits.
Picture DiffuseByTheRules(const PixelRows& p, bool enhanced)
{
    const int w = p.Width();
    const int h = p.Height();
    auto value = [](int grey) { return (grey * 1000 + 127) / 255 * 255 / 1000; };
    std::vector<std::vector<int>> e(h + 12, std::vector<int>(w, 0));
    auto E = [&](int r, int x) { return r < 0 || x < 0 || x >= w ? 0 : e[r][x]; };
    Picture out;
    for (int r = 0; r < h + 12; ++r) {
        const std::vector<BYTE>& row = p.rows[r < 12 ? 0 : r - 12];
        std::string line;
        for (int x = 0; x < w; ++x) {
            int v;
            if (enhanced) {
                v = (42 * value(row[x]) + 8 * E(r, x - 1) + 4 * E(r, x - 2) + 2 * E(r - 1, x - 2) +
                     4 * E(r - 1, x - 1) + 8 * E(r - 1, x) + 4 * E(r - 1, x + 1) + 2 * E(r - 1, x + 2) +
                     E(r - 2, x - 2) + 2 * E(r - 2, x - 1) + 4 * E(r - 2, x) + 2 * E(r - 2, x + 1) + E(r - 2, x + 2)) /
                    42;
            } else {
                v = (16 * value(row[x]) + 7 * E(r, x - 1) + 3 * E(r - 1, x + 1) + 5 * E(r - 1, x) +
                     E(r - 1, x - 1)) >> 4;
            }
            e[r][x] = v >= 127 ? v - 255 : v;
            line += v >= 127 ? '.' : '#';
        }
        if (r >= 12)
            out.push_back(line);
    }
    return out;
}

TEST_F(MonoHalftone, DiffusionOfALargerPictureFollowsTheRules)
{
    std::mt19937 random(7);
    PixelRows p;
    p.rows.assign(23, std::vector<BYTE>(41));
    for (auto& row : p.rows)
        for (BYTE& b : row)
            b = (BYTE)(random() % 256);
    EXPECT_EQ(Mono(p, HALFTONE_DIFFUSED, 8), DiffuseByTheRules(p, false));
    EXPECT_EQ(Mono(p, HALFTONE_ENHANCED, 8), DiffuseByTheRules(p, true));
}

TEST_F(MonoHalftone, BandsAreAtLeastOneRowAndPiecesJoin)
{
    // Wider than 28000: one row per band. Every band lands in its place.
    PixelRows wide = Uniform(28100, 3, 128);
    Picture bits = Mono(wide, HALFTONE_BAYER, 2);
    ASSERT_EQ(bits.size(), 3u);
    EXPECT_EQ(bits[0].substr(28090), ".#.#.#.#.#");
    EXPECT_EQ(bits[2].substr(0, 4), ".#.#");
    // Diffusion over bands of 20000 / 300 = 66 rows equals the rules.
    std::mt19937 random(3);
    PixelRows tall;
    tall.rows.assign(150, std::vector<BYTE>(300));
    for (auto& row : tall.rows)
        for (BYTE& b : row)
            b = (BYTE)(random() % 256);
    EXPECT_EQ(Mono(tall, HALFTONE_DIFFUSED, 8), DiffuseByTheRules(tall, false));
}

TEST_F(MonoHalftone, BandMemoryIsHalvedUntilItIsGranted)
{
    PixelRows p = Uniform(40, 9, 128);
    const Picture expected = Mono(p, HALFTONE_BAYER, 2);
    PlatformFaultArm(FAULT_GLOBALALLOC, 0, 3);
    EXPECT_EQ(Mono(p, HALFTONE_BAYER, 2), expected);
    PlatformFaultArm(FAULT_GLOBALALLOC, 0, 1000);
    EXPECT_TRUE(Mono(p, HALFTONE_BAYER, 2).empty());
}

TEST_F(MonoHalftone, RefusesWhatItCannotDraw)
{
    // A Bayer cell of 1, a method outside 110 .. 115, an empty size, no
    // source, no destination, and a source row that cannot be fetched.
    EXPECT_TRUE(Mono(Uniform(4, 2, 128), HALFTONE_BAYER, 1).empty());
    EXPECT_TRUE(Mono(Uniform(4, 2, 128), 116, 8).empty());
    PixelRows p = Uniform(4, 2, 128);
    HDC dc = CreateCompatibleDC(0);
    const HalftoneSettings bayer = Record(HALFTONE_BAYER, 2);
    EXPECT_FALSE(HalftoneToMono(HalftoneToDevice(dc, 0, 0), 0, 2, p.Source(), bayer, ramp_));
    EXPECT_FALSE(HalftoneToMono(HalftoneToDevice(dc, 0, 0), 4, 0, p.Source(), bayer, ramp_));
    EXPECT_FALSE(HalftoneToMono(HalftoneToDevice(dc, 0, 0), 4, 2, HalftoneRowSource{}, bayer, ramp_));
    EXPECT_FALSE(HalftoneToMono(HalftoneToDevice(0, 0, 0), 4, 2, p.Source(), bayer, ramp_));
    EXPECT_FALSE(HalftoneToMono(HalftoneToDevice(dc, 0, 0), 4, 3, p.Source(), bayer, ramp_));
    DeleteDC(dc);
}

TEST_F(MonoHalftone, GoesIntoImagePlanes)
{
    // A 1-bit image receives the bits through the block copy, at its place.
    HANDLE image = CreateSingleColumnBandBitmap(6, 3, 1, 1);
    PixelRows p = Uniform(4, 2, 128);
    ASSERT_TRUE(HalftoneToMono(HalftoneToImage(image, 1, 1), 4, 2, p.Source(), Record(HALFTONE_BAYER, 2), ramp_));
    const std::vector<std::vector<int>> bits = ReadIndexes(image);
    EXPECT_EQ(std::vector<int>(bits[1].begin() + 1, bits[1].begin() + 5), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(std::vector<int>(bits[2].begin() + 1, bits[2].begin() + 5), (std::vector<int>{0, 1, 0, 1}));
    FreeBandBitmap(image);
}

}  // namespace

// The masked copy against a plain copy and its mask, and the sheared copy's
// rows along a line, on band bitmaps that cross band and strip boundaries.
#include "draw_fixture.h"

namespace {

// Index buffers in these tests hold one byte a pixel, whatever the bit depth, with 200 as their
// stride. Pixel (x, y) is therefore at y x 200 + x.
const Format kGrey = {"grey", 200, 300, 1, 8};

// Destination and source are filled from different seeds, so that a copy shows up as a change.
// Each test starts from the same contents, because SetUp builds the three bitmaps anew.
class Copies : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        destination_ = Make(kGrey, 1);
        source_ = Make(kGrey, 2);
        // The mask's bits are not set here. A test that copies through it must call FillMask or
        // put another mask in its place first.
        mask_ = CreateBandBitmap(kGrey.width, kGrey.height, 1, 1);
    }
    void TearDown() override
    {
        FreeBandBitmap(destination_);
        FreeBandBitmap(source_);
        FreeBandBitmap(mask_);
        StoreTest::TearDown();
    }
    // The check is an EXPECT because gtest allows the fatal ASSERT forms just in functions that
    // return void. The corners given to WriteIndexRect are inclusive, hence the width - 1 and
    // height - 1.
    static HANDLE Make(const Format& f, int seed)
    {
        HANDLE bands = CreateBandBitmap(f.width, f.height, f.planes, f.bits);
        const std::vector<BYTE> pattern = IndexPattern(f.width, f.height, IndexRange(f), seed);
        EXPECT_TRUE(WriteIndexRect(bands, 0, 0, 0, f.width - 1, f.height - 1, pattern.data(), f.width));
        return bands;
    }
    // The buffer is sized for kGrey, so this serves bitmaps of 200 x 300, including the 1-bit
    // mask, whose pixels arrive as bytes 0 or 1.
    static std::vector<BYTE> All(HANDLE bands)
    {
        std::vector<BYTE> all((size_t)kGrey.width * kGrey.height);
        EXPECT_TRUE(ReadIndexRect(bands, 0, 0, 0, kGrey.width - 1, kGrey.height - 1, all.data()));
        return all;
    }
    // Sets every mask pixel to value: 0 keeps the destination, 1 lets the source through. A failed
    // ASSERT leaves this function but not the test that called it.
    void FillMask(BYTE value)
    {
        std::vector<BYTE> bits((size_t)kGrey.width * kGrey.height, value);
        ASSERT_TRUE(WriteIndexRect(mask_, 0, 0, 0, kGrey.width - 1, kGrey.height - 1, bits.data(), kGrey.width));
    }
    HANDLE destination_ = 0, source_ = 0, mask_ = 0;
};

TEST_F(Copies, AnEmptyMaskKeepsTheDestinationAndAFullOneCopies)
{
    const std::vector<BYTE> before = All(destination_);
    FillMask(0);
    // Nothing is clipped here: the target ends at (159, 269) and the source area at (179, 289),
    // both inside 200 x 300.
    ASSERT_TRUE(BandMaskedBlit(destination_, 0, 10, 20, 150, 250, source_, 0, 30, 40, mask_, 0));
    EXPECT_EQ(All(destination_), before);

    FillMask(1);
    ASSERT_TRUE(BandMaskedBlit(destination_, 0, 10, 20, 150, 250, source_, 0, 30, 40, mask_, 0));
    // Seed 1 rebuilds the destination as SetUp made it, so the comparison also covers the pixels
    // around the copied rectangle.
    HANDLE plain = Make(kGrey, 1);
    ASSERT_TRUE(BandBlit(plain, 0, 10, 20, 150, 250, source_, 0, 30, 40, SRCCOPY));
    EXPECT_EQ(All(destination_), All(plain));
    FreeBandBitmap(plain);
}

TEST_F(Copies, APatternedMaskChoosesPixelByPixel)
{
    HANDLE pattern = Make(Format{"mask", kGrey.width, kGrey.height, 1, 1}, 3);
    // The mask from SetUp is freed here, and TearDown frees its replacement through mask_.
    FreeBandBitmap(mask_);
    mask_ = pattern;
    const std::vector<BYTE> before = All(destination_);
    const std::vector<BYTE> source = All(source_);
    const std::vector<BYTE> mask = All(mask_);
    // Partly beyond the right and bottom edges: the copy is clipped there.
    const int x = 120, y = 200, sx = 5, sy = 7;
    ASSERT_TRUE(BandMaskedBlit(destination_, 0, x, y, 150, 150, source_, 0, sx, sy, mask_, 0));
    std::vector<BYTE> expected = before;
    // Of the 150 x 150 pixels asked for, columns 120 to 199 and rows 200 to 299 exist, so 80 x 100
    // are expected to be looked at.
    for (int j = y; j < kGrey.height; j++) {
        for (int i = x; i < kGrey.width; i++) {
            // Mask and source are read at the same place. Destination pixel (120, 200) takes both
            // from (5, 7), which is index 7 x 200 + 5 = 1405.
            const size_t from = (size_t)(j - y + sy) * kGrey.width + (i - x + sx);
            if (mask[from])
                expected[(size_t)j * kGrey.width + i] = source[from];
        }
    }
    EXPECT_EQ(All(destination_), expected);
}

TEST_F(Copies, ShearedRowsFollowTheLine)
{
    const std::vector<BYTE> before = All(destination_);
    const std::vector<BYTE> source = All(source_);
    const RECT rect = {10, 30, 49, 69};  // 40 x 40
    struct Case {
        const char* name;
        ShearLine line;
        int shift;  // x of row r = line.start.x + shift x r
    };
    // These lines change y at each step, so the x of each row follows from shift alone. Row 5 of
    // back_diagonal starts at (145, 55), and even row 39 of each case stays within the 200
    // columns.
    const Case cases[] = {
        {"diagonal", {{100, 50}, {200, 150}, 0}, 1},
        {"back_diagonal", {{150, 50}, {50, 150}, 0}, -1},
        {"vertical", {{100, 50}, {100, 250}, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the original destination, as the rows of the case before would
        // otherwise remain in it.
        WriteIndexRect(destination_, 0, 0, 0, kGrey.width - 1, kGrey.height - 1, before.data(), kGrey.width);
        ASSERT_TRUE(BandShearBlit(destination_, 0, &rect, source_, 0, &c.line, 0, 0));
        std::vector<BYTE> expected = before;
        for (int r = 0; r < 40; r++)
            for (int i = 0; i < 40; i++)
                expected[(size_t)(c.line.start.y + r) * kGrey.width + c.line.start.x + c.shift * r + i] =
                    source[(size_t)(rect.top + r) * kGrey.width + rect.left + i];
        EXPECT_EQ(All(destination_), expected);
    }
}

TEST_F(Copies, ShearLeavesOutTheFirstRowsOfTheLine)
{
    // A line of slope 1/2: its y changes every second pixel.
    const std::vector<BYTE> source = All(source_);
    // The corners are inclusive: 20 columns and 3 rows.
    const RECT rect = {0, 0, 19, 2};
    // The last value, 3, is the number of rows of the line to leave out, so copying begins at y 10
    // + 3 = 13.
    const ShearLine line = {{20, 10}, {120, 60}, 3};
    ASSERT_TRUE(BandShearBlit(destination_, 0, &rect, source_, 0, &line, 0, 0));
    const std::vector<BYTE> after = All(destination_);
    LineStepper stepper;
    StartLine(&stepper, line.start, line.end);
    // After three changes of y the stepper stands on the first pixel of y 13.
    for (int changes = 0; changes < 3;) {
        const int y = stepper.y;
        StepLine(&stepper);
        changes += stepper.y != y;
    }
    for (int r = 0; r < 3; r++) {
        // Leaving out rows of the line does not skip source rows: rows 0, 1 and 2 of the source
        // land at y 13, 14 and 15.
        for (int i = 0; i < 20; i++)
            EXPECT_EQ(after[(size_t)(13 + r) * kGrey.width + stepper.x + i], source[(size_t)r * kGrey.width + i])
                << "row " << r;
        // At slope 1/2 each y holds two pixels, so two steps lead from the first pixel of one row
        // to the first pixel of the next.
        for (int step = 0; step < 2; step++)
            StepLine(&stepper);
    }
}

TEST_F(Copies, BadArgumentsFail)
{
    const ShearLine line = {{0, 0}, {10, 10}, 0};
    const RECT upside = {10, 10, 5, 5};
    EXPECT_FALSE(BandShearBlit(destination_, 0, nullptr, source_, 0, &line, 0, 0));
    EXPECT_FALSE(BandShearBlit(destination_, 0, &upside, source_, 0, &line, 0, 0));
    // The source area would need columns 195 to 204, but the last is 199. An overhang of the
    // source is refused, while one of the destination is clipped.
    EXPECT_FALSE(BandMaskedBlit(destination_, 0, 0, 0, 10, 10, source_, 0, kGrey.width - 5, 0, mask_, 0));
    EXPECT_FALSE(BandMaskedBlit(destination_, 0, 0, 0, 10, 10, 0, 0, 0, 0, mask_, 0));
}

}  // namespace

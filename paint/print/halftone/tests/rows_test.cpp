// The row providers: image regions, nearest-neighbour scaling and zoomed
// views, over 1-bit and 8-bit band bitmaps.
#include "halftone_fixture.h"

namespace {

using Rows = std::vector<std::vector<int>>;

class ImageRowsTest : public HalftoneTest {
protected:
    void TearDown() override
    {
        FreeBandBitmap(image_);
        HalftoneTest::TearDown();
    }
    // An 8-bit image whose pixel (x, y) holds 10 y + x, written through the
    // unchanged palette copy.
    void MakeImage(int width, int height)
    {
        image_ = CreateBandBitmap(width, height, 1, 8);
        PixelRows p;
        for (int y = 0; y < height; ++y) {
            p.rows.emplace_back();
            for (int x = 0; x < width; ++x)
                p.rows.back().push_back((BYTE)(10 * y + x));
        }
        HANDLE ramp = GreyRamp();
        ASSERT_TRUE(HalftoneToPalette(HalftoneToImage(image_, 0, 0), width, height, p.Source(),
                                      Record(HALFTONE_NONE, 8), ramp, ramp));
        VmFree(ramp);
    }
    static Rows Read(HalftoneRowSource source, int width, int height)
    {
        Rows out;
        std::vector<BYTE> row(width);
        for (int y = 0; y < height; ++y) {
            if (!source.fetch(source.context, y, row.data(), width))
                return {};
            out.emplace_back(row.begin(), row.end());
        }
        return out;
    }
    HANDLE image_ = 0;
};

TEST_F(ImageRowsTest, RegionRowsReadTheImageAndZeroBeyondIt)
{
    MakeImage(4, 3);
    ImageRows rows;
    EXPECT_EQ(Read(ImageRegionRows(&rows, image_, 1, 1), 4, 3),
              (Rows{{11, 12, 13, 0}, {21, 22, 23, 0}, {0, 0, 0, 0}}));
    EXPECT_EQ(Read(ImageRegionRows(&rows, image_, -1, -1), 2, 2), (Rows{{0, 0}, {0, 0}}));
    FreeImageRows(&rows);
}

TEST_F(ImageRowsTest, ScaledRowsPickTheNearestSourcePixels)
{
    MakeImage(4, 3);
    ImageRows rows;
    // Columns 1 .. 3 to 7: x x 3 / 7 = 0 0 0 1 1 2 2; rows 0 .. 1 to 5:
    // y x 2 / 5 = 0 0 0 1 1.
    const Rows scaled = Read(ScaledImageRows(&rows, image_, RECT{1, 0, 3, 1}, 7, 5), 7, 5);
    const std::vector<int> top = {1, 1, 1, 2, 2, 3, 3};
    const std::vector<int> bottom = {11, 11, 11, 12, 12, 13, 13};
    EXPECT_EQ(scaled, (Rows{top, top, top, bottom, bottom}));
    // Reduced: 4 x 3 to 2 x 1.
    EXPECT_EQ(Read(ScaledImageRows(&rows, image_, RECT{0, 0, 3, 2}, 2, 1), 2, 1), (Rows{{0, 2}}));
    EXPECT_EQ(ScaledImageRows(&rows, image_, RECT{2, 0, 1, 1}, 7, 5).fetch, nullptr);
    EXPECT_EQ(ScaledImageRows(&rows, image_, RECT{0, 0, 1, 1}, 0, 5).fetch, nullptr);
    FreeImageRows(&rows);
}

TEST_F(ImageRowsTest, ZoomedRowsRepeatOrSkipPixels)
{
    MakeImage(4, 3);
    ImageRows rows;
    // Zoomed in by 3 with one window pixel of the first block off the edge.
    EXPECT_EQ(Read(ZoomedImageRows(&rows, image_, 0, 0, 3, 1, 1, 2), 6, 2),
              (Rows{{0, 0, 1, 1, 1, 2}, {10, 10, 11, 11, 11, 12}}));
    // Zoomed out by 2: every second pixel of every second row.
    EXPECT_EQ(Read(ZoomedImageRows(&rows, image_, 0, 0, 1, 2, 0, 0), 2, 2), (Rows{{0, 2}, {20, 22}}));
    EXPECT_EQ(ZoomedImageRows(&rows, image_, 0, 0, 0, 1, 0, 0).fetch, nullptr);
    EXPECT_EQ(ZoomedImageRows(&rows, image_, 0, 0, 2, 1, 2, 0).fetch, nullptr);
    FreeImageRows(&rows);
}

TEST_F(ImageRowsTest, OneBitImagesReadAsIndexesZeroAndOne)
{
    image_ = CreateBandBitmap(20, 2, 1, 1);
    HANDLE ramp = GreyRamp();
    PixelRows p = Uniform(20, 2, 128);
    ASSERT_TRUE(HalftoneToMono(HalftoneToImage(image_, 0, 0), 20, 2, p.Source(), Record(HALFTONE_BAYER, 2), ramp));
    VmFree(ramp);
    ImageRows rows;
    const Rows read = Read(ImageRegionRows(&rows, image_, 8, 0), 4, 2);
    EXPECT_EQ(read, (Rows{{1, 0, 1, 0}, {0, 1, 0, 1}}));
    FreeImageRows(&rows);
}

}  // namespace

// The stroke painter: footprints, the convex hull (a zero-length stroke
// has points equal to the pivot) and strokes painted on a black-and-white
// band bitmap of several bands.
#include "stroke_painter.h"

#include "../../imagestore/tests/store_fixture.h"
#include "band_draw.h"

#include <vector>

namespace {

class StrokePainterTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // 1 bit a pixel, 2000 pixels wide: 64 rows a band, several bands.
        band_ = CreateBandBitmap(kWidth, kHeight, 1, 1);
        ASSERT_NE(band_, 0);
        dc_ = BandBitmapMemoryDC(band_);
        ASSERT_NE(dc_, 0);
        BandPatBlt(band_, dc_, 0, 0, kWidth, kHeight, WHITENESS);
        SelectObject(dc_, GetStockObject(BLACK_BRUSH));
        SelectObject(dc_, GetStockObject(NULL_PEN));
    }

    void TearDown() override
    {
        DeleteDC(dc_);
        FreeBandBitmap(band_);
        StoreTest::TearDown();
    }

    // The painted (black) pixels of rows top .. top + rows - 1, all columns
    // 0 .. 199.
    std::vector<BYTE> Rows(int top, int rows)
    {
        std::vector<BYTE> pixels(200 * rows);
        EXPECT_TRUE(ReadIndexRect(band_, 0, 0, top, 199, top + rows - 1, pixels.data()));
        return pixels;
    }

    int PaintedIn(int left, int top, int right, int bottom)
    {
        std::vector<BYTE> pixels = Rows(top, bottom - top + 1);
        int count = 0;
        for (int y = 0; y <= bottom - top; ++y) {
            for (int x = left; x <= right; ++x)
                count += pixels[y * 200 + x] == 0;
        }
        return count;
    }

    static const int kWidth = 2000;
    static const int kHeight = 300;
    HANDLE band_ = 0;
    HDC dc_ = 0;
};

TEST(ConvexHullTest, RepeatedPointsAndThePivotItself)
{
    // A zero-length square stroke: every corner twice, the pivot too.
    POINT points[8] = {{10, 10}, {14, 10}, {14, 14}, {10, 14}, {10, 10}, {14, 10}, {14, 14}, {10, 14}};
    int count = ConvexHull(points, 8);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(points[0].x, 10);
    EXPECT_EQ(points[0].y, 10);
    EXPECT_EQ(points[1].x, 14);
    EXPECT_EQ(points[1].y, 10);
    EXPECT_EQ(points[2].x, 14);
    EXPECT_EQ(points[2].y, 14);
    EXPECT_EQ(points[3].x, 10);
    EXPECT_EQ(points[3].y, 14);
}

TEST(ConvexHullTest, SweptSquareLosesTheInnerCorners)
{
    POINT points[8];
    FootprintCorners(kShapeSquare, 10, 10, 4, 4, points);
    FootprintCorners(kShapeSquare, 30, 20, 4, 4, points + 4);
    int count = ConvexHull(points, 8);
    EXPECT_EQ(count, 6);  // two corners of each square lie inside
    // The hull keeps the outermost corners of both ends.
    bool topLeft = false, bottomRight = false;
    for (int i = 0; i < count; ++i) {
        topLeft |= points[i].x == 8 && points[i].y == 8;
        bottomRight |= points[i].x == 32 && points[i].y == 22;
    }
    EXPECT_TRUE(topLeft);
    EXPECT_TRUE(bottomRight);
}

TEST(ConvexHullTest, FewerThanThreeDistinctPointsStillGiveThree)
{
    POINT points[4] = {{5, 5}, {5, 5}, {9, 5}, {9, 5}};
    int count = ConvexHull(points, 4);
    EXPECT_EQ(count, 3);
}

TEST(FootprintTest, SizesAndCorners)
{
    struct Case {
        int width, aspect, w, h;
    } cases[] = {{1, 1000, 1, 1}, {0, 1000, 1, 1}, {9, 1000, 9, 9}, {9, 2000, 18, 9}, {9, 250, 2, 9}, {1, 250, 1, 1}};
    for (const Case& c : cases) {
        Footprint f = BrushFootprint(c.width, c.aspect);
        EXPECT_EQ(f.w, c.w) << c.width << " at " << c.aspect;
        EXPECT_EQ(f.h, c.h) << c.width << " at " << c.aspect;
    }
    POINT corners[4];
    FootprintCorners(kShapeHorizontalBar, 50, 50, 9, 9, corners);  // h taken as 1
    EXPECT_EQ(corners[0].y, 50);
    EXPECT_EQ(corners[2].y, 51);
    EXPECT_EQ(corners[0].x, 46);
    EXPECT_EQ(corners[1].x, 55);
    FootprintCorners(kShapeVerticalBar, 50, 50, 9, 9, corners);  // w taken as 1
    EXPECT_EQ(corners[0].x, 50);
    EXPECT_EQ(corners[1].x, 51);
    FootprintCorners(kShapeRising, 50, 50, 4, 4, corners);
    EXPECT_EQ(corners[0].x, 52);
    EXPECT_EQ(corners[0].y, 48);
    EXPECT_EQ(corners[3].x, 53);
    EXPECT_EQ(corners[3].y, 49);
}

TEST_F(StrokePainterTest, AClickPaintsOneFootprint)
{
    struct Case {
        int shape, least, most;
    } cases[] = {{kShapeSquare, 81, 81}, {kShapeCircle, 55, 69}, {kShapeDiamond, 36, 45}};
    for (const Case& c : cases) {
        BandPatBlt(band_, dc_, 0, 0, kWidth, kHeight, WHITENESS);
        POINT p = {100, 62};  // across the boundary of the first two bands
        ASSERT_TRUE(PaintStroke(p, p, c.shape, 9, 9, dc_, band_)) << c.shape;
        int painted = PaintedIn(0, 40, 199, 90);
        EXPECT_GE(painted, c.least) << c.shape;
        EXPECT_LE(painted, c.most) << c.shape;
        EXPECT_EQ(painted, PaintedIn(94, 56, 106, 68)) << c.shape;  // nothing outside the footprint
    }
}

TEST_F(StrokePainterTest, AFastStrokeHasNoGaps)
{
    for (int shape : {kShapeSquare, kShapeCircle, kShapeDiamond, kShapeRising, kShapeFalling, kShapeHorizontalBar}) {
        BandPatBlt(band_, dc_, 0, 0, kWidth, kHeight, WHITENESS);
        POINT from = {10, 20};
        POINT to = {190, 150};
        ASSERT_TRUE(PaintStroke(to, from, shape, 7, 7, dc_, band_)) << shape;
        std::vector<BYTE> pixels = Rows(0, 200);
        for (int i = 0; i <= 100; ++i) {
            int x = from.x + (to.x - from.x) * i / 100;
            int y = from.y + (to.y - from.y) * i / 100;
            EXPECT_EQ(pixels[y * 200 + x], 0) << "shape " << shape << " at " << x << "," << y;
        }
    }
}

// A stroke to a point far outside the bitmap (a drag out of the window on a
// zoomed-out view) keeps its full width where it crosses the bitmap.
TEST_F(StrokePainterTest, AStrokeOutOfTheBitmapKeepsItsWidth)
{
    for (int shape : {kShapeSquare, kShapeCircle}) {
        BandPatBlt(band_, dc_, 0, 0, kWidth, kHeight, WHITENESS);
        POINT from = {30, 20};
        POINT to = {2739, 2112};
        ASSERT_TRUE(PaintStroke(to, from, shape, 40, 40, dc_, band_)) << shape;
        std::vector<BYTE> pixels = Rows(0, 200);
        for (int x = 40; x < 190; x += 10) {
            int y = from.y + (x - from.x) * (to.y - from.y) / (to.x - from.x);
            for (int offset : {-12, 0, 12})
                EXPECT_EQ(pixels[(y + offset) * 200 + x], 0) << "shape " << shape << " at " << x << "," << y + offset;
        }
    }
}

} // namespace

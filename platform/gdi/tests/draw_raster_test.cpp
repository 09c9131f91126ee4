// The geometry rasterisers against hand-worked pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shape_raster.h"

namespace {

using namespace gdraw;

// A picture of a span list inside a w x h box at the origin: one string per
// row, '#' for a pixel in the list.
std::vector<std::string> Picture(const SpanList& spans, int w, int h)
{
    std::vector<std::string> rows(h, std::string(w, '.'));
    for (const Span& s : spans)
        for (int x = s.x1; x < s.x2; ++x)
            if (s.y >= 0 && s.y < h && x >= 0 && x < w)
                rows[s.y][x] = '#';
    return rows;
}

std::vector<std::string> Picture(const std::vector<POINT>& points, int w, int h)
{
    std::vector<Span> spans;
    for (const POINT& p : points)
        spans.push_back({p.y, p.x, p.x + 1});
    return Picture(Normalize(spans), w, h);
}

TEST(DrawRaster, LinesLeaveTheirEndPointOut)
{
    struct Case {
        POINT a, b;
        std::vector<std::string> expect;
    };
    const Case cases[] = {
        {{0, 0}, {4, 0}, {"####.", ".....", "....."}},
        {{4, 2}, {0, 2}, {".....", ".....", ".####"}},
        {{0, 0}, {4, 1}, {"###..", "...#.", "....."}},
        {{0, 0}, {3, 3}, {"#...", ".#..", "..#.", "...."}},
        {{1, 0}, {1, 3}, {".#..", ".#..", ".#..", "...."}},
        {{0, 0}, {0, 0}, {"...."}},
    };
    for (const Case& c : cases) {
        std::vector<POINT> pixels;
        LinePixels(c.a, c.b, pixels);
        const int w = (int)c.expect[0].size();
        EXPECT_EQ(Picture(pixels, w, (int)c.expect.size()), c.expect)
            << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y;
    }
}

TEST(DrawRaster, ShapesExcludeRightAndBottom)
{
    struct Case {
        const char* name;
        SpanList spans;
        std::vector<std::string> expect;
    };
    const POINT triangle[] = {{0, 0}, {4, 0}, {0, 4}};
    const POINT square[] = {{1, 1}, {4, 1}, {4, 3}, {1, 3}};
    const Case cases[] = {
        {"rectangle", RectangleSpans({1, 1, 4, 3}), {".....", ".###.", ".###.", "....."}},
        {"ellipse 4x4", EllipseSpans({0, 0, 4, 4}), {".##..", "####.", "####.", ".##..", "....."}},
        {"ellipse 3x3", EllipseSpans({0, 0, 3, 3}), {".#..", "###.", ".#..", "...."}},
        {"ellipse 6x3", EllipseSpans({0, 0, 6, 3}), {".####..", "######.", ".####..", "......."}},
        {"round rect", RoundRectSpans({0, 0, 6, 5}, 4, 4),
         {".####..", "######.", "######.", "######.", ".####..", "......."}},
        {"polygon square", PolygonSpans(square, 4, kFillAlternate), {".....", ".###.", ".###.", "....."}},
        // The slanted side is a right edge: centres on it stay out.
        {"triangle", PolygonSpans(triangle, 3, kFillAlternate),
         {"###..", "##...", "#....", ".....", "....."}},
        {"empty box", RectangleSpans({3, 3, 3, 5}), {"....", "...."}},
    };
    for (const Case& c : cases) {
        const int w = (int)c.expect[0].size();
        EXPECT_EQ(Picture(c.spans, w, (int)c.expect.size()), c.expect) << c.name;
    }
}

TEST(DrawRaster, StarFillModes)
{
    // A five-pointed star drawn in one stroke: its centre pentagon is
    // crossed twice, so ALTERNATE leaves it empty and WINDING fills it.
    const POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    const SpanList alternate = PolygonSpans(star, 5, kFillAlternate);
    const SpanList winding = PolygonSpans(star, 5, kFillWinding);
    EXPECT_FALSE(Contains(alternate, 10, 10));
    EXPECT_TRUE(Contains(winding, 10, 10));
    // The points are filled in both.
    for (const SpanList* s : {&alternate, &winding}) {
        EXPECT_TRUE(Contains(*s, 10, 2));
        EXPECT_TRUE(Contains(*s, 2, 7));
        EXPECT_TRUE(Contains(*s, 17, 7));
    }
    // WINDING covers ALTERNATE and adds only the centre.
    EXPECT_TRUE(Subtract(alternate, winding).empty());
    const SpanList centre = Subtract(winding, alternate);
    ASSERT_FALSE(centre.empty());
    for (const Span& s : centre) {
        EXPECT_GE(s.y, 7);
        EXPECT_LT(s.y, 16);
    }
}

TEST(DrawRaster, ShapesDoNotDependOnTheirPosition)
{
    const POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    POINT moved[5];
    for (int i = 0; i < 5; ++i)
        moved[i] = {star[i].x - 37, star[i].y + 1001};
    EXPECT_EQ(Picture(Translate(PolygonSpans(moved, 5, kFillWinding), 37, -1001), 21, 20),
              Picture(PolygonSpans(star, 5, kFillWinding), 21, 20));
    EXPECT_EQ(Picture(Translate(EllipseSpans({-40, 993, -27, 1002}), 40, -993), 14, 10),
              Picture(EllipseSpans({0, 0, 13, 9}), 14, 10));
    const RECT box = {0, 0, 19, 17};
    const RECT away = {-41, -31, -22, -14};
    EXPECT_EQ(Picture(Translate(PieSpans(away, {-20, -25}, {-35, -40}), 41, 31), 20, 18),
              Picture(PieSpans(box, {21, 6}, {6, -9}), 20, 18));
    EXPECT_EQ(Picture(Translate(ChordSpans(away, {-20, -25}, {-35, -40}), 41, 31), 20, 18),
              Picture(ChordSpans(box, {21, 6}, {6, -9}), 20, 18));
    for (const POINT toward : {POINT{21, 6}, POINT{6, -9}, POINT{-3, 30}}) {
        const POINT near = ArcEndPoint(box, toward);
        const POINT far = ArcEndPoint(away, {toward.x - 41, toward.y - 31});
        EXPECT_EQ(far.x + 41, near.x);
        EXPECT_EQ(far.y + 31, near.y);
    }
    EXPECT_EQ(Picture(Translate(WideLineSpans({-90, 7}, {-80, 12}, 4), 100, 0), 30, 20),
              Picture(WideLineSpans({10, 7}, {20, 12}, 4), 30, 20));
}

TEST(DrawRaster, WidePensCoverTheirWidth)
{
    struct Case {
        int width;
        std::vector<std::string> expect;
    };
    const Case cases[] = {
        {1, {"..........", "..........", "..........", "...####...", "..........", ".........."}},
        {2, {"..........", "..........", "..#####...", "..#####...", "..........", ".........."}},
        {3, {"..........", "..........", "..######..", "..######..", "..######..", ".........."}},
        {4, {"..........", "..#####...", ".#######..", ".#######..", "..#####...", ".........."}},
    };
    // A line from (3,3) to (6,3): an odd pen is centred on the pixels, an
    // even one on their corners; the round ends reach half the width past
    // each end point.
    for (const Case& c : cases) {
        const SpanList s = WideLineSpans({3, 3}, {6, 3}, c.width);
        EXPECT_EQ(Picture(s, 10, 6), c.expect) << "width " << c.width;
    }
    // A diagonal wide line stays connected and symmetric about its axis.
    const SpanList diag = WideLineSpans({2, 2}, {12, 12}, 3);
    for (int i = 2; i <= 12; ++i) {
        EXPECT_TRUE(Contains(diag, i, i));
        EXPECT_TRUE(Contains(diag, i + 1, i));
        EXPECT_TRUE(Contains(diag, i, i + 1));
        EXPECT_FALSE(Contains(diag, i + 3, i));
    }
}

TEST(DrawRaster, OutlinesAreOnePixelRings)
{
    const SpanList ring = Boundary(EllipseSpans({0, 0, 7, 7}));
    EXPECT_EQ(Picture(ring, 7, 7), (std::vector<std::string>{
                                       "..###..",
                                       ".#...#.",
                                       "#.....#",
                                       "#.....#",
                                       "#.....#",
                                       ".#...#.",
                                       "..###..",
                                   }));
    EXPECT_EQ(Picture(Boundary(RectangleSpans({0, 0, 4, 3})), 4, 3),
              (std::vector<std::string>{"####", "#..#", "####"}));
}

TEST(DrawRaster, ArcsPiesAndChords)
{
    const RECT box = {0, 0, 9, 9};
    // Counter-clockwise from the right (3 o'clock) to the top (12 o'clock):
    // the upper right quarter.
    const POINT right = {20, 4};
    const POINT top = {4, -20};
    const SpanList pie = PieSpans(box, right, top);
    EXPECT_TRUE(Contains(pie, 6, 2));
    EXPECT_FALSE(Contains(pie, 2, 2));
    EXPECT_FALSE(Contains(pie, 6, 6));
    EXPECT_FALSE(Contains(pie, 2, 6));
    // The other way round covers the other three quarters.
    const SpanList rest = PieSpans(box, top, right);
    EXPECT_TRUE(Contains(rest, 2, 2));
    EXPECT_TRUE(Contains(rest, 6, 6));
    EXPECT_FALSE(Contains(rest, 6, 2));
    // A chord over the same quarter excludes the corner near the centre.
    const SpanList chord = ChordSpans(box, right, top);
    EXPECT_TRUE(Contains(chord, 7, 2));
    EXPECT_FALSE(Contains(chord, 5, 3));
    EXPECT_TRUE(Subtract(chord, pie).empty());
    // One radial for both ends: the whole ellipse.
    EXPECT_EQ(Picture(PieSpans(box, right, right), 9, 9), Picture(EllipseSpans(box), 9, 9));
    const POINT end = ArcEndPoint(box, right);
    EXPECT_EQ(end.x, 8);
    EXPECT_EQ(end.y, 4);
}

TEST(DrawRaster, SpanSetOperations)
{
    const SpanList a = Normalize({{0, 0, 5}, {0, 3, 8}, {1, 2, 4}});
    EXPECT_EQ(Picture(a, 9, 2), (std::vector<std::string>{"########.", "..##....."}));
    const SpanList b = Normalize({{0, 2, 4}, {1, 0, 9}});
    EXPECT_EQ(Picture(Subtract(a, b), 9, 2), (std::vector<std::string>{"##..####.", "........."}));
    EXPECT_EQ(Picture(Intersect(a, b), 9, 2), (std::vector<std::string>{"..##.....", "..##....."}));
    EXPECT_EQ(Picture(Union(a, b), 9, 2), (std::vector<std::string>{"########.", "#########"}));
}

}  // namespace

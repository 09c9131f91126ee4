// Coordinate transforms, fitting the paint area and the scroll arithmetic.
#include <gtest/gtest.h>

#include "views.h"

namespace {

// The slot is kNoImage because most transforms need only the zoom and origin. A test that uses
// buffer coordinates must set a real slot.
ViewRecord MakeView(int zoomIn, int zoomOut, int originX, int originY)
{
    ViewRecord view{};
    view.slot = kNoImage;
    view.zoomIn = zoomIn;
    view.zoomOut = zoomOut;
    view.originX = originX;
    view.originY = originY;
    view.flags = kViewInitialFlags;
    return view;
}

void ExpectRect(const RECT& r, int left, int top, int right, int bottom)
{
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

// Image = origin + window x d / m. In the third row (6, 9) gives 10 + 6 / 3 = 12 and 20 + 9 / 3 =
// 23; in the last, (5, 2) gives 0 + 5 x 4 = 20 and 8 + 2 x 4 = 16. The window points are multiples
// of m, since only those survive the trip back exactly.
TEST(TransformTest, PointsBothWays)
{
    struct {
        int m, d, ox, oy;
        POINT window, image;
    } rows[] = {
        {1, 1, 0, 0, {5, 7}, {5, 7}},
        {1, 1, 30, 40, {5, 7}, {35, 47}},
        {3, 1, 10, 20, {6, 9}, {12, 23}},
        {1, 4, 0, 8, {5, 2}, {20, 16}},
    };
    for (const auto& row : rows) {
        ViewRecord view = MakeView(row.m, row.d, row.ox, row.oy);
        POINT image = WindowToImage(view, row.window);
        EXPECT_EQ(image.x, row.image.x);
        EXPECT_EQ(image.y, row.image.y);
        POINT window = ImageToWindow(view, row.image);
        EXPECT_EQ(window.x, row.window.x);
        EXPECT_EQ(window.y, row.window.y);
    }
}

// The division must round down, not towards zero: 7 / 3 and 8 / 3 give 2, so pixel 12, but -1 / 3
// must give -1, so pixel 9. Truncation would give 0 and make the origin's pixel too wide.
TEST(TransformTest, WindowPixelsInsideAMagnifiedPixelShareIt)
{
    ViewRecord view = MakeView(3, 1, 10, 0);
    EXPECT_EQ(WindowToImage(view, POINT{7, 0}).x, 12);
    EXPECT_EQ(WindowToImage(view, POINT{8, 0}).x, 12);
    // Left of the window's edge lies the pixel before the origin, not the origin.
    EXPECT_EQ(WindowToImage(view, POINT{-1, 0}).x, 9);
}

// Edges are inclusive, so a right or bottom edge maps to the last pixel covered, not the first.
// Zoomed in, right 12 becomes (12 - 10 + 1) x 3 - 1 = 8; zoomed out, bottom 6 becomes (6 + 1) x 4
// - 1 = 27.
TEST(TransformTest, RectanglesCoverWholePixels)
{
    // Zoomed in by 3: image pixel 12 covers window pixels 6..8.
    ViewRecord in = MakeView(3, 1, 10, 20);
    ExpectRect(ImageRectToWindow(in, RECT{12, 21, 12, 22}), 6, 3, 8, 8);
    ExpectRect(WindowRectToImage(in, RECT{6, 3, 8, 8}), 12, 21, 12, 22);
    // Zoomed out by 4: window pixel 5 stands for image pixels 20..23.
    ViewRecord out = MakeView(1, 4, 0, 0);
    ExpectRect(WindowRectToImage(out, RECT{5, 5, 5, 6}), 20, 20, 23, 27);
    ExpectRect(ImageRectToWindow(out, RECT{20, 20, 23, 27}), 5, 5, 5, 6);
    // Corners given the wrong way round are normalised first.
    ExpectRect(WindowRectToImage(MakeView(1, 1, 0, 0), RECT{9, 8, 1, 2}), 1, 2, 9, 8);
}

// The buffer's position is found through the view's slot, so slot 0 is set first. Window (4, 6) is
// image (102, 53), less (90, 40) gives (12, 13). InitImageSlots runs again at the end because the
// buffers are global and later tests would see these positions.
TEST(TransformTest, BufferCoordinatesAddTheBufferPosition)
{
    InitImageSlots();
    ViewRecord view = MakeView(2, 1, 100, 50);
    view.slot = 0;
    DrawingBuffers[0].x = 90;
    DrawingBuffers[0].y = 40;
    POINT buffer = WindowToBuffer(view, POINT{4, 6});  // image (102, 53)
    EXPECT_EQ(buffer.x, 12);
    EXPECT_EQ(buffer.y, 13);
    POINT window = BufferToWindow(view, POINT{12, 13});
    EXPECT_EQ(window.x, 4);
    EXPECT_EQ(window.y, 6);
    ExpectRect(BufferRectToWindow(view, RECT{10, 10, 11, 11}), 0, 0, 3, 3);
    ExpectRect(WindowRectToBuffer(view, RECT{0, 0, 3, 3}), 10, 10, 11, 11);
    InitImageSlots();
}

PaintAreaFitInputs FitInputs(int zoomedWidth, int zoomedHeight, BOOL scrollBars)
{
    PaintAreaFitInputs in{};
    in.place = ChildPlacement{85, 2, 546, 352};
    in.zoomedWidth = zoomedWidth;
    in.zoomedHeight = zoomedHeight;
    in.scrollBars = scrollBars;
    in.cxBorder = 1;
    in.cyBorder = 1;
    in.cxVScroll = 17;
    in.cyHScroll = 17;
    return in;
}

// Borders leave 544 x 350 of the place, and a bar takes 17 more, so one bar can force the other.
// With 600 x 340 the bar across leaves 350 - 17 = 333, less than 340, so the upright bar is needed
// too. Where the image is smaller than the place the window shrinks around it: 100 + 2 + 17 = 119
// high.
TEST(PaintAreaFitTest, BarsAndWindowSize)
{
    struct {
        const char* name;
        int zoomedWidth, zoomedHeight;
        BOOL scrollBars;
        BOOL hBar, vBar;
        int width, height, clientWidth, clientHeight;
    } rows[] = {
        {"small image: its own size plus borders", 100, 100, TRUE, FALSE, FALSE, 102, 102, 100, 100},
        {"zoomed by 8: the whole place, both bars", 800, 800, TRUE, TRUE, TRUE, 546, 352, 527, 333},
        {"exact fit: no bar", 544, 350, TRUE, FALSE, FALSE, 546, 352, 544, 350},
        {"too wide: the bar across takes height", 600, 100, TRUE, TRUE, FALSE, 546, 119, 544, 100},
        {"too wide, the bar makes it too high", 600, 340, TRUE, TRUE, TRUE, 546, 352, 527, 333},
        {"too high, the bar makes it too wide", 540, 360, TRUE, TRUE, TRUE, 546, 352, 527, 333},
        {"too high only", 300, 500, TRUE, FALSE, TRUE, 319, 352, 300, 350},
        {"bars off: clipped to the place", 800, 800, FALSE, FALSE, FALSE, 546, 352, 544, 350},
    };
    for (const auto& row : rows) {
        PaintAreaFit fit = ComputePaintAreaFit(FitInputs(row.zoomedWidth, row.zoomedHeight, row.scrollBars));
        EXPECT_EQ(fit.horizontalBar, row.hBar) << row.name;
        EXPECT_EQ(fit.verticalBar, row.vBar) << row.name;
        EXPECT_EQ(fit.width, row.width) << row.name;
        EXPECT_EQ(fit.height, row.height) << row.name;
        EXPECT_EQ(fit.clientWidth, row.clientWidth) << row.name;
        EXPECT_EQ(fit.clientHeight, row.clientHeight) << row.name;
    }
}

// The largest origin is size less visible extent, 1000 - 300 = 700. When the extent exceeds the
// size that limit is negative, and 0 must win.
TEST(PaintAreaFitTest, OriginHeldInsideTheImage)
{
    EXPECT_EQ(ClampOrigin(-5, 1000, 300), 0);
    EXPECT_EQ(ClampOrigin(500, 1000, 300), 500);
    EXPECT_EQ(ClampOrigin(900, 1000, 300), 700);
    EXPECT_EQ(ClampOrigin(50, 100, 300), 0);  // the whole image is visible
}

// The range is 0 to 500 and the page 150. Page down from 100 gives 250, from 400 it stops at 500,
// and page up from 100 stops at 0. The thumb value counts only for the two thumb codes and is held
// to the range as well; SB_ENDSCROLL keeps the position.
TEST(ScrollTest, TargetOfEachCode)
{
    struct {
        int code, thumb, position, expected;
    } rows[] = {
        {SB_LINEUP, 0, 10, 9},       {SB_LINEUP, 0, 0, 0},          {SB_LINEDOWN, 0, 10, 11},
        {SB_LINEDOWN, 0, 500, 500},  {SB_PAGEUP, 0, 100, 0},        {SB_PAGEDOWN, 0, 100, 250},
        {SB_PAGEDOWN, 0, 400, 500},  {SB_TOP, 0, 100, 0},           {SB_BOTTOM, 0, 100, 500},
        {SB_THUMBTRACK, 321, 100, 321}, {SB_THUMBPOSITION, 600, 100, 500}, {SB_ENDSCROLL, 0, 123, 123},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ScrollTarget(row.code, row.thumb, row.position, 0, 500, 150), row.expected) << row.code;
    }
}

// The extent is in image pixels, so zooming in shortens the page and zooming out lengthens it: 400
// x 3 / 2 = 600 at 1:3.
TEST(ScrollTest, PageIsHalfTheVisibleImageExtent)
{
    EXPECT_EQ(VisibleExtent(MakeView(1, 1, 0, 0), 400) / 2, 200);
    EXPECT_EQ(VisibleExtent(MakeView(2, 1, 0, 0), 400) / 2, 100);
    EXPECT_EQ(VisibleExtent(MakeView(1, 3, 0, 0), 400) / 2, 600);
}

// The second argument is the Windows major version. Only the thumb's release differs between 2 and
// 3.
TEST(ScrollTest, ViewFollowsTheBarByWindowsGeneration)
{
    EXPECT_TRUE(ScrollMovesView(SB_ENDSCROLL, 3));
    EXPECT_TRUE(ScrollMovesView(SB_ENDSCROLL, 2));
    EXPECT_FALSE(ScrollMovesView(SB_THUMBPOSITION, 3));
    EXPECT_TRUE(ScrollMovesView(SB_THUMBPOSITION, 2));
    EXPECT_FALSE(ScrollMovesView(SB_THUMBTRACK, 2));
    EXPECT_FALSE(ScrollMovesView(SB_LINEDOWN, 3));
}

}  // namespace

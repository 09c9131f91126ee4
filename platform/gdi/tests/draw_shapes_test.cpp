// Lines and shapes through the API on a monochrome memory bitmap, against
// hand-worked pixels; the driver fallbacks; flood fill; USER's rectangle
// calls.
#include <functional>

#include "draw_test_canvas.h"

namespace {

// One drawing and its expected picture, where '#' is black and '.' is white. The width and height
// must agree with the strings in expect.
struct Case {
    const char* name;
    int width, height;
    std::function<void(HDC)> draw;
    std::vector<std::string> expect;
};

// Hands the pen over to the device context. The old pen is deleted only once the new one has
// replaced it, while the brush is a stock index and needs no deletion.
void PenAndBrush(HDC dc, HPEN pen, int brush)
{
    DeleteObject(SelectObject(dc, pen));
    SelectObject(dc, GetStockObject(brush));
}

TEST(DrawShapes, PixelsFollowTheClassicConventions)
{
    // In the wide rectangle, the outline runs over columns 2 to 7 and rows 2 to 6. A pen of three
    // adds a pixel on each side, so ink covers columns 1 to 8 and rows 1 to 7, leaving a hole at
    // columns 4 and 5 of row 4. The inside-frame pen grows inwards only and stays within columns
    // and rows 1 to 6.
    const Case cases[] = {
        {"line", 8, 3, [](HDC dc) { MoveTo(dc, 1, 1); LineTo(dc, 6, 1); },
         Rows({"........", ".#####..", "........"})},
        {"rectangle outline", 8, 5, [](HDC dc) { Rectangle(dc, 1, 1, 6, 4); },
         Rows({"........", ".#####..", ".#...#..", ".#####..", "........"})},
        {"rectangle, null pen", 6, 4,
         [](HDC dc) { PenAndBrush(dc, CreatePen(PS_NULL, 1, 0), BLACK_BRUSH); Rectangle(dc, 1, 1, 5, 4); },
         Rows({"......", ".###..", ".###..", "......"})},
        {"filled rectangle", 6, 5,
         [](HDC dc) { SelectObject(dc, GetStockObject(BLACK_BRUSH)); Rectangle(dc, 0, 0, 5, 4); },
         Rows({"#####.", "#####.", "#####.", "#####.", "......"})},
        {"ellipse outline", 7, 7, [](HDC dc) { Ellipse(dc, 0, 0, 7, 7); },
         Rows({"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."})},
        {"triangle", 5, 5,
         [](HDC dc) {
             // Without a pen only the interior is painted, so the picture shows the fill rule
             // alone: pixels on the slanted right edge stay out.
             PenAndBrush(dc, CreatePen(PS_NULL, 1, 0), BLACK_BRUSH);
             const POINT p[] = {{0, 0}, {4, 0}, {0, 4}};
             Polygon(dc, p, 3);
         },
         Rows({"###..", "##...", "#....", ".....", "....."})},
        {"dotted line", 13, 1,
         [](HDC dc) {
             PenAndBrush(dc, CreatePen(PS_DOT, 1, RGB(0, 0, 0)), NULL_BRUSH);
             // In transparent mode the gaps between dots leave the destination untouched.
             SetBkMode(dc, TRANSPARENT);
             MoveTo(dc, 0, 0);
             // The end point is left out, so the line covers x = 0 to 11: three on, three off,
             // twice. Column 12 stays blank.
             LineTo(dc, 12, 0);
         },
         Rows({"###...###...."})},
        {"wide line", 10, 6,
         [](HDC dc) { PenAndBrush(dc, CreatePen(PS_SOLID, 3, RGB(0, 0, 0)), NULL_BRUSH); MoveTo(dc, 3, 3); LineTo(dc, 6, 3); },
         Rows({"..........", "..........", "..######..", "..######..", "..######..", ".........."})},
        {"wide rectangle", 10, 9,
         [](HDC dc) { PenAndBrush(dc, CreatePen(PS_SOLID, 3, RGB(0, 0, 0)), NULL_BRUSH); Rectangle(dc, 2, 2, 8, 7); },
         Rows({"..........", ".########.", ".########.", ".########.", ".###..###.", ".########.", ".########.",
               ".########.", ".........."})},
        {"inside frame", 8, 7,
         [](HDC dc) { PenAndBrush(dc, CreatePen(PS_INSIDEFRAME, 2, RGB(0, 0, 0)), NULL_BRUSH); Rectangle(dc, 1, 1, 7, 7); },
         Rows({"........", ".######.", ".######.", ".##..##.", ".##..##.", ".######.", ".######."})},
    };
    for (const Case& c : cases) {
        // A new canvas for each case keeps pens, brushes and modes from carrying over.
        Canvas canvas(c.width, c.height);
        c.draw(canvas.dc());
        EXPECT_EQ(canvas.Picture(), c.expect) << c.name;
    }
}

TEST(DrawShapes, StyledPensDashCurvedOutlines)
{
    Canvas solid(30, 30);
    Canvas dotted(30, 30);
    Ellipse(solid.dc(), 2, 2, 28, 28);
    PenAndBrush(dotted.dc(), CreatePen(PS_DOT, 1, RGB(0, 0, 0)), NULL_BRUSH);
    SetBkMode(dotted.dc(), TRANSPARENT);
    Ellipse(dotted.dc(), 2, 2, 28, 28);
    // With three on and three off, twice the dotted count should be close to the solid count. An
    // outline seldom ends on a full period: 76 pixels are 12 periods and 4 more, giving 36 + 3 =
    // 39 dots, or 78 doubled. The margin of 6 below absorbs this.
    int solidInk = 0, dottedInk = 0;
    const std::vector<std::string> a = solid.Picture();
    const std::vector<std::string> b = dotted.Picture();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            solidInk += a[y][x] == '#';
            dottedInk += b[y][x] == '#';
            if (b[y][x] == '#') {
                // Dashing may only remove pixels, so each dot must lie on the solid outline.
                EXPECT_EQ(a[y][x], '#') << x << "," << y;
            }
        }
    // Three on, three off round the outline.
    EXPECT_GE(dottedInk * 2, solidInk - 6);
    EXPECT_LE(dottedInk * 2, solidInk + 6);
}

TEST(DrawShapes, StarFillModes)
{
    const POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    Canvas alternate(21, 20);
    Canvas winding(21, 20);
    for (Canvas* c : {&alternate, &winding}) {
        PenAndBrush(c->dc(), CreatePen(PS_NULL, 1, 0), BLACK_BRUSH);
        // The mode has to be set before Polygon is called, which fills by the mode current at that
        // moment.
        SetPolyFillMode(c->dc(), c == &winding ? WINDING : ALTERNATE);
        Polygon(c->dc(), star, 5);
    }
    // Pictures are indexed by row first: [10][10] is the centre of the star and [2][10] is x = 10,
    // y = 2, inside the top point.
    EXPECT_EQ(alternate.Picture()[10][10], '.');
    EXPECT_EQ(winding.Picture()[10][10], '#');
    EXPECT_EQ(alternate.Picture()[2][10], '#');
    EXPECT_EQ(winding.Picture()[2][10], '#');
}

// A scene with every kind of shape and pen, drawn on one device context.
void Scene(HDC dc)
{
    // The order of the shapes matters, since later ones paint over earlier ones: the white round
    // rectangle lies on the black ellipse. Each pen change deletes the pen it replaces.
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    DeleteObject(SelectObject(dc, CreatePen(PS_SOLID, 5, RGB(0, 0, 0))));
    Ellipse(dc, 2, 3, 30, 20);
    DeleteObject(SelectObject(dc, CreatePen(PS_SOLID, 1, RGB(0, 0, 0))));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    RoundRect(dc, 8, 8, 24, 16, 6, 6);
    const POINT p[] = {{32, 2}, {39, 24}, {26, 18}};
    Polygon(dc, p, 3);
    DeleteObject(SelectObject(dc, CreatePen(PS_DASH, 1, RGB(0, 0, 0))));
    MoveTo(dc, 0, 25);
    LineTo(dc, 39, 22);
    DeleteObject(SelectObject(dc, CreatePen(PS_SOLID, 4, RGB(0, 0, 0))));
    // The box has its centre at (29, 6). The radials point right and straight up, and arcs run
    // counter-clockwise, so this is the upper right quarter.
    Pie(dc, 20, 0, 38, 12, 40, 6, 29, -10);
    // Putting the stock pen back releases the last pen created here.
    DeleteObject(SelectObject(dc, GetStockObject(BLACK_PEN)));
}

TEST(DrawShapes, BandsGiveTheSamePixelsAsOneBitmap)
{
    Canvas whole(40, 26);
    Scene(whole.dc());
    Canvas top(40, 13);
    Canvas bottom(40, 13);
    Scene(top.dc());
    // Logical row 13 becomes row 0 of the bitmap, so the unchanged scene shows its rows 13 to 25
    // here. The ellipse, round rectangle and polygon all cross the seam, which would show if
    // clipping or the window origin altered a shape.
    SetWindowOrg(bottom.dc(), 0, 13);
    Scene(bottom.dc());
    std::vector<std::string> bands = top.Picture();
    for (const std::string& row : bottom.Picture())
        bands.push_back(row);
    EXPECT_EQ(bands, whole.Picture());
}

// Entry points of the declining driver, which count what reaches them.
struct Calls {
    // Styles are kept in order of arrival, because the test checks which form of a shape is
    // offered first.
    std::vector<int> outputStyles;
    int bitblts = 0;
    int pixels = 0;
    // The real driver entries, to which the counting wrappers forward.
    DDI_BITBLT bitblt = nullptr;
    DDI_PIXEL pixel = nullptr;
};
// This is global because the driver entries are plain functions with no parameter for a test's own
// data. A test must reset it before counting.
Calls g_calls;

int DecliningOutput(LPPDEVICE, int style, int, POINT*, LPPPEN, LPPBRUSH, DRAWMODE*, const RECT*)
{
    // The request is recorded and then turned down with 0, so no Output call draws anything
    // itself.
    g_calls.outputStyles.push_back(style);
    return 0;
}

int CountingBitBlt(LPPDEVICE d, int dx, int dy, LPPDEVICE s, int sx, int sy, int w, int h, DWORD rop, LPPBRUSH b,
                   DRAWMODE* m)
{
    // Counts the call and passes it on unchanged, so the pixels are still drawn. g_calls.bitblt
    // must be set before this is installed.
    ++g_calls.bitblts;
    return g_calls.bitblt(d, dx, dy, s, sx, sy, w, h, rop, b, m);
}

DWORD CountingPixel(LPPDEVICE d, int x, int y, DWORD c, DRAWMODE* m)
{
    ++g_calls.pixels;
    return g_calls.pixel(d, x, y, c, m);
}

TEST(DrawShapes, WhatTheDriverDeclinesGdiDrawsItself)
{
    Canvas reference(40, 26);
    Scene(reference.dc());

    Canvas declining(40, 26);
    DRIVERENTRIES& entries = declining.Redirect();
    // The reset comes first because it also clears the saved pointers. These must then be taken
    // before the wrappers go in; otherwise each wrapper would save and call itself without end.
    g_calls = Calls();
    g_calls.bitblt = entries.BitBlt;
    g_calls.pixel = entries.Pixel;
    ASSERT_NE(g_calls.bitblt, nullptr);
    ASSERT_NE(g_calls.pixel, nullptr);
    entries.Output = DecliningOutput;
    entries.BitBlt = CountingBitBlt;
    entries.Pixel = CountingPixel;
    Scene(declining.dc());

    EXPECT_EQ(declining.Picture(), reference.Picture());
    // The ellipse was offered as a shape, then as scanlines; the dashed
    // line as a polyline; then spans became blits and lines pixels.
    const std::vector<int>& styles = g_calls.outputStyles;
    // This has to be an ASSERT, since the next lines index the list.
    ASSERT_GE(styles.size(), 3u);
    EXPECT_EQ(styles[0], OS_ELLIPSE);
    EXPECT_EQ(styles[1], OS_SCANLINES);
    EXPECT_NE(std::find(styles.begin(), styles.end(), OS_POLYLINE), styles.end());
    // The scene never sets a fill mode, so its polygon is offered in the alternate style.
    EXPECT_NE(std::find(styles.begin(), styles.end(), OS_ALTPOLYGON), styles.end());
    // Nonzero counts show that the matching picture came through the fallback paths.
    EXPECT_GT(g_calls.bitblts, 0);
    EXPECT_GT(g_calls.pixels, 0);
}

TEST(DrawShapes, SpanBlitsFollowEveryRop2Mode)
{
    // The result of each mode for pen/brush bit P and destination bit D.
    struct Mode {
        int rop2;
        // Gives the resulting bit, where true is white and false is black.
        bool (*f)(bool p, bool d);
    };
    const Mode modes[] = {
        {R2_BLACK, [](bool, bool) { return false; }},
        {R2_NOTMERGEPEN, [](bool p, bool d) { return !(p || d); }},
        {R2_MASKNOTPEN, [](bool p, bool d) { return !p && d; }},
        {R2_NOTCOPYPEN, [](bool p, bool) { return !p; }},
        {R2_MASKPENNOT, [](bool p, bool d) { return p && !d; }},
        {R2_NOT, [](bool, bool d) { return !d; }},
        {R2_XORPEN, [](bool p, bool d) { return p != d; }},
        {R2_NOTMASKPEN, [](bool p, bool d) { return !(p && d); }},
        {R2_MASKPEN, [](bool p, bool d) { return p && d; }},
        {R2_NOTXORPEN, [](bool p, bool d) { return p == d; }},
        {R2_NOP, [](bool, bool d) { return d; }},
        {R2_MERGENOTPEN, [](bool p, bool d) { return !p || d; }},
        {R2_COPYPEN, [](bool p, bool) { return p; }},
        {R2_MERGEPENNOT, [](bool p, bool d) { return p || !d; }},
        {R2_MERGEPEN, [](bool p, bool d) { return p || d; }},
        {R2_WHITE, [](bool, bool) { return true; }},
    };
    for (const Mode& m : modes) {
        for (int brush : {BLACK_BRUSH, WHITE_BRUSH}) {
            SCOPED_TRACE(testing::Message() << "rop2 " << m.rop2 << " brush " << brush);
            Canvas canvas(8, 2);
            // The two halves supply both values of D, so one rectangle tests the mode against
            // each. This runs before the redirect and so uses the normal driver.
            PatBlt(canvas.dc(), 0, 0, 4, 2, BLACKNESS);  // columns 0-3 black (0), 4-7 white (1)
            // Only Output is replaced, so the rectangle has to reach the bitmap by the fallback,
            // which must translate the mode itself.
            canvas.Redirect().Output = DecliningOutput;
            PenAndBrush(canvas.dc(), CreatePen(PS_NULL, 1, 0), brush);
            SetROP2(canvas.dc(), m.rop2);
            Rectangle(canvas.dc(), 0, 0, 9, 3);  // the null pen leaves 8 x 2
            const bool p = brush == WHITE_BRUSH;
            // For R2_MASKPENNOT with the white brush, p && !d is true over black and false over
            // white, so the expected row is "....####".
            const char left = m.f(p, false) ? '.' : '#';
            const char right = m.f(p, true) ? '.' : '#';
            const std::string row = std::string(4, left) + std::string(4, right);
            EXPECT_EQ(canvas.Picture(), Rows({row.c_str(), row.c_str()}));
        }
    }
}

TEST(DrawShapes, XorDrawingTwiceRestores)
{
    Canvas canvas(40, 26);
    SetROP2(canvas.dc(), R2_XORPEN);
    // Under XOR a white pen flips pixels, whereas a black one, with bit 0, would change nothing.
    SelectObject(canvas.dc(), GetStockObject(WHITE_PEN));
    const std::vector<std::string> before = canvas.Picture();
    // Pixels where the shapes overlap are flipped more than once in a pass, but two equal passes
    // flip each an even number of times.
    for (int i = 0; i < 2; ++i) {
        Rectangle(canvas.dc(), 3, 3, 20, 15);
        Ellipse(canvas.dc(), 5, 2, 35, 24);
        MoveTo(canvas.dc(), 0, 0);
        LineTo(canvas.dc(), 39, 25);
        if (i == 0) {
            // Without this check the test would also pass if nothing were drawn at all.
            EXPECT_NE(canvas.Picture(), before);
        }
    }
    EXPECT_EQ(canvas.Picture(), before);
}

TEST(DrawShapes, FloodFillFillsTheBoundedArea)
{
    Canvas canvas(10, 8);
    Rectangle(canvas.dc(), 1, 1, 8, 7);
    // The black brush is selected only after the outline is drawn, so the inside is still white
    // for the fill to find.
    SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
    EXPECT_FALSE(FloodFill(canvas.dc(), 20, 20, RGB(0, 0, 0)));  // outside the bitmap
    EXPECT_FALSE(FloodFill(canvas.dc(), 1, 1, RGB(0, 0, 0)));    // on the border
    // The colour passed here is the border at which the fill stops, not the colour it paints.
    EXPECT_TRUE(FloodFill(canvas.dc(), 4, 3, RGB(0, 0, 0)));
    EXPECT_EQ(canvas.Picture(), Rows({"..........", ".#######..", ".#######..", ".#######..", ".#######..",
                                      ".#######..", ".#######..", ".........."}));
    // A surface fill of the white outside, which is 4-connected around it.
    EXPECT_TRUE(ExtFloodFill(canvas.dc(), 0, 0, RGB(255, 255, 255), FLOODFILLSURFACE));
    // The rectangle was already black, so rows 0 and 7, column 0 and columns 8 and 9 are what this
    // second fill adds.
    for (const std::string& row : canvas.Picture())
        EXPECT_EQ(row, "##########");
}

TEST(DrawShapes, UserRectangleCalls)
{
    Canvas canvas(6, 4);
    const RECT all = {0, 0, 6, 4};
    const RECT inner = {1, 1, 4, 3};
    HBRUSH black = (HBRUSH)GetStockObject(BLACK_BRUSH);
    EXPECT_TRUE(FillRect(canvas.dc(), &inner, black));
    EXPECT_EQ(canvas.Picture(), Rows({"......", ".###..", ".###..", "......"}));
    InvertRect(canvas.dc(), &all);
    EXPECT_EQ(canvas.Picture(), Rows({"######", "#...##", "#...##", "######"}));
    // Inverting again restores the picture, and the white fill after it clears the canvas for the
    // frame.
    InvertRect(canvas.dc(), &all);
    FillRect(canvas.dc(), &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(FrameRect(canvas.dc(), &all, black));
    EXPECT_EQ(canvas.Picture(), Rows({"######", "#....#", "#....#", "######"}));
    FillRect(canvas.dc(), &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    DrawFocusRect(canvas.dc(), &all);
    const std::vector<std::string> focus = canvas.Picture();
    // Every other pixel of the frame, none inside.
    EXPECT_EQ(focus[0], ".#.#.#");
    // The substring skips the left and right frame columns and looks at the inside only.
    EXPECT_EQ(focus[1].substr(1, 4), "....");
    // The focus rectangle is drawn by XOR, so the same call again erases it.
    DrawFocusRect(canvas.dc(), &all);
    EXPECT_EQ(canvas.Picture(), Rows({"......", "......", "......", "......"}));
}

TEST(DrawShapes, BadArgumentsFail)
{
    const HDC bogus = 0x7777;
    const POINT p[] = {{0, 0}, {5, 5}, {0, 5}};
    const RECT r = {0, 0, 5, 5};
    EXPECT_FALSE(LineTo(bogus, 5, 5));
    EXPECT_FALSE(Rectangle(bogus, 0, 0, 5, 5));
    EXPECT_FALSE(Ellipse(bogus, 0, 0, 5, 5));
    EXPECT_FALSE(Polygon(bogus, p, 3));
    EXPECT_FALSE(Polyline(bogus, p, 3));
    EXPECT_FALSE(FloodFill(bogus, 1, 1, 0));
    EXPECT_EQ(FillRect(bogus, &r, (HBRUSH)GetStockObject(BLACK_BRUSH)), 0);
    // From here on the device context is valid, so each failure must come from the other argument:
    // a null pointer, a pen in place of a brush, or an unknown fill type.
    Canvas canvas(4, 4);
    EXPECT_FALSE(Polygon(canvas.dc(), nullptr, 3));
    EXPECT_EQ(FillRect(canvas.dc(), nullptr, (HBRUSH)GetStockObject(BLACK_BRUSH)), 0);
    EXPECT_EQ(FillRect(canvas.dc(), &r, (HBRUSH)GetStockObject(BLACK_PEN)), 0);  // not a brush
    EXPECT_FALSE(ExtFloodFill(canvas.dc(), 1, 1, 0, 7));
}

}  // namespace

// Zoomed window rows: magnification, the grid at rates above 3, reduction,
// the Window menu texts and Show Screen's placement.
#include <gtest/gtest.h>

#include <vector>

#include "views.h"

namespace {

// Line index 0 and crossing index 255 don't occur in the source rows that are drawn with the grid,
// so a grid pixel can't pass for a picture pixel.
const GridIndexes kGrid = {0, 255};

// No image is needed, because the functions tested work from the numbers in the view and from the
// source row passed in. Fields not set here, such as the vertical origin, are zero.
ViewRecord ZoomedView(int zoomIn, int zoomOut, int originX, WORD flags)
{
    ViewRecord view{};
    view.slot = kNoImage;
    view.zoomIn = zoomIn;
    view.zoomOut = zoomOut;
    view.originX = originX;
    view.flags = flags;
    return view;
}

// x0 and count are in window pixels, while source starts at image column sourceLeft. A null grid
// draws no lines.
std::vector<BYTE> Row(const ViewRecord& view, int y, int x0, int count, const std::vector<BYTE>& source,
                      int sourceLeft, const GridIndexes* grid)
{
    std::vector<BYTE> out(count);
    ZoomIndexRow(view, y, x0, count, source.data(), sourceLeft, grid, out.data());
    return out;
}

TEST(ZoomRowTest, GridOnlyAboveRateThree)
{
    EXPECT_FALSE(ViewShowsGrid(ZoomedView(3, 1, 0, kViewGrid)));
    EXPECT_TRUE(ViewShowsGrid(ZoomedView(4, 1, 0, kViewGrid)));
    EXPECT_FALSE(ViewShowsGrid(ZoomedView(4, 1, 0, 0)));
    // A reduced view has zoomIn 1, so the flag alone brings no grid.
    EXPECT_FALSE(ViewShowsGrid(ZoomedView(1, 4, 0, kViewGrid)));
}

TEST(ZoomRowTest, RateFourGridEveryFourthColumnAndRow)
{
    ViewRecord view = ZoomedView(4, 1, 0, kViewGrid);
    std::vector<BYTE> source = {5, 6, 7};
    EXPECT_EQ(Row(view, 1, 0, 12, source, 0, &kGrid), (std::vector<BYTE>{5, 5, 5, 0, 6, 6, 6, 0, 7, 7, 7, 0}));
    // The last row of every block is grid, its crossings nearest to white.
    EXPECT_EQ(Row(view, 3, 0, 8, source, 0, &kGrid), (std::vector<BYTE>{0, 0, 0, 255, 0, 0, 0, 255}));
    // Row 7 ends the second block as row 3 ends the first; row 4 begins a block and shows pixels
    // again.
    EXPECT_EQ(Row(view, 7, 0, 4, source, 0, &kGrid), (std::vector<BYTE>{0, 0, 0, 255}));
    EXPECT_EQ(Row(view, 4, 0, 4, source, 0, &kGrid), (std::vector<BYTE>{5, 5, 5, 0}));
}

TEST(ZoomRowTest, PartialRowsKeepTheBlockPhase)
{
    // Columns 5..8 of a rate-4 view with origin 10: image pixels 11, 11, 11 (grid column 7), 12.
    ViewRecord view = ZoomedView(4, 1, 10, kViewGrid);
    std::vector<BYTE> source = {50, 51, 52};  // image columns 10, 11, 12
    // The grid phase follows the window column, not the start of the piece: column 7 is a line
    // because 7 % 4 is 3. Counting from x0 would put the line at column 8 instead.
    EXPECT_EQ(Row(view, 0, 5, 4, source, 10, &kGrid), (std::vector<BYTE>{51, 51, 0, 52}));
}

TEST(ZoomRowTest, MagnifiedWithoutGrid)
{
    ViewRecord view = ZoomedView(3, 1, 0, kViewGrid);
    std::vector<BYTE> source = {1, 2};
    // Row 2 is the last of its block, where a grid would draw a line; here it repeats the pixels
    // like the other rows.
    EXPECT_EQ(Row(view, 2, 0, 6, source, 0, nullptr), (std::vector<BYTE>{1, 1, 1, 2, 2, 2}));
}

TEST(ZoomRowTest, ReducedShowsEveryDthPixel)
{
    ViewRecord view = ZoomedView(1, 3, 2, 0);
    std::vector<BYTE> source(20);
    for (int i = 0; i < 20; ++i) {
        source[i] = (BYTE)(100 + i);  // image column 2 + i
    }
    // Window column x shows image column 2 + 3 * x, which is source element 3 * x because the
    // source also begins at column 2.
    EXPECT_EQ(Row(view, 0, 0, 4, source, 2, nullptr), (std::vector<BYTE>{100, 103, 106, 109}));
}

TEST(WindowMenuTextTest, Texts)
{
    // The view number counts from 0 but the menu key from 1, and the directory is dropped. The
    // pair in brackets is duplicate and copy: it is left out when both are 0, and otherwise a 0 is
    // written as 1, so duplicate 0 with copy 2 gives (1:2) and duplicate 2 with copy 0 gives
    // (2:1). A view without an image shows only its key.
    struct {
        int view;
        const char* path;
        int duplicate, copy, percent;
        BOOL hasImage;
        const char* text;
    } rows[] = {
        {0, "C:\\PICS\\CAT.PCX", 0, 0, 100, TRUE, "&1. CAT.PCX       100%"},
        {1, "C:\\PICS\\CAT.PCX", 0, 1, 100, TRUE, "&2. CAT.PCX     (1:1)  100%"},
        {2, "C:\\PICS\\CAT.PCX", 0, 2, 300, TRUE, "&3. CAT.PCX     (1:2)  300%"},
        {3, "D:\\CAT.PCX", 2, 0, 33, TRUE, "&4. CAT.PCX     (2:1)   33%"},
        {4, "Untitled.pcx", 0, 0, 800, TRUE, "&5. Untitled.pcx  800%"},
        {7, "", 0, 0, 100, FALSE, "&8."},
    };
    for (const auto& row : rows) {
        char text[200];
        FormatWindowMenuText(text, sizeof text, row.view, row.path, row.duplicate, row.copy, row.percent,
                             row.hasImage);
        EXPECT_STREQ(text, row.text);
    }
}

TEST(WindowMenuTextTest, ZoomPercent)
{
    EXPECT_EQ(ZoomPercent(ZoomedView(1, 1, 0, 0)), 100);
    EXPECT_EQ(ZoomPercent(ZoomedView(8, 1, 0, 0)), 800);
    // Fractions are dropped: 100 / 3 gives 33, and 100 / 16 gives 6 rather than 6.25.
    EXPECT_EQ(ZoomPercent(ZoomedView(1, 3, 0, 0)), 33);
    EXPECT_EQ(ZoomPercent(ZoomedView(1, 16, 0, 0)), 6);
}

TEST(ShowScreenTest, CentredOrFilledFromTheOrigin)
{
    // A span holds destination, source and length. A smaller image is centred with the half pixel
    // dropped: (640 - 101) / 2 is 269. A larger one starts at its origin, but no later than 1000 -
    // 640 = 360, so that it reaches the far edge.
    struct {
        int image, screen, origin;
        ShowScreenSpan span;
    } rows[] = {
        {100, 640, 0, {270, 0, 100}},
        {101, 640, 0, {269, 0, 101}},
        {1000, 640, 200, {0, 200, 640}},
        {1000, 640, 900, {0, 360, 640}},  // moved back so that the screen is filled
        {640, 640, 0, {0, 0, 640}},
    };
    for (const auto& row : rows) {
        ShowScreenSpan span = ComputeShowScreenSpan(row.image, row.screen, row.origin);
        EXPECT_EQ(span.destination, row.span.destination) << row.image;
        EXPECT_EQ(span.source, row.span.source) << row.image;
        EXPECT_EQ(span.length, row.span.length) << row.image;
    }
}

}  // namespace

// Child placement from the client size, the display and the layout bits.
#include <gtest/gtest.h>

#include "views.h"

namespace {

const WORD kAllOn = 0xFF;

// One row checks one child. The layout bits and infoLine choose which children take up space, and
// expected holds x, y, width and height in that order.
struct PlaceCase {
    const char* name;
    int verticalResolution;
    int width, height;
    WORD layout;
    BOOL infoLine;
    int kind;
    ChildPlacement expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of the raw bytes of the struct.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

// Metrics as the platform's VGA values: menu 18, border 1.
ChildPlaceInputs Inputs(const PlaceCase& c)
{
    return ChildPlaceInputs{c.width, c.height, c.verticalResolution, 18, 1, c.layout, c.infoLine};
}

// The numbers of a layout add up. In the VGA rows the toolbox is 2 x 40 + 1 = 81 wide, so the
// paint area starts at 2 + 81 + 2 = 85. Downwards, 2 + 352 + 2 = 356 is the palette's top, 356 +
// 57 + 2 = 415 the information line's, and 415 + 19 = 434 the client height. Palette heights are 6
// a row plus 3: 9 rows give 57, 10 give 63 and 3 give 21. A change to one part therefore moves the
// expected values of its neighbours too.
const PlaceCase kCases[] = {
    // 640 x 480 display, everything shown: border 2, palette 57 high, 40 x 40 tool cells.
    {"vga toolbox", 480, 632, 434, kAllOn, TRUE, kChildToolbox, {2, 2, 81, 323}},
    {"vga paint area", 480, 632, 434, kAllOn, TRUE, kChildPaintArea, {85, 2, 546, 352}},
    {"vga width box", 480, 632, 434, kAllOn, TRUE, kChildWidthBox, {2, 356, 81, 57}},
    {"vga palette", 480, 632, 434, kAllOn, TRUE, kChildPalette, {85, 356, 546, 57}},
    {"vga info line", 480, 632, 434, kAllOn, TRUE, kChildInfoLine, {2, 415, 629, 19}},
    // 1024 x 768: border 4, palette rows capped at 10.
    {"xga toolbox", 768, 1016, 722, kAllOn, TRUE, kChildToolbox, {4, 4, 81, 323}},
    {"xga paint area", 768, 1016, 722, kAllOn, TRUE, kChildPaintArea, {89, 4, 924, 628}},
    {"xga width box", 768, 1016, 722, kAllOn, TRUE, kChildWidthBox, {4, 636, 81, 63}},
    {"xga palette", 768, 1016, 722, kAllOn, TRUE, kChildPalette, {89, 636, 924, 63}},
    {"xga info line", 768, 1016, 722, kAllOn, TRUE, kChildInfoLine, {4, 703, 1009, 19}},
    // Each layout bit.
    {"no toolbox", 480, 632, 434, kAllOn & ~kLayoutToolbox, TRUE, kChildPaintArea, {2, 2, 629, 352}},
    {"no palette", 480, 632, 434, kAllOn & ~kLayoutPalette, TRUE, kChildPaintArea, {85, 2, 546, 410}},
    {"no palette, no info line", 480, 632, 434, kAllOn & ~kLayoutPalette, FALSE, kChildPaintArea,
     {85, 2, 546, 430}},
    {"neither, info line", 480, 632, 434, kAllOn & ~(kLayoutToolbox | kLayoutPalette), TRUE, kChildPaintArea,
     {0, 0, 632, 413}},
    {"neither, no info line", 480, 632, 434, kAllOn & ~(kLayoutToolbox | kLayoutPalette), FALSE,
     kChildPaintArea, {0, 0, 632, 433}},
    {"no info line", 480, 632, 434, kAllOn, FALSE, kChildPaintArea, {85, 2, 546, 372}},
    {"no info line palette", 480, 632, 434, kAllOn, FALSE, kChildPalette, {85, 376, 546, 57}},
    {"scroll bars, menu, width box, caption do not move", 480, 632, 434,
     kAllOn & ~(kLayoutScrollBars | kLayoutMenu | kLayoutWidthBox | kLayoutCaptionBar), TRUE, kChildPaintArea,
     {85, 2, 546, 352}},
    // The help line takes its height from the palette's share: 5 rows with it, 6 without.
    {"help on", 480, 632, 260, kAllOn, TRUE, kChildPalette, {53, 206, 578, 33}},
    {"help off", 480, 632, 260, kAllOn & ~(kContextHelp | kInfoLineHelp), TRUE, kChildPalette, {53, 200, 578, 39}},
    {"context help alone", 480, 632, 260, kAllOn & ~kInfoLineHelp, TRUE, kChildPalette, {53, 206, 578, 33}},
    // Small displays: border 1, the smallest tool cells, at least 3 palette rows.
    {"cga toolbox", 200, 600, 160, 0x1F, FALSE, kChildToolbox, {1, 1, 31, 115}},
    {"cga paint area", 200, 600, 160, 0x1F, FALSE, kChildPaintArea, {33, 1, 567, 130}},
    {"cga palette", 200, 600, 160, 0x1F, FALSE, kChildPalette, {33, 132, 567, 27}},
    {"tiny palette rows", 480, 300, 60, kAllOn, FALSE, kChildPalette, {35, 38, 264, 21}},
};

class ChildPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

// The four checks are EXPECT, not ASSERT, so a wrong row reports every coordinate that is off in
// one run.
TEST_P(ChildPlaceTest, PlacesTheChild)
{
    const PlaceCase& c = GetParam();
    ChildPlacement p = ComputeChildPlace(c.kind, Inputs(c));
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique.
// "no palette, no info line" becomes no_palette__no_info_line, so two rows must not differ in
// punctuation alone.
INSTANTIATE_TEST_SUITE_P(Layouts, ChildPlaceTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values other than EOF, which a signed char can hold.
                                 if (!isalnum((unsigned char)ch)) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

// In the formula e is the palette's height: 434 - 25 - 57 = 352, and 243 - 25 - 33 = 185. The 25
// is the information line's 19 plus three borders of 2. The first two rows sit on either side of a
// threshold: one more pixel, 184 to 185, takes the cell from 15 x 14 to 24 x 23.
TEST(ToolboxCellTest, CellGrowsAtEachThreshold)
{
    // l = H - 25 - e at a 480-line display with help and information line on.
    struct {
        int height;
        int l;
        ToolboxCell cell;
    } rows[] = {
        {242, 184, {15, 14}}, {243, 185, {24, 23}}, {290, 226, {24, 23}},
        {300, 236, {29, 29}}, {434, 352, {40, 40}},
    };
    for (const auto& row : rows) {
        ChildPlaceInputs in{632, row.height, 480, 18, 1, kAllOn, TRUE};
        ToolboxCell cell = ToolboxCellSize(in);
        EXPECT_EQ(cell.width, row.cell.width) << row.height;
        EXPECT_EQ(cell.height, row.cell.height) << row.height;
        // Ties the row's l to the real layout: the paint area is exactly l high, so a change in
        // the palette or border arithmetic shows up here and not only as a wrong cell.
        EXPECT_EQ(ComputeChildPlace(kChildPaintArea, in).height, row.l) << row.height;
    }
}

// At height 243 the work area is 243 - 25 - 33 = 185, just enough to select the 23 high cell,
// whose eight rows need slightly more. The toolbox must then be cut to the work area.
TEST(ToolboxCellTest, ToolboxNeverTallerThanTheWorkArea)
{
    ChildPlaceInputs in{632, 243, 480, 18, 1, kAllOn, TRUE};
    EXPECT_EQ(ComputeChildPlace(kChildToolbox, in).height, 185);  // 8 x 23 + 3 = 187 > 185
}

// Checks the three border widths but not the exact switching points, which lie somewhere above 200
// and up to 350, and above 640 and up to 768.
TEST(LayoutBorderTest, ByVerticalResolution)
{
    EXPECT_EQ(LayoutBorder(200), 1);
    EXPECT_EQ(LayoutBorder(350), 2);
    EXPECT_EQ(LayoutBorder(640), 2);
    EXPECT_EQ(LayoutBorder(768), 4);
}

}  // namespace

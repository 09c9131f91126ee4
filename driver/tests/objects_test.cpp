// Physical pens and brushes, and the enumeration of the device's objects.
#include "driver_test_support.h"

namespace kavex_test {
namespace {

// Realises logical pens and brushes with REALIZEOBJECT and inspects the physical results, then
// walks the device's own pens and brushes with ENUMOBJ. The same REALIZEOBJECT call answers with a
// size when there is no output, with 1 when it fills one, and with 0 when it refuses. The
// enumeration callbacks append to an Enumeration passed through the data pointer, and their return
// value decides whether the walk goes on.
class ObjectsTest : public DriverTest {};

TEST_F(ObjectsTest, Sizes)
{
    EXPECT_EQ(REALIZEOBJECT(screen(), OBJ_PEN, nullptr, nullptr, nullptr), 6u);
    EXPECT_EQ(REALIZEOBJECT(screen(), OBJ_BRUSH, nullptr, nullptr, nullptr), 83u);
    EXPECT_EQ(REALIZEOBJECT(screen(), OBJ_FONT, nullptr, nullptr, nullptr), 0u);
    EXPECT_EQ(REALIZEOBJECT(screen(), OBJ_PBITMAP, nullptr, nullptr, nullptr), 0u);
    EXPECT_EQ(REALIZEOBJECT(screen(), -OBJ_BRUSH, nullptr, nullptr, nullptr), 1u);
    PhysicalPen pen;
    // An output without a logical object to realise is refused.
    EXPECT_EQ(REALIZEOBJECT(screen(), OBJ_PEN, nullptr, &pen, nullptr), 0u);
}

TEST_F(ObjectsTest, PenStyleAndColour)
{
    // Dotted and dashed styles survive only for widths 0 and 1; a dotted pen of width 2 is stored
    // as solid, and so is an inside frame pen.
    struct Case {
        UINT style;
        int width;
        WORD stored;
    } cases[] = {{PS_DOT, 1, PS_DOT}, {PS_DASHDOTDOT, 0, PS_DASHDOTDOT}, {PS_DOT, 2, PS_SOLID},
                 {PS_INSIDEFRAME, 1, PS_SOLID}, {PS_NULL, 1, PS_NULL}};
    for (const Case& c : cases) {
        LOGPEN logical{c.style, {c.width, 0}, RGB(196, 0, 0)};
        PhysicalPen pen;
        ASSERT_EQ(REALIZEOBJECT(screen(), OBJ_PEN, &logical, &pen, nullptr), 1u);
        EXPECT_EQ(pen.style, c.stored) << c.style;
        // A null pen keeps the logical RGB as given, while the others carry the matched physical
        // colour.
        EXPECT_EQ(pen.colour, c.style == PS_NULL ? RGB(196, 0, 0) : 0xFF008001u) << c.style;
    }
}

TEST_F(ObjectsTest, BrushPatternFollowsTheOrigin)
{
    MemoryBitmap pattern(8, 8, 8);
    pattern.set(0, 0, 42);
    // The origin is taken modulo 8: -5 & 7 = 3 and 10 & 7 = 2, so pattern pixel (0, 0) lands in
    // column 3 of row 2.
    PhysicalBrush b = PatternBrush(pattern, {-5, 10});
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(b.colour[r][c], r == 2 && c == 3 ? 42 : 0) << r << "," << c;
    EXPECT_EQ(b.mono[2], 0x00);  // index 42 is dark
    EXPECT_EQ(b.mono[0], 0x00);
    EXPECT_EQ(b.style, BS_PATTERN);
}

TEST_F(ObjectsTest, MonochromePatternTakesTheBrushColours)
{
    MemoryBitmap pattern(8, 8, 1);
    pattern.set(1, 0, 1);
    DDILOGBRUSH logical{};
    logical.lbStyle = BS_PATTERN;
    logical.lbColor = DDI_INDEXCOLOR(1);
    logical.lbBkColor = DDI_INDEXCOLOR(255);
    logical.lbPattern = &pattern.header();
    PhysicalBrush b;
    ASSERT_EQ(REALIZEOBJECT(screen(), OBJ_BRUSH, &logical, &b, nullptr), 1u);
    // Clear pattern bits take lbColor and set bits take lbBkColor. Column 1 is the only white
    // pixel of the row, hence the mask 0x80 >> 1 = 0x40 below.
    EXPECT_EQ(b.colour[0][0], 1);
    EXPECT_EQ(b.colour[0][1], 255);
    EXPECT_EQ(b.mono[0], 0x40);
    logical.lbPattern = nullptr;
    EXPECT_EQ(REALIZEOBJECT(screen(), OBJ_BRUSH, &logical, &b, nullptr), 0u);
}

TEST_F(ObjectsTest, BrushStyles)
{
    DDILOGBRUSH logical{};
    logical.lbColor = RGB(255, 255, 255);
    logical.lbBkColor = RGB(0, 0, 0);
    PhysicalBrush b;
    logical.lbStyle = BS_HATCHED;
    logical.lbHatch = HS_CROSS;
    ASSERT_EQ(REALIZEOBJECT(screen(), OBJ_BRUSH, &logical, &b, nullptr), 1u);
    int ink = 0;
    for (auto& row : b.colour)
        for (BYTE v : row)
            ink += v == 255;
    // A full row and a full column of 8 share one pixel: 8 + 8 - 1 = 15. Both run through index 4,
    // so the other rows have only bit 0x80 >> 4 = 0x08.
    EXPECT_EQ(ink, 15);
    EXPECT_EQ(b.mono[4], 0xFF);
    EXPECT_EQ(b.mono[0], 0x08);
    logical.lbStyle = 9;  // unknown styles are solid
    ASSERT_EQ(REALIZEOBJECT(screen(), OBJ_BRUSH, &logical, &b, nullptr), 1u);
    EXPECT_EQ(b.style, BS_SOLID);
    // This pixel lies off the cross, so it would differ if the hatch still set in lbHatch were
    // used.
    EXPECT_EQ(b.colour[7][7], 255);
    EXPECT_EQ(b.mono[7], 0xFF);
    logical.lbStyle = BS_NULL;
    ASSERT_EQ(REALIZEOBJECT(screen(), OBJ_BRUSH, &logical, &b, nullptr), 1u);
    EXPECT_TRUE(b.flags & kBrushHollow);
}

struct Enumeration {
    std::vector<COLORREF> colours;
    std::vector<UINT> styles;
    // Larger than the 100 pens listed, so by default the walk is not cut short.
    size_t stopAfter = 1000;
};

int CollectPen(void* object, void* data)
{
    auto* e = static_cast<Enumeration*>(data);
    const auto* pen = static_cast<const LOGPEN*>(object);
    e->colours.push_back(pen->lopnColor);
    e->styles.push_back(pen->lopnStyle);
    // The 7 is just a recognisable non-zero value that ENUMOBJ should pass back. With stopAfter at
    // 3, the third call finds 3 < 3 false and returns 0, which ends the walk.
    return e->colours.size() < e->stopAfter ? 7 : 0;
}

int CollectBrush(void* object, void* data)
{
    auto* e = static_cast<Enumeration*>(data);
    const auto* brush = static_cast<const LOGBRUSH*>(object);
    e->colours.push_back(brush->lbColor);
    e->styles.push_back(brush->lbStyle);
    return 7;
}

TEST_F(ObjectsTest, EnumeratesTheReservedColours)
{
    Enumeration pens;
    EXPECT_EQ(ENUMOBJ(screen(), OBJ_PEN, CollectPen, &pens), 7);
    // Twenty colours in five styles, one style after another, so item 20 opens the second style.
    // Colours run from 255 down to 246, then from 9 down to 0.
    ASSERT_EQ(pens.colours.size(), 100u);
    EXPECT_EQ(pens.colours[0], EntryRgb(255));
    EXPECT_EQ(pens.colours[9], EntryRgb(246));
    EXPECT_EQ(pens.colours[10], EntryRgb(9));
    EXPECT_EQ(pens.colours[19], EntryRgb(0));
    EXPECT_EQ(pens.styles[20], 1u);
    EXPECT_EQ(pens.styles[99], 4u);

    Enumeration stopped;
    stopped.stopAfter = 3;
    EXPECT_EQ(ENUMOBJ(screen(), OBJ_PEN, CollectPen, &stopped), 0);
    EXPECT_EQ(stopped.colours.size(), 3u);

    Enumeration brushes;
    EXPECT_EQ(ENUMOBJ(screen(), OBJ_BRUSH, CollectBrush, &brushes), 7);
    EXPECT_EQ(brushes.colours.size(), 20u);
    EXPECT_EQ(brushes.styles[5], static_cast<UINT>(BS_SOLID));

    // The answer is 1 and not the callback's 7, as fonts are not enumerated here.
    EXPECT_EQ(ENUMOBJ(screen(), OBJ_FONT, CollectBrush, &brushes), 1);
    EXPECT_EQ(ENUMOBJ(screen(), OBJ_PEN, nullptr, nullptr), 0);
}

}  // namespace
}  // namespace kavex_test

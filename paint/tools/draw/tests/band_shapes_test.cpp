// Shapes drawn on band bitmaps come out exactly as the same shapes drawn on
// one bitmap of the full size, across band and strip boundaries.
#include "draw_fixture.h"

namespace {

// 3 strips and 2 band rows (1 bit); 3 strips and 2 band rows (8 bits); one
// strip of 20 band rows (8 bits).
const Format kFormats[] = {
    {"mono_3x2", 400, 1000, 1, 1},
    {"grey_3x2", 200, 300, 1, 8},
    {"grey_1x20", 640, 480, 1, 8},
};

// Each value picks one branch of Draw, and kShapes below pairs each with the word used for it in
// the test name.
enum Shape { kEllipse, kRoundRect, kPolygon, kPolyline };

struct ShapeCase {
    const char* name;
    Shape shape;
};

const ShapeCase kShapes[] = {
    {"ellipse", kEllipse},
    {"round_rect", kRoundRect},
    {"polygon", kPolygon},
    {"polyline", kPolyline},
};

// A star over the whole bitmap, with points outside it.
std::vector<POINT> Star(const Format& f)
{
    // For the 200 x 300 format this gives (-20, 150), (100, 3), (215, 293), (66, 298) and (191,
    // 60). The first and third points lie left and right of the bitmap, so the long edges are cut
    // at its sides and also cross band and strip boundaries.
    return {{-20, f.height / 2}, {f.width / 2, 3}, {f.width + 15, f.height - 7}, {f.width / 3, f.height - 2},
            {f.width - 9, f.height / 5}};
}

// Both halves of the comparison go through here. With bands 0 the calls draw straight on dc,
// otherwise they walk the bands, so the two pictures get identical coordinates and can differ just
// by the banding.
BOOL Draw(Shape shape, HANDLE bands, HDC dc, const Format& f)
{
    const std::vector<POINT> star = Star(f);
    switch (shape) {
    case kEllipse:
        return BandEllipse(bands, dc, 7, 5, f.width - 3, f.height - 11);
    case kRoundRect:
        // The left edge at -4 and the bottom edge at height + 3 fall outside the bitmap, so two
        // sides and three corners of the shape are cut off.
        return BandRoundRect(bands, dc, -4, 9, f.width - 20, f.height + 3, 40, 25);
    case kPolygon:
        return BandPolygon(bands, dc, star.data(), (int)star.size());
    case kPolyline:
        return BandPolyline(bands, dc, star.data(), (int)star.size());
    }
    // A value without a branch fails the ASSERT_TRUE around the call instead of comparing two
    // blank pictures.
    return FALSE;
}

// The pen and brush of the test, selected into dc until destroyed.
struct Tools {
    HDC dc;
    HPEN pen;
    HBRUSH brush;
    HGDIOBJ oldPen, oldBrush;
    explicit Tools(HDC dc_)
        : dc(dc_), pen(CreatePen(PS_SOLID, 7, RGB(0, 0, 0))), brush(CreateSolidBrush(RGB(128, 128, 128)))
    {
        oldPen = SelectObject(dc, pen);
        oldBrush = SelectObject(dc, brush);
    }
    ~Tools()
    {
        // The former objects go back first, because GDI does not delete a pen or brush properly
        // while it is selected into a DC. For the same reason dc must outlive this object.
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    }
};

// The tuple is one pairing made by Combine below: the format first, the shape second.
class BandShapes : public StoreTest, public ::testing::WithParamInterface<std::tuple<Format, ShapeCase>> {};

TEST_P(BandShapes, MatchOneLargeBitmap)
{
    const Format f = std::get<0>(GetParam());
    const Shape shape = std::get<1>(GetParam()).shape;
    // Plain starts out white, as the bands do after FillBand, so pixels that the shape leaves
    // alone compare equal too.
    Plain plain(f.width, f.height, f.planes, f.bits);
    {
        Tools tools(plain.dc);
        ASSERT_TRUE(Draw(shape, 0, plain.dc, f));
    }
    HANDLE bands = CreateBandBitmap(f.width, f.height, f.planes, f.bits);
    ASSERT_TRUE(bands);
    FillBand(bands, WHITENESS);
    HDC dc = BandBitmapMemoryDC(bands);
    {
        // The inner block ends before DeleteDC, since the destructor of Tools still selects the
        // old objects into dc.
        Tools tools(dc);
        ASSERT_TRUE(Draw(shape, bands, dc, f));
        // The walk leaves the window origin where it found it.
        EXPECT_EQ(GetWindowOrg(dc), 0u);
    }
    DeleteDC(dc);
    // Both sides are in GetBitmapBits layout. Widths of 400, 200 and 640 fill their 16-bit aligned
    // rows exactly, so no padding bits can spoil the comparison.
    EXPECT_EQ(BandBits(bands), plain.Bits());
    FreeBandBitmap(bands);
}

// Three formats times four shapes give twelve tests, with names such as mono_3x2_ellipse.
INSTANTIATE_TEST_SUITE_P(Shapes, BandShapes, ::testing::Combine(::testing::ValuesIn(kFormats), ::testing::ValuesIn(kShapes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

using BandShapeEdges = StoreTest;

TEST_F(BandShapeEdges, PolygonOutsideTouchesNoBand)
{
    HANDLE bands = CreateBandBitmap(200, 300, 1, 8);
    FillBand(bands, WHITENESS);
    const std::vector<BYTE> before = BandBits(bands);
    // The box around these points runs from -100 to -20 across and from -100 to -10 down, so it
    // misses the bitmap on both axes.
    const POINT outside[] = {{-100, -100}, {-20, -90}, {-60, -10}};
    // Walking a band would need a bitmap to load it into.
    PlatformFaultArm(FAULT_CREATEBITMAP, 0, -1);
    // Having nothing to draw counts as success, even with no DC given.
    EXPECT_TRUE(BandPolygon(bands, 0, outside, 3));
    // The faults must be cleared before BandBits, which creates a plain bitmap of its own.
    PlatformFaultClearAll();
    EXPECT_EQ(BandBits(bands), before);
    FreeBandBitmap(bands);
}

TEST_F(BandShapeEdges, GetPixelReadsEveryBandAndRefusesOutside)
{
    const Format f = kFormats[1];
    HANDLE bands = CreateBandBitmap(f.width, f.height, f.planes, f.bits);
    FillBand(bands, WHITENESS);
    HDC dc = BandBitmapMemoryDC(bands);
    // For 200 x 300 these are two opposite corners, the centre (100, 150) and (70, 150). No dot
    // lies beside another, so the neighbour checked below is still white.
    const std::vector<POINT> dots = {{0, 0}, {f.width - 1, f.height - 1}, {f.width / 2, f.height / 2}, {70, 150}};
    HBRUSH black = (HBRUSH)GetStockObject(BLACK_BRUSH);
    HGDIOBJ old = SelectObject(dc, black);
    for (const POINT& p : dots)
        BandPatBlt(bands, dc, p.x, p.y, 1, 1, PATCOPY);
    SelectObject(dc, old);
    for (const POINT& p : dots) {
        EXPECT_EQ(BandGetPixel(bands, dc, p.x, p.y), RGB(0, 0, 0)) << p.x << "," << p.y;
        // The right neighbour is read, except at column 199, where x + 1 would leave the bitmap
        // and 198 is taken instead.
        EXPECT_EQ(BandGetPixel(bands, dc, p.x + 1 < f.width ? p.x + 1 : p.x - 1, p.y), RGB(255, 255, 255));
    }
    EXPECT_EQ(BandGetPixel(bands, dc, -1, 0), BAND_PIXEL_FAILED);
    // Rows run from 0 to height - 1, so y = height is the first one refused.
    EXPECT_EQ(BandGetPixel(bands, dc, 0, f.height), BAND_PIXEL_FAILED);
    EXPECT_EQ(BandGetPixel(bands, 0, 0, 0), BAND_PIXEL_FAILED);
    DeleteDC(dc);
    FreeBandBitmap(bands);
}

TEST_F(BandShapeEdges, BadArgumentsFail)
{
    HANDLE bands = CreateBandBitmap(200, 300, 1, 8);
    HDC dc = BandBitmapMemoryDC(bands);
    const POINT one[] = {{1, 1}};
    // This ellipse lies inside the bitmap and needs drawing, so a missing DC is an error here,
    // unlike for the polygon wholly outside in the test above.
    EXPECT_FALSE(BandEllipse(bands, 0, 0, 0, 10, 10));
    EXPECT_FALSE(BandPolygon(bands, dc, nullptr, 3));
    EXPECT_FALSE(BandPolygon(bands, dc, one, 0));
    // With neither bands nor a DC there is no target at all.
    EXPECT_FALSE(BandPolyline(0, 0, one, 1));
    EXPECT_FALSE(BandEllipse(0x7777, dc, 0, 0, 10, 10));
    DeleteDC(dc);
    FreeBandBitmap(bands);
}

}  // namespace

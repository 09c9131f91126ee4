// Device contexts and objects: stock objects, selection rules, deletion of
// selected objects, SaveDC/RestoreDC, mapping modes, regions, clipping,
// window DCs, and the failure values for bad handles and wrong kinds.
#include "core_test_support.h"
#include "platform.h"

namespace {

// Gives each test a display DC of its own, so selections, modes and clip regions left behind by
// one test don't reach the next. A failed assertion in SetUp skips the test body, but TearDown
// still runs, then with screen at 0.
class CoreDC : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        ASSERT_NE(screen, 0) << "no display driver";
    }
    void TearDown() override { DeleteDC(screen); }
    HDC screen = 0;
};

TEST_F(CoreDC, EveryStockObjectExistsAndSurvivesDeletion)
{
    for (int i = WHITE_BRUSH; i <= SYSTEM_FIXED_FONT; ++i) {
        if (i == 9)
            continue;  // no stock object has this number
        HGDIOBJ h = GetStockObject(i);
        EXPECT_NE(h, 0) << i;
        // Deleting a stock object answers TRUE but must have no effect: the next line expects the
        // same handle again.
        EXPECT_TRUE(DeleteObject(h));
        EXPECT_EQ(GetStockObject(i), h);
    }
    LOGBRUSH lb{};
    ASSERT_EQ(GetObject(GetStockObject(LTGRAY_BRUSH), sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
    // For a palette, GetObject writes only the entry count, a single WORD. That is why the answer
    // is 2 bytes while the value read is 20.
    WORD entries = 0;
    EXPECT_EQ(GetObject(GetStockObject(DEFAULT_PALETTE), sizeof entries, &entries), 2);
    EXPECT_EQ(entries, 20);
    EXPECT_EQ(GetStockObject(9), 0);
    EXPECT_EQ(GetStockObject(-1), 0);
}

TEST_F(CoreDC, SelectObjectAnswersThePreviousObject)
{
    HPEN pen = CreatePen(PS_SOLID, 7, RGB(1, 2, 3));
    HGDIOBJ old = SelectObject(screen, pen);
    // A new DC starts with the stock black pen selected, so that is what the first selection hands
    // back.
    EXPECT_EQ(old, GetStockObject(BLACK_PEN));
    // The pen width is read back from the pen a stock pen displaces.
    LOGPEN lp{};
    // This also releases the pen from the DC, so the DeleteObject at the end acts on an unselected
    // object.
    HGDIOBJ mine = SelectObject(screen, GetStockObject(BLACK_PEN));
    ASSERT_EQ(mine, pen);
    GetObject(mine, sizeof lp, &lp);
    EXPECT_EQ(lp.lopnWidth.x, 7);
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    DeleteObject(pen);
}

TEST_F(CoreDC, BitmapsGoOnlyIntoOneMemoryDC)
{
    // One plane with one bit suits any memory DC, so the refusals below come from the kind of DC
    // and from the bitmap being in use, not from its format.
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 1, nullptr);
    EXPECT_EQ(SelectObject(screen, bitmap), 0);  // not a memory DC
    HDC a = CreateCompatibleDC(screen), b = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(a, bitmap);
    EXPECT_NE(old, 0);
    EXPECT_EQ(SelectObject(b, bitmap), 0);
    // Putting the old bitmap back releases this one from a; only then does b accept it.
    SelectObject(a, old);
    EXPECT_NE(SelectObject(b, bitmap), 0);
    // The DCs go first because the bitmap is still selected in b.
    DeleteDC(a);
    DeleteDC(b);
    DeleteObject(bitmap);
}

TEST_F(CoreDC, DeletingASelectedObjectWaitsUntilItIsReleased)
{
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    HGDIOBJ old = SelectObject(screen, brush);
    // The call succeeds although the brush is in use; the destruction itself is put off until
    // another brush takes its place. That later SelectObject still answers the old handle, and
    // only afterwards does GetObject fail on it.
    EXPECT_TRUE(DeleteObject(brush));
    LOGBRUSH lb{};
    EXPECT_NE(GetObject(brush, sizeof lb, &lb), 0);  // still selected, still there
    EXPECT_EQ(SelectObject(screen, old), brush);
    EXPECT_EQ(GetObject(brush, sizeof lb, &lb), 0);
}

TEST_F(CoreDC, RestoreDCBringsBackAttributesAndObjects)
{
    HPEN pen = CreatePen(PS_DOT, 1, 0);
    SetROP2(screen, R2_XORPEN);
    SetBkColor(screen, RGB(1, 1, 1));
    // Level 1 holds R2_XORPEN, background (1, 1, 1), the stock pen, MM_TEXT, a zero origin and the
    // full clip region. The changes that follow up to the second SaveDC belong to level 2.
    int first = SaveDC(screen);
    EXPECT_EQ(first, 1);
    SelectObject(screen, pen);
    SetROP2(screen, R2_NOT);
    SetMapMode(screen, MM_ANISOTROPIC);
    SetWindowOrg(screen, 5, 6);
    IntersectClipRect(screen, 0, 0, 1, 1);
    EXPECT_EQ(SaveDC(screen), 2);
    SetBkColor(screen, RGB(2, 2, 2));
    // A negative argument counts back from the newest level, so -1 returns to level 2. The
    // background goes from (2, 2, 2) to (1, 1, 1), while R2_NOT stays because it was set before
    // that save.
    EXPECT_TRUE(RestoreDC(screen, -1));
    EXPECT_EQ(GetBkColor(screen), RGB(1, 1, 1));
    EXPECT_EQ(GetROP2(screen), R2_NOT);
    // A positive argument names the level itself. Restoring it also uses it up, which is why
    // RestoreDC(screen, 1) fails further down.
    EXPECT_TRUE(RestoreDC(screen, first));
    EXPECT_EQ(GetROP2(screen), R2_XORPEN);
    EXPECT_EQ(GetMapMode(screen), MM_TEXT);
    // Both coordinates come packed in one DWORD, so a single comparison with 0 covers x and y.
    EXPECT_EQ(GetWindowOrg(screen), 0u);
    RECT box;
    GetClipBox(screen, &box);
    // The 1 x 1 clip rectangle is gone when the box reaches the full screen width again.
    EXPECT_EQ(box.right, GetDeviceCaps(screen, HORZRES));
    // Selecting the stock pen and getting it back shows that the restore had already reselected
    // it. The dotted pen is therefore free to be deleted below.
    EXPECT_EQ(SelectObject(screen, GetStockObject(BLACK_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_FALSE(RestoreDC(screen, 1));  // nothing saved any more
    EXPECT_TRUE(DeleteObject(pen));
}

// One conversion and its inverse: device = (logical - windowOrg) * viewportExt / windowExt +
// viewportOrg, per axis. In the last row x gives (60 - 50) * 1 / 2 + 10 = 15 and y gives (8 - 0) *
// 1 / 2 + 10 = 14. The values divide without remainder, so converting back yields the exact
// logical point; a new row must keep to that.
struct MappingCase {
    int mode;
    POINT windowOrg, windowExt, viewportOrg, viewportExt;
    POINT logical, device;
};

TEST_F(CoreDC, MappingModesConvertBothWays)
{
    const MappingCase cases[] = {
        {MM_TEXT, {10, 20}, {1, 1}, {0, 0}, {1, 1}, {15, 25}, {5, 5}},
        {MM_TEXT, {0, 0}, {1, 1}, {-3, 4}, {1, 1}, {0, 0}, {-3, 4}},
        {MM_ANISOTROPIC, {0, 0}, {100, 100}, {0, 0}, {300, -50}, {10, 10}, {30, -5}},
        {MM_ANISOTROPIC, {50, 0}, {2, 2}, {10, 10}, {1, 1}, {60, 8}, {15, 14}},
    };
    for (const MappingCase& c : cases) {
        // The save and restore around each case keep its origins and extents from leaking into the
        // next one.
        SaveDC(screen);
        // The mode has to come before the extents, because the fixed modes don't let them be
        // changed.
        SetMapMode(screen, c.mode);
        SetWindowExt(screen, c.windowExt.x, c.windowExt.y);
        SetViewportExt(screen, c.viewportExt.x, c.viewportExt.y);
        SetWindowOrg(screen, c.windowOrg.x, c.windowOrg.y);
        SetViewportOrg(screen, c.viewportOrg.x, c.viewportOrg.y);
        POINT p = c.logical;
        LPtoDP(screen, &p, 1);
        EXPECT_EQ(p.x, c.device.x);
        EXPECT_EQ(p.y, c.device.y);
        DPtoLP(screen, &p, 1);
        EXPECT_EQ(p.x, c.logical.x);
        EXPECT_EQ(p.y, c.logical.y);
        RestoreDC(screen, -1);
    }
    // Fixed modes take their extents from the device description; the
    // extents cannot be changed in them.
    SetMapMode(screen, MM_LOMETRIC);
    EXPECT_EQ(SetWindowExt(screen, 1, 1), GetWindowExt(screen));
    POINT p{254, 254};  // 1 inch in tenths of a millimetre
    LPtoDP(screen, &p, 1);
    EXPECT_EQ(p.x, GetDeviceCaps(screen, LOGPIXELSX));
    // The y axis of MM_LOMETRIC points up, so a positive logical y lands at a negative device y.
    EXPECT_EQ(p.y, -GetDeviceCaps(screen, LOGPIXELSY));
    SetMapMode(screen, MM_TEXT);
}

// The type is the answer expected from CombineRgn, the box the bounds of the result. The two are
// independent: RGN_DIFF leaves an L-shaped region, which is complex, yet its box is still the
// whole of a, (0, 0) to (10, 10).
struct RegionCase {
    int mode;
    int type;
    RECT box;
};

TEST_F(CoreDC, RegionsCombineAsRectangleLists)
{
    const RegionCase cases[] = {
        {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}},
        {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}},
        {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}},
        {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}},
        {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}},
    };
    // CombineRgn writes into a region that already exists, so r starts out as an empty one and is
    // reused for each mode.
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), r = CreateRectRgn(0, 0, 0, 0);
    for (const RegionCase& c : cases) {
        EXPECT_EQ(CombineRgn(r, a, b, c.mode), c.type) << c.mode;
        RECT box;
        GetRgnBox(r, &box);
        EXPECT_EQ(box.left, c.box.left);
        EXPECT_EQ(box.bottom, c.box.bottom);
        EXPECT_EQ(box.right, c.box.right);
    }
    // XOR drops the overlap from (5, 5) to (10, 10), so (7, 7) is outside. (14, 14) is the last
    // pixel of b.
    CombineRgn(r, a, b, RGN_XOR);
    EXPECT_TRUE(PtInRegion(r, 0, 0));
    EXPECT_FALSE(PtInRegion(r, 7, 7));
    EXPECT_TRUE(PtInRegion(r, 14, 14));
    EXPECT_FALSE(PtInRegion(r, 15, 14));  // right edge excluded
    HRGN merged = CreateRectRgn(0, 0, 0, 0);
    HRGN left = CreateRectRgn(0, 0, 5, 10), right = CreateRectRgn(5, 0, 10, 10);
    EXPECT_EQ(CombineRgn(merged, left, right, RGN_OR), SIMPLEREGION);  // touching halves become one
    EXPECT_TRUE(EqualRgn(merged, a));
    for (HRGN h : {a, b, r, merged, left, right})
        DeleteObject(h);
}

TEST_F(CoreDC, ClippingLimitsDrawing)
{
    BitmapDC target(16, 8, 1, 1);
    // The white fill comes before any clipping, so a pixel that the later black fill misses reads
    // as 1.
    PatBlt(target.dc(), 0, 0, 16, 8, WHITENESS);
    IntersectClipRect(target.dc(), 2, 1, 12, 7);
    // This cuts columns 4 and 5 out of the rectangle over its full height. Two pieces remain, x 2
    // to 3 and x 6 to 11, hence a complex region whose box still spans 2 to 12.
    ExcludeClipRect(target.dc(), 4, 0, 6, 8);
    RECT box;
    EXPECT_EQ(GetClipBox(target.dc(), &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.right, 12);
    PatBlt(target.dc(), 0, 0, 16, 8, BLACKNESS);
    std::vector<BYTE> bits = target.bytes();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            // Right and bottom edges are exclusive, so black is expected in rows 1 to 6 only.
            bool clipped = x >= 2 && x < 12 && y >= 1 && y < 7 && !(x >= 4 && x < 6);
            EXPECT_EQ(target.value(bits, x, y), clipped ? 0 : 1) << x << "," << y;
        }
    // Column 5 is the last one of the gap and column 6 the first one after it.
    EXPECT_FALSE(PtVisible(target.dc(), 5, 3));
    EXPECT_TRUE(PtVisible(target.dc(), 6, 3));
    // Region 0 removes the clip, and the box grows back to the whole bitmap.
    SelectClipRgn(target.dc(), 0);
    EXPECT_EQ(GetClipBox(target.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 16);
}

TEST_F(CoreDC, WindowDCsDrawAtTheirOriginInsideTheVisibleRegion)
{
    HDC window = GdiCreateWindowDC();
    ASSERT_NE(window, 0);
    // The window DC draws on the same surface as screen. Whitening the area first makes each black
    // pixel found later the work of the window DC.
    PatBlt(screen, 0, 0, 40, 40, WHITENESS);
    // The rectangles meet at x = 20 and form an upside-down L.
    RECT visible[] = {{12, 10, 20, 30}, {20, 10, 30, 15}};  // screen coordinates
    ASSERT_TRUE(GdiSetWindowDCState(window, 10, 10, visible, 2));
    EXPECT_EQ(GetDCOrg(window), static_cast<DWORD>(MAKELONG(10, 10)));
    // With the origin at (10, 10) this covers screen coordinates 10 to 39 on both axes, more than
    // the visible region, so the region alone decides what turns black.
    PatBlt(window, 0, 0, 30, 30, BLACKNESS);
    // Reads through screen, so its coordinates are screen coordinates, unlike those given to
    // window.
    auto black = [&](int x, int y) { return GetPixel(screen, x, y) == RGB(0, 0, 0); };
    EXPECT_TRUE(black(12, 10));
    EXPECT_TRUE(black(29, 14));
    EXPECT_FALSE(black(11, 10));  // outside the visible region
    EXPECT_FALSE(black(25, 20));
    EXPECT_FALSE(black(9, 9));
    // The application's clip stays relative to the origin.
    IntersectClipRect(window, 0, 0, 5, 5);
    // The clip of 0 to 5 is 10 to 15 on the screen and, cut by the visible region, leaves x 12 to
    // 14. (12, 10) turns white, (15, 15) lies just outside and stays black.
    PatBlt(window, 0, 0, 30, 30, WHITENESS);
    EXPECT_FALSE(black(12, 10));
    EXPECT_TRUE(black(15, 15));
    // Window (2, 0) is screen (12, 10), the pixel just whitened.
    EXPECT_EQ(GetPixel(window, 2, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(window, 6, 6), 0xFFFFFFFFu);  // clipped away
    GdiResetDC(window);
    RECT box;
    GetClipBox(window, &box);
    EXPECT_EQ(box.left, 2);  // back to the visible region, relative to the origin
    DeleteDC(window);
}

TEST_F(CoreDC, BadHandlesAndWrongKindsGiveTheFailureValue)
{
    HBRUSH brush = CreateSolidBrush(0);
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    // The handle types convert into one another without a cast, so a mix-up compiles and has to be
    // caught at run time.
    HDC notADC = brush;
    EXPECT_EQ(SelectObject(notADC, pen), 0);
    EXPECT_EQ(SelectObject(screen, 0), 0);
    EXPECT_EQ(SelectObject(screen, screen), 0);  // a DC is not selectable
    EXPECT_FALSE(DeleteObject(screen));          // nor deleted as an object
    EXPECT_FALSE(DeleteDC(brush));
    EXPECT_FALSE(DeleteObject(0));
    // The brush variable serves as the output buffer here and as a handle afterwards, so the later
    // lines rely on the failing call leaving it untouched.
    EXPECT_EQ(GetObject(0, 4, &brush), 0);
    EXPECT_EQ(GetDeviceCaps(pen, HORZRES), 0);
    EXPECT_EQ(GetDeviceCaps(screen, 7), 0);
    // The binary raster operations run from 1 to 16.
    EXPECT_EQ(SetROP2(screen, 17), 0);
    EXPECT_EQ(SetBkMode(pen, OPAQUE), 0);
    // The destination and the source are checked separately, so each is wrong once.
    EXPECT_FALSE(BitBlt(pen, 0, 0, 1, 1, screen, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(screen, 0, 0, 1, 1, pen, 0, 0, SRCCOPY));
    EXPECT_FALSE(PatBlt(screen, 0, 0, 1, 1, SRCCOPY));  // needs a source
    EXPECT_EQ(GetPixel(brush, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(CreateCompatibleDC(pen), 0);
    EXPECT_EQ(CreatePen(9, 1, 0), 0);
    EXPECT_EQ(CreateHatchBrush(6, 0), 0);
    EXPECT_EQ(CreatePatternBrush(pen), 0);
    EXPECT_EQ(CombineRgn(brush, brush, brush, RGN_OR), ERROR);
    EXPECT_EQ(SelectPalette(screen, brush, FALSE), 0);
    // Zero is also the answer when a realisation moves no entries, so callers can't tell the two
    // apart by this value.
    EXPECT_EQ(RealizePalette(pen), 0u);
    EXPECT_EQ(CreateDC(nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(CreateDC("NOSUCHDRV", nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(Escape(pen, QUERYESCSUPPORT, 2, nullptr, nullptr), 0);
    DeleteObject(brush);
    DeleteObject(pen);
}

TEST_F(CoreDC, APrinterWithoutADriverModuleIsTheBuiltInPrinter)
{
    HDC printer = CreateDC("PSCRIPT", "PostScript Printer", "LPT1:", nullptr);
    ASSERT_NE(printer, 0);
    // NOSUCHDRV gives no DC in the test above, but this name does, and the DC reports itself as a
    // raster printer.
    EXPECT_EQ(GetDeviceCaps(printer, TECHNOLOGY), DT_RASPRINTER);
    SHORT escape = STARTDOC;
    // The number of the escape asked about is passed through the input pointer, with its size as
    // the count.
    EXPECT_NE(Escape(printer, QUERYESCSUPPORT, sizeof escape, reinterpret_cast<LPCSTR>(&escape), nullptr), 0);
    HDC memory = CreateCompatibleDC(printer);
    EXPECT_NE(memory, 0);
    DeleteDC(memory);
    DeleteDC(printer);
    HDC info = CreateIC("PSCRIPT", "PostScript Printer", "LPT1:", nullptr);
    ASSERT_NE(info, 0);
    EXPECT_GT(GetDeviceCaps(info, LOGPIXELSX), 0);
    EXPECT_FALSE(PatBlt(info, 0, 0, 1, 1, BLACKNESS));  // information only
    DeleteDC(info);
}

TEST_F(CoreDC, InjectedFaultsFailDeviceContexts)
{
    // The two creations that follow fail, whichever function makes them, and the third succeeds.
    PlatformFaultArm(FAULT_CREATEDC, 0, 2);
    EXPECT_EQ(CreateDC("DISPLAY", nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(CreateCompatibleDC(screen), 0);
    HDC dc = CreateCompatibleDC(screen);
    EXPECT_NE(dc, 0);
    DeleteDC(dc);
    // Keeps an armed fault from reaching later tests.
    PlatformFaultClearAll();
}

}  // namespace

// A driver module loaded by file name: enabled in two steps with the
// caller's initialisation data, drawn on through its entry points, what it
// declines carried out by GDI, disabled at the last DeleteDC.
#include "core_stub_driver.h"
#include "core_test_support.h"
#include "../gdi_internal.h"
#include "platform.h"

#include <unistd.h>

namespace {

// Loads the stub driver and clears its log before each test, so the counts seen in a test come
// from that test alone.
class CoreDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Held here as well, so that the log outlives GDI's use of the module.
        module = LoadLibrary("CORESTUB.DRV");
        // LoadLibrary reports errors as values below 32.
        ASSERT_GE(module, 32);
        auto logOf = reinterpret_cast<STUBLOGPROC>(reinterpret_cast<void (*)()>(GetProcAddress(module, "STUBLOG")));
        ASSERT_NE(logOf, nullptr);
        // The log lives inside the module, so the pointer is good only until FreeLibrary in
        // TearDown.
        log = logOf();
        *log = StubDriverLog{};
    }
    void TearDown() override { FreeLibrary(module); }

    // The grey level (the stub's colour index) at a pixel of a DC.
    static int Grey(HDC hdc, int x, int y) { return GetRValue(GetPixel(hdc, x, y)); }

    HINSTANCE module = 0;
    StubDriverLog* log = nullptr;
};

TEST_F(CoreDriver, CreateDCEnablesTwiceAndDeleteDCDisables)
{
    // Only the first byte is set, and the stub records it, which shows that the caller's data
    // reaches the driver. When a DC is created without such data the stub records -1, as the next
    // test expects.
    const BYTE initData[1024] = {42};
    HDC dc = CreateDC("CORESTUB", nullptr, nullptr, initData);
    ASSERT_NE(dc, 0);
    // The driver is first asked about the device and then set up for it, one call each.
    EXPECT_EQ(log->inquiries, 1);
    EXPECT_EQ(log->initialisations, 1);
    EXPECT_EQ(log->initDataFirstByte, 42);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 64);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 48);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 8);
    // The stub claims RC_STRETCHBLT here and still declines stretches later, so the capability bit
    // alone doesn't settle who does the work.
    EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS), RC_BITBLT | RC_STRETCHBLT);
    // A compatible memory DC keeps the device alive.
    HDC memory = CreateCompatibleDC(dc);
    // The order matters: deleting the original DC while the memory DC remains must not disable the
    // driver; deleting the last one must.
    DeleteDC(dc);
    EXPECT_EQ(log->disables, 0);
    DeleteDC(memory);
    EXPECT_EQ(log->disables, 1);
}

TEST_F(CoreDriver, DriversAreFoundByNameWithOrWithoutExtensionAndByPath)
{
    char path[4096];
    // readlink doesn't terminate its result, so one byte is kept back for the zero added below.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    ASSERT_GT(n, 0);
    path[n] = 0;
    std::string folder(path);
    // Keeps everything up to and including the last slash: "/a/b/test" becomes "/a/b/". The third
    // name works only if the stub lies next to the test program.
    folder.resize(folder.rfind('/') + 1);
    for (std::string name : {std::string("corestub"), std::string("CORESTUB.DRV"), folder + "CORESTUB"}) {
        HDC dc = CreateDC(name.c_str(), nullptr, nullptr, nullptr);
        EXPECT_NE(dc, 0) << name;
        DeleteDC(dc);
    }
    EXPECT_EQ(log->initDataFirstByte, -1);
    PlatformFaultArm(FAULT_CREATEDC, 0, 1);
    EXPECT_EQ(CreateDC("CORESTUB", nullptr, nullptr, nullptr), 0);
    PlatformFaultClearAll();
}

TEST_F(CoreDriver, DrawingGoesThroughTheDriverOnItsScreenAndItsBitmaps)
{
    HDC dc = CreateDC("CORESTUB", nullptr, nullptr, nullptr);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 10, 10);
    BITMAP bm{};
    GetObject(bitmap, sizeof bm, &bm);
    // A compatible bitmap takes the depth of the driver's device, 8 bits.
    EXPECT_EQ(bm.bmBitsPixel, 8);
    SelectObject(memory, bitmap);
    HBRUSH grey = CreateSolidBrush(RGB(100, 100, 100));
    SelectObject(memory, grey);
    EXPECT_TRUE(PatBlt(memory, 0, 0, 10, 10, PATCOPY));
    // 0xFFFFFFFF is the failure value of SetPixel; any other answer is the colour that was drawn.
    EXPECT_TRUE(SetPixel(memory, 3, 4, RGB(7, 7, 7)) != 0xFFFFFFFFu);
    // The copy moves everything by (20, 20), so the pixel set at (3, 4) is read back at (23, 24).
    EXPECT_TRUE(BitBlt(dc, 20, 20, 10, 10, memory, 0, 0, SRCCOPY));
    // The pattern fill and the copy each reach the driver's blit entry point.
    EXPECT_GE(log->bitblts, 2);
    EXPECT_EQ(Grey(dc, 20, 20), 100);
    EXPECT_EQ(Grey(dc, 23, 24), 7);
    EXPECT_GT(log->pixels, 0);
    // An operation the driver cannot do is a failure, not a silent success.
    EXPECT_FALSE(PatBlt(memory, 0, 0, 2, 2, PATINVERT));
    SHORT escape = GETCOLORTABLE;
    EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof escape, reinterpret_cast<LPCSTR>(&escape), nullptr), 1);
    escape = SETABORTPROC;
    EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof escape, reinterpret_cast<LPCSTR>(&escape), nullptr), 0);
    // Deleting the memory DC first releases the bitmap and the brush selected in it.
    DeleteDC(memory);
    DeleteObject(bitmap);
    DeleteObject(grey);
    DeleteDC(dc);
}

TEST_F(CoreDriver, GdiCarriesOutWhatTheDriverDeclines)
{
    HDC dc = CreateDC("CORESTUB", nullptr, nullptr, nullptr);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP small = CreateCompatibleBitmap(dc, 2, 2);
    SelectObject(memory, small);
    // Four different greys, so a swapped or misplaced row or column would show in the result.
    SetPixel(memory, 0, 0, RGB(10, 10, 10));
    SetPixel(memory, 1, 0, RGB(20, 20, 20));
    SetPixel(memory, 0, 1, RGB(30, 30, 30));
    SetPixel(memory, 1, 1, RGB(40, 40, 40));
    // A stretch declined by STRETCHBLT is done with row and column copies.
    ASSERT_TRUE(StretchBlt(dc, 0, 0, 6, 4, memory, 0, 0, 2, 2, SRCCOPY));
    // The driver is asked first; the count shows that GDI stepped in only after it declined. Each
    // source pixel then becomes a block 3 wide and 2 high.
    EXPECT_GE(log->declinedStretches, 1);
    const int expected[4][6] = {{10, 10, 10, 20, 20, 20},
                                {10, 10, 10, 20, 20, 20},
                                {30, 30, 30, 40, 40, 40},
                                {30, 30, 30, 40, 40, 40}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(Grey(dc, x, y), expected[y][x]) << x << "," << y;

    // The driver does no ellipses: GDI turns the shape into scanlines,
    // which the driver does.
    HBRUSH brush = CreateSolidBrush(RGB(200, 200, 200));
    SelectObject(dc, brush);
    // Without a pen there is no outline, so only the brush colour can appear.
    SelectObject(dc, GetStockObject(NULL_PEN));
    // Wipes out the stretched picture, so that the pixels outside the ellipse can be expected to
    // be 0.
    PatBlt(dc, 0, 0, 64, 48, BLACKNESS);
    ASSERT_TRUE(Ellipse(dc, 10, 10, 30, 20));
    EXPECT_GE(log->declinedOutputs, 1);
    EXPECT_GT(log->scanlines, 0);
    EXPECT_EQ(Grey(dc, 20, 15), 200);
    // (10, 10) is a corner of the bounding box, which the curve doesn't reach; (31, 15) lies to
    // the right of the box.
    EXPECT_EQ(Grey(dc, 10, 10), 0);
    EXPECT_EQ(Grey(dc, 31, 15), 0);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    DeleteDC(memory);
    DeleteObject(small);
    DeleteDC(dc);
}

// An abort procedure that answers FALSE asks GDI to give up the job.
BOOL RefuseToGoOn(HDC, int)
{
    return FALSE;
}

TEST_F(CoreDriver, AnAbortProcedureThatSaysNoCancelsThePage)
{
    HDC dc = CreateDC("CORESTUB", nullptr, nullptr, nullptr);
    // Escape takes its input as a character pointer, so the address of the function is passed in
    // that form.
    auto proc = reinterpret_cast<LPCSTR>(reinterpret_cast<void*>(&RefuseToGoOn));
    Escape(dc, SETABORTPROC, 0, proc, nullptr);
    EXPECT_EQ(log->lastControl, SETABORTPROC);
    // At NEWFRAME the procedure is asked and refuses. GDI then sends ABORTDOC to the driver, which
    // the log shows as the last control call, and answers SP_APPABORT.
    EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), SP_APPABORT);
    EXPECT_EQ(log->lastControl, ABORTDOC);
    DeleteDC(dc);
}

TEST_F(CoreDriver, CallHelpersReportDeclinesAndClipToEveryRectangle)
{
    HDC hdc = CreateDC("CORESTUB", nullptr, nullptr, nullptr);
    // The helpers below take the internal object, while the other calls go through the handle;
    // both act on the same DC.
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    ASSERT_NE(dc, nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(50, 50, 50));
    SelectObject(hdc, brush);
    POINT box[2] = {{0, 0}, {10, 10}};
    // The helper passes the refusal on to its caller instead of drawing the shape some other way.
    EXPECT_EQ(gdi::DcOutput(*dc, OS_RECTANGLE, 2, box, true, true), gdi::DdiResult::Declined);
    PatBlt(hdc, 0, 0, 64, 48, BLACKNESS);
    // Leaves two clip rectangles, x 0 to 3 and x 6 to 63. The span from 2 to 8 crosses the gap, so
    // the scanline has to be drawn once for each rectangle and colours pixels 2, 3, 6 and 7.
    ExcludeClipRect(hdc, 4, 0, 6, 48);
    EXPECT_EQ(gdi::DcScanline(*dc, 5, {{2, 8}}, true), gdi::DdiResult::Done);
    // The clip must go before the pixels are read: GetPixel answers 0xFFFFFFFF for a clipped
    // pixel, which Grey would report as 255 at x = 4 and 5.
    SelectClipRgn(hdc, 0);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(Grey(hdc, x, 5), (x >= 2 && x < 4) || (x >= 6 && x < 8) ? 50 : 0) << x;
    SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    DeleteDC(hdc);
}

}  // namespace

/*
 * Builds the window environment the view tests run in, and reads and writes single pixels of
 * banded bitmaps. SetUp starts virtual memory, installs the hook that answers dialogs, creates the
 * main window and its paint area and only then initialises the views; TearDown releases the images
 * and windows before virtual memory ends. MakeImage fills slot 0 through SetPixelIndex, which
 * shares with PixelIndex one helper that locks the band table and then the band. The tests and the
 * code they exercise share global state such as Startup, ImageSlots and Views.
 */
#include "views_fixture.h"
#include "../../../imagestore/tests/test_program.h"

#include "platform.h"
#include "user_host.h"
#include "vnxlib.h"

namespace {

const char kMainClass[] = "ViewsTestMain";

LRESULT TestMainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

void RegisterTestClass(const char* name, WNDPROC procedure, int extraBytes)
{
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = procedure;
    wc.cbWndExtra = extraBytes;
    wc.hInstance = Startup.instance;
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

// Calls visit(byte pointer, bit) on the pixel's byte inside its locked band.
template <typename Visit>
bool WithPixel(HANDLE bandBitmap, int x, int y, Visit visit)
{
    BandBitmap d;
    BandPixelAddress address;
    // Nothing is locked yet at this point, so an unreadable header or a pixel that can't be
    // located needs no unlocking.
    if (!ReadBandBitmapHeader(bandBitmap, BAND_DESCRIPTOR_BYTES, &d) || !LocateBandPixel(&d, x, y, &address)) {
        return false;
    }
    HANDLE* table = static_cast<HANDLE*>(VmLock(d.tableOrBitmap));
    if (!table) {
        return false;
    }
    HANDLE band = table[address.bandIndex];
    BYTE* bits = static_cast<BYTE*>(VmLock(band));
    if (bits) {
        // A bit of -1 tells visit that the pixel fills the whole byte.
        visit(bits + address.byteOffset, d.header.bmBitsPixel == 1 ? address.bit : -1);
        // The band is marked as changed after reads too, since visit may have written to it.
        VmDirty(band, TRUE);
        VmUnlock(band);
    }
    VmUnlock(d.tableOrBitmap);
    return bits != nullptr;
}

// Idle hook; context points to the test's boxesAnswered_. The OK command is posted, not sent, so
// the dialog handles it from its message queue after the hook has returned.
BOOL AnswerBoxes(BOOL, void* context)
{
    HWND active = GetActiveWindow();
    if (!active || !UserIsDialog(active)) {
        return FALSE;
    }
    ++*static_cast<int*>(context);
    PostMessage(active, WM_COMMAND, IDOK, 0);
    return TRUE;
}

}  // namespace

int PixelIndex(HANDLE bandBitmap, int x, int y)
{
    // Stays -1 when WithPixel cannot reach the pixel.
    int index = -1;
    WithPixel(bandBitmap, x, y, [&](BYTE* byte, int bit) { index = bit < 0 ? *byte : (*byte >> bit) & 1; });
    return index;
}

void SetPixelIndex(HANDLE bandBitmap, int x, int y, BYTE index)
{
    WithPixel(bandBitmap, x, y, [&](BYTE* byte, int bit) {
        // In a 1-bit image only the pixel's own bit changes: byte 0xF0 with bit 4 and index 0
        // becomes 0xE0.
        if (bit < 0) {
            *byte = index;
        } else {
            *byte = (BYTE)((*byte & ~(1 << bit)) | ((index & 1) << bit));
        }
    });
}

void ViewsTest::SetUp()
{
    StartTestProgram();
    CurrentTool = kToolNone;
    PreviousTool = kToolNone;
    CurrentToolFunction = nullptr;
    InitImageSlots();
    ASSERT_TRUE(VmInit(Startup.instance));
    UserSetIdleHook(AnswerBoxes, &boxesAnswered_);
    RegisterTestClass(kMainClass, TestMainProc, 0);
    RegisterTestClass("ViewsTestPaint", PAINTAREAWPROC, 2);
    main_ = CreateWindow(kMainClass, "Views", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, 0, 0, Startup.instance, nullptr);
    ASSERT_NE(main_, 0);
    Startup.mainWindow = main_;
    ChildPlacement place = ChildPlace(kChildPaintArea);
    paintArea_ = CreateWindow("ViewsTestPaint", "", WS_CHILD | WS_BORDER | WS_VISIBLE, place.x, place.y,
                              place.width, place.height, main_, 0, Startup.instance, nullptr);
    ASSERT_NE(paintArea_, 0);
    Startup.paintArea = paintArea_;
    InitViews(paintArea_);
}

void ViewsTest::TearDown()
{
    // The hook holds a pointer into this test object, so it must be gone before the object is.
    UserSetIdleHook(nullptr, nullptr);
    for (int i = 0; i < MAX_IMAGE_SLOTS; ++i) {
        FreeImage(i);
    }
    // This destroys the child paint area as well; a class can only be unregistered once none of
    // its windows exist.
    DestroyWindow(main_);
    UnregisterClass("ViewsTestPaint", Startup.instance);
    UnregisterClass(kMainClass, Startup.instance);
    // Cleared only now, because the calls above still need Startup.instance.
    Startup = StartupState{};
    DropDriverDC();
    FreeScratchBitmap();
    VmExit();
    PlatformFaultClearAll();
}

void ViewsTest::MakeImage(int width, int height, int bitsPerPixel)
{
    CurrentImage = 0;
    ASSERT_EQ(AllocateImage(0, width, height, bitsPerPixel, 1), 0);
    int colours = bitsPerPixel == 1 ? 2 : 256;
    HANDLE palette = NewPalette(colours);
    SetPaletteEntry(palette, 0, RGB(0, 0, 0));
    SetPaletteEntry(palette, 1, RGB(255, 255, 255));
    for (int i = 2; i < colours; ++i) {
        // The blues run from 40 to 139 and repeat every 100 entries, so entries 2 and 102 have the
        // same colour.
        SetPaletteEntry(palette, i, RGB(0, 0, 40 + i % 100));
    }
    ImageSlots[0].palette = palette;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // 8-bit pixels hold 2 to 201 and so never the black or white entry, which keeps grid
            // lines apart from the picture. A 1-bit image becomes a checkerboard.
            SetPixelIndex(ImageSlots[0].pixels, x, y, (BYTE)(bitsPerPixel == 1 ? (x + y) & 1 : (x + 3 * y) % 200 + 2));
        }
    }
    Views[0].slot = 0;
    CurrentView = 0;
}

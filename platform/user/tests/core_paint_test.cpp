// Update regions: invalidation, BeginPaint validating, erasing, children,
// exposure by windows that move away, and ScrollWindow.
#include "user_test_support.h"

#include "backend.h"

#include <cstring>

namespace {

// Checks which parts of a window are due for repainting, and when erase and paint messages follow.
// The fixture opens a frameless 300 by 200 pop-up at the screen origin, so client and screen
// coordinates are the same, and pumps away its first painting. Tests then invalidate, scroll, hide
// or destroy something and read the update rectangle before Pump, because painting empties it. The
// last tests cover device contexts and the pixels that reach the screen.
class PaintTest : public UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        top = TopLevel("Plain", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200});
        Pump();
        Log().clear();
    }
    HWND top = 0;
};

TEST_F(PaintTest, InvalidRectsGatherIntoOneUpdateAndBeginPaintValidates)
{
    RECT a{10, 10, 20, 20}, b{50, 40, 60, 45};
    // The two rectangles do not touch, and the update rectangle is the box around both: (10, 10)
    // to (60, 45).
    InvalidateRect(top, &a, FALSE);
    InvalidateRect(top, &b, FALSE);
    RECT u;
    ASSERT_TRUE(GetUpdateRect(top, &u, FALSE));
    EXPECT_EQ(u.left, 10);
    EXPECT_EQ(u.bottom, 45);
    PAINTSTRUCT ps;
    // BeginPaint hands over the pending area in rcPaint and clears it, so afterwards there is
    // neither an update rectangle nor a WM_PAINT to find.
    BeginPaint(top, &ps);
    EXPECT_EQ(ps.rcPaint.left, 10);
    EXPECT_EQ(ps.rcPaint.right, 60);
    EndPaint(top, &ps);
    EXPECT_FALSE(GetUpdateRect(top, &u, FALSE));
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

TEST_F(PaintTest, EraseOnlyWhenAskedAndValidateRemovesParts)
{
    RECT a{0, 0, 100, 100};
    InvalidateRect(top, &a, FALSE);
    Pump();
    EXPECT_TRUE(Got(WM_ERASEBKGND).empty());
    EXPECT_EQ(Got(WM_PAINT).size(), 1u);
    InvalidateRect(top, &a, TRUE);
    RECT left{0, 0, 100, 50};
    // This removes the upper half of the invalid square, leaving rows 50 to 100. The request to
    // erase survives for the rest.
    ValidateRect(top, &left);
    RECT u;
    ASSERT_TRUE(GetUpdateRect(top, &u, FALSE));
    EXPECT_EQ(u.top, 50);
    Pump();
    EXPECT_EQ(Got(WM_ERASEBKGND).size(), 1u);
}

TEST_F(PaintTest, WindowProcThatPaintsNothingIsValidatedByDefWindowProc)
{
    InvalidateRect(top, nullptr, TRUE);
    // A window that stays invalid would get WM_PAINT again and again. The limit of 10 only has to
    // tell a few messages from an endless run.
    EXPECT_LT(Pump(), 10);  // no endless WM_PAINT
}

TEST_F(PaintTest, ParentInvalidationReachesChildrenUnlessClipChildren)
{
    HWND kid = Child(top, "Plain", 5, RECT{100, 100, 150, 150});
    Pump();
    Log().clear();
    InvalidateRect(top, nullptr, FALSE);
    Pump();
    EXPECT_EQ(Got(WM_PAINT, kid).size(), 1u);
    // With WS_CLIPCHILDREN the child's area is left out of the parent's drawing, so invalidating
    // the parent no longer repaints the child.
    SetWindowLong(top, GWL_STYLE, GetWindowLong(top, GWL_STYLE) | WS_CLIPCHILDREN);
    Log().clear();
    InvalidateRect(top, nullptr, FALSE);
    Pump();
    EXPECT_TRUE(Got(WM_PAINT, kid).empty());
    EXPECT_EQ(Got(WM_PAINT, top).size(), 1u);
}

TEST_F(PaintTest, HidingAPopupExposesOnlyWhatItCovered)
{
    HWND over = TopLevel("Plain", WS_POPUP | WS_VISIBLE, RECT{50, 50, 100, 80});
    Pump();
    Log().clear();
    ShowWindow(over, SW_HIDE);
    RECT u;
    ASSERT_TRUE(GetUpdateRect(top, &u, FALSE));
    EXPECT_EQ(u.left, 50);
    EXPECT_EQ(u.top, 50);
    EXPECT_EQ(u.right, 100);
    EXPECT_EQ(u.bottom, 80);
    // A hidden window has nothing to paint, so it keeps no update area of its own.
    EXPECT_FALSE(GetUpdateRect(over, &u, FALSE));
}

TEST_F(PaintTest, ScrollWindowInvalidatesTheUncoveredStrip)
{
    // The contents move up by 30 pixels, so the bottom strip from 200 - 30 = 170 to 200 has no
    // valid picture, over the full width.
    ScrollWindow(top, 0, -30, nullptr, nullptr);
    RECT u;
    ASSERT_TRUE(GetUpdateRect(top, &u, FALSE));
    EXPECT_EQ(u.top, 170);
    EXPECT_EQ(u.bottom, 200);
    EXPECT_EQ(u.left, 0);
    EXPECT_EQ(u.right, 300);
}

TEST_F(PaintTest, ClassDcKeepsItsAttributesBetweenGetDcCalls)
{
    WNDCLASS wc{};
    // All windows of a CS_CLASSDC class share one device context. The drawing mode set through a
    // is therefore still there when b asks for it, while the plain window's context has the
    // default mode.
    wc.style = CS_CLASSDC;
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = 1;
    wc.lpszClassName = "Shared";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND a = Child(top, "Shared", 1, RECT{0, 0, 50, 50});
    HWND b = Child(top, "Shared", 2, RECT{60, 0, 110, 50});
    HDC first = GetDC(a);
    ASSERT_NE(first, 0);
    SetROP2(first, R2_XORPEN);
    ReleaseDC(a, first);
    HDC second = GetDC(b);
    EXPECT_EQ(second, first);
    EXPECT_EQ(GetROP2(second), R2_XORPEN);
    ReleaseDC(b, second);
    HDC common = GetDC(top);
    EXPECT_NE(common, first);
    EXPECT_EQ(GetROP2(common), R2_COPYPEN);
    ReleaseDC(top, common);
}

TEST_F(PaintTest, PaintedBackgroundReachesTheScreen)
{
    InvalidateRect(top, nullptr, TRUE);
    Pump();
    // COLOR_WINDOW is white; the caption-less pop-up has no frame.
    EXPECT_EQ(ScreenPixelColor(150, 100), GetSysColor(COLOR_WINDOW));
}

// Programs one entry of the display's colour table, as a program that owns
// the whole palette does.
void SetDisplayColour(WORD index, COLORREF colour)
{
    // The index and the colour lie directly behind each other in the buffer. A struct of the two
    // would have padding after the WORD, hence the copies by hand.
    BYTE in[sizeof(WORD) + sizeof(DWORD)];
    std::memcpy(in, &index, sizeof index);
    std::memcpy(in + sizeof index, &colour, sizeof colour);
    HDC hdc = GetDC(0);
    ASSERT_GT(Escape(hdc, SETCOLORTABLE, sizeof in, reinterpret_cast<LPCSTR>(in), nullptr), 0);
    ReleaseDC(0, hdc);
}

TEST_F(PaintTest, ClosedPopupLeavesTheBareDesktopInOneColour)
{
    // farAway is never covered by a window. uncovered lies under the pop-up but right of top,
    // which ends at x 300, so it becomes bare desktop. underTop lies under the pop-up and inside
    // top.
    const POINT farAway{900, 700}, uncovered{350, 80}, underTop{280, 80};
    HWND over = TopLevel("Plain", WS_POPUP | WS_BORDER | WS_VISIBLE, RECT{250, 50, 400, 120});
    Pump();
    ASSERT_EQ(ScreenPixelColor(uncovered.x, uncovered.y), GetSysColor(COLOR_WINDOW));
    // A program reprograms the slot the desktop was painted with.
    const COLORREF recoloured = RGB(128, 255, 255);
    const Screen* screen = BackendScreen();
    ASSERT_EQ(screen->bitsPerPixel, 8);
    // At 8 bits per pixel the stored byte is an index into the colour table, so this is the entry
    // that the desktop was painted with. Reprogramming it changes the pixels shown without any
    // repainting.
    const BYTE slot = screen->pixels[farAway.y * screen->stride + farAway.x];
    SetDisplayColour(slot, recoloured);
    ASSERT_EQ(ScreenPixelColor(farAway.x, farAway.y), recoloured);
    DestroyWindow(over);
    Pump();
    // The bare desktop is repainted whole, in the colour nearest to its
    // background that the display now shows: no seam where the pop-up was.
    COLORREF desktop = ScreenPixelColor(farAway.x, farAway.y);
    EXPECT_NE(desktop, recoloured);
    EXPECT_EQ(ScreenPixelColor(uncovered.x, uncovered.y), desktop);
    // The last pixel inside the pop-up's lower right corner, where its border was.
    EXPECT_EQ(ScreenPixelColor(399, 119), desktop);
    EXPECT_EQ(ScreenPixelColor(underTop.x, underTop.y), GetSysColor(COLOR_WINDOW));
    SetDisplayColour(slot, GetSysColor(COLOR_BACKGROUND));  // the display is shared by the tests
}

}  // namespace

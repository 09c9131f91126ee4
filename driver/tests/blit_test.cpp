// Block transfers beyond the operation codes: clipping, overlap, the
// arguments that are refused, STRETCHBLT and FASTBORDER.
#include "driver_test_support.h"

namespace kavex_test {
namespace {

// Runs BITBLT, STRETCHBLT and FASTBORDER on small memory bitmaps and the emulated screen, and
// compares the pixels and return values with expected ones. Most tests number or randomise a
// source, make one transfer, and check both the pixels that should change and their neighbours
// that should not. Where source and destination overlap, a copy taken beforehand serves as the
// reference.
class BlitTest : public DriverTest {
protected:
    // Values start at 1, so a copied pixel differs from the 0 of an untouched one. Up to 16
    // columns wide they are also distinct; in a 10 by 10 picture the last is 9 + 144 + 1 = 154.
    static void Number(MemoryBitmap& b)
    {
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                b.set(x, y, static_cast<BYTE>(x + 16 * y + 1));
    }
};

TEST_F(BlitTest, NegativeSourceOriginMovesTheDestination)
{
    MemoryBitmap src(20, 4, 8), dst(40, 4, 8);
    Number(src);
    // Source columns -5 to -1 do not exist, so of the ten destination columns 10 to 19 only 15 to
    // 19 are written.
    EXPECT_EQ(BITBLT(dst.device(), 10, 1, src.device(), -5, 0, 10, 2, SRCCOPY, nullptr, nullptr), 1);
    for (int x = 0; x < 40; ++x) {
        BYTE expected = (x >= 15 && x < 20) ? src.get(x - 15, 0) : 0;
        EXPECT_EQ(dst.get(x, 1), expected) << x;
    }
    EXPECT_EQ(dst.get(15, 2), src.get(0, 1));
    EXPECT_EQ(dst.get(15, 3), 0);
}

TEST_F(BlitTest, OverlappingScreenCopyOneRowDownEqualsACopyThroughABuffer)
{
    for (int y = 50; y < 80; ++y)
        for (int x = 0; x < 640; ++x)
            SetScreenPixel(x, y, static_cast<BYTE>(random_()));
    MemoryBitmap buffer(600, 20, 8);
    // The reference must be taken before the overlapping copy, which overwrites source rows 56 to
    // 74.
    ASSERT_EQ(BITBLT(buffer.device(), 0, 0, screen(), 20, 55, 600, 20, SRCCOPY, nullptr, nullptr), 1);
    ASSERT_EQ(BITBLT(screen(), 20, 56, screen(), 20, 55, 600, 20, SRCCOPY, nullptr, nullptr), 1);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 600; x += 7)
            ASSERT_EQ(ScreenPixel(20 + x, 56 + y), buffer.get(x, y)) << x << "," << y;
}

TEST_F(BlitTest, OverlappingCopiesWithinALine)
{
    // Both bit depths move right and left by amounts that overlap the 40 pixels copied. The
    // monochrome shifts of 3 and 5 need bits moved between bytes, while a shift of 8 keeps the bit
    // positions.
    struct Case {
        int bitsPixel, sx, dx;
    } cases[] = {{8, 0, 3}, {8, 3, 0}, {1, 0, 3}, {1, 5, 0}, {1, 0, 8}};
    for (const Case& c : cases) {
        MemoryBitmap b(64, 2, c.bitsPixel), copy(64, 2, c.bitsPixel);
        for (int x = 0; x < 64; ++x)
            b.set(x, 0, c.bitsPixel == 1 ? random_() & 1 : static_cast<BYTE>(random_()));
        ASSERT_EQ(BITBLT(copy.device(), 0, 0, b.device(), 0, 0, 64, 1, SRCCOPY, nullptr, nullptr), 1);
        ASSERT_EQ(BITBLT(b.device(), c.dx, 0, b.device(), c.sx, 0, 40, 1, SRCCOPY, nullptr, nullptr), 1);
        for (int x = 0; x < 40; ++x)
            EXPECT_EQ(b.get(c.dx + x, 0), copy.get(c.sx + x, 0)) << c.bitsPixel << " " << c.sx << " " << c.dx;
    }
}

TEST_F(BlitTest, RefusedCalls)
{
    MemoryBitmap a(16, 16, 8), mono(16, 16, 1), four(16, 16, 8);
    // The bitmap is built as 8-bit and only its header changed, so the format alone is what gets
    // refused.
    four.header().bmBitsPixel = 4;
    PhysicalBrush brush = SolidBrush(1);
    DRAWMODE mode = Mode();
    struct Case {
        const char* what;
        LPPDEVICE dst, src;
        DWORD rop;
        LPPBRUSH brush;
        DRAWMODE* mode;
    } cases[] = {
        {"byte above the code", a.device(), a.device(), 0x01CC0020, nullptr, nullptr},
        {"no destination", nullptr, a.device(), SRCCOPY, nullptr, nullptr},
        {"source read but missing", a.device(), nullptr, SRCCOPY, nullptr, nullptr},
        {"pattern read but no brush", a.device(), nullptr, PATCOPY, nullptr, nullptr},
        {"conversion without a draw mode", a.device(), mono.device(), SRCCOPY, nullptr, nullptr},
        {"a format the driver does not draw", four.device(), a.device(), SRCCOPY, nullptr, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BITBLT(c.dst, 0, 0, c.src, 0, 0, 8, 8, c.rop, c.brush, c.mode), 0) << c.what;
    // The pattern fill refused above for want of a brush succeeds once it has one.
    EXPECT_EQ(BITBLT(a.device(), 0, 0, nullptr, 0, 0, 8, 8, PATCOPY, &brush, &mode), 1);
    EXPECT_EQ(a.get(7, 7), 1);
}

TEST_F(BlitTest, NothingIsWrittenOutsideTheSurface)
{
    MemoryBitmap colour(21, 5, 8), mono(21, 5, 1), src(30, 30, 8);
    PhysicalBrush brush = SolidBrush(255);
    DRAWMODE mode = Mode();
    // In turn: larger than the surface on all sides, only the last pixel inside, cut at the left
    // to columns 0 and 1, the largest int extents, wholly to the right, and empty with a negative
    // height. Each still returns 1, because nothing to draw is no failure.
    struct Rect {
        int x, y, w, h;
    } rects[] = {{-1000, -1000, 5000, 5000}, {20, 4, 100, 100}, {-3, 2, 5, 1}, {0, 0, 0x7FFFFFFF, 0x7FFFFFFF},
                 {25, 0, 5, 5}, {5, 5, 0, -3}};
    for (MemoryBitmap* b : {&colour, &mono})
        for (const Rect& r : rects) {
            EXPECT_EQ(BITBLT(b->device(), r.x, r.y, nullptr, 0, 0, r.w, r.h, PATCOPY, &brush, &mode), 1);
            EXPECT_EQ(BITBLT(b->device(), r.x, r.y, src.device(), r.x, r.y, r.w, r.h, SRCCOPY, nullptr, &mode), 1);
            EXPECT_TRUE(b->guardsIntact());
        }
    EXPECT_EQ(BITBLT(screen(), 630, 470, nullptr, 0, 0, 5000, 5000, PATCOPY, &brush, &mode), 1);
    EXPECT_EQ(ScreenPixel(639, 479), 255);
    // Column 640 is past the visible line but inside its 1024 bytes, so an unclipped fill would
    // show here; the next check looks at the line below the last visible one.
    EXPECT_EQ(ScreenPixel(640, 479), 0);
    EXPECT_EQ(VgaVideoMemory()[480L * 1024 + 630], 0);
}

TEST_F(BlitTest, StretchEnlargesByWholeFactorsOnly)
{
    MemoryBitmap src(10, 10, 8), dst(40, 30, 8), mono(10, 10, 1);
    Number(src);
    struct Case {
        const char* what;
        LPPDEVICE src;
        int dw, dh, sw, sh;
        DWORD rop;
        // The refused cases give -1, which leaves the stretch to GDI. A zero source width fails
        // the test for positive extents before the remainder is taken, so nothing is divided by 0.
        int result;
    } cases[] = {
        {"factors 3 and 2", src.device(), 30, 20, 10, 10, SRCCOPY, 1},
        {"25 is no multiple of 10", src.device(), 25, 20, 10, 10, SRCCOPY, -1},
        {"monochrome source", mono.device(), 30, 20, 10, 10, SRCCOPY, -1},
        {"another operation", src.device(), 30, 20, 10, 10, SRCAND, -1},
        {"no enlargement", src.device(), 10, 20, 10, 10, SRCCOPY, -1},
        {"mirrored", src.device(), -30, 20, 10, 10, SRCCOPY, -1},
        {"source width 0", src.device(), 30, 20, 0, 10, SRCCOPY, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(STRETCHBLT(dst.device(), 0, 0, c.dw, c.dh, c.src, 0, 0, c.sw, c.sh, c.rop, nullptr, nullptr, nullptr),
                  c.result)
            << c.what;
    // Only the first case draws, the others being declined before any pixel is written. Its
    // factors 3 and 2 take destination pixel (29, 19) from source pixel (9, 9).
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(dst.get(x, y), src.get(x / 3, y / 2)) << x << "," << y;
    EXPECT_EQ(dst.get(30, 0), 0);
    EXPECT_EQ(dst.get(0, 20), 0);
}

TEST_F(BlitTest, StretchClipsItsSourceAndTheClipRectangle)
{
    MemoryBitmap src(10, 10, 8), dst(40, 40, 8);
    Number(src);
    RECT clip{0, 0, 40, 5};
    EXPECT_EQ(STRETCHBLT(dst.device(), 4, 0, 20, 20, src.device(), -2, 8, 10, 10, SRCCOPY, nullptr, nullptr, &clip), 1);
    // Columns -2 and -1 do not exist: the picture starts 4 pixels further right.
    EXPECT_EQ(dst.get(7, 0), 0);
    EXPECT_EQ(dst.get(8, 0), src.get(0, 8));
    EXPECT_EQ(dst.get(9, 3), src.get(0, 9));
    EXPECT_EQ(dst.get(8, 4), 0);  // source line 10 does not exist
    EXPECT_EQ(dst.get(8, 5), 0);  // clipped
    EXPECT_TRUE(dst.guardsIntact());
    DISABLE(screen());
    // A stretch the driver could do returns 0 on a disabled screen, not the -1 that would hand it
    // to GDI.
    EXPECT_EQ(STRETCHBLT(screen(), 0, 0, 20, 20, src.device(), 0, 0, 10, 10, SRCCOPY, nullptr, nullptr, nullptr), 0);
}

TEST_F(BlitTest, FastBorderDrawsEachFramePixelOnce)
{
    MemoryBitmap b(20, 12, 8);
    PhysicalBrush brush = SolidBrush(0xFF);
    DRAWMODE mode = Mode();
    RECT r{2, 1, 12, 9};
    // Inverting with 0xFF makes a double visit visible: a corner drawn by two sides would return
    // to 0. The vertical sides are 2 pixels wide and the horizontal ones 1 high.
    EXPECT_EQ(FASTBORDER(&r, 2, 1, PATINVERT, b.device(), &brush, &mode, nullptr), 1);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) {
            bool inside = x >= 2 && x < 12 && y >= 1 && y < 9;
            bool frame = inside && (y < 2 || y >= 8 || x < 4 || x >= 10);
            EXPECT_EQ(b.get(x, y), frame ? 0xFF : 0) << x << "," << y;
        }
    // A frame has no source to read, so an operation that needs one is refused.
    EXPECT_EQ(FASTBORDER(&r, 2, 1, SRCCOPY, b.device(), &brush, &mode, nullptr), 0);
    EXPECT_EQ(FASTBORDER(nullptr, 2, 1, PATCOPY, b.device(), &brush, &mode, nullptr), 0);
}

}  // namespace
}  // namespace kavex_test

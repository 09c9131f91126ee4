// Views of 8-bit pictures on a two-colour display, rendered through the
// halftone engine: a piece of a view equals the same part of the whole
// view, and the pattern moves with the picture when the view scrolls.
#include "views_fixture.h"
#include "backend.h"
#include "platform.h"
#include "../../../print/halftone/halftone.h"

#include <vector>

namespace {

const int kSize = 48;

class HalftoneViewTest : public ViewsTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        PlatformSettingOverride("ScreenBits", "1");
        BackendScreenReset();
        ViewsTest::SetUp();
        screen_ = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        memory_ = CreateCompatibleDC(screen_);
        // The display is enabled once a process (ctest runs each case in
        // a process of its own).
        if (GetDeviceCaps(screen_, BITSPIXEL) != 1) {
            GTEST_SKIP() << "the display was enabled before this case with another depth";
        }
        Settings.halftone[HALFTONE_SCREEN].method = (WORD)GetParam();
        MakeImage(64, 64, 8);
        for (int i = 0; i < 256; ++i) {
            SetPaletteEntry(ImageSlots[0].palette, i, RGB(i, i, i));
        }
        RECT all{0, 0, 63, 63};
        ASSERT_TRUE(ExtendDrawingBuffer(Views[0], &all));
    }

    void TearDown() override
    {
        DeleteDC(memory_);
        DeleteDC(screen_);
        ViewsTest::TearDown();
        PlatformSettingOverride("ScreenBits", nullptr);
        BackendScreenReset();
    }

    // The window rectangle `part` rendered into a kSize x kSize bitmap
    // that starts all black; one byte a pixel, 1 for white.
    std::vector<BYTE> Render(const ViewRecord& view, const RECT& part)
    {
        HBITMAP bitmap = CreateBitmap(kSize, kSize, 1, 1, nullptr);
        HGDIOBJ previous = SelectObject(memory_, bitmap);
        PatBlt(memory_, 0, 0, kSize, kSize, BLACKNESS);
        EXPECT_TRUE(RenderView(memory_, view, part));
        SelectObject(memory_, previous);
        const int rowBytes = BitmapRowBytes(kSize, 1);
        std::vector<BYTE> bits((size_t)rowBytes * kSize);
        GetBitmapBits(bitmap, (LONG)bits.size(), bits.data());
        DeleteObject(bitmap);
        std::vector<BYTE> pixels(kSize * kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                pixels[y * kSize + x] = (bits[y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
            }
        }
        return pixels;
    }

    HDC screen_ = 0;
    HDC memory_ = 0;
};

void ExpectSamePixels(const std::vector<BYTE>& a, const std::vector<BYTE>& b, const RECT& area, int shiftX)
{
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            ASSERT_EQ(a[y * kSize + x], b[y * kSize + x - shiftX]) << x << "," << y;
        }
    }
}

TEST_P(HalftoneViewTest, PieceEqualsThatPartOfTheWholeView)
{
    const RECT whole{0, 0, kSize - 1, kSize - 1};
    const RECT piece{13, 9, 30, 27};
    for (int zoom : {1, 4}) {
        ViewRecord& view = Views[0];
        view.zoomIn = zoom;
        view.flags |= kViewGrid;
        std::vector<BYTE> all = Render(view, whole);
        std::vector<BYTE> part = Render(view, piece);
        ExpectSamePixels(part, all, piece, 0);
        EXPECT_EQ(part[0], 0) << "outside the piece nothing is drawn";
    }
}

TEST_P(HalftoneViewTest, RendersGreysAsADither)
{
    std::vector<BYTE> all = Render(Views[0], RECT{0, 0, kSize - 1, kSize - 1});
    int white = 0;
    for (BYTE pixel : all) {
        white += pixel;
    }
    // The picture's greys run from 2 to 201 (mean about 100).
    EXPECT_GT(white, kSize * kSize * 30 / 100);
    EXPECT_LT(white, kSize * kSize * 50 / 100);
}

TEST_P(HalftoneViewTest, ScrolledPixelsKeepTheirPattern)
{
    ViewRecord& view = Views[0];
    std::vector<BYTE> before = Render(view, RECT{0, 0, kSize - 1, kSize - 1});
    view.originX = 5;
    std::vector<BYTE> after = Render(view, RECT{0, 0, kSize - 1, kSize - 1});
    if (GetParam() == HALFTONE_DIFFUSED) {
        EXPECT_TRUE(ViewRenderingDiffuses(view));
        return;
    }
    EXPECT_FALSE(ViewRenderingDiffuses(view));
    ExpectSamePixels(after, before, RECT{0, 0, kSize - 6, kSize - 1}, -5);
}

INSTANTIATE_TEST_SUITE_P(Methods, HalftoneViewTest, ::testing::Values(HALFTONE_BAYER, HALFTONE_DIFFUSED));

}  // namespace

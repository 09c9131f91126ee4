// Smudge on rectangles, the progress of the effects over large rectangles
// (the information line's percentages, the dialog's cancel), and the parts
// of the filled box.
#include "effect_progress.h"
#include "effects.h"

#include "effect_buffer_fixture.h"
#include "band_draw.h"
#include "effect_rect_tool.h"
#include "user_host.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kBand = 40;   // the band bitmap's side
const int kWidth = 30;  // the buffer holds only its first 30 columns

// An 8-bit picture of 256 greys whose buffer is narrower than its band
// bitmap, so that writes past the buffer's right edge would show.
class EffectRectTest : public EffectBufferTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        UserResetState();
        ASSERT_NO_FATAL_FAILURE(MakeBuffer(kBand, kWidth, GreyLevels()));
        std::vector<BYTE> pixels(kBand * kBand);
        for (int i = 0; i < kBand * kBand; ++i)
            pixels[i] = (BYTE)((i % kBand) * 7 + (i / kBand) * 13);
        Write(pixels);
    }
    void TearDown() override
    {
        ModeWordB &= ~kCancelRequested;
        UserResetState();
        EffectBufferTest::TearDown();
    }
};

BOOL Inside(const RECT& r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }

// Without a width box d is 3: pixels move at most one pixel beyond the
// rectangle, and only inside the buffer.
TEST_F(EffectRectTest, SmudgeOnlySwapsPixelsWithinItsReach)
{
    const struct {
        RECT rect;
        RECT reach;
    } cases[] = {
        {{10, 10, 20, 25}, {9, 9, 21, 26}},
        {{0, 0, kWidth - 1, kBand - 1}, {0, 0, kWidth - 1, kBand - 1}},  // the whole buffer
        {{25, 30, 60, 60}, {24, 29, kWidth - 1, kBand - 1}},             // beyond its corner
    };
    for (const auto& c : cases) {
        std::vector<BYTE> before = Pixels();
        ASSERT_TRUE(SmudgeRect(&buffer_, dc_, c.rect));
        std::vector<BYTE> after = Pixels();
        int moved = 0;
        for (int y = 0; y < kBand; ++y) {
            for (int x = 0; x < kBand; ++x) {
                BOOL same = before[y * kBand + x] == after[y * kBand + x];
                moved += !same;
                if (!Inside(c.reach, x, y)) {
                    EXPECT_TRUE(same) << x << "," << y;
                }
            }
        }
        EXPECT_GT(moved, 0);
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(before, after) << "the indexes were not only swapped";
    }
}

TEST_F(EffectRectTest, SmudgeKeepsOneColourAndRefusesBadInput)
{
    Write(std::vector<BYTE>(kBand * kBand, 77));
    ASSERT_TRUE(SmudgeRect(&buffer_, dc_, RECT{2, 2, 27, 37}));
    EXPECT_EQ(Pixels(), std::vector<BYTE>(kBand * kBand, 77));
    EXPECT_EQ(SmudgeRectSize(), 3);
    EXPECT_FALSE(SmudgeRect(&buffer_, 0, RECT{2, 2, 8, 8}));
    EXPECT_FALSE(SmudgeRect(nullptr, dc_, RECT{2, 2, 8, 8}));
    EXPECT_FALSE(SmudgeRect(&buffer_, dc_, RECT{kWidth, 0, kWidth + 5, 5}));  // beyond the buffer
}

TEST(EffectProgressSteps, ShowsStepsOfFiveAndTheEndOnce)
{
    const struct {
        int percent, last;
        BOOL shown;
    } cases[] = {
        {0, -1, TRUE}, {4, 0, FALSE}, {5, 0, TRUE}, {9, 5, FALSE}, {12, 5, TRUE},
        {99, 95, FALSE}, {100, 99, TRUE}, {100, -1, TRUE}, {100, 100, FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EffectPercentShown(c.percent, c.last), c.shown) << c.percent << " after " << c.last;
    EXPECT_FALSE(LargeEffectRect(RECT{0, 0, 49, 49}));
    EXPECT_FALSE(LargeEffectRect(RECT{10, 10, 59, 59}));
    EXPECT_TRUE(LargeEffectRect(RECT{0, 0, 50, 3}));
    EXPECT_TRUE(LargeEffectRect(RECT{0, 0, 3, 50}));
}

// An information line that keeps every text it is given, and cancels the
// effect when it receives kCancelMessage.
const UINT kCancelMessage = WM_USER + 7;
std::vector<std::string> InfoTexts;

LRESULT RecordingInfoLine(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTEXT)
        InfoTexts.push_back(LParamTo<const char>(lParam));
    if (message == kCancelMessage)
        ModeWordB |= kCancelRequested;
    return DefWindowProc(window, message, wParam, lParam);
}

class EffectProgressTest : public EffectRectTest {
protected:
    void SetUp() override
    {
        EffectRectTest::SetUp();
        InfoTexts.clear();
        WNDCLASS type = {};
        type.lpfnWndProc = RecordingInfoLine;
        type.hInstance = Startup.instance;
        type.lpszClassName = "RecordingInfoLine";
        ASSERT_TRUE(RegisterClass(&type));
        Startup.infoLine = CreateWindow("RecordingInfoLine", "", WS_POPUP, 0, 0, 400, 20, 0, 0, Startup.instance,
                                        nullptr);
        ASSERT_NE(Startup.infoLine, 0);
        savedB_ = ModeWordB;
        ModeWordB |= kInfoLineShown;
        InfoTexts.clear();
    }
    void TearDown() override
    {
        ModeWordB = savedB_;
        DestroyWindow(Startup.infoLine);
        Startup.infoLine = 0;
        EffectRectTest::TearDown();
    }
    // The percentages shown, read back from the texts.
    static std::vector<int> Percentages()
    {
        std::vector<int> shown;
        for (const std::string& text : InfoTexts) {
            int percent = -1;
            EXPECT_EQ(std::sscanf(text.c_str(), " %d%% complete", &percent), 1) << text;
            shown.push_back(percent);
        }
        return shown;
    }
    WORD savedB_ = 0;
};

// A buffer 12 x 100 of columns alternating black and white, where Blend
// changes every interior pixel.
struct TallBuffer {
    DrawingBuffer buffer = {0, 0, 0, 12, 100};
    HDC dc = 0;
    TallBuffer()
    {
        buffer.bandBitmap = CreateBandBitmap(12, 100, 1, 8);
        dc = BandBitmapMemoryDC(buffer.bandBitmap);
        std::vector<BYTE> pixels(12 * 100);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = i % 2 ? 255 : 0;
        WriteIndexRect(buffer.bandBitmap, dc, 0, 0, 11, 99, pixels.data(), 12);
    }
    ~TallBuffer()
    {
        DeleteDC(dc);
        FreeBandBitmap(buffer.bandBitmap);
    }
    int At(int x, int y)
    {
        BYTE index = 0;
        ReadIndexRect(buffer.bandBitmap, dc, x, y, x, y, &index);
        return index;
    }
};

TEST_F(EffectProgressTest, TallRectanglesShowGrowingPercentagesEndingAt100)
{
    TallBuffer tall;
    ASSERT_NE(tall.dc, 0);
    for (auto apply : {BlendRect, BrightnessRect, SmudgeRect}) {
        SetWindowText(Startup.infoLine, "");
        InfoTexts.clear();
        ASSERT_TRUE(apply(&tall.buffer, tall.dc, RECT{0, 0, 11, 99}));
        // Brightness maps the rectangle in one chunk: only 100 is shown.
        std::vector<int> shown = Percentages();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), 100);
        for (size_t i = 1; i + 1 < shown.size(); ++i)
            EXPECT_GE(shown[i] - shown[i - 1], 5) << i;
        if (apply != BrightnessRect) {
            EXPECT_GE(shown.size(), 10u);
        }
        EXPECT_EQ(InfoTexts.back(), " 100% complete");
        EXPECT_EQ(Startup.modelessDialog, 0);
    }
    // Rectangles of at most 50 x 50 pixels report nothing.
    SetWindowText(Startup.infoLine, "");
    InfoTexts.clear();
    ASSERT_TRUE(BlendRect(&tall.buffer, tall.dc, RECT{0, 0, 11, 49}));
    ASSERT_TRUE(BrightnessRect(&tall.buffer, tall.dc, RECT{0, 0, 11, 49}));
    ASSERT_TRUE(SmudgeRect(&tall.buffer, tall.dc, RECT{0, 0, 11, 49}));
    EXPECT_TRUE(InfoTexts.empty());
}

// The cancel arrives with the messages let through after Blend's first row.
TEST_F(EffectProgressTest, CancelStopsBlendAndKeepsTheRowsDone)
{
    TallBuffer tall;
    ASSERT_NE(tall.dc, 0);
    PostMessage(Startup.infoLine, kCancelMessage, 0, 0);
    ASSERT_TRUE(BlendRect(&tall.buffer, tall.dc, RECT{0, 0, 11, 99}));
    EXPECT_NE(tall.At(5, 1), 255);  // the first interior row was blended
    EXPECT_EQ(tall.At(5, 2), 255);  // and no later one
    EXPECT_EQ(tall.At(6, 50), 0);
    EXPECT_EQ(Startup.modelessDialog, 0);
    EXPECT_FALSE(ModeWordB & kCancelRequested);
    for (const std::string& text : InfoTexts)
        EXPECT_NE(text, " 100% complete");
}

TEST(FilledBoxParts, BarsAndInteriorOrTheWholeBox)
{
    FilledBoxParts parts = SplitFilledBox(RECT{10, 20, 29, 39}, 3, 6);
    ASSERT_TRUE(parts.fits);
    const RECT bars[4] = {{10, 20, 29, 22}, {10, 20, 15, 39}, {24, 20, 29, 39}, {10, 37, 29, 39}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(EqualRect(&parts.bars[i], &bars[i])) << i;
    const RECT interior = {16, 23, 23, 36};
    EXPECT_TRUE(EqualRect(&parts.interior, &interior));
    // No border: empty bars, the interior is the box.
    parts = SplitFilledBox(RECT{10, 20, 12, 20}, 0, 0);
    ASSERT_TRUE(parts.fits);
    for (const RECT& bar : parts.bars)
        EXPECT_TRUE(bar.right < bar.left || bar.bottom < bar.top);
    EXPECT_EQ(parts.interior.left, 10);
    EXPECT_EQ(parts.interior.bottom, 20);
    // Smaller than twice its border (one pixel of interior is still room).
    EXPECT_FALSE(SplitFilledBox(RECT{0, 0, 9, 30}, 3, 5).fits);
    EXPECT_TRUE(SplitFilledBox(RECT{0, 0, 10, 30}, 3, 5).fits);
    EXPECT_FALSE(SplitFilledBox(RECT{0, 0, 30, 5}, 3, 3).fits);
}

} // namespace

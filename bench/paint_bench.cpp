// Painting and showing pictures: brush stroke segments per second with the
// 21-pixel round brush on a 4000 x 3000 8-bit picture at 1:1, and frames
// per second of repainting a whole 1024 x 768 view at 1:1 and zoomed in by
// 4 with the grid, with the Screen record's "Bayer" and "Diffused".
//
// The display is the one the platform settings give, fixed for the
// process: run once as it is (256 colours, palette indexes copied) and
// once with QV_SCREENBITS=1 (two colours, halftoned):
//   build/bin/paint_bench
//   QV_SCREENBITS=1 build/bin/paint_bench --benchmark_filter=Repaint
#include <benchmark/benchmark.h>

#include "band_draw.h"
#include "bench_store.h"
#include "globals.h"
#include "platform.h"
#include "settings.h"
#include "stroke_painter.h"
#include "views.h"
#include "vnxlib.h"

#include <string>
#include <vector>

namespace {

const int kPictureWidth = 4000;
const int kPictureHeight = 3000;
const int kViewWidth = 1024;
const int kViewHeight = 768;
const int kBrushWidth = 21;
// A mouse move of a quick stroke, in picture pixels.
const int kSegmentStep = 9;

void BrushStroke(benchmark::State& state)
{
    StartBenchStore(&kBenchEightBitDisplay);
    HANDLE picture = CreateBandBitmap(kPictureWidth, kPictureHeight, 1, 8);
    HDC dc = picture ? BandBitmapMemoryDC(picture) : 0;
    if (!dc) {
        FreeBandBitmapIfAny(picture);
        state.SkipWithError("no 8-bit picture or device context");
        return;
    }
    BandPatBlt(picture, dc, 0, 0, kPictureWidth, kPictureHeight, WHITENESS);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    SelectObject(dc, GetStockObject(NULL_PEN));
    // Rows of a zigzag across the whole picture.
    POINT previous{kBrushWidth, kBrushWidth};
    int direction = 1;
    for (auto _ : state) {
        POINT current{previous.x + direction * kSegmentStep, previous.y + (direction > 0 ? 2 : -1)};
        if (current.x < kBrushWidth || current.x > kPictureWidth - kBrushWidth) {
            direction = -direction;
            current = POINT{previous.x, (previous.y + 3 * kBrushWidth) % (kPictureHeight - kBrushWidth)};
        }
        if (!PaintStroke(current, previous, kShapeCircle, kBrushWidth, kBrushWidth, dc, picture)) {
            state.SkipWithError("the stroke could not be painted");
            break;
        }
        previous = current;
    }
    state.counters["segments_per_s"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
    DeleteDC(dc);
    FreeBandBitmap(picture);
}

// A 1024 x 768 grey picture in slot 0 with its drawing buffer, shown by a
// view of it, and a context of the display.
struct ShownPicture {
    ViewRecord view{};
    HDC screen = 0;
    bool ok = false;
};

BYTE PicturePixel(int x, int y) { return (BYTE)((x * 255 / kViewWidth + (x * 7 ^ y * 13)) & 255); }

bool FillBuffer(HANDLE buffer)
{
    std::vector<BYTE> row(kViewWidth);
    for (int y = 0; y < kViewHeight; ++y) {
        for (int x = 0; x < kViewWidth; ++x)
            row[x] = PicturePixel(x, y);
        if (!WriteIndexRect(buffer, 0, 0, y, kViewWidth - 1, y, row.data(), kViewWidth))
            return false;
    }
    return true;
}

ShownPicture ShowPicture(int zoomIn)
{
    StartBenchStore(&kBenchEightBitDisplay);
    ShownPicture shown;
    FreeImage(0);
    if (AllocateImage(0, kViewWidth, kViewHeight, 8, 1) != 0)
        return shown;
    ImageSlot& image = ImageSlots[0];
    if (!image.palette)
        image.palette = NewPalette(256);
    for (int i = 0; i < 256; ++i)
        SetPaletteEntry(image.palette, i, RGB(i, i, i));
    DrawingBuffer& buffer = *image.drawingBuffer;
    buffer = DrawingBuffer{CreateBandBitmap(kViewWidth, kViewHeight, 1, 8), 0, 0, kViewWidth, kViewHeight};
    if (!buffer.bandBitmap || !FillBuffer(buffer.bandBitmap))
        return shown;
    shown.view.slot = 0;
    shown.view.zoomIn = zoomIn;
    shown.view.zoomOut = 1;
    shown.view.flags = kViewInitialFlags;
    shown.screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    shown.ok = shown.screen != 0;
    return shown;
}

void Repaint(benchmark::State& state)
{
    const int zoomIn = (int)state.range(0);
    const int method = (int)state.range(1);
    ShownPicture shown = ShowPicture(zoomIn);
    if (!shown.ok) {
        state.SkipWithError("no picture or display");
        return;
    }
    Settings.halftone[HALFTONE_SCREEN].method = (WORD)method;
    const RECT whole{0, 0, kViewWidth - 1, kViewHeight - 1};
    for (auto _ : state) {
        if (!RenderView(shown.screen, shown.view, whole)) {
            state.SkipWithError("the view could not be drawn");
            break;
        }
    }
    state.counters["frames_per_s"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
    state.SetLabel(std::to_string(GetDeviceCaps(shown.screen, BITSPIXEL)) + "-bit display");
    DeleteDC(shown.screen);
    FreeImage(0);
}

BENCHMARK(BrushStroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(Repaint)
    ->ArgsProduct({{1, 4}, {HALFTONE_BAYER, HALFTONE_DIFFUSED}})
    ->ArgNames({"zoom", "method"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

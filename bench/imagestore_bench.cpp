// The image store on the largest pictures: a 20000 x 20000 black-and-white
// and an 8000 x 8000 x 8 image are created, painted band by band, and their
// far corner is read out as a view would; peak resident memory is reported
// beside the platform's global-heap budget.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bench_store.h"
#include "globals.h"
#include "imagestore.h"
#include "platform.h"

namespace {

double PeakResidentMegabytes()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void BigImage(benchmark::State& state)
{
    StartBenchStore(nullptr);
    const int width = (int)state.range(0), height = (int)state.range(1), bits = (int)state.range(2);
    HDC dc = FormatMemoryDC(bits, 1);
    for (auto _ : state) {
        HANDLE bands = CreateBandBitmap(width, height, 1, bits);
        if (!bands) {
            state.SkipWithError("no band bitmap");
            break;
        }
        SelectObject(dc, GetStockObject(GRAY_BRUSH));
        if (!BandPatBlt(bands, dc, 0, 0, width, height, PATCOPY)) {
            state.SkipWithError("painting the bands failed");
            FreeBandBitmap(bands);
            break;
        }
        // The view at the far corner: a 640 x 480 window onto the image.
        HBITMAP view = CreateBitmap(640, 480, 1, bits, nullptr);
        HDC viewDC = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(viewDC, view);
        const BOOL shown = BandBlit(0, viewDC, 0, 0, 640, 480, bands, 0, width - 640, height - 480, SRCCOPY);
        SelectObject(viewDC, old);
        DeleteDC(viewDC);
        DeleteObject(view);
        FreeBandBitmap(bands);
        if (!shown) {
            state.SkipWithError("reading the far corner failed");
            break;
        }
    }
    DeleteDC(dc);
    state.counters["image_MB"] = (double)width * height * bits / 8 / 1048576;
    state.counters["peak_RSS_MB"] = PeakResidentMegabytes();
    state.counters["heap_budget_MB"] = PlatformSettingInt("HeapBudgetKB", 32768) / 1024.0;
}

BENCHMARK(BigImage)->Args({20000, 20000, 1})->Args({8000, 8000, 8})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The Tile Pattern effect: megapixels per second of TileRect over a
// 1000 x 1000 rectangle of a 4000 x 3000 8-bit picture with tiles of
// 4 x 4, 16 x 16 and 64 x 64 pixels, half of each tile transparent.
//   build/bin/tile_bench
#include <benchmark/benchmark.h>

#include "band_draw.h"
#include "bench_store.h"
#include "effects.h"
#include "globals.h"
#include "pattern_box.h"
#include "platform.h"
#include "settings.h"
#include "tile.h"
#include "vnxlib.h"

#include <vector>

namespace {

const int kPictureWidth = 4000;
const int kPictureHeight = 3000;
const int kSide = 1000;
const BYTE kClear = 255;

// A grey palette and a tile of the given side: a checkerboard of index 7
// and the transparency colour (white).
bool MakeTile(int side, HANDLE palette)
{
    HANDLE band = CreateBandBitmap(side, side, 1, 8);
    if (!band)
        return false;
    std::vector<BYTE> pixels((size_t)side * side);
    for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++)
            pixels[(size_t)y * side + x] = ((x + y) & 1) ? kClear : 7;
    WriteIndexRect(band, 0, 0, 0, side - 1, side - 1, pixels.data(), side);
    DiscardTile();
    MakeScratchSlot(&Tile.picture, band);
    Tile.picture.palette = CopyPalette(palette);
    Tile.flags = kTileSourcePixels | kTileOwnsPixels;
    return true;
}

void TileRectangle(benchmark::State& state)
{
    StartBenchStore(&kBenchEightBitDisplay);
    HANDLE palette = NewPalette(256);
    for (int i = 0; i < 256; i++)
        SetPaletteEntry(palette, i, RGB(i, i, i));
    DrawingBuffer buffer = {CreateBandBitmap(kPictureWidth, kPictureHeight, 1, 8), 0, 0, kPictureWidth,
                            kPictureHeight};
    HDC dc = buffer.bandBitmap ? BandBitmapMemoryDC(buffer.bandBitmap) : 0;
    PatternBox.current[CELL_EFFECT - CELL_PRIMARY].colour = RGB(255, 255, 255);
    if (!dc || !MakeTile((int)state.range(0), palette)) {
        state.SkipWithError("no picture, device context or tile");
    } else {
        for (auto _ : state) {
            if (!TileRect(&buffer, dc, RECT{100, 100, 100 + kSide - 1, 100 + kSide - 1})) {
                state.SkipWithError("TileRect failed");
                break;
            }
        }
        state.counters["Mpixels_per_s"] =
            benchmark::Counter((double)state.iterations() * kSide * kSide / 1e6, benchmark::Counter::kIsRate);
    }
    DiscardTile();
    DeleteDCIfAny(dc);
    FreeBandBitmapIfAny(buffer.bandBitmap);
    VmFree(palette);
}
BENCHMARK(TileRectangle)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace

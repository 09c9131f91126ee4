// Speed of the raster-operation engine of the built-in drivers against a
// plain memcpy of the same bytes: 4 MB surfaces (2048 x 2048 at 8 bits per
// pixel, 4096 x 8192 at 1 bit).
#include "rop_engine.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kBytes = 2048 * 2048;

struct Pair {
    std::vector<BYTE> a, b;
    rop::Surface dst, src;
    rop::Pattern pattern{};

    Pair(int width, int height, int bpp) : a(kBytes, 0x5A), b(kBytes, 0xC3) {
        const int widthBytes = kBytes / height;
        dst = {a.data(), width, height, widthBytes, bpp};
        src = {b.data(), width, height, widthBytes, bpp};
        for (int r = 0; r < 8; ++r) {
            pattern.mono[r] = BYTE(0x55 << (r & 1));
            for (int c = 0; c < 8; ++c) pattern.colour[r][c] = BYTE(r * 8 + c);
        }
    }
};

void Memcpy(benchmark::State& state) {
    std::vector<BYTE> a(kBytes, 1), b(kBytes, 2);
    for (auto _ : state) {
        std::memcpy(a.data(), b.data(), kBytes);
        benchmark::DoNotOptimize(a.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
}
BENCHMARK(Memcpy);

// Arguments: operation code, bits per pixel, source x offset (1-bit phase).
void Blt(benchmark::State& state) {
    const BYTE code = BYTE(state.range(0));
    const int bpp = int(state.range(1));
    const int shift = int(state.range(2));
    Pair p(bpp == 8 ? 2048 : 4096 * 8 / 8, bpp == 8 ? 2048 : 8192, bpp);
    if (bpp == 1) p.dst.width = p.src.width = 4096;
    for (auto _ : state) {
        rop::Blt(p.dst, 0, 0, &p.src, shift, 0, p.dst.width - shift, p.dst.height, code, &p.pattern, 0, 0,
                 {0, 255});
        benchmark::DoNotOptimize(p.a.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
}
BENCHMARK(Blt)
    ->ArgNames({"code", "bpp", "sx"})
    ->Args({0xCC, 8, 0})   // SRCCOPY
    ->Args({0x66, 8, 0})   // SRCINVERT
    ->Args({0xB8, 8, 0})   // PSDPXAX: pattern, source and destination
    ->Args({0xE2, 8, 0})   // DSPDXAX
    ->Args({0xF0, 8, 0})   // PATCOPY
    ->Args({0xCC, 1, 0})
    ->Args({0xCC, 1, 3})
    ->Args({0xB8, 1, 3});

}  // namespace

// The same blits through the GDI calls a program makes: BitBlt between two
// memory device contexts holding 4 MB display-format (8-bit) bitmaps.
#include "windows.h"

namespace {

struct GdiPair {
    HDC dst = CreateCompatibleDC(0);
    HDC src = CreateCompatibleDC(0);
    HBITMAP dstBits = CreateBitmap(2048, 2048, 1, 8, nullptr);
    HBITMAP srcBits = CreateBitmap(2048, 2048, 1, 8, nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(128, 64, 32));

    GdiPair() {
        SelectObject(dst, dstBits);
        SelectObject(src, srcBits);
        SelectObject(dst, brush);
        PatBlt(src, 0, 0, 2048, 2048, WHITENESS);
    }
    ~GdiPair() {
        DeleteDC(dst);
        DeleteDC(src);
        DeleteObject(dstBits);
        DeleteObject(srcBits);
        DeleteObject(brush);
    }
};

void GdiBitBlt(benchmark::State& state) {
    GdiPair p;
    const DWORD rop = DWORD(state.range(0));
    for (auto _ : state) {
        BitBlt(p.dst, 0, 0, 2048, 2048, p.src, 0, 0, rop);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
}
BENCHMARK(GdiBitBlt)
    ->ArgName("rop")
    ->Arg(0x00CC0020)   // SRCCOPY
    ->Arg(0x00B8074A);  // pattern, source and destination

}  // namespace

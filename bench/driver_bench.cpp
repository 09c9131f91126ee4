// The 256-colour driver's block transfers on 4 MB pictures, each against
// memcpy of the same bytes (counter vs_memcpy: 1 is memcpy's speed).
#include "kavex801.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace kavex;

const int kSide = 2048;  // 2048 x 2048 at 8 bits: 4 MB
const long kBytes = static_cast<long>(kSide) * kSide;

// A picture laid out as GDI lays out bitmaps over 64 KB: whole scan lines
// in 64 KB segments.
struct Picture {
    Picture(int bitsPixel)
    {
        // One scan line is 2048 bytes at 8 bits and 256 bytes at 1 bit.
        long widthBytes = kSide * bitsPixel / 8;
        long lines = DDI_SEGMENT_BYTES / widthBytes;
        // Rounded up so that a last, partly used segment still gets its full space.
        long segments = (kSide + lines - 1) / lines;
        bits.resize(static_cast<size_t>(segments * DDI_SEGMENT_BYTES));
        // The fixed seed gives the same bytes on every run, so timings can be compared between
        // runs.
        std::mt19937 random(7);
        for (BYTE& b : bits)
            b = static_cast<BYTE>(random());
        header.bmWidth = kSide;
        header.bmHeight = kSide;
        header.bmWidthBytes = static_cast<WORD>(widthBytes);
        header.bmPlanes = 1;
        header.bmBitsPixel = static_cast<BYTE>(bitsPixel);
        // The header points into this object's own vector: resizing bits, or using a copy of the
        // Picture after the original is gone, would leave bmBits dangling.
        header.bmBits = bits.data();
        header.bmWidthPlanes = static_cast<DWORD>(widthBytes);
        header.bmSegmentIndex = 1;
        header.bmScanSegment = static_cast<WORD>(lines);
        header.bmFillBytes = static_cast<WORD>(DDI_SEGMENT_BYTES - lines * widthBytes);
    }
    std::vector<BYTE> bits;
    PBITMAP header{};
};

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The best of several memcpy runs of 4 MB.
double MemcpySeconds()
{
    // Measured once, on the first call, and kept, so the benchmarks in one process share the same
    // yardstick. Both buffers are filled beforehand, which keeps first-touch page faults out of
    // the timing.
    static double best = [] {
        std::vector<BYTE> a(kBytes, 1), b(kBytes, 2);
        double fastest = 1e9;
        for (int i = 0; i < 30; ++i) {
            auto start = std::chrono::steady_clock::now();
            std::memcpy(b.data(), a.data(), kBytes);
            benchmark::DoNotOptimize(b.data());
            fastest = std::min(fastest, Seconds(start));
        }
        return fastest;
    }();
    return best;
}

// Times each BITBLT by itself and keeps the fastest, matching how MemcpySeconds picks its figure.
// Picture set-up and brush realization stay outside the loop.
void Blit(benchmark::State& state, DWORD rop, int sourceBits)
{
    Picture dst(8), src(sourceBits);
    DRAWMODE mode{};
    mode.TextColor = MakePhysicalColour(0, true);
    mode.bkColor = MakePhysicalColour(255, true);
    DDILOGBRUSH logical{};
    logical.lbStyle = BS_HATCHED;
    logical.lbHatch = HS_DIAGCROSS;
    logical.lbColor = DDI_INDEXCOLOR(9);
    logical.lbBkColor = DDI_INDEXCOLOR(200);
    PhysicalBrush brush;
    REALIZEOBJECT(nullptr, OBJ_BRUSH, &logical, &brush, nullptr);
    double best = 1e9;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        BITBLT(&dst.header, 0, 0, &src.header, 0, 0, kSide, kSide, rop, &brush, &mode);
        benchmark::DoNotOptimize(dst.bits.data());
        best = std::min(best, Seconds(start));
    }
    // Counts destination bytes, 4 MB a pass, even when the 1-bit source is only an eighth of that.
    state.SetBytesProcessed(state.iterations() * kBytes);
    // Memcpy time over blit time: 1 ms against 2 ms gives 0.5, half of memcpy's speed.
    state.counters["vs_memcpy"] = MemcpySeconds() / best;
}

void BM_SrcCopy8To8(benchmark::State& state)
{
    Blit(state, 0x00CC0020, 8);
}
void BM_Rop0xB8(benchmark::State& state)
{
    // The code 0xB8 keeps the destination where source bits are 1 and takes the pattern where they
    // are 0, so all three operands are read.
    Blit(state, 0x00B8074A, 8);
}
void BM_MonoToColour(benchmark::State& state)
{
    Blit(state, 0x00CC0020, 1);
}

BENCHMARK(BM_SrcCopy8To8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rop0xB8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonoToColour)->Unit(benchmark::kMillisecond);

}  // namespace

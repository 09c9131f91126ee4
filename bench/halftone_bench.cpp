// Halftoning a 6000 x 4000 grey picture to black and white by "Diffused"
// and by "Bayer", in megapixels per second, beside ImageMagick's
// `convert -dither FloydSteinberg -monochrome` and netpbm's `pamditherbw`
// on the same picture (written as a PGM file), reported as ratios
// (ours / theirs; above 1 means faster). The tools' times include reading
// and writing their files, which sit in the page cache.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "globals.h"
#include "../paint/print/halftone/halftone.h"
#include "platform.h"
#include "vnxlib.h"

extern char** environ;

namespace {

const int kWidth = 6000;
const int kHeight = 4000;
const double kMegapixels = kWidth * (double)kHeight / 1e6;

// A smooth ramp with a texture over it, the same for our engine and for
// the tools.
BYTE PicturePixel(int x, int y)
{
    unsigned h = (unsigned)x * 2654435761u ^ (unsigned)y * 40503u;
    h ^= h >> 15;
    return (BYTE)((x * 200 / kWidth + y * 55 / kHeight + (int)(h & 15)) & 255);
}

BOOL FetchPictureRow(void*, int row, BYTE* indexes, int width)
{
    for (int x = 0; x < width; ++x)
        indexes[x] = PicturePixel(x, row);
    return TRUE;
}

struct Picture {
    HANDLE grey = 0;     // 8-bit band bitmap
    HANDLE ramp = 0;     // 256 greys
    HANDLE mono = 0;     // 1-bit band bitmap, the output
    std::string pgm;     // the same picture for the tools
};

Picture& ThePicture()
{
    static Picture picture;
    if (picture.grey)
        return picture;
    Startup.instance = PlatformProgramInstance();
    Startup.winMajor = 3;
    PlatformFaultSetDiskFree(2000000000LL);
    VmInit(Startup.instance);
    VIRTRECALCDISKSPACE();
    Settings = DefaultSettings();
    picture.ramp = NewPalette(256);
    for (int i = 0; i < 256; ++i)
        SetPaletteEntry(picture.ramp, i, RGB(i, i, i));
    picture.grey = CreateSingleColumnBandBitmap(kWidth, kHeight, 1, 8);
    picture.mono = CreateSingleColumnBandBitmap(kWidth, kHeight, 1, 1);
    const HalftoneSettings copy = {HALFTONE_NONE, 8, 53, 128, 1, 0};
    HalftoneToPalette(HalftoneToImage(picture.grey, 0, 0), kWidth, kHeight, HalftoneRowSource{FetchPictureRow, nullptr},
                      copy, picture.ramp, picture.ramp);
    char folder[] = "/tmp/halftone_bench_XXXXXX";
    picture.pgm = std::string(mkdtemp(folder)) + "/picture.pgm";
    FILE* file = std::fopen(picture.pgm.c_str(), "wb");
    std::fprintf(file, "P5\n%d %d\n255\n", kWidth, kHeight);
    std::vector<BYTE> row(kWidth);
    for (int y = 0; y < kHeight; ++y) {
        FetchPictureRow(nullptr, y, row.data(), kWidth);
        std::fwrite(row.data(), 1, row.size(), file);
    }
    std::fclose(file);
    return picture;
}

// Megapixels per second of each measured way, for the ratios.
double OursDiffused = 0, OursBayer = 0;

void Ours(benchmark::State& state, int method, double* rate)
{
    Picture& p = ThePicture();
    if (!p.grey || !p.mono) {
        state.SkipWithError("no band bitmaps");
        return;
    }
    const HalftoneSettings settings = {(WORD)method, 8, 53, 128, 0, 0};
    double seconds = 0;
    for (auto _ : state) {
        ImageRows rows;
        const auto start = std::chrono::steady_clock::now();
        const BOOL ok = HalftoneToMono(HalftoneToImage(p.mono, 0, 0), kWidth, kHeight,
                                       ImageRegionRows(&rows, p.grey, 0, 0), settings, p.ramp);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        FreeImageRows(&rows);
        if (!ok) {
            state.SkipWithError("halftoning failed");
            return;
        }
    }
    *rate = kMegapixels * state.iterations() / seconds;
    state.counters["Mpx_per_s"] = *rate;
}

void Diffused(benchmark::State& state) { Ours(state, HALFTONE_DIFFUSED, &OursDiffused); }
void Bayer(benchmark::State& state) { Ours(state, HALFTONE_BAYER, &OursBayer); }

// Runs a command with its output going to `output`; the seconds it took,
// or a negative figure when it could not be run.
double TimeCommand(std::vector<std::string> arguments, const std::string& output)
{
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Tool(benchmark::State& state, std::vector<std::string> command)
{
    const std::string output = ThePicture().pgm + ".out";
    double seconds = 0;
    for (auto _ : state) {
        const double s = TimeCommand(command, output);
        if (s < 0) {
            state.SkipWithError(("cannot run " + command[0]).c_str());
            return;
        }
        seconds += s;
    }
    const double rate = kMegapixels * state.iterations() / seconds;
    state.counters["Mpx_per_s"] = rate;
    state.counters["Diffused_ratio"] = OursDiffused / rate;
    state.counters["Bayer_ratio"] = OursBayer / rate;
}

// The Debian binary itself, by its full name.
void ImageMagickFloydSteinberg(benchmark::State& state)
{
    const std::string in = ThePicture().pgm;
    Tool(state, {"/usr/bin/convert-im6.q16", in, "-dither", "FloydSteinberg", "-monochrome", "pbm:-"});
}

void NetpbmPamditherbw(benchmark::State& state) { Tool(state, {"pamditherbw", ThePicture().pgm}); }

BENCHMARK(Diffused)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Bayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImageMagickFloydSteinberg)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(NetpbmPamditherbw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// Reading and writing large pictures: a 6000 x 4000 8-bit picture as PCX,
// LZW TIFF and PackBits TIFF through the program's readers and writers,
// beside libtiff's tiffcp and netpbm on the same files (run side by side in
// the same process, so the ratio is what to read); and the peak resident
// memory of opening and saving a 20000 x 20000 black-and-white TIFF.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "globals.h"
#include "image_rows.h"
#include "imagestore.h"
#include "picture_files.h"
#include "platform.h"
#include "user_host.h"
#include "vnxlib.h"

namespace {

std::string Folder;

BOOL AnswerBoxes(BOOL blocking, void*)
{
    if (!blocking)
        return FALSE;
    EndDialog(GetActiveWindow(), IDOK);
    return TRUE;
}

std::string Dos(const std::string& name)
{
    std::string dos;
    HostPathToDos((Folder + "/" + name).c_str(), dos);
    return dos;
}

void Shell(const std::string& command)
{
    if (std::system(("(" + command + ") >/dev/null 2>&1").c_str()) != 0)
        std::fprintf(stderr, "failed: %s\n", command.c_str());
}

// A picture with runs and detail, in the slot.
void MakePicture(int width, int height, int bits, int slot = 0)
{
    FreeImage(slot);
    AllocateImage(slot, width, height, bits, 1);
    ImageSlot& image = ImageSlots[slot];
    image.palette = NewPalette(bits == 1 ? 2 : 256);
    for (int i = 0; i < PaletteCount(image.palette); i++)
        SetPaletteEntry(image.palette, i, bits == 1 ? RGB(i * 255, i * 255, i * 255) : RGB(i, 255 - i, i / 2));
    std::vector<uint8_t> rows((size_t)image.rowBytes * 64);
    const size_t stride = bits == 1 ? (size_t)(width + 7) / 8 : (size_t)width;
    for (int y = 0; y < height; y += 64) {
        const int count = height - y < 64 ? height - y : 64;
        for (int r = 0; r < count; r++)
            for (size_t x = 0; x < stride; x++)
                rows[r * stride + x] = (uint8_t)(((x / 16) * 7 + (y + r) / 8) % 97 < 60 ? 40 : (x * 13 + r) & 0xFF);
        StoreImageRows(image.pixels, 0, y, width, count, rows.data(), stride);
    }
}

// The platform and the image store, once.
void SetUpPlatform()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    char pattern[] = "/tmp/qvpicbenchXXXXXX";
    Folder = mkdtemp(pattern);
    Startup.instance = PlatformProgramInstance();
    Startup.winMajor = 3;
    Startup.displayCaps = DisplayCapsRecord{8, 1, 256, 640, 480};
    InitImageSlots();
    PlatformFaultSetDiskFree(2000000000);
    VmInit(Startup.instance);
    UserSetIdleHook(AnswerBoxes, nullptr);
}

// The 6000 x 4000 pictures and their files, once.
void SetUp()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    SetUpPlatform();
    MakePicture(6000, 4000, 8);
    SaveImageFile(0, &ImageSlots[0], Dos("BIG.PCX").c_str(), nullptr, FORMAT_PCX, FALSE);
    SaveImageFile(0, &ImageSlots[0], Dos("BIG.TIF").c_str(), nullptr, FORMAT_TIFF_COMPRESSED, FALSE);
    Shell("tiffcp -c packbits " + Folder + "/BIG.TIF " + Folder + "/PACK.TIF");
    Shell("pcxtoppm " + Folder + "/BIG.PCX > " + Folder + "/BIG.ppm");
    // The writer makes PackBits strips of black-and-white pictures only.
    MakePicture(6000, 4000, 1, 2);
    SaveImageFile(0, &ImageSlots[2], Dos("BW.TIF").c_str(), nullptr, FORMAT_TIFF_UNCOMPRESSED, FALSE);
}

void ReadPicture(benchmark::State& state, const char* name)
{
    SetUp();
    for (auto _ : state) {
        WORD code = FORMAT_PCX;
        if (!LoadImageFile(0, &ImageSlots[1], Dos(name).c_str(), &code))
            state.SkipWithError("load failed");
        FreeImage(1);
    }
}

void WritePicture(benchmark::State& state, const char* name, WORD code, int slot = 0)
{
    SetUp();
    for (auto _ : state) {
        if (!SaveImageFile(0, &ImageSlots[slot], Dos(name).c_str(), nullptr, code, FALSE))
            state.SkipWithError("save failed");
    }
}

void Tool(benchmark::State& state, std::string command)
{
    SetUp();
    for (size_t at; (at = command.find("{d}")) != std::string::npos;)
        command.replace(at, 3, Folder);
    for (auto _ : state)
        Shell(command);
}

double PeakResidentMegabytes()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The 20000 x 20000 black-and-white picture saved and opened. Its peak
// resident memory counts alone when it runs alone
// (--benchmark_filter=HugeBlackWhiteTiff); after the others it includes them.
void HugeBlackWhiteTiff(benchmark::State& state)
{
    SetUpPlatform();
    FreeImage(1);
    for (auto _ : state) {
        MakePicture(20000, 20000, 1);
        if (!SaveImageFile(0, &ImageSlots[0], Dos("HUGE.TIF").c_str(), nullptr, FORMAT_TIFF_COMPRESSED, FALSE))
            state.SkipWithError("save failed");
        FreeImage(0);
        WORD code = FORMAT_PCX;
        if (!LoadImageFile(0, &ImageSlots[1], Dos("HUGE.TIF").c_str(), &code))
            state.SkipWithError("load failed");
        FreeImage(1);
    }
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
    state.counters["picture_MB"] = 20000.0 * 20000 / 8 / 1048576;
}

BENCHMARK_CAPTURE(ReadPicture, pcx_ours, "BIG.PCX")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tool, pcx_netpbm_read, "pcxtoppm {d}/BIG.PCX > /dev/null")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WritePicture, pcx_ours, "OUT.PCX", FORMAT_PCX)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tool, pcx_netpbm_write, "ppmtopcx -8bit {d}/BIG.ppm > {d}/NP.PCX")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadPicture, lzw_ours, "BIG.TIF")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tool, lzw_tiffcp_read, "tiffcp -c none {d}/BIG.TIF {d}/T1.TIF")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WritePicture, lzw_ours, "OUT.TIF", FORMAT_TIFF_COMPRESSED)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tool, lzw_tiffcp_write, "tiffcp -c lzw {d}/T1.TIF {d}/T2.TIF")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadPicture, packbits_ours, "PACK.TIF")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tool, packbits_tiffcp_read, "tiffcp -c none {d}/PACK.TIF {d}/T3.TIF")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WritePicture, packbits_bw_ours, "OUT.TIF", FORMAT_TIFF_COMPRESSED, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tool, packbits_bw_tiffcp_write, "tiffcp -c packbits {d}/BW.TIF {d}/T4.TIF")->Unit(benchmark::kMillisecond);
BENCHMARK(HugeBlackWhiteTiff)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

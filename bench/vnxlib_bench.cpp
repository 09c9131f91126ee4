// VNXLIB against the disk: a sweep that writes and then reads band-sized
// blocks totalling eight times the global heap's budget, beside a plain
// sequential write and read of the same bytes to a file in the same folder;
// and the cost of locking and unlocking a resident block. The sweep reports
// the process's peak resident memory, which must stay near the budget
// whatever the blocks add up to.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform.h"
#include "vnxlib.h"

namespace {

const DWORD kBand = 16032;
const long kBudgetKB = 8192;
const unsigned kBlocks = unsigned(8 * kBudgetKB * 1024 / kBand);
const double kTotalBytes = double(kBlocks) * kBand;

// One client whose swap file lies in a folder of its own.
struct Session {
    std::string host;
    std::string dos;
    int client = -1;

    Session()
    {
        char pattern[] = "/tmp/vnxbenchXXXXXX";
        host = mkdtemp(pattern);
        // WIN.INI of the run lives here too, never in the user's folder.
        setenv("QV_CONFIG_DIR", host.c_str(), 1);
        PlatformSettingOverride("HeapBudgetKB", std::to_string(kBudgetKB).c_str());
        KernelGlobalHeapReadBudget();
        HostPathToDos(host.c_str(), dos);
        WriteProfileString("vnxlib", "dwtemp", dos.c_str());
        client = VNXVIRTUALINIT(0x0400);
    }
    ~Session()
    {
        VNXVIRTUALEXIT(client);
        unlink((host + "/WIN.INI").c_str());
        rmdir(host.c_str());
    }
};

Session& TheSession()
{
    static Session session;
    return session;
}

std::vector<HANDLE> WriteBlocks(int client, unsigned seed)
{
    std::vector<HANDLE> handles(kBlocks);
    for (unsigned i = 0; i < kBlocks; ++i) {
        handles[i] = VNXVIRTUALALLOC(client, 0, kBand);
        LPVOID bytes = VNXVIRTUALLOCK(client, handles[i]);
        std::memset(bytes, int((i + seed) & 0xFF), kBand);
        VNXVIRTUALDIRTY(client, handles[i], 1);
        VNXVIRTUALUNLOCK(client, handles[i]);
    }
    return handles;
}

void FreeBlocks(int client, const std::vector<HANDLE>& handles)
{
    for (HANDLE h : handles)
        VNXVIRTUALFREE(client, h);
}

void ReportPeakResident(benchmark::State& state)
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024;
    state.counters["heap_budget_MB"] = double(kBudgetKB) / 1024;
    state.counters["blocks_MB"] = kTotalBytes / (1 << 20);
}

void BM_VmSweepWrite(benchmark::State& state)
{
    Session& session = TheSession();
    for (auto _ : state) {
        std::vector<HANDLE> handles = WriteBlocks(session.client, 0);
        state.PauseTiming();
        FreeBlocks(session.client, handles);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations() * kTotalBytes));
    ReportPeakResident(state);
}
BENCHMARK(BM_VmSweepWrite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_VmSweepRead(benchmark::State& state)
{
    Session& session = TheSession();
    std::vector<HANDLE> handles = WriteBlocks(session.client, 1);
    unsigned sum = 0;
    for (auto _ : state) {
        for (HANDLE h : handles) {
            const BYTE* bytes = static_cast<const BYTE*>(VNXVIRTUALLOCK(session.client, h));
            sum += bytes[0] + bytes[kBand - 1];
            VNXVIRTUALUNLOCK(session.client, h);
        }
    }
    benchmark::DoNotOptimize(sum);
    FreeBlocks(session.client, handles);
    state.SetBytesProcessed(int64_t(state.iterations() * kTotalBytes));
    ReportPeakResident(state);
}
BENCHMARK(BM_VmSweepRead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

std::string PlainFileName() { return TheSession().dos + "\\PLAIN.DAT"; }

void BM_PlainFileWrite(benchmark::State& state)
{
    std::vector<char> chunk(kBand, 'x');
    for (auto _ : state) {
        HFILE file = _lcreat(PlainFileName().c_str(), 0);
        for (unsigned i = 0; i < kBlocks; ++i)
            _lwrite(file, chunk.data(), WORD(kBand));
        _lclose(file);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * kTotalBytes));
}
BENCHMARK(BM_PlainFileWrite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_PlainFileRead(benchmark::State& state)
{
    std::vector<char> chunk(kBand);
    for (auto _ : state) {
        HFILE file = _lopen(PlainFileName().c_str(), OF_READ);
        for (unsigned i = 0; i < kBlocks; ++i)
            _lread(file, chunk.data(), WORD(kBand));
        _lclose(file);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * kTotalBytes));
    OFSTRUCT deleted;
    OpenFile(PlainFileName().c_str(), &deleted, OF_DELETE);
}
BENCHMARK(BM_PlainFileRead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_VmLockUnlockResident(benchmark::State& state)
{
    Session& session = TheSession();
    HANDLE h = VNXVIRTUALALLOC(session.client, 0, kBand);
    VNXVIRTUALLOCK(session.client, h);
    VNXVIRTUALUNLOCK(session.client, h);
    for (auto _ : state) {
        benchmark::DoNotOptimize(VNXVIRTUALLOCK(session.client, h));
        VNXVIRTUALUNLOCK(session.client, h);
    }
    VNXVIRTUALFREE(session.client, h);
}
BENCHMARK(BM_VmLockUnlockResident);

}  // namespace

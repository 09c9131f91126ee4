// Cost of GlobalLock + GlobalUnlock of a resident block, the pair every
// virtual-memory block access goes through. The argument is the number of
// discardable blocks taken in turn: with more than one, every lock really
// moves its block to the newest end of the discard order.
#include <benchmark/benchmark.h>

#include <vector>

#include "kernel_memory.h"

namespace {

void BM_GlobalLockUnlockResident(benchmark::State& state)
{
    std::vector<HGLOBAL> blocks(size_t(state.range(0)));
    for (HGLOBAL& block : blocks)
        block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DISCARDABLE | GMEM_NOTIFY, 16032);
    size_t next = 0;
    for (auto _ : state) {
        HGLOBAL block = blocks[next];
        if (++next == blocks.size())
            next = 0;
        benchmark::DoNotOptimize(GlobalLock(block));
        GlobalUnlock(block);
    }
    for (HGLOBAL block : blocks)
        GlobalFree(block);
}
BENCHMARK(BM_GlobalLockUnlockResident)->Arg(1)->Arg(64);

}  // namespace

// Fault injection switches; see platform.h.
#include "platform.h"

namespace {

// Injects failures on demand: a countdown per fault kind, a budget of bytes that may still be
// written, and a figure for free disk space. A caller arms a fault with PlatformFaultArm, and
// PlatformFaultHit then counts down with each question asked about it. The state is global and
// stays until it is used up, set anew or cleared by PlatformFaultClearAll.
struct FaultState {
    int skip = 0;
    int count = 0;  // 0: off; < 0: fail for ever
};

FaultState g_faults[FAULT_COUNT];
long long g_writeLimit = -1;
long long g_diskFree = -1;

}  // namespace

void PlatformFaultArm(PlatformFault fault, int skip, int count)
{
    if (fault < 0 || fault >= FAULT_COUNT)
        return;
    g_faults[fault].skip = skip;
    g_faults[fault].count = count;
}

bool PlatformFaultHit(PlatformFault fault)
{
    if (fault < 0 || fault >= FAULT_COUNT)
        return false;
    FaultState& state = g_faults[fault];
    if (state.count == 0)
        return false;
    // Skipped calls do not use up count: with skip 2 and count 1, two calls pass, the third fails
    // and the fourth passes again.
    if (state.skip > 0) {
        --state.skip;
        return false;
    }
    if (state.count > 0)
        --state.count;
    return true;
}

void PlatformFaultSetWriteLimit(long long bytes) { g_writeLimit = bytes; }

long long PlatformFaultTakeWrite(long long wanted)
{
    if (g_writeLimit < 0)
        return wanted;
    long long granted = wanted < g_writeLimit ? wanted : g_writeLimit;
    // The budget is spent across calls: with a limit of 100, two writes of 60 are granted 60 and
    // 40, and later ones 0, because only a negative limit means none.
    g_writeLimit -= granted;
    return granted;
}

void PlatformFaultSetDiskFree(long long bytes) { g_diskFree = bytes; }

long long PlatformFaultDiskFree() { return g_diskFree; }

void PlatformFaultClearAll()
{
    for (FaultState& state : g_faults)
        state = FaultState{};
    g_writeLimit = -1;
    g_diskFree = -1;
}

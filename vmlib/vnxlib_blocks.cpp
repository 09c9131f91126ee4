// Allocating, freeing, resizing and measuring blocks.
#include "vnxlib.h"

#include "block_memory.h"
#include "block_table.h"
#include "client_registry.h"
#include "free_space.h"
#include "swap_chain.h"

#include <algorithm>
#include <vector>

using namespace vnx;

namespace {

// Measuring asks DOS about every swap drive and seeks every swap file, so
// it is done only every 26th allocation or when asked for.
constexpr unsigned kMeasureEvery = 26;

unsigned g_allocations = 0;

BYTE LockFlags(WORD flags) { return (flags & VNX_DIRTY_ON_LOCK) ? kDirtyOnLock : 0; }

// The entries of the first swap file, in file order.
std::vector<WORD> FirstFileBlocks()
{
    std::vector<WORD> blocks;
    for (WORD index = Entry(0).next; index != kNoEntry && FileOf(Entry(index)) == 0; index = Entry(index).next)
        blocks.push_back(index);
    return blocks;
}

}  // namespace

HANDLE VNXVIRTUALALLOC(int client, WORD flags, DWORD size)
{
    if (!ClientRegistered(client) || size == 0)
        return 0;
    if (++g_allocations % kMeasureEvery == 0)
        MarkForMeasure();
    MeasureIfMarked();
    // Every block must be storable on disk when memory runs out.
    if ((long long)size > BytesAvailable() || EntriesInUse() >= kMaxCapacity)
        return 0;
    if (!TableExists() || (EntriesInUse() == TableCapacity() && !TableGrow())) {
        MessageBeep(0);  // the table's failures beep once
        return 0;
    }
    WORD index = TakeEntry();
    if (index == kNoEntry)
        return 0;
    Entry(index) = BlockEntry{kNoEntry, kNoEntry, 0, BYTE(kInUse | client), LockFlags(flags), 0, size};
    ChangeBytesAvailable(-(long long)size);
    return index;
}

WORD VNXVIRTUALFREE(int client, int handle)
{
    if (ClientEntry(client, handle))
        FreeBlock(WORD(handle));
    return 0;
}

DWORD VNXVIRTUALSIZE(int client, int handle)
{
    const BlockEntry* entry = ClientEntry(client, handle);
    return entry ? entry->size : 0;
}

HANDLE VNXVIRTUALREALLOC(int client, int handle, DWORD size, WORD flags)
{
    BlockEntry* entry = ClientEntry(client, handle);
    if (!entry || size == 0)
        return 0;
    WORD index = WORD(handle);
    entry->place = static_cast<BYTE>((entry->place & ~kDirtyOnLock) | LockFlags(flags));
    DWORD old = entry->size;
    if (size == old)
        return index;
    MeasureIfMarked();
    if (size > old && (long long)(size - old) > BytesAvailable())
        return 0;
    if (!MoveIntoGlobal(index) || !GlobalReAlloc(Entry(index).memory, size, kBlockMemoryFlags))
        return 0;
    if (size > old) {
        // The stored copy is too short now: memory holds the only whole copy.
        GiveBackFileSpace(index);
        Entry(index).owner |= kDirty;
    }
    Entry(index).size = size;
    ChangeBytesAvailable((long long)old - size);
    return index;
}

DWORD VNXVIRTUALCOMPACT(int client, DWORD size)
{
    if (!ClientRegistered(client))
        return 0;
    MeasureIfMarked();
    if (size == 0)
        return Saturated(BytesAvailable());
    if (FindPlace(size) != kNoEntry)
        return size;
    // Taken before the walk: locking and dirtying moves entries in the chain.
    for (WORD index : FirstFileBlocks()) {
        if (VNXVIRTUALSIZE(client, index) == 0 || !VNXVIRTUALLOCK(client, index))
            continue;
        VNXVIRTUALDIRTY(client, index, 1);
        VNXVIRTUALUNLOCK(client, index);
    }
    return Saturated(LargestPlace());
}

void VIRTRECALCDISKSPACE() { MarkForMeasure(); }

DWORD VIRTTOTALSIZE()
{
    if (!TableExists())
        return 0;
    MeasureIfMarked();
    return Saturated(TotalBytes());
}

void VIRTUALDUMP(WORD) {}

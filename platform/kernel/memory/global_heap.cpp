// The global heap: GMEM_ flags over the heap engine, with the budget from the
// "HeapBudgetKB" setting and the notify callback of GlobalNotify.
#include "block_heap.h"

#include <algorithm>

namespace {

// Turns the Global calls into operations on one shared BlockHeap, made on first use. GMEM_ flags
// are split in two: KindOf gives the lasting properties of a block, RequestOf how a single
// allocation or resize may proceed. GlobalReAlloc picks between changing the kind, discarding and
// resizing, while the queries read the engine's block record directly. The budget is read when the
// heap is made and again only through KernelGlobalHeapReadBudget.
constexpr long kDefaultBudgetKB = 32768;

size_t BudgetSetting()
{
    long kilobytes = PlatformSettingInt("HeapBudgetKB", kDefaultBudgetKB);
    // A setting of zero or less falls back to the default, 32768 * 1024 = 33554432 bytes.
    return size_t(kilobytes > 0 ? kilobytes : kDefaultBudgetKB) * 1024;
}

// Never destroyed: blocks may still be freed while other objects are torn
// down at exit.
qvmem::BlockHeap& Heap()
{
    // The overhead is 0, so only the blocks' own bytes count against the budget.
    static qvmem::BlockHeap* heap = new qvmem::BlockHeap(BudgetSetting(), 0, FAULT_GLOBALALLOC);
    return *heap;
}

uint16_t KindOf(UINT flags)
{
    uint16_t kind = 0;
    if (flags & GMEM_MOVEABLE)
        kind |= qvmem::kMoveable;
    if (flags & GMEM_DISCARDABLE)
        kind |= qvmem::kDiscardable;
    if (flags & GMEM_NOTIFY)
        kind |= qvmem::kNotify;
    if (flags & GMEM_DDESHARE)
        kind |= qvmem::kShare;
    if (flags & GMEM_NOT_BANKED)
        kind |= qvmem::kNotBanked;
    return kind;
}

qvmem::Request RequestOf(UINT flags)
{
    qvmem::Request request;
    request.zeroInit = (flags & GMEM_ZEROINIT) != 0;
    // Either flag alone forbids discarding other blocks.
    request.mayDiscard = (flags & (GMEM_NODISCARD | GMEM_NOCOMPACT)) == 0;
    request.mayMoveFixed = (flags & GMEM_MOVEABLE) != 0;
    return request;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT fuAlloc, DWORD cbAlloc)
{
    return Heap().Alloc(KindOf(fuAlloc), cbAlloc, RequestOf(fuAlloc));
}

HGLOBAL GlobalReAlloc(HGLOBAL hMem, DWORD cbNewSize, UINT fuAlloc)
{
    // With GMEM_MODIFY the new size is ignored.
    if (fuAlloc & GMEM_MODIFY)
        return Heap().Modify(hMem, (fuAlloc & GMEM_DISCARDABLE) != 0, (fuAlloc & GMEM_MOVEABLE) != 0);
    // Size 0 with GMEM_MOVEABLE discards the memory and keeps the handle; without it the call
    // fails and the block is unchanged.
    if (cbNewSize == 0)
        return (fuAlloc & GMEM_MOVEABLE) ? Heap().Discard(hMem) : 0;
    return Heap().Resize(hMem, cbNewSize, RequestOf(fuAlloc));
}

HGLOBAL GlobalDiscard(HGLOBAL hMem) { return GlobalReAlloc(hMem, 0, GMEM_MOVEABLE); }

LPVOID GlobalLock(HGLOBAL hMem) { return Heap().Lock(hMem); }

BOOL GlobalUnlock(HGLOBAL hMem) { return Heap().Unlock(hMem); }

HGLOBAL GlobalFree(HGLOBAL hMem) { return Heap().Free(hMem); }

DWORD GlobalSize(HGLOBAL hMem)
{
    const qvmem::Block* block = Heap().Find(hMem);
    return block ? DWORD(block->size) : 0;
}

UINT GlobalFlags(HGLOBAL hMem)
{
    const qvmem::Block* block = Heap().Find(hMem);
    if (!block)
        return 0;
    // The count is capped so that a large one cannot spill into the flag bits.
    UINT flags = std::min<UINT>(block->locks, GMEM_LOCKCOUNT);
    if (block->kind & qvmem::kDiscardable)
        flags |= GMEM_DISCARDABLE;
    if (block->kind & qvmem::kShare)
        flags |= GMEM_DDESHARE;
    if (!block->memory)
        flags |= GMEM_DISCARDED;
    return flags;
}

DWORD GlobalHandle(UINT wMem)
{
    // Checked before the narrowing to a 16-bit handle, which would turn 0x10001 into handle 1.
    if (wMem > 0xFFFF)
        return 0;
    HGLOBAL handle = HGLOBAL(wMem);
    const qvmem::Block* block = Heap().Find(handle);
    if (!block)
        return 0;
    // Handle 5 gives 0x00050005 while it has memory and 0x00000005 once discarded.
    return MAKELONG(handle, block->memory ? handle : 0);
}

HGLOBAL GlobalPtrHandle(LPCVOID lpMem) { return Heap().FromPointer(lpMem); }

HGLOBAL GlobalLRUOldest(HGLOBAL hMem) { return Heap().MakeOldest(hMem); }

HGLOBAL GlobalLRUNewest(HGLOBAL hMem) { return Heap().MakeNewest(hMem); }

// The free count may be wider than a DWORD, so it is capped instead of wrapping.
DWORD GlobalCompact(DWORD dwMinFree) { return DWORD(std::min<size_t>(Heap().Compact(dwMinFree), 0xFFFFFFFFu)); }

void GlobalNotify(FARPROC lpNotifyProc)
{
    // Through void (*)(), the type that stands for "any function".
    auto any = reinterpret_cast<void (*)()>(lpNotifyProc);
    Heap().SetNotify(reinterpret_cast<GNOTIFYPROC>(any));
}

DWORD GetFreeSpace(UINT)
{
    return DWORD(std::min<size_t>(Heap().FreeBytes(), 0xFFFFFFFFu));
}

void KernelGlobalHeapStats(HEAPSTATS* lpStats)
{
    if (lpStats)
        Heap().Stats(lpStats);
}

void KernelGlobalHeapResetStats() { Heap().ResetStats(); }

// A smaller budget discards nothing by itself; until enough is freed, FreeBytes answers 0 and the
// next allocation has to make room.
void KernelGlobalHeapReadBudget() { Heap().SetBudget(BudgetSetting()); }

// The local heap: LMEM_ flags over the heap engine, 64 KB as the data segment
// of a 16-bit program.
#include "block_heap.h"

#include <algorithm>

namespace {

// Translates LMEM_ flags into the block heap's own kinds and requests, then hands the work to a
// single shared heap. LocalAlloc and LocalReAlloc do the translating and apply the 16-bit size
// limit. The remaining calls pass the handle through or read the block record that it finds.
constexpr UINT kLargestBlock = 0xFFFF;

qvmem::BlockHeap& Heap()
{
    // Built on first use and never deleted, so code running during process exit can still reach
    // it.
    static qvmem::BlockHeap* heap = new qvmem::BlockHeap(LOCAL_HEAP_BYTES, LOCAL_BLOCK_OVERHEAD, FAULT_LOCALALLOC);
    return *heap;
}

uint16_t KindOf(UINT flags)
{
    uint16_t kind = 0;
    if (flags & LMEM_MOVEABLE)
        kind |= qvmem::kMoveable;
    if (flags & LMEM_DISCARDABLE)
        kind |= qvmem::kDiscardable;
    return kind;
}

qvmem::Request RequestOf(UINT flags)
{
    qvmem::Request request;
    request.zeroInit = (flags & LMEM_ZEROINIT) != 0;
    // Either flag alone is enough to forbid discarding.
    request.mayDiscard = (flags & (LMEM_NODISCARD | LMEM_NOCOMPACT)) == 0;
    request.mayMoveFixed = (flags & LMEM_MOVEABLE) != 0;
    return request;
}

}  // namespace

HLOCAL LocalAlloc(UINT fuFlags, UINT cbBytes)
{
    if (cbBytes > kLargestBlock)
        return 0;
    return Heap().Alloc(KindOf(fuFlags), cbBytes, RequestOf(fuFlags));
}

HLOCAL LocalReAlloc(HLOCAL hMem, UINT cbNewSize, UINT fuFlags)
{
    // Must come first: with LMEM_MODIFY the size is ignored, so a zero there must not reach the
    // discard branch below.
    if (fuFlags & LMEM_MODIFY)
        return Heap().Modify(hMem, (fuFlags & LMEM_DISCARDABLE) != 0, (fuFlags & LMEM_MOVEABLE) != 0);
    if (cbNewSize > kLargestBlock)
        return 0;
    // Size zero discards the contents only when LMEM_MOVEABLE is given, which is the path
    // LocalDiscard uses; otherwise the call returns 0 without touching the heap.
    if (cbNewSize == 0)
        return (fuFlags & LMEM_MOVEABLE) ? Heap().Discard(hMem) : 0;
    return Heap().Resize(hMem, cbNewSize, RequestOf(fuFlags));
}

HLOCAL LocalDiscard(HLOCAL hMem) { return LocalReAlloc(hMem, 0, LMEM_MOVEABLE); }

LPVOID LocalLock(HLOCAL hMem) { return Heap().Lock(hMem); }

BOOL LocalUnlock(HLOCAL hMem) { return Heap().Unlock(hMem); }

HLOCAL LocalFree(HLOCAL hMem) { return Heap().Free(hMem); }

UINT LocalSize(HLOCAL hMem)
{
    const qvmem::Block* block = Heap().Find(hMem);
    return block ? UINT(block->size) : 0;
}

UINT LocalFlags(HLOCAL hMem)
{
    const qvmem::Block* block = Heap().Find(hMem);
    if (!block)
        return 0;
    // Capped so that a large lock count cannot spill into the flag bits added below.
    UINT flags = std::min<UINT>(block->locks, LMEM_LOCKCOUNT);
    if (block->kind & qvmem::kDiscardable)
        flags |= LMEM_DISCARDABLE;
    if (!block->memory)
        flags |= LMEM_DISCARDED;
    return flags;
}

HLOCAL LocalPtrHandle(LPCVOID lpMem) { return Heap().FromPointer(lpMem); }

void KernelLocalHeapStats(HEAPSTATS* lpStats)
{
    if (lpStats)
        Heap().Stats(lpStats);
}

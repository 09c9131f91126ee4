// Local heap: its 64 KB room, handles and lock counts, resizing, faults.
#include <gtest/gtest.h>

#include <vector>

#include "kernel_memory.h"
#include "platform.h"

namespace {

// LocalAlloc names no heap, so the tests draw on the same 64 KB. Blocks left behind by one test
// would change how many fit in the next, hence the list of handles that TearDown frees.
class LocalMemoryTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (HLOCAL handle : handles_)
            LocalFree(handle);
        PlatformFaultClearAll();
    }

    // A failed allocation is passed on as 0 and not recorded, so tests can use this for requests
    // they expect to fail.
    HLOCAL Alloc(UINT flags, UINT size)
    {
        HLOCAL handle = LocalAlloc(flags, size);
        if (handle)
            handles_.push_back(handle);
        return handle;
    }

    std::vector<HLOCAL> handles_;
};

TEST_F(LocalMemoryTest, HeapHoldsSixtyFourKilobytesAndHalvingFindsRoom)
{
    // Each block costs its size plus a fixed overhead, and the division below rounds down to whole
    // blocks. Sixteen blocks of 4096 would fill 64 KB with no overhead at all, so fewer than
    // sixteen fit.
    const UINT perBlock = 4096 + LOCAL_BLOCK_OVERHEAD;
    int made = 0;
    while (Alloc(LMEM_MOVEABLE, 4096))
        ++made;
    EXPECT_EQ(made, int(LOCAL_HEAP_BYTES / perBlock));
    UINT size = 4096;
    // The first try at 4096 fails again, since the heap was just filled with that size; the half,
    // 2048, fits in the remainder and ends the loop. The lower bound of 20 ends it even if nothing
    // fits.
    while (size > 20 && !Alloc(LMEM_MOVEABLE, size))
        size /= 2;
    EXPECT_EQ(size, 2048u);
    HEAPSTATS stats{};
    KernelLocalHeapStats(&stats);
    EXPECT_LE(stats.cbLive, stats.cbBudget);
    EXPECT_EQ(stats.cbBudget, UINT(LOCAL_HEAP_BYTES));
    EXPECT_EQ(Alloc(LMEM_MOVEABLE, 0x10000), 0);
}

TEST_F(LocalMemoryTest, LocksResizingAndFlags)
{
    HLOCAL handle = Alloc(LHND, 100);
    BYTE* bytes = static_cast<BYTE*>(LocalLock(handle));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[99], 0);
    bytes[0] = 42;
    // Just the lock count of 1 shows; moveable and zero-init leave no bits in the flags.
    EXPECT_EQ(LocalFlags(handle), 1u);
    EXPECT_EQ(LocalPtrHandle(bytes + 50), handle);
    EXPECT_FALSE(LocalUnlock(handle));
    // The block is unlocked first so that it may move, and the pointer is then fetched anew. Byte
    // 0 keeps its 42 and the added bytes, 100 to 2999, are zeroed.
    ASSERT_EQ(LocalReAlloc(handle, 3000, LMEM_MOVEABLE | LMEM_ZEROINIT), handle);
    bytes = static_cast<BYTE*>(LocalLock(handle));
    EXPECT_EQ(LocalSize(handle), 3000u);
    EXPECT_EQ(bytes[0], 42);
    EXPECT_EQ(bytes[2999], 0);
    LocalUnlock(handle);
    // LMEM_MODIFY ignores the size of 0 and makes the block discardable, which the discard below
    // needs. After that the handle is still valid but has no memory: size 0 and a null lock.
    ASSERT_EQ(LocalReAlloc(handle, 0, LMEM_MODIFY | LMEM_DISCARDABLE), handle);
    EXPECT_EQ(LocalFlags(handle), UINT(LMEM_DISCARDABLE));
    ASSERT_EQ(LocalDiscard(handle), handle);
    EXPECT_EQ(LocalFlags(handle), UINT(LMEM_DISCARDABLE | LMEM_DISCARDED));
    EXPECT_EQ(LocalLock(handle), nullptr);
    EXPECT_EQ(LocalSize(handle), 0u);
}

TEST_F(LocalMemoryTest, BadHandlesGiveTheFailureValue)
{
    // LocalAlloc is called directly here, so the handle freed on the next line is not in the
    // fixture's list.
    HLOCAL freed = LocalAlloc(LMEM_FIXED, 8);
    ASSERT_EQ(LocalFree(freed), 0);
    const HLOCAL bad[] = {0, freed, 0xFFF0};
    for (HLOCAL handle : bad) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(LocalLock(handle), nullptr);
        EXPECT_FALSE(LocalUnlock(handle));
        EXPECT_EQ(LocalSize(handle), 0u);
        EXPECT_EQ(LocalFlags(handle), 0u);
        EXPECT_EQ(LocalReAlloc(handle, 10, LMEM_MOVEABLE), 0);
        EXPECT_EQ(LocalDiscard(handle), 0);
        EXPECT_EQ(LocalFree(handle), handle);
    }
}

TEST_F(LocalMemoryTest, InjectedFaultFailsAllocations)
{
    PlatformFaultArm(FAULT_LOCALALLOC, 0, 1);
    EXPECT_EQ(Alloc(LMEM_MOVEABLE, 16), 0);
    HLOCAL handle = Alloc(LMEM_MOVEABLE, 16);
    ASSERT_NE(handle, 0);
    // Growing a block passes through the same fault as a new allocation. When it fails, the block
    // stays as it was, at 16 bytes.
    PlatformFaultArm(FAULT_LOCALALLOC, 0, 1);
    EXPECT_EQ(LocalReAlloc(handle, 32, LMEM_MOVEABLE), 0);
    EXPECT_EQ(LocalSize(handle), 16u);
}

}  // namespace

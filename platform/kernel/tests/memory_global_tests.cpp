// Global heap: handles, lock counts, flags, resizing, bad handles, faults.
#include <gtest/gtest.h>

#include <cstring>

#include "memory_fixture.h"

namespace {

using GlobalMemoryTest = GlobalHeapTest;

// A freed handle is kept out of use for at least the next eight allocations, so code that still
// holds it gets a failed lock and not someone else's block. `first` stays in the fixture's list,
// so TearDown passes it to GlobalFree a second time.
TEST_F(GlobalMemoryTest, HandlesAreNonZeroAndFreedOnesComeBackLate)
{
    HGLOBAL first = Alloc(GMEM_MOVEABLE, 16);
    HGLOBAL second = Alloc(GMEM_FIXED, 16);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(GlobalFree(first), 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_NE(Alloc(GMEM_MOVEABLE, 16), first);
    EXPECT_EQ(GlobalLock(first), nullptr);
}

TEST_F(GlobalMemoryTest, LockCountShowsInFlagsAndUnlockTellsWhetherStillLocked)
{
    HGLOBAL handle = Alloc(GMEM_MOVEABLE | GMEM_DISCARDABLE | GMEM_DDESHARE, 100);
    void* first = GlobalLock(handle);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GlobalLock(handle), first);
    EXPECT_EQ(GlobalLock(handle), first);
    // The low bits of the flags hold the lock count: three locks add 3 to the two flag bits.
    // GMEM_MOVEABLE does not show here, so a plain moveable block reports 0.
    EXPECT_EQ(GlobalFlags(handle), UINT(GMEM_DISCARDABLE | GMEM_DDESHARE | 3));
    EXPECT_TRUE(GlobalUnlock(handle));
    EXPECT_TRUE(GlobalUnlock(handle));
    // The result says whether the block is still locked, not whether the call worked: counts 2 and
    // 1 give true, 0 gives false. The fourth unlock finds the count at 0 already and must not wrap
    // it round, which the GMEM_LOCKCOUNT check below confirms.
    EXPECT_FALSE(GlobalUnlock(handle));
    EXPECT_FALSE(GlobalUnlock(handle));
    EXPECT_EQ(GlobalFlags(handle) & GMEM_LOCKCOUNT, 0u);
    EXPECT_EQ(GlobalFlags(Alloc(GMEM_FIXED, 4)), 0u);
}

TEST_F(GlobalMemoryTest, ZeroInitAndSizes)
{
    HGLOBAL handle = Alloc(GHND, 3000);
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(handle));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(GlobalSize(handle), 3000u);
    // ASSERT ends the test at the first wrong byte, where EXPECT could report up to 3000 failures.
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    GlobalUnlock(handle);
}

TEST_F(GlobalMemoryTest, ZeroSizeMoveableBlockStartsDiscarded)
{
    // Size 0 yields a valid handle with no memory behind it, in the same state as a discarded
    // block. GlobalReAlloc then gives it memory under the same handle. A fixed block has no such
    // state, so the same request with GMEM_FIXED fails.
    HGLOBAL handle = Alloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(handle, 0);
    EXPECT_TRUE(IsDiscarded(handle));
    EXPECT_EQ(GlobalLock(handle), nullptr);
    EXPECT_EQ(GlobalReAlloc(handle, 64, GMEM_MOVEABLE), handle);
    EXPECT_NE(GlobalLock(handle), nullptr);
    GlobalUnlock(handle);
    EXPECT_EQ(Alloc(GMEM_FIXED, 0), 0);
}

TEST_F(GlobalMemoryTest, HandleIsFoundFromItselfAndFromAnyAddressInside)
{
    HGLOBAL handle = Alloc(GMEM_MOVEABLE | GMEM_DISCARDABLE, 256);
    BYTE* bytes = static_cast<BYTE*>(GlobalLock(handle));
    ASSERT_NE(bytes, nullptr);
    // While the block is resident, both words of the result carry the handle; once it is
    // discarded, the high word is 0. A handle of 0x0012 would give 0x00120012 here and 0x00000012
    // after the discard.
    EXPECT_EQ(GlobalHandle(handle), DWORD(MAKELONG(handle, handle)));
    EXPECT_EQ(GlobalPtrHandle(bytes), handle);
    EXPECT_EQ(GlobalPtrHandle(bytes + 255), handle);
    // The block covers offsets 0 to 255. The address one past it may belong to another block, so
    // the test asks only for a different answer, not for 0.
    EXPECT_NE(GlobalPtrHandle(bytes + 256), handle);
    GlobalUnlock(handle);
    ASSERT_EQ(GlobalDiscard(handle), handle);
    EXPECT_EQ(GlobalHandle(handle), DWORD(handle));
    int onStack = 0;
    EXPECT_EQ(GlobalPtrHandle(&onStack), 0);
}

TEST_F(GlobalMemoryTest, ReAllocKeepsContentsAndZeroesAddedBytes)
{
    HGLOBAL handle = Alloc(GMEM_MOVEABLE, 1000);
    Fill(handle, 0x5A);
    // Growing may move the block, so the pointer is fetched again afterwards. GMEM_ZEROINIT clears
    // just the added bytes, 1000 to 199999, and the old contents must survive.
    ASSERT_EQ(GlobalReAlloc(handle, 200000, GMEM_MOVEABLE | GMEM_ZEROINIT), handle);
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(handle));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(GlobalSize(handle), 200000u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(bytes[i], 0x5A) << i;
    for (int i = 1000; i < 200000; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    GlobalUnlock(handle);
    ASSERT_EQ(GlobalReAlloc(handle, 10, GMEM_MOVEABLE), handle);
    bytes = static_cast<const BYTE*>(GlobalLock(handle));
    EXPECT_EQ(GlobalSize(handle), 10u);
    EXPECT_EQ(std::memcmp(bytes, "\x5A\x5A\x5A\x5A\x5A\x5A\x5A\x5A\x5A\x5A", 10), 0);
    GlobalUnlock(handle);
}

TEST_F(GlobalMemoryTest, LockedBlockNeverMoves)
{
    HGLOBAL handle = Alloc(GMEM_MOVEABLE, 4096);
    Fill(handle, 7);
    // This lock is held across the three resizes below. Fill has released its own, so the count is
    // exactly 1.
    BYTE* bytes = static_cast<BYTE*>(GlobalLock(handle));
    // Growing to 1 MB would mean moving the block, which its lock forbids, so the call returns 0
    // and leaves block and size as they were.
    EXPECT_EQ(GlobalReAlloc(handle, 1024 * 1024, GMEM_MOVEABLE), 0);
    EXPECT_EQ(GlobalSize(handle), 4096u);
    EXPECT_EQ(GlobalReAlloc(handle, 100, GMEM_MOVEABLE), handle);
    // Growing back to 4096 fits in the room the block had before it shrank, so it works under lock
    // and at the same address. The zeroing starts at the current size of 100: byte 99 keeps its 7,
    // while byte 100, also filled with 7 earlier, becomes 0.
    EXPECT_EQ(GlobalReAlloc(handle, 4096, GMEM_MOVEABLE | GMEM_ZEROINIT), handle);
    EXPECT_EQ(GlobalLock(handle), bytes);
    EXPECT_EQ(bytes[99], 7);
    EXPECT_EQ(bytes[100], 0);
    EXPECT_EQ(bytes[4095], 0);
    // Two unlocks, because the address check above took a second lock.
    GlobalUnlock(handle);
    GlobalUnlock(handle);
}

TEST_F(GlobalMemoryTest, FixedBlockMovesOnlyWhenAllowed)
{
    HGLOBAL handle = Alloc(GMEM_FIXED, 64);
    Fill(handle, 3);
    // With flags of 0 a fixed block may not move, so growing from 64 bytes to 1 MB fails.
    // GMEM_MOVEABLE in the next call permits the move for that resize; handle and contents stay.
    EXPECT_EQ(GlobalReAlloc(handle, 1 << 20, 0), 0);
    ASSERT_EQ(GlobalReAlloc(handle, 1 << 20, GMEM_MOVEABLE), handle);
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(handle));
    EXPECT_EQ(bytes[63], 3);
    GlobalUnlock(handle);
}

TEST_F(GlobalMemoryTest, ModifyChangesOnlyTheKind)
{
    HGLOBAL handle = Alloc(GMEM_MOVEABLE, 500);
    // With GMEM_MODIFY the size argument is ignored: the block keeps its 500 bytes despite the 7,
    // and despite the 0 further down. Leaving out GMEM_DISCARDABLE takes that flag away again.
    ASSERT_EQ(GlobalReAlloc(handle, 7, GMEM_MODIFY | GMEM_DISCARDABLE), handle);
    EXPECT_EQ(GlobalFlags(handle), UINT(GMEM_DISCARDABLE));
    EXPECT_EQ(GlobalSize(handle), 500u);
    ASSERT_EQ(GlobalReAlloc(handle, 0, GMEM_MODIFY), handle);
    EXPECT_EQ(GlobalFlags(handle), 0u);
    HGLOBAL fixed = Alloc(GMEM_FIXED, 8);
    // A fixed block accepts the call and returns its handle, but does not become discardable.
    ASSERT_EQ(GlobalReAlloc(fixed, 0, GMEM_MODIFY | GMEM_DISCARDABLE), fixed);
    EXPECT_EQ(GlobalFlags(fixed), 0u);
}

TEST_F(GlobalMemoryTest, BadHandlesGiveTheFailureValue)
{
    HGLOBAL freed = GlobalAlloc(GMEM_MOVEABLE, 8);
    ASSERT_EQ(GlobalFree(freed), 0);
    // Three kinds of bad handle: null, one that was valid until just now, and a number this test
    // was never given.
    const HGLOBAL bad[] = {0, freed, 0xFFF0};
    for (HGLOBAL handle : bad) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(GlobalLock(handle), nullptr);
        EXPECT_FALSE(GlobalUnlock(handle));
        EXPECT_EQ(GlobalSize(handle), 0u);
        EXPECT_EQ(GlobalFlags(handle), 0u);
        EXPECT_EQ(GlobalHandle(handle), 0u);
        EXPECT_EQ(GlobalReAlloc(handle, 100, GMEM_MOVEABLE), 0);
        EXPECT_EQ(GlobalReAlloc(handle, 0, GMEM_MODIFY | GMEM_DISCARDABLE), 0);
        EXPECT_EQ(GlobalDiscard(handle), 0);
        EXPECT_EQ(GlobalLRUOldest(handle), 0);
        EXPECT_EQ(GlobalLRUNewest(handle), 0);
        // GlobalFree reports failure by returning the handle and success by returning 0, so for
        // handle 0 the two look the same.
        EXPECT_EQ(GlobalFree(handle), handle);
    }
    EXPECT_EQ(GlobalHandle(0x10000u + freed), 0u);
    EXPECT_EQ(GlobalPtrHandle(nullptr), 0);
}

TEST_F(GlobalMemoryTest, InjectedFaultFailsAllocationsButNotShrinking)
{
    HGLOBAL handle = Alloc(GMEM_MOVEABLE, 4096);
    // The numbers are how many calls to let pass and how many to fail after that: 1, 1 gives
    // success, failure, success.
    PlatformFaultArm(FAULT_GLOBALALLOC, 1, 1);
    EXPECT_NE(Alloc(GMEM_MOVEABLE, 16), 0);
    EXPECT_EQ(Alloc(GMEM_MOVEABLE, 16), 0);
    EXPECT_NE(Alloc(GMEM_MOVEABLE, 16), 0);
    PlatformFaultArm(FAULT_GLOBALALLOC, 0, -1);
    // Growing counts as an allocation and meets the fault. Shrinking does not, so it succeeds
    // while the fault is still armed.
    EXPECT_EQ(GlobalReAlloc(handle, 8192, GMEM_MOVEABLE), 0);
    EXPECT_EQ(GlobalReAlloc(handle, 1024, GMEM_MOVEABLE), handle);
    EXPECT_EQ(GlobalSize(handle), 1024u);
}

TEST_F(GlobalMemoryTest, BlockLargerThanTheBudgetFails)
{
    SetBudgetKB(64);
    // The budget is 65536 bytes and counts the requested size alone: 65537 fails, while 65536 fits
    // and leaves nothing free. Growing that block by a single byte fails too.
    EXPECT_EQ(Alloc(GMEM_MOVEABLE, 64 * kKB + 1), 0);
    HGLOBAL handle = Alloc(GMEM_MOVEABLE, 64 * kKB);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(GetFreeSpace(0), 0u);
    EXPECT_EQ(GlobalReAlloc(handle, 64 * kKB + 1, GMEM_MOVEABLE), 0);
}

LONG SampleProc() { return 1; }

TEST(FlatMemoryTest, SegmentsAndProcInstancesAreIdentities)
{
    FARPROC proc = SampleProc;
    // The proc instance is the function pointer itself, so callers may compare the two or use
    // either.
    EXPECT_EQ(MakeProcInstance(proc, 1), proc);
    FreeProcInstance(proc);
    // UINT(-1) is the Windows convention for the current data segment.
    EXPECT_NE(LockSegment(UINT(-1)), 0);
    UnlockSegment(UINT(-1));
}

}  // namespace

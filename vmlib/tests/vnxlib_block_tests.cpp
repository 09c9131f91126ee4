// Blocks: allocation, locking, discarding and reading back, the table, the
// small-block store and the swap file, and bad handles.
#include "vnxlib_fixture.h"

#include "block_table.h"

#include <climits>

using namespace vnxtest;

namespace {

class VnxBlocks : public VnxTest {
protected:
    void SetUp() override
    {
        VnxTest::SetUp();
        c = Register();
        ASSERT_EQ(c, 0);
    }
    int c = -1;
};

TEST_F(VnxBlocks, ABlockSurvivesBothKindsOfDiscard)
{
    for (DWORD size : {DWORD(1), DWORD(1000), DWORD(1025), DWORD(16032), DWORD(60000)}) {
        HANDLE h = Written(c, size, size);
        ASSERT_NE(h, 0) << size;
        VNXVIRTUALDISCARD(c, h);
        EXPECT_TRUE(ReadsBack(c, h, size, size)) << "after VNXVIRTUALDISCARD, size " << size;
        GlobalCompact(DWORD(-1));  // the heap discards every unlocked block
        EXPECT_TRUE(ReadsBack(c, h, size, size)) << "after the heap's discard, size " << size;
        // Clean now: discarded again without being written, still the same.
        GlobalCompact(DWORD(-1));
        EXPECT_TRUE(ReadsBack(c, h, size, size)) << size;
        EXPECT_EQ(VNXVIRTUALSIZE(c, h), size);
    }
}

TEST(VnxSwapDrives, ABlockGoesToTheNextDriveWhenTheFirstIsFull)
{
    ResetPlatform();
    TempFolder d, e;
    PlatformSettingOverride("Drives", ("D=" + d.host + ";E=" + e.host).c_str());
    SetVnxlib("dwtemp", "D:\\;E:\\");
    PlatformFaultSetDiskFree(20480);  // each drive: room for one band
    int c = VNXVIRTUALINIT(kInstance);
    ASSERT_EQ(c, 0);
    HANDLE first = VNXVIRTUALALLOC(c, 0, 16032);
    HANDLE second = VNXVIRTUALALLOC(c, 0, 16032);
    ASSERT_NE(second, 0);
    for (HANDLE h : {first, second}) {
        Fill(VNXVIRTUALLOCK(c, h), 16032, h);
        VNXVIRTUALDIRTY(c, h, 1);
        VNXVIRTUALUNLOCK(c, h);
        VNXVIRTUALDISCARD(c, h);
    }
    EXPECT_EQ(d.SwapSize(), 16032);
    EXPECT_EQ(e.SwapSize(), 16032);
    for (HANDLE h : {first, second}) {
        LPVOID bytes = VNXVIRTUALLOCK(c, h);
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(FirstDifference(bytes, 16032, h), -1);
        VNXVIRTUALUNLOCK(c, h);
    }
    VNXVIRTUALEXIT(c);
    EXPECT_TRUE(d.SwapFiles().empty());
    EXPECT_TRUE(e.SwapFiles().empty());
    ResetPlatform();
}

TEST_F(VnxBlocks, OneKilobyteGoesToTheSmallBlockStoreAndMoreToTheSwapFile)
{
    HANDLE small = Written(c, 1024, 1);
    VNXVIRTUALDISCARD(c, small);
    EXPECT_EQ(folder.SwapSize(), 0);
    HANDLE large = Written(c, 1025, 2);
    VNXVIRTUALDISCARD(c, large);
    EXPECT_EQ(folder.SwapSize(), 1025);
    EXPECT_TRUE(ReadsBack(c, small, 1024, 1));
    EXPECT_TRUE(ReadsBack(c, large, 1025, 2));
}

TEST_F(VnxBlocks, FreeingTheLastBlockOfTheSwapFileShortensIt)
{
    HANDLE first = Written(c, 3000, 1);
    HANDLE second = Written(c, 2000, 2);
    VNXVIRTUALDISCARD(c, first);
    VNXVIRTUALDISCARD(c, second);
    ASSERT_EQ(folder.SwapSize(), 5000);
    VNXVIRTUALFREE(c, second);
    EXPECT_EQ(folder.SwapSize(), 3000);
    // A block freed in the middle leaves a gap that the next block of its
    // size fills first.
    HANDLE third = Written(c, 1500, 3);
    VNXVIRTUALDISCARD(c, third);
    VNXVIRTUALFREE(c, first);
    EXPECT_EQ(folder.SwapSize(), 4500);
    HANDLE fourth = Written(c, 2500, 4);
    VNXVIRTUALDISCARD(c, fourth);
    EXPECT_EQ(folder.SwapSize(), 4500);
    EXPECT_TRUE(ReadsBack(c, third, 1500, 3));
    EXPECT_TRUE(ReadsBack(c, fourth, 2500, 4));
    VNXVIRTUALFREE(c, third);
    EXPECT_EQ(folder.SwapSize(), 2500);
}

TEST_F(VnxBlocks, ABlockTakenBackFromTheSmallBlockStoreIsStoredAgain)
{
    HANDLE h = Written(c, 500, 7);
    VNXVIRTUALDISCARD(c, h);
    // Taken back and left unchanged: memory now holds its only copy.
    ASSERT_NE(VNXVIRTUALLOCK(c, h), nullptr);
    VNXVIRTUALUNLOCK(c, h);
    VNXVIRTUALDISCARD(c, h);
    EXPECT_TRUE(ReadsBack(c, h, 500, 7));
}

TEST_F(VnxBlocks, DirtyOutOfMemoryOrCleanWithoutCopyLosesNothing)
{
    HANDLE stored = Written(c, 3000, 1);
    VNXVIRTUALDISCARD(c, stored);
    VNXVIRTUALDIRTY(c, stored, 1);  // not locked: nothing changed
    EXPECT_TRUE(ReadsBack(c, stored, 3000, 1));
    HANDLE fresh = Written(c, 3000, 2);
    VNXVIRTUALDIRTY(c, fresh, 0);  // never stored: memory is its only copy
    VNXVIRTUALDISCARD(c, fresh);
    EXPECT_TRUE(ReadsBack(c, fresh, 3000, 2));
}

TEST_F(VnxBlocks, DirtyOnEveryLockIsWrittenWithoutBeingMarked)
{
    HANDLE h = Written(c, 4000, 1, VNX_DIRTY_ON_LOCK);
    VNXVIRTUALDISCARD(c, h);
    LPVOID bytes = VNXVIRTUALLOCK(c, h);
    ASSERT_NE(bytes, nullptr);
    Fill(bytes, 4000, 2);  // changed without VNXVIRTUALDIRTY
    VNXVIRTUALUNLOCK(c, h);
    VNXVIRTUALDISCARD(c, h);
    EXPECT_TRUE(ReadsBack(c, h, 4000, 2));
}

TEST_F(VnxBlocks, AllocationNeverPromisesMoreThanTheDiskHolds)
{
    PlatformFaultSetDiskFree(1 << 20);
    VIRTRECALCDISKSPACE();
    EXPECT_EQ(VNXVIRTUALALLOC(c, 0, (1 << 20) + 1), 0);  // memory would have room
    HANDLE most = VNXVIRTUALALLOC(c, 0, 600 << 10);
    ASSERT_NE(most, 0);
    EXPECT_EQ(VNXVIRTUALCOMPACT(c, 0), DWORD(424 << 10));
    EXPECT_EQ(VNXVIRTUALALLOC(c, 0, 600 << 10), 0);
    VNXVIRTUALFREE(c, most);
    EXPECT_NE(VNXVIRTUALALLOC(c, 0, 600 << 10), 0);
    EXPECT_EQ(VIRTTOTALSIZE(), DWORD(1 << 20));
}

TEST_F(VnxBlocks, TheTableGrowsToTheHandleSpaceAndShrinksToSixteen)
{
    std::vector<HANDLE> handles;
    for (HANDLE h; (h = VNXVIRTUALALLOC(c, 0, 1)) != 0;)
        handles.push_back(h);
    // Every entry but the swap file's head.
    EXPECT_EQ(handles.size(), 65534u);
    EXPECT_EQ(vnx::TableCapacity(), 65535u);
    EXPECT_EQ(handles.back(), 65534);
    for (size_t i = 40; i < handles.size(); ++i)
        VNXVIRTUALFREE(c, handles[i]);
    EXPECT_EQ(vnx::TableCapacity(), 41u);
    for (size_t i = 20; i < 40; ++i)
        VNXVIRTUALFREE(c, handles[i]);
    EXPECT_EQ(vnx::TableCapacity(), 21u);
    for (size_t i = 0; i < 20; ++i)
        VNXVIRTUALFREE(c, handles[i]);
    EXPECT_EQ(vnx::TableCapacity(), 16u);
    // Freed entries are taken again from the lowest.
    EXPECT_EQ(VNXVIRTUALALLOC(c, 0, 1), 1);
}

void CountBeep(UINT, void* context) { ++*static_cast<int*>(context); }

TEST_F(VnxBlocks, ATableThatCannotGrowBeepsAndRefuses)
{
    for (int i = 0; i < 15; ++i)  // with the swap file's head: all 16 entries
        ASSERT_NE(VNXVIRTUALALLOC(c, 0, 10), 0);
    int beeps = 0;
    UserSetBeepHook(CountBeep, &beeps);
    PlatformFaultArm(FAULT_GLOBALALLOC, 0, -1);
    EXPECT_EQ(VNXVIRTUALALLOC(c, 0, 10), 0);
    EXPECT_EQ(beeps, 1);
    PlatformFaultClearAll();
    EXPECT_EQ(VNXVIRTUALALLOC(c, 0, 10), 16);
    UserSetBeepHook(nullptr, nullptr);
}

TEST_F(VnxBlocks, BadHandlesAndClientsAreIgnored)
{
    int other = Register(HINSTANCE(kInstance + 1));
    HANDLE mine = Written(c, 2000, 1);
    HANDLE theirs = Written(other, 2000, 2);
    HANDLE freed = Written(c, 2000, 3);
    VNXVIRTUALFREE(c, freed);
    const int handles[] = {0, -1, -5, INT_MIN, int(vnx::TableCapacity()), 65535, 65536, INT_MAX, freed, theirs};
    for (int h : handles) {
        EXPECT_EQ(VNXVIRTUALLOCK(c, h), nullptr) << h;
        EXPECT_EQ(VNXVIRTUALSIZE(c, h), 0u) << h;
        EXPECT_EQ(VNXVIRTUALREALLOC(c, h, 10, 0), 0) << h;
        VNXVIRTUALUNLOCK(c, h);
        VNXVIRTUALDIRTY(c, h, 1);
        VNXVIRTUALDISCARD(c, h);
        VNXVIRTUALFREE(c, h);
    }
    for (int client : {-1, 15, 16, 99, 5}) {
        EXPECT_EQ(VNXVIRTUALALLOC(client, 0, 100), 0) << client;
        EXPECT_EQ(VNXVIRTUALLOCK(client, mine), nullptr) << client;
        EXPECT_EQ(VNXVIRTUALCOMPACT(client, 0), 0u) << client;
        VNXVIRTUALFREE(client, mine);
        VNXVIRTUALEXIT(client);
    }
    EXPECT_EQ(VNXVIRTUALALLOC(c, 0, 0), 0);
    EXPECT_EQ(VNXVIRTUALNOTIFY(0), TRUE);
    EXPECT_EQ(VNXVIRTUALNOTIFY(0xFFFF), TRUE);
    VIRTUALDUMP(0);
    // Nothing above reached the blocks.
    EXPECT_TRUE(ReadsBack(c, mine, 2000, 1));
    EXPECT_TRUE(ReadsBack(other, theirs, 2000, 2));
}

TEST_F(VnxBlocks, BlocksTooLargeForOneWriteStayInMemory)
{
    HANDLE huge = Written(c, 70000, 1);
    ASSERT_NE(huge, 0);
    VNXVIRTUALDISCARD(c, huge);
    GlobalCompact(DWORD(-1));
    EXPECT_EQ(folder.SwapSize(), 0);
    // The refused block took no place in the file: the next one starts it.
    HANDLE next = Written(c, 2000, 2);
    VNXVIRTUALDISCARD(c, next);
    EXPECT_EQ(folder.SwapSize(), 2000);
    EXPECT_TRUE(ReadsBack(c, huge, 70000, 1));
    EXPECT_TRUE(ReadsBack(c, next, 2000, 2));
}

TEST_F(VnxBlocks, AFullDiskRefusesTheDiscardAndLosesNothing)
{
    HANDLE large = Written(c, 2000, 1);
    PlatformFaultSetWriteLimit(1000);  // the disk fills in the middle of the write
    VNXVIRTUALDISCARD(c, large);
    GlobalCompact(DWORD(-1));
    LPVOID bytes = VNXVIRTUALLOCK(c, large);
    ASSERT_NE(bytes, nullptr);
    EXPECT_TRUE(Resident(bytes));  // still in memory: it was never given up
    VNXVIRTUALUNLOCK(c, large);
    EXPECT_TRUE(ReadsBack(c, large, 2000, 1));
    PlatformFaultSetWriteLimit(-1);
    // The half-written place was given back: the next block goes there.
    HANDLE next = Written(c, 3000, 2);
    VNXVIRTUALDISCARD(c, next);
    VNXVIRTUALDISCARD(c, large);
    EXPECT_EQ(folder.SwapSize(), 5000);
    EXPECT_TRUE(ReadsBack(c, large, 2000, 1));
    EXPECT_TRUE(ReadsBack(c, next, 3000, 2));
}

TEST_F(VnxBlocks, AFlushThatFailsKeepsTheRecordsItCouldNotWrite)
{
    HANDLE a = Written(c, 1000, 1);
    HANDLE b = Written(c, 1000, 2);
    HANDLE d = Written(c, 1000, 3);
    VNXVIRTUALDISCARD(c, a);
    VNXVIRTUALDISCARD(c, b);  // the store holds both
    PlatformFaultSetWriteLimit(1000);  // room for one record only
    VNXVIRTUALDISCARD(c, d);  // flushes a, keeps b, and d finds room beside b
    EXPECT_EQ(folder.SwapSize(), 1000);
    HANDLE e = Written(c, 1000, 4);
    VNXVIRTUALDISCARD(c, e);  // no room even after a flush: refused
    GlobalCompact(DWORD(-1));
    PlatformFaultSetWriteLimit(-1);
    EXPECT_TRUE(ReadsBack(c, a, 1000, 1));
    EXPECT_TRUE(ReadsBack(c, b, 1000, 2));
    EXPECT_TRUE(ReadsBack(c, d, 1000, 3));
    EXPECT_TRUE(ReadsBack(c, e, 1000, 4));
}

TEST_F(VnxBlocks, ReallocKeepsTheContents)
{
    HANDLE h = Written(c, 3000, 5);
    VNXVIRTUALDISCARD(c, h);
    ASSERT_EQ(VNXVIRTUALREALLOC(c, h, 6000, 0), h);  // from the swap file
    EXPECT_EQ(VNXVIRTUALSIZE(c, h), 6000u);
    EXPECT_TRUE(ReadsBack(c, h, 3000, 5));
    GlobalCompact(DWORD(-1));  // the grown block is stored whole again
    EXPECT_TRUE(ReadsBack(c, h, 3000, 5));
    ASSERT_EQ(VNXVIRTUALREALLOC(c, h, 800, 0), h);
    GlobalCompact(DWORD(-1));
    EXPECT_TRUE(ReadsBack(c, h, 800, 5));
    EXPECT_EQ(VNXVIRTUALREALLOC(c, h, 800, 0), h);
    PlatformFaultSetDiskFree(1 << 20);
    VIRTRECALCDISKSPACE();
    EXPECT_EQ(VNXVIRTUALREALLOC(c, h, 2 << 20, 0), 0);  // more than the disk holds
    EXPECT_EQ(VNXVIRTUALSIZE(c, h), 800u);
}

TEST_F(VnxBlocks, CompactAnswersWhetherABlockFits)
{
    PlatformFaultSetDiskFree(1 << 20);
    VIRTRECALCDISKSPACE();
    EXPECT_EQ(VNXVIRTUALCOMPACT(c, 4000), 4000u);
    HANDLE h = Written(c, 4000, 1);
    VNXVIRTUALDISCARD(c, h);
    // Larger than any place: the first file's blocks are taken out of it,
    // and the largest place is then the whole disk.
    EXPECT_EQ(VNXVIRTUALCOMPACT(c, 2 << 20), DWORD(1 << 20));
    EXPECT_EQ(folder.SwapSize(), 0);
    EXPECT_TRUE(ReadsBack(c, h, 4000, 1));
}

}  // namespace

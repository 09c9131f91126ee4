// Global heap under its budget: least-recently-used discards, the notify
// callback (refusals, re-entrant callbacks), explicit discards, compaction.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "memory_fixture.h"

namespace {

// Exercises how the global heap makes room under a 64 KB budget: which blocks it discards, in what
// order, and how it respects the answers of the notify callback. Notify is registered with the
// heap in SetUp; it records each offer with its nesting and passes the question to g_answer, which
// a test sets to agree, refuse or use the heap itself. With no g_answer set, it agrees. Most tests
// begin with FillBudget, after which any further allocation has to discard something. The
// recorder's globals are shared by the tests, so SetUp clears them.
constexpr UINT kNotifyBlock = GMEM_MOVEABLE | GMEM_DISCARDABLE | GMEM_NOTIFY;
constexpr UINT kQuietBlock = GMEM_MOVEABLE | GMEM_DISCARDABLE;

struct Offer {
    HGLOBAL handle;
    int depth;  // 1 for an offer made outside any callback
};

// What the notify callback does; every call is recorded with its nesting.
std::function<BOOL(HGLOBAL)> g_answer;
std::vector<Offer> g_offers;
int g_depth = 0;

// The offer is recorded before it is answered, so outer offers stand ahead of those they lead to.
// The depth stays raised while g_answer runs: an allocation made there that offers another block
// records depth 2.
BOOL Notify(HGLOBAL handle)
{
    ++g_depth;
    g_offers.push_back({handle, g_depth});
    BOOL answer = g_answer ? g_answer(handle) : TRUE;
    --g_depth;
    return answer;
}

// GCC takes void (*)() as matching any function type, so the step through it avoids a warning
// about incompatible casts.
FARPROC NotifyProc() { return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&Notify)); }

class DiscardTest : public GlobalHeapTest {
protected:
    void SetUp() override
    {
        g_answer = nullptr;
        g_offers.clear();
        g_depth = 0;
        SetBudgetKB(64);
        GlobalNotify(NotifyProc());
    }

    void TearDown() override
    {
        // Tests' lambdas capture their local variables by reference, and those are gone by now.
        // Dropping the answer first keeps an offer made during teardown from reaching them.
        g_answer = nullptr;
        GlobalHeapTest::TearDown();
    }

    // Four 16 KB blocks of `flags`, filling the 64 KB budget, oldest first.
    std::vector<HGLOBAL> FillBudget(UINT flags)
    {
        std::vector<HGLOBAL> blocks;
        for (int i = 0; i < 4; ++i) {
            blocks.push_back(Alloc(flags, 16 * kKB));
            // Block i is filled with i + 1, so the contents later tell which block was kept.
            Fill(blocks.back(), BYTE(i + 1));
        }
        return blocks;
    }

    static std::vector<HGLOBAL> Offered()
    {
        std::vector<HGLOBAL> handles;
        for (const Offer& offer : g_offers)
            handles.push_back(offer.handle);
        return handles;
    }
};

TEST_F(DiscardTest, LeastRecentlyUsedBlockGoesFirstAndGivesBackItsMemory)
{
    std::vector<HGLOBAL> b = FillBudget(kQuietBlock);
    GlobalLock(b[0]);
    GlobalUnlock(b[0]);                      // order now 1 2 3 0
    GlobalLRUOldest(b[3]);                   // 3 1 2 0
    GlobalLRUNewest(b[1]);                   // 3 2 0 1
    // Each request of 16 KB costs one old block. The order stands at 3 2 0 1, so b[3] goes for the
    // first and b[2] for the second.
    ASSERT_NE(Alloc(kQuietBlock, 16 * kKB), 0);
    ASSERT_NE(Alloc(kQuietBlock, 16 * kKB), 0);
    EXPECT_TRUE(IsDiscarded(b[3]));
    EXPECT_TRUE(IsDiscarded(b[2]));
    EXPECT_FALSE(IsDiscarded(b[0]));
    EXPECT_FALSE(IsDiscarded(b[1]));
    // A discarded block keeps its handle: it locks as null and has size 0, and its flags still
    // answer.
    EXPECT_EQ(GlobalLock(b[3]), nullptr);
    EXPECT_EQ(GlobalSize(b[3]), 0u);
    EXPECT_EQ(GlobalFlags(b[3]), UINT(GMEM_DISCARDABLE | GMEM_DISCARDED));
    HEAPSTATS stats = Stats();
    // Two surviving blocks and two new ones of 16 KB make 64 KB. The peak is no higher, so old
    // memory was released before new memory was counted.
    EXPECT_EQ(stats.cbLive, 64 * kKB);
    EXPECT_EQ(stats.cbPeak, 64 * kKB);
    EXPECT_EQ(stats.nDiscards, 2u);
    EXPECT_TRUE(g_offers.empty());  // no block asked for notification
}

TEST_F(DiscardTest, LockedFixedAndNonDiscardableBlocksStay)
{
    Alloc(GMEM_FIXED, 16 * kKB);
    Alloc(GMEM_MOVEABLE, 16 * kKB);
    HGLOBAL locked = Alloc(kNotifyBlock, 16 * kKB);
    GlobalLock(locked);
    // The budget is now full, and this is the one block that may go: the others are fixed, not
    // discardable, or locked.
    HGLOBAL quiet = Alloc(kQuietBlock, 16 * kKB);
    // Either flag forbids discarding, so even one byte fails and the quiet block is left alone.
    EXPECT_EQ(Alloc(GMEM_MOVEABLE | GMEM_NODISCARD, 1), 0);
    EXPECT_EQ(Alloc(GMEM_MOVEABLE | GMEM_NOCOMPACT, 1), 0);
    EXPECT_FALSE(IsDiscarded(quiet));
    ASSERT_NE(Alloc(GMEM_MOVEABLE, 16 * kKB), 0);
    EXPECT_TRUE(IsDiscarded(quiet));
    // The quiet block has been replaced by one that cannot be discarded, so nothing is left to
    // give up.
    EXPECT_EQ(Alloc(GMEM_MOVEABLE, 1), 0);
    EXPECT_FALSE(IsDiscarded(locked));
    // The locked block has the notify flag but is passed over without a question.
    EXPECT_TRUE(g_offers.empty());
    GlobalUnlock(locked);
}

TEST_F(DiscardTest, RefusedBlockStaysAndTheNextOneIsTried)
{
    std::vector<HGLOBAL> b = FillBudget(kNotifyBlock);
    g_answer = [&](HGLOBAL handle) { return handle == b[0] ? FALSE : TRUE; };
    ASSERT_NE(Alloc(GMEM_MOVEABLE, 16 * kKB), 0);
    // Discarding b[1] frees the 16 KB needed, so b[2] and b[3] are not asked.
    EXPECT_EQ(Offered(), (std::vector<HGLOBAL>{b[0], b[1]}));
    EXPECT_FALSE(IsDiscarded(b[0]));
    EXPECT_TRUE(IsDiscarded(b[1]));
    const BYTE* kept = static_cast<const BYTE*>(GlobalLock(b[0]));
    ASSERT_NE(kept, nullptr);
    // The last byte still holds 1, the fill of b[0]: a refusal must leave the contents whole.
    EXPECT_EQ(kept[16 * kKB - 1], 1);
    GlobalUnlock(b[0]);
}

TEST_F(DiscardTest, AllocationFailsWhenEveryBlockIsRefusedEachAskedOnce)
{
    std::vector<HGLOBAL> b = FillBudget(kNotifyBlock);
    const std::function<BOOL(HGLOBAL)> refusals[] = {
        [](HGLOBAL) { return FALSE; },
        // A refusal that first needs memory itself: its allocation must not
        // ask the blocks already refused again.
        [](HGLOBAL) {
            // This runs inside an offer, so the blocks are asked in a chain: the allocation made
            // during b[0]'s offer asks b[1], and so on to b[3], where no block is left to ask.
            EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 1), 0);
            return FALSE;
        },
    };
    for (const auto& refusal : refusals) {
        // The second round expects all four blocks again, so a refusal counts for one allocation
        // and is not remembered for the next.
        g_offers.clear();
        g_answer = refusal;
        EXPECT_EQ(Alloc(GMEM_MOVEABLE, 1), 0);
        EXPECT_EQ(Offered(), b);
    }
    for (HGLOBAL handle : b)
        EXPECT_FALSE(IsDiscarded(handle));
}

TEST_F(DiscardTest, CallbackMayAllocateAndReadWhileAsked)
{
    std::vector<HGLOBAL> b = FillBudget(kNotifyBlock);
    HGLOBAL madeInside = 0;
    bool allocating = false;
    int readBack = 0;
    g_answer = [&](HGLOBAL handle) {
        // As a swap store does: it needs memory, then reads the block out.
        if (!allocating) {
            // Set before the allocation, because that allocation offers b[1] and comes back into
            // this lambda, which then only reads.
            allocating = true;
            madeInside = Alloc(GMEM_MOVEABLE, 16 * kKB);
        }
        const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(handle));
        // Position in b plus 1 is the value FillBudget wrote.
        BYTE expected = BYTE(std::find(b.begin(), b.end(), handle) - b.begin() + 1);
        readBack += bytes && bytes[16 * kKB - 1] == expected;
        GlobalUnlock(handle);
        return TRUE;
    };
    // This request offers b[0] at depth 1. The callback's own request offers b[1] at depth 2,
    // takes its 16 KB, and then b[0] is read and released for this one. Both blocks are read
    // before they go, hence two good reads.
    ASSERT_NE(Alloc(GMEM_MOVEABLE, 16 * kKB), 0);
    ASSERT_NE(madeInside, 0);
    EXPECT_EQ(readBack, 2);
    ASSERT_EQ(g_offers.size(), 2u);
    EXPECT_EQ(g_offers[0].handle, b[0]);
    EXPECT_EQ(g_offers[0].depth, 1);
    EXPECT_EQ(g_offers[1].handle, b[1]);  // never b[0] again from inside its own offer
    EXPECT_EQ(g_offers[1].depth, 2);
    EXPECT_TRUE(IsDiscarded(b[0]));
    EXPECT_TRUE(IsDiscarded(b[1]));
    EXPECT_FALSE(IsDiscarded(b[2]));
    // The two blocks left and the two made here fill the budget exactly; an allocation inside the
    // callback must not push it over.
    EXPECT_LE(Stats().cbLive, 64 * kKB);
}

TEST_F(DiscardTest, CallbackMayFreeOrDiscardTheBlockItIsAskedAbout)
{
    std::vector<HGLOBAL> b = FillBudget(kNotifyBlock);
    // The answer is FALSE though the memory has already gone. The heap has to look at the block
    // again after the callback, since the handle may no longer exist.
    g_answer = [&](HGLOBAL handle) {
        if (handle == b[0])
            GlobalFree(handle);
        else
            GlobalDiscard(handle);
        return FALSE;
    };
    // 32 KB needs two blocks: b[0] is freed by the callback and b[1] discarded by it, so b[2]
    // stays.
    ASSERT_NE(Alloc(GMEM_MOVEABLE, 32 * kKB), 0);
    EXPECT_EQ(GlobalSize(b[0]), 0u);
    EXPECT_EQ(GlobalFlags(b[0]), 0u);  // freed: no longer a handle
    EXPECT_TRUE(IsDiscarded(b[1]));
    EXPECT_FALSE(IsDiscarded(b[2]));
}

TEST_F(DiscardTest, ExplicitDiscardIsOfferedFirst)
{
    HGLOBAL handle = Alloc(kNotifyBlock, 100);
    Fill(handle, 9);
    g_answer = [](HGLOBAL) { return FALSE; };
    // Size 0 with GMEM_MOVEABLE asks for a discard; a refusal returns 0 and keeps the block.
    EXPECT_EQ(GlobalReAlloc(handle, 0, GMEM_MOVEABLE), 0);
    EXPECT_FALSE(IsDiscarded(handle));
    g_answer = nullptr;
    GlobalLock(handle);
    EXPECT_EQ(GlobalDiscard(handle), 0);  // locked
    GlobalUnlock(handle);
    EXPECT_EQ(GlobalReAlloc(handle, 0, GMEM_MOVEABLE), handle);
    EXPECT_TRUE(IsDiscarded(handle));
    // One offer was refused and one accepted. The attempt on the locked block made none.
    EXPECT_EQ(Offered(), (std::vector<HGLOBAL>{handle, handle}));
    EXPECT_EQ(GlobalDiscard(handle), handle);  // already discarded
    EXPECT_EQ(GlobalReAlloc(handle, 0, 0), 0);  // size 0 without GMEM_MOVEABLE
    EXPECT_EQ(GlobalDiscard(Alloc(GMEM_FIXED, 8)), 0);
    // A new size gives a discarded block memory again under the same handle; its old contents are
    // not expected back.
    ASSERT_EQ(GlobalReAlloc(handle, 100, GMEM_MOVEABLE), handle);
    EXPECT_NE(GlobalLock(handle), nullptr);
    GlobalUnlock(handle);
}

TEST_F(DiscardTest, GrowingDiscardsOthersButNeverTheBlockItself)
{
    std::vector<HGLOBAL> b = FillBudget(kNotifyBlock);
    // b[0] is the oldest and would be the first to go, but it is the one growing. The extra 16 KB
    // comes from b[1].
    ASSERT_EQ(GlobalReAlloc(b[0], 32 * kKB, GMEM_MOVEABLE), b[0]);
    EXPECT_FALSE(IsDiscarded(b[0]));
    EXPECT_EQ(Offered(), (std::vector<HGLOBAL>{b[1]}));
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(b[0]));
    // The old bytes must survive growth, up to the last one of the original 16 KB.
    EXPECT_EQ(bytes[16 * kKB - 1], 1);
    GlobalUnlock(b[0]);
}

TEST_F(DiscardTest, CompactAnswersFreeBytesAndMinusOneDiscardsEverythingItMay)
{
    std::vector<HGLOBAL> b = FillBudget(kNotifyBlock);
    GlobalFree(b[3]);
    EXPECT_EQ(GlobalCompact(0), 16 * kKB);
    // The 16 KB asked for is already free, so no block is offered.
    EXPECT_EQ(GlobalCompact(16 * kKB), 16 * kKB);
    EXPECT_TRUE(g_offers.empty());
    GlobalLock(b[2]);
    g_answer = [&](HGLOBAL handle) { return handle == b[1] ? FALSE : TRUE; };
    // b[0] agrees and goes, b[1] refuses and b[2] is locked: 16 KB already free and 16 KB gained
    // make 32 KB.
    EXPECT_EQ(GlobalCompact(DWORD(-1)), 32 * kKB);
    EXPECT_TRUE(IsDiscarded(b[0]));
    EXPECT_FALSE(IsDiscarded(b[1]));
    EXPECT_FALSE(IsDiscarded(b[2]));
    EXPECT_EQ(GetFreeSpace(0), 32 * kKB);
    GlobalUnlock(b[2]);
}

}  // namespace

namespace {

// A seeded mix of every operation, with a callback that itself allocates and
// frees: resident blocks keep their bytes, the budget holds throughout, and
// the books balance once everything is freed.
TEST_F(DiscardTest, MixedWorkKeepsContentsAndBudget)
{
    // What the test believes about a block: the byte it is filled with, and how many locks the
    // test still holds on it.
    struct Tracked {
        HGLOBAL handle;
        BYTE value;
        int locks;
    };
    std::vector<Tracked> blocks;
    g_answer = [](HGLOBAL handle) {
        HGLOBAL scratch = GlobalAlloc(GMEM_MOVEABLE, 512);  // a store-out needing a buffer
        GlobalFree(scratch);
        // The answer depends on the handle alone, so a given block agrees or refuses in the same
        // way throughout the run.
        return handle % 3 ? TRUE : FALSE;
    };
    // Compares all bytes of a resident block with its fill. The lock also counts as a use, so
    // checking a block moves it in the discard order.
    auto holds = [](const Tracked& block) {
        const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(block.handle));
        bool same = true;
        for (DWORD i = 0, size = GlobalSize(block.handle); i < size; ++i)
            same = same && bytes[i] == block.value;
        GlobalUnlock(block.handle);
        return same;
    };
    // A fixed seed repeats the same steps on each run, so a failing step number can be reached
    // again.
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        // The upper bits are used because the low bits of such a generator repeat after short
        // periods.
        return (seed >> 16) % range;
    };
    for (int step = 0; step < 3000; ++step) {
        unsigned action = next(6);
        if (blocks.empty() || action == 0) {
            // Three values in four give a discardable block with notification; the rest stay until
            // they are freed.
            UINT flags = next(4) ? kNotifyBlock : GMEM_MOVEABLE;
            HGLOBAL handle = GlobalAlloc(flags, 1 + next(12 * kKB));
            if (handle) {
                blocks.push_back({handle, BYTE(step), 0});
                Fill(handle, BYTE(step));
            }
            continue;
        }
        Tracked& block = blocks[next(unsigned(blocks.size()))];
        if (action == 1 && block.locks < 2 && GlobalLock(block.handle)) {
            ++block.locks;
        } else if (action == 2 && block.locks > 0) {
            GlobalUnlock(block.handle);
            --block.locks;
        } else if (action == 3 && block.locks == 0) {
            DWORD size = 1 + next(12 * kKB);
            // A resized block is filled again, since bytes gained by growing have no known value.
            if (!IsDiscarded(block.handle) && GlobalReAlloc(block.handle, size, GMEM_MOVEABLE))
                Fill(block.handle, block.value);
        } else if (action == 4 && block.locks == 0) {
            GlobalDiscard(block.handle);
        } else if (action == 5 && block.locks == 0) {
            GlobalFree(block.handle);
            // The last entry moves into the freed slot. After pop_back the reference may point
            // past the end of the vector, so the checks below must be skipped.
            block = blocks.back();
            blocks.pop_back();
            continue;
        }
        ASSERT_LE(Stats().cbLive, 64 * kKB);
        if (!IsDiscarded(block.handle) && block.locks == 0) {
            ASSERT_TRUE(holds(block)) << "step " << step;
        }
    }
    for (const Tracked& block : blocks) {
        if (!IsDiscarded(block.handle)) {
            EXPECT_TRUE(holds(block));
        }
        // Locks the mix left behind are released before the block is freed.
        for (int i = 0; i < block.locks; ++i)
            GlobalUnlock(block.handle);
        GlobalFree(block.handle);
    }
    EXPECT_EQ(Stats().cbLive, 0u);
    // Shows that the mix really reached the budget; without discards the checks above would prove
    // little.
    EXPECT_GT(Stats().nDiscards, 0u);
}

}  // namespace

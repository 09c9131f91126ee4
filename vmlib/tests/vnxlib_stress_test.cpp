// Many band-sized blocks totalling eight times the global heap's budget,
// locked again and again in random order, every byte checked.
#include "vnxlib_fixture.h"

#include <random>

using namespace vnxtest;

namespace {

// Runs one random workload twice, without and with expanded memory, on more data than the global
// heap may hold. Each block has a seed that tells its expected bytes, and every lock is checked
// against it before the block may be changed.
const DWORD kBand = 16032;
const long kBudgetKB = 1024;

class VnxStress : public VnxTest {
protected:
    // Runs once, before the first test. ResetPlatform does not touch HeapBudgetKB, so the budget
    // outlasts SetUp.
    static void SetUpTestSuite()
    {
        PlatformSettingOverride("HeapBudgetKB", std::to_string(kBudgetKB).c_str());
        KernelGlobalHeapReadBudget();
    }
};

struct StressMode {
    const char* name;
    const char* windowsVersion;
    const char* ems;
};

TEST_F(VnxStress, EveryByteSurvivesRandomLockingOfEightTimesTheHeap)
{
    const StressMode modes[] = {{"global memory", "3.0", "0"}, {"expanded memory", "2.11", "1"}};
    // 8,388,608 / 16,032 gives 523, and one more makes 524 blocks, just over eight budgets.
    const unsigned blocks = unsigned(8 * kBudgetKB * 1024 / kBand) + 1;
    for (const StressMode& mode : modes) {
        PlatformSettingOverride("WindowsVersion", mode.windowsVersion);
        PlatformSettingOverride("Ems", mode.ems);
        EmsReinitialize();
        int c = Register();
        ASSERT_EQ(c, 0) << mode.name;
        std::vector<HANDLE> handles;
        std::vector<unsigned> seeds;
        for (unsigned i = 0; i < blocks; ++i) {
            handles.push_back(Written(c, kBand, i));
            ASSERT_NE(handles.back(), 0) << mode.name << " block " << i;
            seeds.push_back(i);
        }
        // The fixed seed repeats the same order, so a failing round can be reproduced.
        std::mt19937 random(1234);
        for (int round = 0; round < 12000; ++round) {
            size_t i = random() % handles.size();
            LPVOID bytes = VNXVIRTUALLOCK(c, handles[i]);
            ASSERT_NE(bytes, nullptr) << mode.name << " round " << round;
            ASSERT_EQ(FirstDifference(bytes, kBand, seeds[i]), -1) << mode.name << " round " << round;
            if (round % 3 == 0) {  // now and then a block changes
                // Adding 1000 shifts each pattern byte by 152 modulo 256, so a copy from before
                // the change differs at byte 0.
                seeds[i] += 1000;
                Fill(bytes, kBand, seeds[i]);
                // Must come before the unlock: a block already out of memory is not marked.
                VNXVIRTUALDIRTY(c, handles[i], 1);
            }
            VNXVIRTUALUNLOCK(c, handles[i]);
        }
        for (size_t i = 0; i < handles.size(); ++i)
            ASSERT_TRUE(ReadsBack(c, handles[i], kBand, seeds[i])) << mode.name;
        HEAPSTATS stats;
        KernelGlobalHeapStats(&stats);
        EXPECT_LE(stats.cbPeak, stats.cbBudget);
        Exit(c);
        EXPECT_TRUE(folder.SwapFiles().empty());
    }
}

}  // namespace

// The EMS tier: when it is used, its page budget, least-recently-used
// reclaiming and the fall-back to global memory.
#include "vnxlib_fixture.h"

using namespace vnxtest;

namespace {

// Checks the expanded-memory tier by choosing a Windows version, a memory manager and a page
// budget, then watching how many pages are taken and where locked blocks land. A block of kBand
// bytes fits one 16 KB page and is the size these tests expect in the page frame. The settings
// must be in place before Register, since the tier is set up for the first client. The base
// fixture puts them back around each test.
const DWORD kBand = 16032;

class VnxEms : public VnxTest {
protected:
    // Call this before Register. EmsReinitialize comes after the overrides so that the manager
    // starts with them; a null maxEms leaves MaxEMS unset.
    void UseEms(const char* version, const char* maxEms)
    {
        PlatformSettingOverride("WindowsVersion", "2.11");
        PlatformSettingOverride("EmsVersion", version);
        PlatformSettingOverride("EmsSizeKB", "1024");
        EmsReinitialize();
        if (maxEms)
            SetVnxlib("MaxEMS", maxEms);
    }
    // Counts what the manager has given out in total, so it also shows pages the library holds
    // without a block in them.
    static WORD PagesTaken()
    {
        WORD unallocated = 0, total = 0;
        EmsGetPageCounts(&unallocated, &total);
        return WORD(total - unallocated);
    }
    static bool InFrame(LPCVOID bytes)
    {
        LPBYTE frame = nullptr;
        EmsGetPageFrame(nullptr, &frame);
        const BYTE* p = static_cast<const BYTE*>(bytes);
        return frame && p >= frame && p < frame + EMS_PHYSICAL_PAGES * EMS_PAGE_BYTES;
    }
    // Where a block lives while locked: 'E' in the frame, 'G' in global memory.
    char Home(int c, HANDLE h)
    {
        // Locking may bring the block in first, so the answer is where it lands, not where it was
        // before.
        LPVOID bytes = VNXVIRTUALLOCK(c, h);
        char home = !bytes ? '-' : InFrame(bytes) ? 'E' : Resident(bytes) ? 'G' : '?';
        VNXVIRTUALUNLOCK(c, h);
        return home;
    }
};

struct BudgetCase {
    const char* maxEms;
    WORD pages;
};

TEST_F(VnxEms, ALim32ManagerGivesTheWholeBudgetAtOnce)
{
    // 1024 KB of expanded memory: 64 pages.
    const BudgetCase cases[] = {{"64", 4}, {"17", 2}, {"0", 64}, {"", 64}, {"abc", 64}, {"-5", 64}, {"64k", 64},
                                {"99999", 64}};
    // MaxEMS is in KB and rounds up to whole pages: 64 gives 4 and 17 gives 2. Zero, malformed or
    // negative values set no limit, and 99999 is held to the 64 pages present.
    for (const BudgetCase& budget : cases) {
        UseEms("32", budget.maxEms);
        int c = Register();
        ASSERT_EQ(c, 0);
        // No block has been written yet, so these pages were taken by registration alone.
        EXPECT_EQ(PagesTaken(), budget.pages) << budget.maxEms;
        Exit(c);
        EXPECT_EQ(PagesTaken(), 0) << budget.maxEms;
    }
}

TEST_F(VnxEms, FourPagesServeFiveBandsByEvictingTheOldest)
{
    UseEms("40", "64");
    int c = Register();
    std::vector<HANDLE> bands;
    for (unsigned i = 0; i < 5; ++i) {
        bands.push_back(Written(c, kBand, i));
        EXPECT_LE(PagesTaken(), 4);
    }
    EXPECT_EQ(PagesTaken(), 4);
    // The first band went to its swap file to make room for the fifth.
    EXPECT_EQ(folder.SwapSize(), (long long)kBand);
    EXPECT_EQ(Home(c, bands[4]), 'E');
    // Band 0 is read first and has to come back from the swap file intact.
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_TRUE(ReadsBack(c, bands[i], kBand, i)) << i;
    // Other sizes never use a page.
    HANDLE small = Written(c, 8191, 9);
    EXPECT_EQ(Home(c, small), 'G');
}

TEST_F(VnxEms, WithEveryMappingSlotHeldABandUsesGlobalMemory)
{
    // Without MaxEMS there are pages to spare, so the limit met here is the number of mapping
    // slots in the frame.
    UseEms("40", nullptr);
    int c = Register();
    std::vector<HANDLE> bands;
    for (unsigned i = 0; i < 5; ++i)
        bands.push_back(Written(c, kBand, i));
    std::vector<LPVOID> locked;
    for (unsigned i = 0; i < 4; ++i)
        locked.push_back(VNXVIRTUALLOCK(c, bands[i]));
    for (LPVOID bytes : locked)
        EXPECT_TRUE(InFrame(bytes));
    // Discards whatever global memory can be discarded while the four bands stay locked.
    GlobalCompact(DWORD(-1));
    HANDLE fifth = Written(c, kBand, 7);
    EXPECT_EQ(Home(c, fifth), 'G');
    for (unsigned i = 0; i < 4; ++i) {
        // Compares through the pointers taken earlier, so a mapping changed by the fifth band
        // would show.
        EXPECT_EQ(FirstDifference(locked[i], kBand, i), -1) << i;
        VNXVIRTUALUNLOCK(c, bands[i]);
    }
    EXPECT_TRUE(ReadsBack(c, fifth, kBand, 7));
}

TEST_F(VnxEms, APageWhoseBlockCannotBeStoredIsKept)
{
    UseEms("40", "64");
    int c = Register();
    std::vector<HANDLE> bands;
    for (unsigned i = 0; i < 4; ++i)
        bands.push_back(Written(c, kBand, i));
    // With writes failing, no page can be emptied to disk. The fifth band must go to global memory
    // instead of overwriting a block that has no other copy.
    PlatformFaultSetWriteLimit(0);
    HANDLE fifth = Written(c, kBand, 4);
    ASSERT_NE(fifth, 0);
    EXPECT_EQ(Home(c, fifth), 'G');
    PlatformFaultSetWriteLimit(-1);
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_EQ(Home(c, bands[i]), 'E') << i;
        EXPECT_TRUE(ReadsBack(c, bands[i], kBand, i)) << i;
    }
    EXPECT_TRUE(ReadsBack(c, fifth, kBand, 4));
}

TEST_F(VnxEms, ALim40AllocationGrowsOnDemandAndShrinksWhenFreed)
{
    UseEms("40", "512");  // 32 pages
    int c = Register();
    EXPECT_EQ(PagesTaken(), 1);
    std::vector<HANDLE> bands;
    for (unsigned i = 0; i < 20; ++i)
        bands.push_back(Written(c, kBand, i));
    // The allocation goes 1, 8, 15, 22: twenty bands do not fit in 15 pages, so a third step is
    // needed.
    EXPECT_EQ(PagesTaken(), 22);  // grown by seven pages at a time
    for (unsigned i = 5; i < 20; ++i)
        VNXVIRTUALFREE(c, bands[i]);
    EXPECT_EQ(PagesTaken(), 5);
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_TRUE(ReadsBack(c, bands[i], kBand, i)) << i;
}

struct ModeCase {
    const char* windowsVersion;
    const char* winFlags;  // nullptr: the platform's default
    const char* ems;
    char home;
};

TEST_F(VnxEms, ExpandedMemoryIsUsedOnlyWhereWindowsLeavesAPageFrame)
{
    const ModeCase cases[] = {
        {"2.11", nullptr, "1", 'E'},
        {"2.11", nullptr, "0", 'G'},   // no manager: global memory and swap files
        {"3.0", nullptr, "1", 'G'},    // enhanced mode
        {"3.0", "0x0211", "1", 'E'},   // real mode with a small frame (WF_SMALLFRAME)
        {"3.0", "0x0111", "1", 'E'},   // real mode with a large frame
        {"3.0", "0x0013", "1", 'G'},   // standard mode
    };
    for (const ModeCase& mode : cases) {
        PlatformSettingOverride("WindowsVersion", mode.windowsVersion);
        // A null value restores the default, so flags from the row before do not carry over.
        PlatformSettingOverride("WinFlags", mode.winFlags);
        PlatformSettingOverride("Ems", mode.ems);
        EmsReinitialize();
        int c = Register();
        ASSERT_EQ(c, 0);
        HANDLE band = Written(c, kBand, 3);
        EXPECT_EQ(Home(c, band), mode.home) << mode.windowsVersion << " " << (mode.winFlags ? mode.winFlags : "");
        // Pushes a band in global memory out to its swap file, so the read below tests the way
        // back too.
        GlobalCompact(DWORD(-1));
        EXPECT_TRUE(ReadsBack(c, band, kBand, 3));
        Exit(c);
    }
}

}  // namespace

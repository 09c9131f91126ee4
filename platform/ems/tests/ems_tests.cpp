// The expanded-memory manager: page counts, allocation limits, true aliasing
// through the page frame, and the differences between LIM 3.2 and 4.0.
#include "ems.h"
#include "platform.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Fixture that gives each test a fresh manager with 256 KB and version 4.0. Its helpers wrap the
// calls that return a value through a pointer, so tests can use the result directly. They check
// with EXPECT rather than ASSERT, because a fatal gtest assertion can only be used in a function
// returning void; after a failure they return the zero or null they started with.
class EmsTest : public ::testing::Test {
protected:
    void SetUp() override { Configure("256", "40"); }
    void TearDown() override
    {
        // Every key touched by any test is cleared here, including "Ems", which Configure never
        // sets, so that a setting cannot leak into the next test.
        for (const char* key : {"Ems", "EmsSizeKB", "EmsVersion"})
            PlatformSettingOverride(key, nullptr);
        EmsReinitialize();
    }
    // 256 KB is 16 logical pages.
    void Configure(const char* sizeKB, const char* version)
    {
        PlatformSettingOverride("EmsSizeKB", sizeKB);
        PlatformSettingOverride("EmsVersion", version);
        // The overrides have to be in place before this call, since the manager is started again
        // from them. Handles opened earlier do not carry over, which lets a test reconfigure in a
        // loop without deallocating.
        EmsReinitialize();
    }
    // Passes null for the segment, so this also shows that a caller may ask for the pointer alone.
    LPBYTE Frame()
    {
        LPBYTE frame = nullptr;
        EXPECT_EQ(EmsGetPageFrame(nullptr, &frame), EMS_OK);
        return frame;
    }
    WORD Allocate(WORD pages)
    {
        WORD handle = 0;
        EXPECT_EQ(EmsAllocatePages(pages, &handle), EMS_OK);
        return handle;
    }
    WORD Unallocated()
    {
        WORD unallocated = 0, total = 0;
        EXPECT_EQ(EmsGetPageCounts(&unallocated, &total), EMS_OK);
        return unallocated;
    }
};

TEST_F(EmsTest, ReportsFrameAndPageCounts)
{
    EXPECT_TRUE(EmsPresent());
    EXPECT_EQ(EmsGetStatus(), EMS_OK);
    WORD segment = 0;
    LPBYTE frame = nullptr;
    ASSERT_EQ(EmsGetPageFrame(&segment, &frame), EMS_OK);
    EXPECT_NE(segment, 0);
    EXPECT_NE(frame, nullptr);
    WORD unallocated = 0, total = 0;
    ASSERT_EQ(EmsGetPageCounts(&unallocated, &total), EMS_OK);
    EXPECT_EQ(total, 16);
    EXPECT_EQ(unallocated, 16);

    // 5 of the 16 pages are taken, which leaves 11; deallocation must bring the count back to 16
    // and make the handle itself invalid.
    WORD handle = Allocate(5);
    EXPECT_EQ(Unallocated(), 11);
    WORD pages = 0, handles = 0;
    EXPECT_EQ(EmsGetHandlePages(handle, &pages), EMS_OK);
    EXPECT_EQ(pages, 5);
    EXPECT_EQ(EmsGetHandleCount(&handles), EMS_OK);
    EXPECT_EQ(handles, 1);
    EXPECT_EQ(EmsDeallocatePages(handle), EMS_OK);
    EXPECT_EQ(Unallocated(), 16);
    EXPECT_EQ(EmsGetHandlePages(handle, &pages), EMS_ERR_HANDLE);
}

TEST_F(EmsTest, FrameAliasesLogicalPages)
{
    WORD handle = Allocate(2);
    LPBYTE frame = Frame();
    LPBYTE slot1 = frame + EMS_PAGE_BYTES;
    LPBYTE slot3 = frame + 3 * EMS_PAGE_BYTES;

    ASSERT_EQ(EmsMapPage(handle, 1, 0), EMS_OK);
    // The whole page is filled and its last byte marked separately, so that the later checks cover
    // both ends of the page and not just its start.
    std::memset(slot1, 0x5A, EMS_PAGE_BYTES);
    slot1[EMS_PAGE_BYTES - 1] = 0x77;

    // The same logical page in a second physical page is the same memory.
    ASSERT_EQ(EmsMapPage(handle, 3, 0), EMS_OK);
    EXPECT_EQ(slot3[0], 0x5A);
    slot3[100] = 0x11;
    EXPECT_EQ(slot1[100], 0x11);

    // Another logical page in slot 1 hides page 0, which keeps its bytes.
    ASSERT_EQ(EmsMapPage(handle, 1, 1), EMS_OK);
    // Logical page 1 has not been written yet and must read as zero, not show the 0x5A left in
    // this slot by page 0.
    EXPECT_EQ(slot1[0], 0);
    slot1[0] = 0x22;
    // With slot 1 already on page 1, this leaves logical page 0 mapped nowhere. Finding its bytes
    // again through slot 0 proves they live in the logical page and not in the frame.
    ASSERT_EQ(EmsMapPage(handle, 3, EMS_UNMAP_PAGE), EMS_OK);
    ASSERT_EQ(EmsMapPage(handle, 0, 0), EMS_OK);
    EXPECT_EQ(frame[0], 0x5A);
    EXPECT_EQ(frame[100], 0x11);
    EXPECT_EQ(frame[EMS_PAGE_BYTES - 1], 0x77);
    ASSERT_EQ(EmsMapPage(handle, 0, 1), EMS_OK);
    EXPECT_EQ(frame[0], 0x22);
}

TEST_F(EmsTest, UnmappedPhysicalPageReachesNoLogicalPage)
{
    WORD handle = Allocate(1);
    LPBYTE frame = Frame();
    ASSERT_EQ(EmsMapPage(handle, 2, 0), EMS_OK);
    frame[2 * EMS_PAGE_BYTES] = 0x33;
    ASSERT_EQ(EmsMapPage(handle, 2, EMS_UNMAP_PAGE), EMS_OK);
    EXPECT_EQ(frame[2 * EMS_PAGE_BYTES], 0);
    // An unmapped slot can still be read and written without a fault, but the write must not reach
    // the page that was there before: page 0 still holds 0x33, not 0x44.
    frame[2 * EMS_PAGE_BYTES] = 0x44;
    ASSERT_EQ(EmsMapPage(handle, 0, 0), EMS_OK);
    EXPECT_EQ(frame[0], 0x33);
}

TEST_F(EmsTest, AllocationLimits)
{
    struct Case {
        WORD pages;
        BYTE status;
    };
    // The order matters, as each case runs on what the one before left. 17 exceeds the total of 16
    // even with everything free; 16 then takes all pages, so that a request for 1 fails for lack
    // of free pages rather than for exceeding the total.
    const Case cases[] = {
        {0, EMS_ERR_ZERO_PAGES},
        {17, EMS_ERR_TOTAL_PAGES},
        {16, EMS_OK},
        {1, EMS_ERR_FREE_PAGES},
    };
    for (const Case& c : cases) {
        WORD handle = 0;
        EXPECT_EQ(EmsAllocatePages(c.pages, &handle), c.status) << c.pages << " pages";
    }
    EXPECT_EQ(Unallocated(), 0);
}

TEST_F(EmsTest, HandlesRunOut)
{
    // 8192 KB is 512 pages, so the 255 handles run out while pages are still free and the error
    // can only be about handles.
    Configure("8192", "40");
    WORD handle = 0;
    int opened = 0;
    while (EmsAllocatePages(1, &handle) == EMS_OK)
        ++opened;
    EXPECT_EQ(opened, 255);
    EXPECT_EQ(EmsAllocatePages(1, &handle), EMS_ERR_NO_HANDLES);
}

TEST_F(EmsTest, DeallocationUnmapsItsPages)
{
    WORD kept = Allocate(1);
    WORD freed = Allocate(1);
    LPBYTE frame = Frame();
    ASSERT_EQ(EmsMapPage(kept, 0, 0), EMS_OK);
    ASSERT_EQ(EmsMapPage(freed, 1, 0), EMS_OK);
    frame[EMS_PAGE_BYTES] = 0x66;
    ASSERT_EQ(EmsDeallocatePages(freed), EMS_OK);
    EmsPageMap map{};
    ASSERT_EQ(EmsGetPageMap(&map), EMS_OK);
    EXPECT_EQ(map.handle[0], kept);
    // Handle 0 in the map marks a slot with nothing mapped. Slot 0 must keep its mapping, because
    // it belongs to the other handle.
    EXPECT_EQ(map.handle[1], 0);
    EXPECT_EQ(frame[EMS_PAGE_BYTES], 0);

    // The page given back comes out clean for the next owner.
    WORD next = Allocate(1);
    ASSERT_EQ(EmsMapPage(next, 1, 0), EMS_OK);
    EXPECT_EQ(frame[EMS_PAGE_BYTES], 0);
}

TEST_F(EmsTest, ReallocationGrowsAndShrinksInPlace)
{
    WORD handle = Allocate(1);
    LPBYTE frame = Frame();
    ASSERT_EQ(EmsMapPage(handle, 0, 0), EMS_OK);
    frame[5] = 0x42;

    WORD pages = 8;
    ASSERT_EQ(EmsReallocatePages(handle, &pages), EMS_OK);
    EXPECT_EQ(pages, 8);
    EXPECT_EQ(Unallocated(), 8);
    // Page 7 is the last of the 8, so this reaches the end of the grown range, while slot 0 must
    // go on showing the byte written before the growth.
    ASSERT_EQ(EmsMapPage(handle, 3, 7), EMS_OK);
    frame[3 * EMS_PAGE_BYTES] = 0x43;
    EXPECT_EQ(frame[5], 0x42);

    pages = 17;
    EXPECT_EQ(EmsReallocatePages(handle, &pages), EMS_ERR_TOTAL_PAGES);
    // On failure the count is written back as the pages the handle still owns, so the 17 asked for
    // becomes 8.
    EXPECT_EQ(pages, 8);
    // Growing to 16 works with only 8 pages free, because the 8 already owned count towards the
    // request.
    pages = 16;
    EXPECT_EQ(EmsReallocatePages(handle, &pages), EMS_OK);

    // Shrinking drops the pages beyond the new count, and their mapping.
    pages = 1;
    ASSERT_EQ(EmsReallocatePages(handle, &pages), EMS_OK);
    EXPECT_EQ(Unallocated(), 15);
    EXPECT_EQ(EmsMapPage(handle, 3, 7), EMS_ERR_LOGICAL_PAGE);
    EmsPageMap map{};
    ASSERT_EQ(EmsGetPageMap(&map), EMS_OK);
    EXPECT_EQ(map.handle[3], 0);
    EXPECT_EQ(frame[5], 0x42);

    // Unlike EmsAllocatePages, reallocation accepts zero and gives every page back.
    pages = 0;
    EXPECT_EQ(EmsReallocatePages(handle, &pages), EMS_OK);
    EXPECT_EQ(Unallocated(), 16);
}

TEST_F(EmsTest, VersionDecidesTheLim4Functions)
{
    struct Case {
        const char* setting;
        BYTE version;
        BYTE reallocate;
        BYTE unmap;
    };
    // Before 4.0 reallocation is an unknown function, and EMS_UNMAP_PAGE is no special value but a
    // logical page number out of range. The 4.0 row stands between the older ones, so the version
    // is switched both up and down.
    const Case cases[] = {
        {"32", 0x32, EMS_ERR_FUNCTION, EMS_ERR_LOGICAL_PAGE},
        {"40", 0x40, EMS_OK, EMS_OK},
        {"30", 0x30, EMS_ERR_FUNCTION, EMS_ERR_LOGICAL_PAGE},
    };
    for (const Case& c : cases) {
        Configure("256", c.setting);
        BYTE version = 0;
        ASSERT_EQ(EmsGetVersion(&version), EMS_OK);
        EXPECT_EQ(version, c.version) << c.setting;
        WORD handle = Allocate(1);
        WORD pages = 4;
        EXPECT_EQ(EmsReallocatePages(handle, &pages), c.reallocate) << c.setting;
        EXPECT_EQ(EmsMapPage(handle, 0, EMS_UNMAP_PAGE), c.unmap) << c.setting;
    }
}

TEST_F(EmsTest, PageMapRoundTrip)
{
    WORD first = Allocate(2);
    WORD second = Allocate(1);
    LPBYTE frame = Frame();
    ASSERT_EQ(EmsMapPage(first, 0, 1), EMS_OK);
    frame[0] = 0x91;
    EmsPageMap saved{};
    ASSERT_EQ(EmsGetPageMap(&saved), EMS_OK);

    ASSERT_EQ(EmsMapPage(second, 0, 0), EMS_OK);
    // The second handle's page must show its own zero here; otherwise the 0x91 seen after the
    // restore would prove nothing.
    EXPECT_EQ(frame[0], 0);
    ASSERT_EQ(EmsSetPageMap(&saved), EMS_OK);
    EXPECT_EQ(frame[0], 0x91);

    EmsPageMap corrupt = saved;
    corrupt.handle[2] = second;
    // The second handle owns one page, so logical page 1 is out of its range although the handle
    // is valid. The next case uses a handle number that was never opened.
    corrupt.logicalPage[2] = 1;
    EXPECT_EQ(EmsSetPageMap(&corrupt), EMS_ERR_PAGE_MAP);
    corrupt.handle[2] = 200;
    EXPECT_EQ(EmsSetPageMap(&corrupt), EMS_ERR_PAGE_MAP);
}

TEST_F(EmsTest, BadArgumentsFail)
{
    WORD handle = Allocate(2);
    WORD value = 0;
    EXPECT_EQ(EmsMapPage(0, 0, 0), EMS_ERR_HANDLE);
    EXPECT_EQ(EmsMapPage(99, 0, 0), EMS_ERR_HANDLE);
    // The frame has physical pages 0 to 3 and this handle has logical pages 0 and 1, so 4 and 2
    // are the first values out of range.
    EXPECT_EQ(EmsMapPage(handle, 4, 0), EMS_ERR_PHYSICAL_PAGE);
    EXPECT_EQ(EmsMapPage(handle, 0, 2), EMS_ERR_LOGICAL_PAGE);
    EXPECT_EQ(EmsDeallocatePages(99), EMS_ERR_HANDLE);
    EXPECT_EQ(EmsReallocatePages(99, &value), EMS_ERR_HANDLE);
    EXPECT_EQ(EmsAllocatePages(1, nullptr), EMS_ERR_INTERNAL);
    EXPECT_EQ(EmsGetPageCounts(nullptr, &value), EMS_ERR_INTERNAL);
    EXPECT_EQ(EmsGetVersion(nullptr), EMS_ERR_INTERNAL);
    EXPECT_EQ(EmsSetPageMap(nullptr), EMS_ERR_INTERNAL);
    EXPECT_EQ(EmsReallocatePages(handle, nullptr), EMS_ERR_INTERNAL);
    // Only the 2 pages from the first line are gone: the allocation with a null handle pointer
    // must not have taken one.
    EXPECT_EQ(Unallocated(), 14);
}

TEST_F(EmsTest, AbsentManagerAnswersNothing)
{
    struct Case {
        const char* key;
        const char* value;
    };
    // Switched off, no memory at all, and 8 KB, which is less than a single 16 KB page.
    const Case cases[] = {{"Ems", "0"}, {"EmsSizeKB", "0"}, {"EmsSizeKB", "8"}};
    for (const Case& c : cases) {
        Configure("256", "40");
        PlatformSettingOverride(c.key, c.value);
        EmsReinitialize();
        EXPECT_FALSE(EmsPresent()) << c.key << "=" << c.value;
        EXPECT_EQ(EmsGetStatus(), EMS_ERR_INTERNAL);
        WORD handle = 0, segment = 0;
        EXPECT_EQ(EmsAllocatePages(1, &handle), EMS_ERR_INTERNAL);
        EXPECT_EQ(EmsGetPageFrame(&segment, nullptr), EMS_ERR_INTERNAL);
        // Configure does not reset "Ems", so without this the first case would keep the manager
        // off in the cases that follow, and they would pass for the wrong reason.
        PlatformSettingOverride(c.key, nullptr);
    }
}

}  // namespace

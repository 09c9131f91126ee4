// A global-heap test fixture: every block a test makes through Alloc is freed
// afterwards, and the budget, the notify callback and the faults are put back,
// so that tests need not run in any order.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kernel_memory.h"
#include "platform.h"

class GlobalHeapTest : public ::testing::Test {
protected:
    static constexpr DWORD kKB = 1024;

    void TearDown() override
    {
        GlobalNotify(nullptr);
        for (HGLOBAL handle : handles_)
            GlobalFree(handle);
        PlatformFaultClearAll();
        PlatformSettingOverride("HeapBudgetKB", nullptr);
        KernelGlobalHeapReadBudget();
    }

    HGLOBAL Alloc(UINT flags, DWORD size)
    {
        HGLOBAL handle = GlobalAlloc(flags, size);
        if (handle)
            handles_.push_back(handle);
        return handle;
    }

    static void SetBudgetKB(long kilobytes)
    {
        PlatformSettingOverride("HeapBudgetKB", std::to_string(kilobytes).c_str());
        KernelGlobalHeapReadBudget();
        KernelGlobalHeapResetStats();
    }

    static HEAPSTATS Stats()
    {
        HEAPSTATS stats{};
        KernelGlobalHeapStats(&stats);
        return stats;
    }

    static bool IsDiscarded(HGLOBAL handle) { return (GlobalFlags(handle) & GMEM_DISCARDED) != 0; }

    // Fills the block with `value` (it must be resident).
    static void Fill(HGLOBAL handle, BYTE value)
    {
        BYTE* bytes = static_cast<BYTE*>(GlobalLock(handle));
        ASSERT_NE(bytes, nullptr);
        std::fill(bytes, bytes + GlobalSize(handle), value);
        GlobalUnlock(handle);
    }

private:
    std::vector<HGLOBAL> handles_;
};

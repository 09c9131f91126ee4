// Selectors: allocation, aliases, huge blocks, the video window, bad input.
#include <gtest/gtest.h>

#include <vector>

#include "kernel_memory.h"
#include "vga.h"

namespace {

TEST(SelectorTest, AliasesShareBaseAndLimit)
{
    BYTE buffer[100] = {};
    WORD selector = AllocSelector(0);
    ASSERT_NE(selector, 0);
    // The low three bits are set as in a protected-mode selector for a local descriptor table at
    // privilege level 3.
    EXPECT_EQ(selector & 7, 7);
    EXPECT_EQ(SetSelectorBase(selector, buffer), selector);
    // A limit is the last valid offset, not a size: 100 bytes have limit 99, so offset 99 resolves
    // and 100 gives null.
    EXPECT_EQ(SetSelectorLimit(selector, 99), selector);
    EXPECT_EQ(KernelSelectorPointer(selector, 99), buffer + 99);
    EXPECT_EQ(KernelSelectorPointer(selector, 100), nullptr);

    WORD alias = AllocCStoDSAlias(selector);
    WORD copy = AllocSelector(selector);
    WORD scratch = AllocSelector(0);
    // The base and limit of the first selector are copied into the second, which is also the
    // return value.
    EXPECT_EQ(PrestoChangoSelector(selector, scratch), scratch);
    for (WORD other : {alias, copy, scratch}) {
        EXPECT_EQ(GetSelectorBase(other), buffer);
        EXPECT_EQ(GetSelectorLimit(other), 99u);
    }
    // Freeing a selector gives up the selector alone. The four share a buffer on the stack, which
    // stays untouched.
    for (WORD each : {selector, alias, copy, scratch})
        EXPECT_EQ(FreeSelector(each), 0);
    EXPECT_EQ(KernelSelectorPointer(selector, 0), nullptr);
    WORD next = AllocSelector(0);
    EXPECT_NE(next, selector);  // a freed selector does not come back at once
    FreeSelector(next);
}

TEST(SelectorTest, HugeBlockSelectorsStepBySixtyFourKilobytes)
{
    // Three full 64 KB pieces and 500 bytes need four selectors. Each covers one piece, and
    // KernelAHIncr() is the distance from one selector to the next. The last has limit 499, so
    // offset 500 through it gives null.
    const DWORD size = 3 * 0x10000 + 500;
    std::vector<BYTE> block(size);
    WORD first = KernelAllocHugeSelector(block.data(), size);
    ASSERT_NE(first, 0);
    for (DWORD i = 0; i < 4; ++i) {
        WORD selector = WORD(first + i * KernelAHIncr());
        EXPECT_EQ(KernelSelectorPointer(selector, 0), block.data() + i * 0x10000);
        EXPECT_EQ(GetSelectorLimit(selector), i < 3 ? 0xFFFFu : 499u);
    }
    EXPECT_EQ(KernelSelectorPointer(WORD(first + 3 * KernelAHIncr()), 500), nullptr);
    WORD second = WORD(first + KernelAHIncr());
    // Returning the selector itself means failure. Freeing the first one releases the whole run,
    // which is why `second` no longer resolves afterwards.
    EXPECT_EQ(FreeSelector(second), second);  // only the whole block can go
    EXPECT_EQ(FreeSelector(first), 0);
    EXPECT_EQ(KernelSelectorPointer(second, 0), nullptr);
    EXPECT_EQ(KernelAllocHugeSelector(nullptr, size), 0);
    EXPECT_EQ(KernelAllocHugeSelector(block.data(), 0), 0);
}

TEST(SelectorTest, VideoSelectorShowsTheVgaWindow)
{
    WORD video = KernelA000Selector();
    EXPECT_EQ(GetSelectorBase(video), VgaWindowBase());
    EXPECT_EQ(GetSelectorLimit(video), 0xFFFFu);
    // The video selector is shared, so it can be neither freed nor given another base. An alias
    // made from it can be freed, as the end of this test shows.
    EXPECT_EQ(FreeSelector(video), video);
    EXPECT_EQ(SetSelectorBase(video, nullptr), 0u);
    // The checks above hold with or without a window; those below write through it and need a real
    // address.
    if (!VgaWindowBase())
        GTEST_SKIP() << "no video window on this system";
    WORD alias = AllocSelector(video);
    // 0xFFFF is the last byte within the limit. A write through the alias must appear in the
    // window itself, which shows that both reach the same memory.
    BYTE* pixel = static_cast<BYTE*>(KernelSelectorPointer(alias, 0xFFFF));
    ASSERT_NE(pixel, nullptr);
    *pixel = 0xA5;
    EXPECT_EQ(static_cast<BYTE*>(VgaWindowBase())[0xFFFF], 0xA5);
    EXPECT_EQ(FreeSelector(alias), 0);
}

TEST(SelectorTest, BadSelectorsGiveTheFailureValue)
{
    WORD freed = AllocSelector(0);
    ASSERT_EQ(FreeSelector(freed), 0);
    // 0x1234 lacks the three low bits a selector has; 0xFFF7 has them but was not handed out here;
    // `freed` was valid a moment ago.
    const WORD bad[] = {0, 0x1234, 0xFFF7, freed};
    for (WORD selector : bad) {
        SCOPED_TRACE(selector);
        if (selector != 0) {  // AllocSelector(0) asks for an empty selector
            EXPECT_EQ(AllocSelector(selector), 0);
        }
        EXPECT_EQ(AllocCStoDSAlias(selector), 0);
        EXPECT_EQ(FreeSelector(selector), selector);
        // The destination is a valid selector, so the failure comes from the bad source.
        EXPECT_EQ(PrestoChangoSelector(selector, KernelA000Selector()), 0);
        EXPECT_EQ(SetSelectorBase(selector, nullptr), 0u);
        EXPECT_EQ(GetSelectorBase(selector), nullptr);
        EXPECT_EQ(SetSelectorLimit(selector, 1), 0u);
        EXPECT_EQ(GetSelectorLimit(selector), 0u);
        EXPECT_EQ(KernelSelectorPointer(selector, 0), nullptr);
    }
    // Bits above the low word are not cut off: the value is refused although its low 16 bits name
    // a valid selector.
    EXPECT_EQ(GetSelectorBase(0x10000u | KernelA000Selector()), nullptr);
}

}  // namespace

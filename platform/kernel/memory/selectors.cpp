// The selector table: 16-bit selectors naming a base address and a limit, as
// a local descriptor table does, for the protected-mode display driver.
#include "kernel_memory.h"
#include "vga.h"

#include <algorithm>
#include <vector>

namespace {

// Selector values are (index << 3) | 7: table indicator "local", privilege 3.
constexpr WORD kSelectorLowBits = 7;
constexpr WORD kIndexShift = 3;
constexpr WORD kTableSize = 8192;  // every 16-bit selector value has an index
constexpr WORD kVideoIndex = 1;    // the 0xA000 window, never freed
constexpr WORD kFirstFreeIndex = 2;
constexpr DWORD kSegmentBytes = 0x10000;

struct Descriptor {
    BYTE* base = nullptr;
    DWORD limit = 0;
    WORD tiles = 0;     // selectors of the block it starts (1 for a plain one)
    WORD tileHead = 0;  // index of the first selector of its block
    bool inUse = false;
};

struct SelectorTable {
    std::vector<Descriptor> entries = std::vector<Descriptor>(kTableSize);
    WORD cursor = kFirstFreeIndex;  // searches start here, so freed selectors come back late

    SelectorTable()
    {
        Descriptor& video = entries[kVideoIndex];
        video.inUse = true;
        video.limit = kSegmentBytes - 1;
        video.tiles = 1;
        video.tileHead = kVideoIndex;
    }
};

SelectorTable& Table()
{
    static SelectorTable table;
    return table;
}

WORD SelectorOf(WORD index) { return WORD(index << kIndexShift) | kSelectorLowBits; }

// The descriptor of a selector in use; null for a bad one.
Descriptor* Find(UINT selector)
{
    if (selector > 0xFFFF || (selector & kSelectorLowBits) != kSelectorLowBits)
        return nullptr;
    WORD index = WORD(selector >> kIndexShift);
    if (index == 0)
        return nullptr;
    Descriptor& entry = Table().entries[index];
    return entry.inUse ? &entry : nullptr;
}

bool IsVideo(const Descriptor* entry) { return entry == &Table().entries[kVideoIndex]; }

BYTE* BaseOf(const Descriptor* entry)
{
    return IsVideo(entry) ? static_cast<BYTE*>(VgaWindowBase()) : entry->base;
}

bool RunIsFree(WORD first, WORD count)
{
    const std::vector<Descriptor>& entries = Table().entries;
    for (WORD i = 0; i < count; ++i)
        if (entries[first + i].inUse)
            return false;
    return true;
}

// The first index of `count` free entries in a row, searching from the
// cursor round the table once; 0 when there is none.
WORD FindRun(WORD count)
{
    SelectorTable& table = Table();
    WORD span = kTableSize - kFirstFreeIndex;
    for (WORD step = 0; step < span; ++step) {
        WORD first = WORD(kFirstFreeIndex + (table.cursor - kFirstFreeIndex + step) % span);
        if (first + count <= kTableSize && RunIsFree(first, count))
            return first;
    }
    return 0;
}

// Takes `count` selectors in a row covering `size` bytes from `base`.
WORD TakeRun(BYTE* base, DWORD size, WORD count)
{
    WORD first = FindRun(count);
    if (!first)
        return 0;
    SelectorTable& table = Table();
    for (WORD i = 0; i < count; ++i) {
        Descriptor& entry = table.entries[first + i];
        DWORD offset = DWORD(i) * kSegmentBytes;
        entry.inUse = true;
        entry.base = base ? base + offset : nullptr;
        entry.limit = std::min(size - offset, kSegmentBytes) - 1;
        entry.tiles = i == 0 ? count : 0;
        entry.tileHead = first;
    }
    table.cursor = WORD(first + count) < kTableSize ? WORD(first + count) : kFirstFreeIndex;
    return SelectorOf(first);
}

WORD Copy(const Descriptor& source)
{
    WORD selector = TakeRun(nullptr, 1, 1);
    if (selector) {
        Descriptor* entry = Find(selector);
        entry->base = BaseOf(&source);
        entry->limit = source.limit;
    }
    return selector;
}

}  // namespace

WORD AllocSelector(WORD wSelector)
{
    if (wSelector == 0)
        return TakeRun(nullptr, 1, 1);
    const Descriptor* source = Find(wSelector);
    return source ? Copy(*source) : 0;
}

WORD AllocCStoDSAlias(WORD wCodeSelector)
{
    const Descriptor* source = Find(wCodeSelector);
    return source ? Copy(*source) : 0;
}

WORD FreeSelector(WORD wSelector)
{
    Descriptor* entry = Find(wSelector);
    if (!entry || IsVideo(entry) || entry->tiles == 0)
        return wSelector;
    WORD count = entry->tiles;
    for (WORD i = 0; i < count; ++i)
        entry[i] = Descriptor{};
    return 0;
}

WORD PrestoChangoSelector(WORD wSourceSelector, WORD wDestSelector)
{
    const Descriptor* source = Find(wSourceSelector);
    Descriptor* dest = Find(wDestSelector);
    if (!source || !dest || IsVideo(dest))
        return 0;
    dest->base = BaseOf(source);
    dest->limit = source->limit;
    return wDestSelector;
}

UINT SetSelectorBase(UINT wSelector, LPVOID lpBase)
{
    Descriptor* entry = Find(wSelector);
    if (!entry || IsVideo(entry))
        return 0;
    entry->base = static_cast<BYTE*>(lpBase);
    return wSelector;
}

LPVOID GetSelectorBase(UINT wSelector)
{
    const Descriptor* entry = Find(wSelector);
    return entry ? BaseOf(entry) : nullptr;
}

UINT SetSelectorLimit(UINT wSelector, DWORD dwLimit)
{
    Descriptor* entry = Find(wSelector);
    if (!entry || IsVideo(entry))
        return 0;
    entry->limit = dwLimit;
    return wSelector;
}

DWORD GetSelectorLimit(UINT wSelector)
{
    const Descriptor* entry = Find(wSelector);
    return entry ? entry->limit : 0;
}

LPVOID KernelSelectorPointer(WORD wSelector, DWORD dwOffset)
{
    const Descriptor* entry = Find(wSelector);
    if (!entry || dwOffset > entry->limit)
        return nullptr;
    BYTE* base = BaseOf(entry);
    return base ? base + dwOffset : nullptr;
}

WORD KernelAllocHugeSelector(LPVOID lpBase, DWORD dwSize)
{
    if (!lpBase || dwSize == 0)
        return 0;
    DWORD count = (dwSize - 1) / kSegmentBytes + 1;
    if (count >= kTableSize - kFirstFreeIndex)
        return 0;
    return TakeRun(static_cast<BYTE*>(lpBase), dwSize, WORD(count));
}

WORD KernelAHIncr() { return WORD(1 << kIndexShift); }

WORD KernelA000Selector() { return SelectorOf(kVideoIndex); }

// Placement in the swap files and giving space back.
#include "swap_chain.h"

#include "block_table.h"
#include "swap_files.h"

#include <algorithm>

namespace vnx {
namespace {

// Every entry of the chain before this one has no gap after it and is not
// the last of its file, so no block can go after it: first fit starts here
// instead of walking every block on disk again.
WORD g_firstCandidate = 0;

// True when entry a comes before entry b in the joined chain.
bool Before(WORD a, WORD b)
{
    const BlockEntry& x = Entry(a);
    const BlockEntry& y = Entry(b);
    if (FileOf(x) != FileOf(y))
        return FileOf(x) < FileOf(y);
    if (x.position != y.position)
        return x.position < y.position;
    return a < SwapFileCount();  // a head entry and the block placed at 0
}

long long GapAfter(const BlockEntry& entry)
{
    return (long long)Entry(entry.next).position - EndOf(entry);
}

}  // namespace

void WriteHeadEntries()
{
    g_firstCandidate = 0;
    int count = SwapFileCount();
    for (int file = 0; file < count; ++file) {
        WORD index = TakeEntry();
        BlockEntry& head = Entry(index);
        head = BlockEntry{};
        head.owner = kInUse | kSwapHeadOwner;
        SetFile(head, file);
        head.place = kInSwapFile;
        head.previous = file == 0 ? kNoEntry : WORD(file - 1);
        head.next = file + 1 < count ? WORD(file + 1) : kNoEntry;
    }
}

bool IsLastOfFile(WORD index)
{
    const BlockEntry& entry = Entry(index);
    return entry.next == kNoEntry || FileOf(Entry(entry.next)) != FileOf(entry);
}

WORD FindPlace(DWORD size)
{
    for (WORD index = g_firstCandidate; index != kNoEntry; index = Entry(index).next) {
        const BlockEntry& entry = Entry(index);
        if (IsLastOfFile(index)) {
            if (SwapFileAt(FileOf(entry)).freeBytes >= size)
                return index;
            continue;
        }
        long long gap = GapAfter(entry);
        if (gap >= size)
            return index;
        if (gap == 0 && index == g_firstCandidate)
            g_firstCandidate = entry.next;
    }
    return kNoEntry;
}

long long LargestPlace()
{
    long long largest = 0;
    for (WORD index = 0; index != kNoEntry; index = Entry(index).next) {
        const BlockEntry& entry = Entry(index);
        long long room = IsLastOfFile(index) ? SwapFileAt(FileOf(entry)).freeBytes : GapAfter(entry);
        largest = std::max(largest, room);
    }
    return largest;
}

void LinkAfter(WORD place, WORD index)
{
    BlockEntry& before = Entry(place);
    BlockEntry& entry = Entry(index);
    entry.previous = place;
    entry.next = before.next;
    if (before.next != kNoEntry)
        Entry(before.next).previous = index;
    before.next = index;
}

void Unlink(WORD index)
{
    BlockEntry& entry = Entry(index);
    // The entry before it gains a gap, or ends its file now.
    if (Before(entry.previous, g_firstCandidate) || index == g_firstCandidate)
        g_firstCandidate = entry.previous;
    Entry(entry.previous).next = entry.next;
    if (entry.next != kNoEntry)
        Entry(entry.next).previous = entry.previous;
    entry.next = entry.previous = kNoEntry;
}

void GiveBackFileSpace(WORD index)
{
    BlockEntry& entry = Entry(index);
    if (!(entry.place & kInSwapFile))
        return;
    bool last = IsLastOfFile(index);
    WORD before = entry.previous;
    Unlink(index);
    entry.place &= static_cast<BYTE>(~kInSwapFile);
    if (last) {
        int file = FileOf(entry);
        DWORD end = EndOf(Entry(before));
        SwapFileTruncate(file, end);
        SwapFileAt(file).freeBytes += EndOf(entry) - end;
    }
}

}  // namespace vnx

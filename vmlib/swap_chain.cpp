// Placement in the swap files and giving space back.
#include "swap_chain.h"

#include "block_table.h"
#include "swap_files.h"

#include <algorithm>

namespace vnx {
namespace {

long long GapAfter(const BlockEntry& entry)
{
    return (long long)Entry(entry.next).position - EndOf(entry);
}

}  // namespace

void WriteHeadEntries()
{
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
    for (WORD index = 0; index != kNoEntry; index = Entry(index).next) {
        const BlockEntry& entry = Entry(index);
        if (IsLastOfFile(index)) {
            if (SwapFileAt(FileOf(entry)).freeBytes >= size)
                return index;
        } else if (GapAfter(entry) >= size) {
            return index;
        }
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

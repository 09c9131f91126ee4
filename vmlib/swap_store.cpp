// Swap-file writes and reads of whole blocks.
#include "swap_store.h"

#include "block_table.h"
#include "free_space.h"
#include "swap_chain.h"
#include "swap_files.h"

namespace vnx {
namespace {

bool WriteAtPlace(WORD index, WORD place, const void* bytes)
{
    const BlockEntry& before = Entry(place);
    int file = FileOf(before);
    // Asked before linking, since afterwards the new entry is the one that ends the file.
    bool appended = IsLastOfFile(place);
    BlockEntry& entry = Entry(index);
    entry.position = EndOf(before);
    SetFile(entry, file);
    LinkAfter(place, index);
    if (!SwapFileWrite(file, entry.position, bytes, entry.size)) {
        // Keeps entries without a file copy out of the chain.
        Unlink(index);
        return false;
    }
    entry.place |= kInSwapFile;
    entry.owner &= static_cast<BYTE>(~kDirty);
    // Filling a gap uses none of the room for appending.
    if (appended)
        SwapFileAt(file).freeBytes -= entry.size;
    return true;
}

}  // namespace

bool WriteToSwap(WORD index, const void* bytes)
{
    // FindPlace relies on the free counters this sets.
    MeasureIfMarked();
    // Refused before it is linked: the write count is 16 bits.
    if (Entry(index).size > kLargestStorable)
        return false;
    // An entry must be out of the chain before it is linked again, and its old space may then
    // serve the new copy.
    GiveBackFileSpace(index);
    for (int attempt = 0; attempt < 2; ++attempt) {
        WORD place = FindPlace(Entry(index).size);
        if (place == kNoEntry)
            return false;
        if (WriteAtPlace(index, place, bytes))
            return true;
        MeasureFreeSpace();  // the disk filled up behind our back
    }
    return false;
}

// Valid only while the entry has a file copy, which stays in place after the read.
bool ReadFromSwap(WORD index, void* bytes)
{
    const BlockEntry& entry = Entry(index);
    return SwapFileRead(FileOf(entry), entry.position, bytes, entry.size);
}

}  // namespace vnx

// Bringing blocks in and freeing them.
#include "block_memory.h"

#include "block_table.h"
#include "ems_pages.h"
#include "free_space.h"
#include "small_store.h"
#include "swap_chain.h"
#include "swap_store.h"

#include <cstring>

namespace vnx {
namespace {

// Fills new memory from the block's stored copy; the flags are read only
// now, as the allocation that made the memory may have moved the copy
// (a flush of the small-block store writes it to a swap file).
bool FillFromCopy(WORD index, void* bytes)
{
    BlockEntry& entry = Entry(index);
    if (entry.place & kInSwapFile) {
        if (!ReadFromSwap(index, bytes))
            return false;
        // The swap file keeps its copy, so the block comes in clean unless kDirtyOnLock is set:
        // owner 0x43 stays 0x43, or becomes 0xC3 with the flag.
        entry.owner = static_cast<BYTE>((entry.owner & ~kDirty) | ((entry.place & kDirtyOnLock) ? kDirty : 0));
        return true;
    }
    if (entry.place & kInSmallStore)
        SmallStoreTakeBack(index, bytes);
    // Taken back from the store, or never stored: memory holds the only copy.
    entry.owner |= kDirty;
    return true;
}

bool IsBandSized(DWORD size) { return size >= kEmsBlockMin && size <= kEmsBlockMax; }

// Tells two failures apart through failed: it stays false when no page or mapping was had, so
// global memory may still serve, and turns true when the stored copy could not be read. On success
// the page stays mapped, which is the block's lock.
LPVOID BringIntoEms(WORD index, bool& failed)
{
    int page = EmsTakePage(index);
    LPVOID bytes = page >= 0 ? EmsMap(page) : nullptr;
    if (bytes && FillFromCopy(index, bytes)) {
        BlockEntry& entry = Entry(index);
        entry.place |= kInEms;
        entry.memory = WORD(page + 1);
        return bytes;
    }
    failed = bytes != nullptr;
    if (bytes)
        EmsUnmap(page);
    EmsFreePage(page);
    return nullptr;
}

LPVOID BringIntoGlobal(WORD index)
{
    HGLOBAL memory = GlobalAlloc(kBlockMemoryFlags, Entry(index).size);
    LPVOID bytes = memory ? GlobalLock(memory) : nullptr;
    if (!bytes || !FillFromCopy(index, bytes)) {
        if (memory) {
            GlobalUnlock(memory);
            GlobalFree(memory);
        }
        return nullptr;
    }
    BlockEntry& entry = Entry(index);
    entry.place |= kInGlobal;
    entry.memory = memory;
    NoteGlobal(memory, index);
    return bytes;
}

// The entry changes only after the bytes are copied, so on failure the block still lives in its
// page. The dirty flag is left alone, as the contents are the same.
bool MoveEmsToGlobal(WORD index)
{
    int page = Entry(index).memory - 1;
    if (EmsPageMapped(page))
        return false;  // locked: the client holds the page's address
    HGLOBAL memory = GlobalAlloc(kBlockMemoryFlags, Entry(index).size);
    LPVOID bytes = memory ? GlobalLock(memory) : nullptr;
    LPVOID pageBytes = bytes ? EmsMap(page) : nullptr;
    if (!pageBytes) {
        if (memory) {
            GlobalUnlock(memory);
            GlobalFree(memory);
        }
        return false;
    }
    BlockEntry& entry = Entry(index);
    std::memcpy(bytes, pageBytes, entry.size);
    EmsUnmap(page);
    EmsFreePage(page);
    GlobalUnlock(memory);
    entry.place = static_cast<BYTE>((entry.place & ~kInEms) | kInGlobal);
    entry.memory = memory;
    NoteGlobal(memory, index);
    return true;
}

}  // namespace

LPVOID BringIn(WORD index, bool mayUseEms)
{
    // The slot is checked first because taking a page may evict another block, in vain if the page
    // could not be mapped. A block of 10 000 bytes qualifies, one of 5000 goes straight to global
    // memory.
    if (mayUseEms && IsBandSized(Entry(index).size) && EmsInUse() && EmsSlotFree()) {
        bool failed = false;
        LPVOID bytes = BringIntoEms(index, failed);
        if (bytes || failed)
            return bytes;
    }
    return BringIntoGlobal(index);
}

bool MoveIntoGlobal(WORD index)
{
    const BlockEntry& entry = Entry(index);
    if (entry.place & kInGlobal)
        return true;
    if (entry.place & kInEms)
        return MoveEmsToGlobal(index);
    // With EMS ruled out, the entry's memory is a global handle, and the unlock below undoes the
    // lock BringIn returns with.
    if (!BringIn(index, false))
        return false;
    GlobalUnlock(Entry(index).memory);
    return true;
}

void FreeBlock(WORD index)
{
    BlockEntry& entry = Entry(index);
    ChangeBytesAvailable(entry.size);
    if (entry.place & kInSmallStore)
        SmallStoreDrop(index);
    GiveBackFileSpace(index);
    if (entry.place & kInGlobal) {
        ForgetGlobal(entry.memory);
        GlobalFree(entry.memory);
    }
    if (entry.place & kInEms)
        EmsFreePage(entry.memory - 1);
    // Released last, since the steps above read the entry and this clears it. The shrink that
    // follows may move the table, so the reference must not be used after it.
    ReleaseEntry(index);
    TableShrinkIfSpare();
}

}  // namespace vnx

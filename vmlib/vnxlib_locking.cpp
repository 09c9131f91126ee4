// Locking, dirtying and discarding blocks, and the discard notification.
#include "vnxlib.h"

#include "block_memory.h"
#include "block_table.h"
#include "ems_pages.h"
#include "store_out.h"
#include "swap_chain.h"

using namespace vnx;

LPVOID VNXVIRTUALLOCK(int client, int handle)
{
    BlockEntry* entry = ClientEntry(client, handle);
    if (!entry)
        return nullptr;
    if (entry->place & kDirtyOnLock)
        entry->owner |= kDirty;
    if (entry->place & kInGlobal)
        return GlobalLock(entry->memory);
    if (entry->place & kInEms)
        return EmsMap(entry->memory - 1);
    return BringIn(WORD(handle), true);
}

void VNXVIRTUALUNLOCK(int client, int handle)
{
    const BlockEntry* entry = ClientEntry(client, handle);
    if (!entry)
        return;
    if (entry->place & kInGlobal)
        GlobalUnlock(entry->memory);
    else if (entry->place & kInEms)
        EmsUnmap(entry->memory - 1);
}

void VNXVIRTUALDIRTY(int client, int handle, WORD dirty)
{
    BlockEntry* entry = ClientEntry(client, handle);
    if (!entry)
        return;
    if (!(dirty & 1)) {
        // Memory may hold the only copy: then the block stays dirty.
        if (HasStoredCopy(*entry) && !(entry->place & kDirtyOnLock))
            entry->owner &= static_cast<BYTE>(~kDirty);
        return;
    }
    // A block out of memory cannot have been changed; dropping its file
    // copy would lose it.
    if (!(entry->place & (kInGlobal | kInEms)))
        return;
    entry->owner |= kDirty;
    GiveBackFileSpace(WORD(handle));
}

void VNXVIRTUALDISCARD(int client, int handle)
{
    const BlockEntry* entry = ClientEntry(client, handle);
    if (!entry || !(entry->place & kInGlobal) || (GlobalFlags(entry->memory) & GMEM_DISCARDED))
        return;
    GlobalReAlloc(entry->memory, 0, GMEM_MOVEABLE);
}

BOOL VNXVIRTUALNOTIFY(HGLOBAL hMem)
{
    DWORD found = GlobalHandle(hMem);
    if (!found || !TableExists())
        return TRUE;
    HGLOBAL memory = LOWORD(found);
    WORD index = EntryOfGlobal(memory);
    if (index == kNoEntry)
        return TRUE;
    BlockEntry& entry = Entry(index);
    if (!(entry.owner & kInUse) || !(entry.place & kInGlobal) || entry.memory != memory)
        return TRUE;
    if (IsDirty(entry)) {
        LPVOID bytes = GlobalLock(memory);
        bool stored = bytes && StoreOut(index, bytes);
        GlobalUnlock(memory);
        if (!stored)
            return FALSE;
    }
    entry.place &= static_cast<BYTE>(~kInGlobal);
    entry.memory = 0;
    ForgetGlobal(memory);
    // A discarded block keeps its handle until it is freed; the block gets
    // new memory when it is locked again, so the handle goes now.
    GlobalFree(memory);
    return TRUE;
}

// The block table in its fixed, shareable global block.
//
// The block stays locked for its life; it is unlocked only while it is
// resized, so that the heap may move it. Discard notifications that run
// inside that resize still see the old memory, which the heap copies after.
#include "block_table.h"

#include "client_registry.h"

#include <cstring>
#include <vector>

namespace vnx {

BlockEntry* g_tableEntries = nullptr;

namespace {

constexpr UINT kTableFlags = GMEM_DDESHARE | GMEM_NOT_BANKED;

HGLOBAL g_table = 0;
unsigned g_capacity = 0;
unsigned g_inUse = 0;
unsigned g_firstFree = 0;  // no entry below this one is free
// Entry index by global handle (kNoEntry: none). 64 K handles, 128 KB.
std::vector<WORD> g_entryOfGlobal;

void ClearEntries(unsigned from, unsigned to)
{
    std::memset(g_tableEntries + from, 0, (to - from) * sizeof(BlockEntry));
}

bool Resize(unsigned capacity)
{
    GlobalUnlock(g_table);
    HGLOBAL resized = GlobalReAlloc(g_table, DWORD(capacity) * sizeof(BlockEntry), GMEM_MOVEABLE | kTableFlags);
    g_tableEntries = static_cast<BlockEntry*>(GlobalLock(g_table));
    if (!resized)
        return false;
    g_capacity = capacity;
    return true;
}

}  // namespace

bool TableOpen()
{
    g_table = GlobalAlloc(kTableFlags, kMinCapacity * sizeof(BlockEntry));
    if (!g_table)
        return false;
    g_tableEntries = static_cast<BlockEntry*>(GlobalLock(g_table));
    g_capacity = kMinCapacity;
    g_inUse = 0;
    g_firstFree = 0;
    ClearEntries(0, g_capacity);
    g_entryOfGlobal.assign(0x10000, kNoEntry);
    return true;
}

void TableClose()
{
    if (g_table) {
        GlobalUnlock(g_table);
        GlobalFree(g_table);
    }
    g_table = 0;
    g_tableEntries = nullptr;
    g_capacity = g_inUse = g_firstFree = 0;
    std::vector<WORD>().swap(g_entryOfGlobal);
}

bool TableExists() { return g_table != 0; }

unsigned TableCapacity() { return g_capacity; }

unsigned EntriesInUse() { return g_inUse; }

bool TableGrow()
{
    unsigned old = g_capacity;
    unsigned capacity = old + kTableStep < kMaxCapacity ? old + kTableStep : kMaxCapacity;
    if (capacity == old)
        return false;
    if (!Resize(capacity)) {
        GlobalCompact(DWORD(-1));
        if (!Resize(capacity))
            return false;
    }
    ClearEntries(old, capacity);
    return true;
}

void TableShrinkIfSpare()
{
    if (g_inUse + kTableStep > g_capacity)
        return;
    unsigned highest = g_capacity;
    while (highest > 0 && !(g_tableEntries[highest - 1].owner & kInUse))
        --highest;
    unsigned capacity = highest > kMinCapacity ? highest : kMinCapacity;
    if (capacity < g_capacity)
        Resize(capacity);
}

WORD TakeEntry()
{
    for (unsigned index = g_firstFree; index < g_capacity; ++index) {
        if (!(g_tableEntries[index].owner & kInUse)) {
            g_tableEntries[index].owner = kInUse;
            ++g_inUse;
            g_firstFree = index + 1;
            return WORD(index);
        }
    }
    return kNoEntry;
}

void ReleaseEntry(WORD index)
{
    g_tableEntries[index] = BlockEntry{};
    --g_inUse;
    if (index < g_firstFree)
        g_firstFree = index;
}

BlockEntry* ClientEntry(int client, int handle)
{
    if (!ClientRegistered(client) || handle <= 0 || unsigned(handle) >= g_capacity)
        return nullptr;
    BlockEntry& entry = g_tableEntries[handle];
    if (!(entry.owner & kInUse) || OwnerOf(entry) != client)
        return nullptr;
    return &entry;
}

void NoteGlobal(HGLOBAL memory, WORD index)
{
    if (!g_entryOfGlobal.empty())
        g_entryOfGlobal[memory] = index;
}

void ForgetGlobal(HGLOBAL memory) { NoteGlobal(memory, kNoEntry); }

WORD EntryOfGlobal(HGLOBAL memory) { return g_entryOfGlobal.empty() ? kNoEntry : g_entryOfGlobal[memory]; }

}  // namespace vnx

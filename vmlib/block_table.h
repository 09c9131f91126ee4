// The block table: one fixed global block of entries whose index is the
// block's handle, growing and shrinking by 16 entries.
#pragma once

#include "block_entry.h"

namespace vnx {

// Creates the table with kMinCapacity entries, all free.
bool TableOpen();
void TableClose();
bool TableExists();
unsigned TableCapacity();
unsigned EntriesInUse();
// Inline: the table is read on every step of every walk.
extern BlockEntry* g_tableEntries;
inline BlockEntry& Entry(WORD index) { return g_tableEntries[index]; }

// Adds kTableStep entries (fewer at the 16-bit limit); false when it cannot.
bool TableGrow();
// Shrinks the table when 16 or more entries are spare (never below 16).
void TableShrinkIfSpare();
// The first free entry, counted in use; kNoEntry when every entry is in use.
WORD TakeEntry();
// Marks the entry free and uncounts it.
void ReleaseEntry(WORD index);
// The entry of a valid handle in use and owned by the client; null otherwise.
BlockEntry* ClientEntry(int client, int handle);

// Which entry holds a global memory block, so that the discard notification
// finds it without walking the table.
void NoteGlobal(HGLOBAL memory, WORD index);
void ForgetGlobal(HGLOBAL memory);
WORD EntryOfGlobal(HGLOBAL memory);

}  // namespace vnx

// The chain of swap-file copies: for each file, its head entry (position 0,
// size 0) and then the entries with a copy in it in increasing position;
// the chains of all files joined in file order, from entry 0.
#pragma once

#include "block_entry.h"

namespace vnx {

// Takes entries 0 to n - 1 as the head entries of the n swap files.
void WriteHeadEntries();
// True when no later entry of the chain lies in the same file.
bool IsLastOfFile(WORD index);
// First fit: the chain entry after which `size` bytes can go, or kNoEntry.
WORD FindPlace(DWORD size);
// The largest block that a place could be found for now.
long long LargestPlace();
void LinkAfter(WORD place, WORD index);
void Unlink(WORD index);
// Drops the entry's swap-file copy; the file is shortened when it was last.
void GiveBackFileSpace(WORD index);

}  // namespace vnx

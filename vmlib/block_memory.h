// Giving a block memory (global memory or an EMS page) filled from its
// stored copy, and freeing a block with everything it holds.
#pragma once

#include "block_entry.h"

namespace vnx {

// The flags of every block's global memory: the heap may discard it after
// offering it to the discard notification.
constexpr UINT kBlockMemoryFlags = GMEM_MOVEABLE | GMEM_DISCARDABLE | GMEM_NOT_BANKED | GMEM_NOTIFY;

// Brings a block that is not in memory in, locked: a band-sized block into
// an EMS page when one can be had (and mayUseEms), any other into global
// memory. Null when no memory can be had or its copy cannot be read.
LPVOID BringIn(WORD index, bool mayUseEms);
// Makes the block's home global memory (unlocked); false when it cannot.
bool MoveIntoGlobal(WORD index);
void FreeBlock(WORD index);

}  // namespace vnx

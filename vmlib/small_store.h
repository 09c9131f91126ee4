// The small-block store: 2048 bytes of local memory holding copies of
// blocks of at most 1024 bytes as records {size, handle, valid, data}, so
// that small blocks cost one disk write per flush instead of one each.
#pragma once

#include "block_entry.h"

namespace vnx {

bool SmallStoreOpen();
void SmallStoreClose();
// Keeps a copy of the block; flushes the store first when it lacks room.
// False when there is no room even then.
bool SmallStorePut(WORD index, const void* bytes);
// Copies the block's record out and drops it.
bool SmallStoreTakeBack(WORD index, void* bytes);
void SmallStoreDrop(WORD index);
// Writes every valid record to the swap files. Records that could not be
// written stay in the store; false when there were any.
bool SmallStoreFlush();

}  // namespace vnx

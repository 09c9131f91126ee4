// Store-out: keeping a copy of a block whose memory is about to be given up.
#pragma once

#include "block_entry.h"

namespace vnx {

// Blocks of more than 1024 bytes go to a swap file, smaller ones to the
// small-block store. True when the block has a stored copy afterwards and
// is clean; false leaves it dirty, its memory still its only copy.
bool StoreOut(WORD index, const void* bytes);

}  // namespace vnx

// Writing a block to the swap files and reading it back.
#pragma once

#include "block_entry.h"

namespace vnx {

// Writes the block's bytes at the first place that fits; afterwards the
// entry has a file copy and is clean. A full disk makes it measure free
// space once and try again. False when the block cannot be stored; the
// entry is then out of the chain and keeps its dirty bit.
bool WriteToSwap(WORD index, const void* bytes);
// Reads the block's copy; false for a short read or a block too large.
bool ReadFromSwap(WORD index, void* bytes);

}  // namespace vnx

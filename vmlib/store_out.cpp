// Store-out of a block.
#include "store_out.h"

#include "block_table.h"
#include "small_store.h"
#include "swap_chain.h"
#include "swap_store.h"

namespace vnx {

bool StoreOut(WORD index, const void* bytes)
{
    if (Entry(index).size > kSmallBlockLimit)
        return WriteToSwap(index, bytes);
    // A dirty block's file copy is stale; left in place, the next lock would
    // read it instead of the store's record.
    GiveBackFileSpace(index);
    return SmallStorePut(index, bytes);
}

}  // namespace vnx

// The heap engine; see block_heap.h.
#include "block_heap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace qvmem {

namespace {

// Handles are 16-bit and never 0.
constexpr WORD kHandleLimit = 0xFFFF;

// No caller asks for 0 bytes, so null from here means the host is out of memory.
uint8_t* Obtain(size_t size, bool zero)
{
    void* memory = zero ? std::calloc(1, size) : std::malloc(size);
    return static_cast<uint8_t*>(memory);
}

}  // namespace

// The table starts with slot 0 alone, which is never given out, so 0 can mean "none" in handles
// and list links. Alloc grows it as handles are taken.
BlockHeap::BlockHeap(size_t budget, size_t overheadPerBlock, PlatformFault fault)
    : blocks_(1), handles_(kHandleLimit), budget_(budget), overhead_(overheadPerBlock), fault_(fault)
{
}

BlockHeap::~BlockHeap()
{
    for (Block& block : blocks_)
        std::free(block.memory);
}

// The pointer lasts only until blocks_ grows. An Alloc made from a callback can do that, so
// callers fetch it again after an Offer or a MakeRoom.
Block* BlockHeap::Valid(HANDLE handle)
{
    if (handle == 0 || handle >= blocks_.size() || !blocks_[handle].inUse)
        return nullptr;
    return &blocks_[handle];
}

const Block* BlockHeap::Find(HANDLE handle) const
{
    if (handle == 0 || handle >= blocks_.size() || !blocks_[handle].inUse)
        return nullptr;
    return &blocks_[handle];
}

bool BlockHeap::SameBlock(HANDLE handle, uint32_t serial) const
{
    // Free raises the slot's serial and Alloc keeps it. If a block with serial 4 is freed in a
    // callback and its handle reused, the slot holds 5 and the test fails, though the handle is
    // valid again.
    const Block* block = Find(handle);
    return block && block->serial == serial;
}

void BlockHeap::Charge(size_t bytes)
{
    live_ += bytes;
    peak_ = std::max(peak_, live_);
}

// --- Discard order ---------------------------------------------------------

void BlockHeap::Unlink(WORD handle)
{
    Block& block = blocks_[handle];
    // Leaving early lets DropMemory and Modify call this for blocks that were never linked.
    if (!block.inOrder)
        return;
    if (block.older)
        blocks_[block.older].newer = block.newer;
    else
        oldest_ = block.newer;
    if (block.newer)
        blocks_[block.newer].older = block.older;
    else
        newest_ = block.older;
    block.older = block.newer = 0;
    block.inOrder = false;
}

void BlockHeap::LinkNewest(WORD handle)
{
    Block& block = blocks_[handle];
    block.older = newest_;
    block.newer = 0;
    if (newest_)
        blocks_[newest_].newer = handle;
    else
        oldest_ = handle;
    newest_ = handle;
    block.inOrder = true;
}

void BlockHeap::LinkOldest(WORD handle)
{
    Block& block = blocks_[handle];
    block.newer = oldest_;
    block.older = 0;
    if (oldest_)
        blocks_[oldest_].older = handle;
    else
        newest_ = handle;
    oldest_ = handle;
    block.inOrder = true;
}

void BlockHeap::Touch(WORD handle)
{
    // Fixed, undiscardable and discarded blocks are not in the order, so using them changes
    // nothing here.
    if (!blocks_[handle].inOrder || newest_ == handle)
        return;
    Unlink(handle);
    LinkNewest(handle);
}

HANDLE BlockHeap::MakeOldest(HANDLE handle)
{
    Block* block = Valid(handle);
    if (!block)
        return 0;
    if (block->inOrder) {
        Unlink(handle);
        LinkOldest(handle);
    }
    return handle;
}

HANDLE BlockHeap::MakeNewest(HANDLE handle)
{
    if (!Valid(handle))
        return 0;
    Touch(handle);
    return handle;
}

// --- Addresses -------------------------------------------------------------

void BlockHeap::Place(WORD handle, uint8_t* memory)
{
    blocks_[handle].memory = memory;
    byAddress_[reinterpret_cast<uintptr_t>(memory)] = handle;
}

void BlockHeap::Unplace(WORD handle)
{
    byAddress_.erase(reinterpret_cast<uintptr_t>(blocks_[handle].memory));
}

HANDLE BlockHeap::FromPointer(const void* address) const
{
    uintptr_t at = reinterpret_cast<uintptr_t>(address);
    // Only the last block starting at or before the address can hold it. With a block at 0x1000 of
    // capacity 0x20, 0x1010 finds it, while 0x1020 is past its end and gives 0.
    auto next = byAddress_.upper_bound(at);
    if (next == byAddress_.begin())
        return 0;
    auto holder = std::prev(next);
    return at < holder->first + blocks_[holder->second].capacity ? holder->second : 0;
}

// --- Discarding --------------------------------------------------------------

void BlockHeap::DropMemory(WORD handle)
{
    Block& block = blocks_[handle];
    // The address map entry is found through block.memory and the charge through block.capacity,
    // so both are undone before those fields are cleared. The slot stays in use and the handle
    // valid.
    Unplace(handle);
    Unlink(handle);
    std::free(block.memory);
    live_ -= Cost(block.capacity);
    block.memory = nullptr;
    block.size = block.capacity = 0;
}

bool BlockHeap::Offer(WORD handle)
{
    Block& block = blocks_[handle];
    if (!(block.kind & kNotify) || !notify_)
        return true;
    uint32_t serial = block.serial;
    // Busy keeps allocations made by the callback from choosing this same block.
    ++block.busy;
    bool allowed = notify_(handle) != 0;
    // If the slot was freed meanwhile, its busy count belongs to nobody or to a new block, and
    // lowering it from 0 would wrap around.
    if (SameBlock(handle, serial))
        --blocks_[handle].busy;
    return allowed;
}

WORD BlockHeap::OldestCandidate(uint32_t round) const
{
    for (WORD handle = oldest_; handle; handle = blocks_[handle].newer) {
        const Block& block = blocks_[handle];
        // A block already refused in this round is passed over, which lets MakeRoom move on to the
        // next oldest.
        if (block.locks == 0 && block.busy == 0 && block.refusedRound != round)
            return handle;
    }
    return 0;
}

void BlockHeap::TryDiscard(WORD handle, uint32_t round)
{
    uint32_t serial = blocks_[handle].serial;
    bool allowed = Offer(handle);
    if (!SameBlock(handle, serial))
        return;  // the callback freed it: its memory is back already
    Block& block = blocks_[handle];
    if (!block.memory)
        return;  // the callback discarded it itself
    // Even a block the callback agreed to give up may have been locked or made undiscardable by
    // that callback. Marking it with the round keeps it from being picked again at once.
    if (!allowed || block.locks || block.busy || !block.inOrder) {
        block.refusedRound = round;
        return;
    }
    DropMemory(handle);
    ++discards_;
}

bool BlockHeap::MakeRoom(size_t bytes)
{
    // A request that can never fit fails before anything is discarded for it.
    if (bytes > budget_)
        return false;
    // A callback's own allocations make room within the same round, so a
    // block refused once is not offered again by them: every block is offered
    // at most once however deep the callbacks nest.
    if (roomDepth_++ == 0 && ++rounds_ == 0)
        ++rounds_;  // 0 is the round no block was ever refused in
    uint32_t round = rounds_;
    bool made = true;
    // The callbacks may allocate, free or discard: every step looks again.
    while (made && live_ + bytes > budget_) {
        WORD candidate = OldestCandidate(round);
        if (candidate)
            TryDiscard(candidate, round);
        else
            made = false;
    }
    --roomDepth_;
    return made;
}

bool BlockHeap::MakeRoomFor(WORD handle, size_t bytes, uint32_t serial)
{
    // The block being resized may itself be the oldest candidate; busy keeps it from being
    // discarded to make room for its own growth.
    ++blocks_[handle].busy;
    bool made = MakeRoom(bytes);
    if (SameBlock(handle, serial))
        --blocks_[handle].busy;
    return made;
}

size_t BlockHeap::Compact(size_t minFree)
{
    // MakeRoom refuses anything above the budget outright, so the wish is cut to the budget:
    // asking for more than all of it discards whatever can go.
    if (minFree > FreeBytes())
        MakeRoom(std::min(minFree, budget_));
    return FreeBytes();
}

HANDLE BlockHeap::Discard(HANDLE handle)
{
    Block* block = Valid(handle);
    // Only kMoveable is required, so a block that is not marked discardable can still be discarded
    // on request.
    if (!block || !(block->kind & kMoveable) || block->locks)
        return 0;
    if (!block->memory)
        return handle;
    // A busy block is being offered or resized: its owner asks for this from
    // inside that operation, so it is not offered a second time.
    if (block->busy == 0) {
        uint32_t serial = block->serial;
        if (!Offer(handle) || !SameBlock(handle, serial))
            return 0;
        block = &blocks_[handle];
        if (!block->memory)
            return handle;
        if (block->locks)
            return 0;
    }
    DropMemory(handle);
    ++discards_;
    return handle;
}

// --- Allocation ----------------------------------------------------------------

void BlockHeap::Give(WORD handle, uint8_t* memory, size_t size)
{
    // Needs a block without memory whose kind is already set, since the kind decides whether it
    // joins the discard order.
    Block& block = blocks_[handle];
    Place(handle, memory);
    block.size = block.capacity = size;
    Charge(Cost(size));
    if (block.kind & kDiscardable)
        LinkNewest(handle);
}

HANDLE BlockHeap::Alloc(uint16_t kind, size_t size, const Request& request)
{
    // A fixed block never keeps the discardable flag, so it stays out of the discard order.
    if (!(kind & kMoveable))
        kind &= static_cast<uint16_t>(~kDiscardable);
    if (PlatformFaultHit(fault_))
        return 0;
    // A moveable block of size 0 gets a handle without memory, like a discarded one, and costs
    // nothing until Resize gives it some. A fixed one is refused.
    if (size == 0 && !(kind & kMoveable))
        return 0;
    size_t cost = size ? Cost(size) : 0;
    if (cost > budget_)
        return 0;
    // This may run callbacks, so it comes before a handle is taken or a slot is referenced.
    if (live_ + cost > budget_ && (!request.mayDiscard || !MakeRoom(cost)))
        return 0;
    uint8_t* memory = size ? Obtain(size, request.zeroInit) : nullptr;
    if (size && !memory)
        return 0;
    // When the handles run out, the memory has not been charged yet and only needs freeing.
    WORD handle = handles_.Take();
    if (!handle) {
        std::free(memory);
        return 0;
    }
    if (handle >= blocks_.size())
        blocks_.resize(size_t(handle) + 1);
    Block& block = blocks_[handle];
    // The serial outlives the reset, so a serial remembered from the slot's earlier block does not
    // match the new one.
    uint32_t serial = block.serial;
    block = Block{};
    block.serial = serial;
    block.inUse = true;
    block.kind = kind;
    ++inUse_;
    if (memory)
        Give(handle, memory, size);
    return handle;
}

HANDLE BlockHeap::Resize(HANDLE handle, size_t size, const Request& request)
{
    Block* block = Valid(handle);
    if (!block || size == 0)
        return 0;
    // Only a request that needs more memory can meet the fault; shrinking, or growing within the
    // capacity, goes ahead.
    if ((!block->memory || size > block->capacity) && PlatformFaultHit(fault_))
        return 0;
    uint32_t serial = block->serial;
    bool failed = false;
    // The first try discards nothing. If it returns false with failed unset, only room under the
    // budget is lacking.
    if (ResizeResident(handle, size, request, failed))
        return handle;
    if (failed || !request.mayDiscard)
        return 0;
    // Growing from capacity 100 to 160 needs 60 more bytes, as the overhead is already paid; a
    // block without memory needs the full cost. The first try has ruled out a size below the
    // capacity here.
    size_t extra = blocks_[handle].memory ? size - blocks_[handle].capacity : Cost(size);
    if (!MakeRoomFor(handle, extra, serial) || !SameBlock(handle, serial))
        return 0;
    // The callbacks may have changed the block (or the room): plan again.
    return ResizeResident(handle, size, request, failed) ? handle : 0;
}

// Changes the block's size when the budget allows it without discarding.
// Sets `failed` when the change cannot be made at all.
bool BlockHeap::ResizeResident(WORD handle, size_t size, const Request& request, bool& failed)
{
    Block& block = blocks_[handle];
    size_t oldSize = block.size;
    if (!block.memory) {
        if (Cost(size) > budget_) {
            failed = true;
            return false;
        }
        if (live_ + Cost(size) > budget_)
            return false;
        uint8_t* memory = Obtain(size, request.zeroInit);
        if (!memory) {
            failed = true;
            return false;
        }
        Give(handle, memory, size);
        return true;
    }
    // A locked block's address is in use, so it must stay put; an unlocked fixed block moves only
    // when the request permits it.
    bool mayMove = block.locks == 0 && ((block.kind & kMoveable) || request.mayMoveFixed);
    if (size > block.capacity) {
        if (!mayMove || Cost(size) > budget_) {
            failed = true;
            return false;
        }
        if (live_ + (size - block.capacity) > budget_)
            return false;
    }
    // A locked block that shrinks keeps its capacity: going from 100 to 40 changes only size, and
    // a later 80 fits in place without moving.
    if (size != block.capacity && mayMove) {
        // The old address may be gone after realloc, so its map entry goes first. When realloc
        // fails the old memory is untouched, and the entry is put back.
        Unplace(handle);
        void* moved = std::realloc(block.memory, size);
        if (!moved) {
            Place(handle, block.memory);
            failed = true;
            return false;
        }
        // The old capacity comes off before the new one is charged, so the peak does not count
        // both.
        live_ -= block.capacity;
        Charge(size);
        block.capacity = size;
        Place(handle, static_cast<uint8_t*>(moved));
    }
    // Bytes a locked block gave up when it shrank come back zeroed as well.
    if (request.zeroInit && size > oldSize)
        std::memset(block.memory + oldSize, 0, size - oldSize);
    block.size = size;
    Touch(handle);
    return true;
}

HANDLE BlockHeap::Modify(HANDLE handle, bool discardable, bool makeMoveable)
{
    Block* block = Valid(handle);
    if (!block)
        return 0;
    if (makeMoveable)
        block->kind |= kMoveable;
    // A block that is still fixed ignores the discardable request, yet the call succeeds.
    if (!(block->kind & kMoveable))
        return handle;
    if (discardable) {
        block->kind |= kDiscardable;
        // A block without memory is linked later, when Give supplies some.
        if (block->memory && !block->inOrder)
            LinkNewest(handle);
    } else {
        block->kind &= static_cast<uint16_t>(~kDiscardable);
        Unlink(handle);
    }
    return handle;
}

// --- Use -----------------------------------------------------------------------

void* BlockHeap::Lock(HANDLE handle)
{
    Block* block = Valid(handle);
    // A discarded block cannot be locked: the result is null and the count stays as it was.
    if (!block || !block->memory)
        return nullptr;
    ++block->locks;
    Touch(handle);
    return block->memory;
}

bool BlockHeap::Unlock(HANDLE handle)
{
    Block* block = Valid(handle);
    if (!block || block->locks == 0)
        return false;
    // True means locks remain. False covers the last lock going as well as a bad handle or a block
    // that was not locked.
    return --block->locks != 0;
}

HANDLE BlockHeap::Free(HANDLE handle)
{
    Block* block = Valid(handle);
    if (!block)
        return handle;
    if (block->memory)
        DropMemory(handle);
    // Raising the serial is what makes SameBlock fail for operations still under way on this
    // block.
    uint32_t serial = block->serial + 1;
    *block = Block{};
    block->serial = serial;
    handles_.Give(handle);
    --inUse_;
    return 0;
}

void BlockHeap::Stats(HEAPSTATS* stats) const
{
    stats->cbBudget = budget_;
    stats->cbLive = live_;
    stats->cbPeak = peak_;
    stats->nDiscards = discards_;
    stats->nBlocks = inUse_;
}

void BlockHeap::ResetStats()
{
    // The peak restarts from what is live now, as it can never be below that.
    peak_ = live_;
    discards_ = 0;
}

}  // namespace qvmem

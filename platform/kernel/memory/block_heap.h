// The heap engine behind the global and the local heap: blocks named by 16-bit
// handles, lock counts, moveable and discardable blocks, a byte budget kept by
// discarding the least recently used unlocked discardable blocks, and the
// offer of a block to a notify callback before it is discarded.
//
// The callback may call back into the heap (allocate, free, lock, resize,
// discard). The engine therefore keeps no reference or iterator to a block
// across a callback: it holds handles and the slot's serial number, and checks
// again afterwards. A block that takes part in an operation in progress is
// marked busy and is never chosen for discarding meanwhile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "handle_pool.h"
#include "kernel_memory.h"
#include "platform.h"

namespace qvmem {

// Kinds of block; the heaps translate their GMEM_ and LMEM_ flags to these.
enum BlockKind : uint16_t {
    kMoveable = 0x01,
    kDiscardable = 0x02,  // only together with kMoveable
    kNotify = 0x04,       // offered to the notify callback before a discard
    kShare = 0x08,
    kNotBanked = 0x10,
};

// How an allocation or a resize may go about it.
struct Request {
    bool zeroInit = false;   // zero the new bytes
    bool mayDiscard = true;  // may discard other blocks to stay under the budget
    bool mayMoveFixed = false;
};

struct Block {
    uint8_t* memory = nullptr;  // null: discarded (or never given memory)
    size_t size = 0;            // bytes the owner asked for
    size_t capacity = 0;        // bytes held; more than size after a locked block shrank
    uint32_t serial = 0;        // changes whenever the slot is freed
    uint32_t refusedRound = 0;  // the discard round that last found it unusable
    uint32_t locks = 0;
    uint32_t busy = 0;          // operations in progress on it
    uint16_t kind = 0;
    WORD older = 0;             // neighbours in the discard order (0: none)
    WORD newer = 0;
    bool inUse = false;
    bool inOrder = false;       // linked into the discard order
};

class BlockHeap {
public:
    BlockHeap(size_t budget, size_t overheadPerBlock, PlatformFault fault);
    ~BlockHeap();
    BlockHeap(const BlockHeap&) = delete;
    BlockHeap& operator=(const BlockHeap&) = delete;

    HANDLE Alloc(uint16_t kind, size_t size, const Request& request);
    HANDLE Resize(HANDLE handle, size_t size, const Request& request);
    // Kind change: discardable on or off, fixed to moveable.
    HANDLE Modify(HANDLE handle, bool discardable, bool makeMoveable);
    // An unlocked moveable block gives up its memory; its handle stays.
    HANDLE Discard(HANDLE handle);
    void* Lock(HANDLE handle);
    bool Unlock(HANDLE handle);
    // 0 on success, the handle when it is bad.
    HANDLE Free(HANDLE handle);
    // Null for a bad handle.
    const Block* Find(HANDLE handle) const;
    HANDLE FromPointer(const void* address) const;
    HANDLE MakeOldest(HANDLE handle);
    HANDLE MakeNewest(HANDLE handle);
    // Discards until minFree bytes are free under the budget (or nothing is
    // left to discard); answers the bytes free.
    size_t Compact(size_t minFree);
    size_t FreeBytes() const { return live_ < budget_ ? budget_ - live_ : 0; }

    void SetBudget(size_t budget) { budget_ = budget; }
    void SetNotify(GNOTIFYPROC notify) { notify_ = notify; }
    void Stats(HEAPSTATS* stats) const;
    void ResetStats();

private:
    Block* Valid(HANDLE handle);
    bool SameBlock(HANDLE handle, uint32_t serial) const;
    size_t Cost(size_t bytes) const { return bytes + overhead_; }
    void Charge(size_t bytes);
    // Discard order: a list of resident discardable blocks, oldest first.
    void Unlink(WORD handle);
    void LinkNewest(WORD handle);
    void LinkOldest(WORD handle);
    void Touch(WORD handle);
    // Places the block's memory (after a change of address) in the address map.
    void Place(WORD handle, uint8_t* memory);
    void Unplace(WORD handle);
    // Memory for a block that has none; the opposite of DropMemory.
    void Give(WORD handle, uint8_t* memory, size_t size);
    void DropMemory(WORD handle);
    bool MakeRoom(size_t bytes);
    bool MakeRoomFor(WORD handle, size_t bytes, uint32_t serial);
    WORD OldestCandidate(uint32_t round) const;
    void TryDiscard(WORD handle, uint32_t round);
    // Asks the notify callback; false when it refuses.
    bool Offer(WORD handle);
    // One step of Resize; false when it must be tried again after MakeRoom.
    bool ResizeResident(WORD handle, size_t size, const Request& request, bool& failed);

    std::vector<Block> blocks_;  // indexed by handle; slot 0 is never used
    HandlePool handles_;
    std::map<uintptr_t, WORD> byAddress_;  // start of each block's memory
    WORD oldest_ = 0;
    WORD newest_ = 0;
    size_t budget_;
    size_t overhead_;
    PlatformFault fault_;
    GNOTIFYPROC notify_ = nullptr;
    size_t live_ = 0;
    size_t peak_ = 0;
    unsigned long long discards_ = 0;
    unsigned inUse_ = 0;
    uint32_t rounds_ = 0;
    int roomDepth_ = 0;  // MakeRoom calls in progress (callbacks nest them)
};

}  // namespace qvmem

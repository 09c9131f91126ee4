// Pointers carried in a 32-bit lParam: a ring of recent pointers, each
// standing as its slot number with a mark in the high bits.
#include "user_defs.h"

#include <unordered_map>
#include <vector>

namespace {

constexpr uint32_t kMark = 0x7E000000u;
constexpr uint32_t kSlots = 1u << 18;

struct PointerRing {
    std::vector<const void*> slots = std::vector<const void*>(kSlots, nullptr);
    std::unordered_map<const void*, uint32_t> latest;  // pointer -> its slot
    uint32_t next = 1;
};

PointerRing& Ring()
{
    static PointerRing ring;
    return ring;
}

}  // namespace

LPARAM PointerToLParam(const void* pointer)
{
    if (pointer == nullptr)
        return 0;
    PointerRing& r = Ring();
    auto it = r.latest.find(pointer);
    if (it != r.latest.end() && r.slots[it->second] == pointer)
        return static_cast<LPARAM>(kMark | it->second);
    uint32_t slot = r.next;
    r.next = r.next + 1 == kSlots ? 1 : r.next + 1;
    if (r.slots[slot] != nullptr)
        r.latest.erase(r.slots[slot]);
    r.slots[slot] = pointer;
    r.latest[pointer] = slot;
    return static_cast<LPARAM>(kMark | slot);
}

void* LParamToPointer(LPARAM lParam)
{
    uint32_t v = static_cast<uint32_t>(lParam);
    if ((v & ~(kSlots - 1)) != kMark)
        return nullptr;
    return const_cast<void*>(Ring().slots[v & (kSlots - 1)]);
}

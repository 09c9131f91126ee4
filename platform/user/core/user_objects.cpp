#include "user_objects.h"

#include <map>

namespace {

// Handles of USER objects lie in their own band so that they are unlikely
// to match a handle of another subsystem by chance.
constexpr WORD kFirstHandle = 0x4000;
constexpr WORD kLastHandle = 0x7FFC;
constexpr WORD kHandleStep = 4;

struct ObjectTable {
    std::map<HANDLE, std::unique_ptr<UserObject>> objects;
    WORD next = kFirstHandle;
};

ObjectTable& Table()
{
    static ObjectTable table;
    return table;
}

WORD Advance(WORD h)
{
    return h >= kLastHandle ? kFirstHandle : static_cast<WORD>(h + kHandleStep);
}

}  // namespace

HANDLE UserAddObject(std::unique_ptr<UserObject> object)
{
    ObjectTable& t = Table();
    constexpr int kSlots = (kLastHandle - kFirstHandle) / kHandleStep + 1;
    // Handles are handed out in turn, so that a stale handle of a destroyed
    // object does not name a new one soon after.
    for (int tries = 0; tries < kSlots; ++tries) {
        WORD h = t.next;
        t.next = Advance(t.next);
        if (t.objects.count(h) == 0) {
            object->handle = h;
            t.objects[h] = std::move(object);
            return h;
        }
    }
    return 0;
}

UserObject* UserFindObject(HANDLE h, UserKind kind)
{
    ObjectTable& t = Table();
    auto it = t.objects.find(h);
    if (it == t.objects.end() || it->second->kind != kind)
        return nullptr;
    return it->second.get();
}

void UserDeleteObject(HANDLE h)
{
    Table().objects.erase(h);
}

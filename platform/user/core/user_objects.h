// The table of USER objects behind the 16-bit handles: windows, menus,
// accelerator tables, cursors and icons, and the stand-ins for windows of
// other programs. A handle names one object of one kind; a lookup with the
// wrong kind finds nothing, so a menu handle passed as a window fails.
#pragma once

#include "types.h"

#include <memory>

enum class UserKind { Window, RemoteWindow, Menu, Accelerators, Cursor };

struct UserObject {
    explicit UserObject(UserKind k) : kind(k) {}
    virtual ~UserObject() = default;
    UserKind kind;
    HANDLE handle = 0;
};

// Takes ownership and gives the object a handle not used recently.
HANDLE UserAddObject(std::unique_ptr<UserObject> object);
UserObject* UserFindObject(HANDLE h, UserKind kind);
void UserDeleteObject(HANDLE h);

template <typename T>
T* UserFind(HANDLE h)
{
    return static_cast<T*>(UserFindObject(h, T::Kind));
}

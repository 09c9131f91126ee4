// A lock of one virtual-memory block held for one operation: unlocked when
// the guard goes out of scope, marked changed first when the operation said so.
#pragma once

#include "imagestore.h"

class VmLockGuard {
public:
    explicit VmLockGuard(HANDLE handle) : handle_(handle), bytes_(handle ? VmLock(handle) : nullptr) {}
    ~VmLockGuard()
    {
        if (!bytes_)
            return;
        if (changed_)
            VmDirty(handle_, TRUE);
        VmUnlock(handle_);
    }
    VmLockGuard(const VmLockGuard&) = delete;
    VmLockGuard& operator=(const VmLockGuard&) = delete;

    template <typename T>
    T* As() const { return static_cast<T*>(bytes_); }
    explicit operator bool() const { return bytes_ != nullptr; }
    void MarkChanged() { changed_ = true; }

private:
    HANDLE handle_;
    void* bytes_;
    bool changed_ = false;
};

// The same for a movable global block (band bitmap descriptors, LOGPALETTEs).
class GlobalLockGuard {
public:
    explicit GlobalLockGuard(HGLOBAL handle) : handle_(handle), bytes_(handle ? GlobalLock(handle) : nullptr) {}
    ~GlobalLockGuard()
    {
        if (bytes_)
            GlobalUnlock(handle_);
    }
    GlobalLockGuard(const GlobalLockGuard&) = delete;
    GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;

    template <typename T>
    T* As() const { return static_cast<T*>(bytes_); }
    explicit operator bool() const { return bytes_ != nullptr; }

private:
    HGLOBAL handle_;
    void* bytes_;
};

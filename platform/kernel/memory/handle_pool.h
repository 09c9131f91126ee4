// Hands out 16-bit handles 1..limit. Never-used handles go first and freed
// ones come back in the order they were freed, so that a stale handle stays
// invalid for as long as possible instead of naming a new block at once.
#pragma once

#include <deque>

#include "types.h"

namespace qvmem {

class HandlePool {
public:
    explicit HandlePool(WORD limit) : limit_(limit) {}

    // 0 when every handle is in use.
    WORD Take()
    {
        if (nextFresh_ <= limit_)
            return static_cast<WORD>(nextFresh_++);
        if (freed_.empty())
            return 0;
        WORD handle = freed_.front();
        freed_.pop_front();
        return handle;
    }

    void Give(WORD handle) { freed_.push_back(handle); }

private:
    unsigned limit_;
    unsigned nextFresh_ = 1;  // wider than a handle so that it can pass the limit
    std::deque<WORD> freed_;
};

}  // namespace qvmem

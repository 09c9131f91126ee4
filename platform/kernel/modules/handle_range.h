// Handing out 16-bit handles from a fixed range, in turn, so that a handle
// freed a moment ago is not at once given to something else.
#pragma once

#include "types.h"

struct HandleRange {
    HANDLE first;
    HANDLE last;
    HANDLE next;
};

// The next handle of the range for which inUse(handle) is false; 0 when
// every handle is taken.
template <typename InUse>
HANDLE NextFreeHandle(HandleRange& range, InUse inUse)
{
    for (int tries = range.last - range.first + 1; tries > 0; --tries) {
        HANDLE handle = range.next < range.first || range.next > range.last ? range.first : range.next;
        range.next = handle == range.last ? range.first : static_cast<HANDLE>(handle + 1);
        if (!inUse(handle))
            return handle;
    }
    return 0;
}

// Ids of the resource test script, in a header that also holds C++ code
// the resource compiler must pass over.
#pragma once

#include <cstdint>

#define IDM_OPEN 101
#define IDM_BASE 200
#define IDM_DEEP (IDM_BASE + \
                  1)
#define IDD_ALL 2
#define IDS_FORMAT 1500
#define SQUARE(x) ((x) * (x))

struct ResourceTestRecord {
    int value;  // "a string in code" is no script
};

inline int ResourceTestSquare(int x)
{
    return SQUARE(x);
}

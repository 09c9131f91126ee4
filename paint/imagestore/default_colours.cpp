// The program's fixed default colour of each of the 256 indexes: a colour
// cube of 6 x 7 x 6 levels for indexes 0-250 and five greys above it.
#include "imagestore.h"

static const BYTE Levels6[6] = {0, 85, 128, 170, 213, 255};
static const BYTE Levels7[7] = {0, 43, 85, 128, 170, 213, 255};
static const COLORREF TopGreys[5] = {0x3F3F3F, 0x6B6B6B, 0x959595, 0xC3C3C3, 0xFFFFFF};

COLORREF DefaultColour(int index)
{
    if (index < 0 || index > 255)
        return 0;
    if (index >= 251)
        return TopGreys[index - 251];
    const int u = index % 42;
    return RGB(Levels6[u % 6], Levels7[u / 6], Levels6[index / 42]);
}

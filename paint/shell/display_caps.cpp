// The display's capabilities: read once at start-up, answered from the
// start-up facts afterwards.
#include "display_caps.h"
#include "globals.h"

#include <climits>

DWORD DisplayColourCount(int bitsPerPixel, int planes)
{
    if (bitsPerPixel <= 0 || planes <= 0)
        return 0;
    // 8 bits on 1 plane give 256 colours, 1 bit on 4 planes gives 16. From 32 bits on, shifting a
    // 32-bit value would be undefined, so the count saturates instead.
    long bits = (long)bitsPerPixel * planes;
    return bits >= 32 ? 0xFFFFFFFFu : (DWORD)1 << bits;
}

void ReadDisplayCaps()
{
    HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    // Without a device context the record keeps the values it had.
    if (!dc)
        return;
    DisplayCapsRecord& caps = Startup.displayCaps;
    caps.bitsPixel = (WORD)GetDeviceCaps(dc, BITSPIXEL);
    caps.planes = (WORD)GetDeviceCaps(dc, PLANES);
    caps.horzRes = (WORD)GetDeviceCaps(dc, HORZRES);
    caps.vertRes = (WORD)GetDeviceCaps(dc, VERTRES);
    caps.colours = DisplayColourCount(caps.bitsPixel, caps.planes);
    DeleteDC(dc);
}

// The five values kept in the record need no device context. Any other index is asked of the
// display at each call, through the main window once there is one and through a temporary display
// context before that; 0 when neither can be had.
int DisplayCapability(int index)
{
    const DisplayCapsRecord& caps = Startup.displayCaps;
    switch (index) {
    case HORZRES:
        return caps.horzRes;
    case VERTRES:
        return caps.vertRes;
    case BITSPIXEL:
        return caps.bitsPixel;
    case PLANES:
        return caps.planes;
    case NUMCOLORS:
        // A saturated count of 0xFFFFFFFF does not fit an int, so it is cut to INT_MAX rather than
        // coming out negative.
        return caps.colours > (DWORD)INT_MAX ? INT_MAX : (int)caps.colours;
    }
    if (Startup.mainWindow) {
        HDC dc = GetDC(Startup.mainWindow);
        if (!dc)
            return 0;
        int value = GetDeviceCaps(dc, index);
        ReleaseDC(Startup.mainWindow, dc);
        return value;
    }
    HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    if (!dc)
        return 0;
    int value = GetDeviceCaps(dc, index);
    DeleteDC(dc);
    return value;
}

// Showing pictures on a display with fewer colours than they have, with
// the Screen halftone settings.
#include "halftone_internal.h"

namespace {

// The colours the display shows, read once: displays that need halftoning
// (two and sixteen colours) have fixed colours.
HANDLE ScreenPalette = 0;

DWORD DeviceColours(HDC dc)
{
    const int bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
    if (bits <= 0)
        return 0;
    return bits >= 32 ? 0xFFFFFFFFu : (DWORD)1 << bits;
}

}  // namespace

void DropScreenPalette()
{
    if (ScreenPalette)
        VmFree(ScreenPalette);
    ScreenPalette = 0;
}

BOOL ScreenNeedsHalftone(HDC dc, DWORD imageColours)
{
    const DWORD shown = dc ? DeviceColours(dc) : 0;
    return shown != 0 && shown < imageColours;
}

BOOL HalftoneToScreen(HDC dc, int x, int y, int width, int height, HalftoneRowSource source, HANDLE imagePalette)
{
    if (!dc)
        return FALSE;
    const HalftoneSettings settings = Settings.halftone[HALFTONE_SCREEN];
    const HalftoneDestination destination = HalftoneToDevice(dc, x, y);
    if (DeviceColours(dc) <= 2 || !settings.colour)
        return HalftoneToMono(destination, width, height, source, settings, imagePalette);
    if (!ScreenPalette)
        ScreenPalette = ReadDisplayPalette(dc);
    return ScreenPalette &&
           HalftoneToPalette(destination, width, height, source, settings, imagePalette, ScreenPalette);
}

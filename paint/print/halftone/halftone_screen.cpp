// Showing pictures on a display with fewer colours than they have, with
// the Screen halftone settings.
#include "halftone_internal.h"

namespace {

DWORD DeviceColours(HDC dc)
{
    const int bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
    if (bits <= 0)
        return 0;
    return bits >= 32 ? 0xFFFFFFFFu : (DWORD)1 << bits;
}

}  // namespace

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
    // The display's colours are read at every call: programming an image's
    // palette may change them (a 16-colour VGA through the Windows 2
    // library), and the pair table is keyed by the colours, not the handle.
    const HANDLE shown = ReadDisplayPalette(dc);
    const BOOL ok = shown && HalftoneToPalette(destination, width, height, source, settings, imagePalette, shown);
    if (shown)
        VmFree(shown);
    return ok;
}

BOOL ScreenRenderingDiffuses() { return IsDiffusionMethod(Settings.halftone[HALFTONE_SCREEN].method); }

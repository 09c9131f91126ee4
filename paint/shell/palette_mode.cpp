// How the display palette is to be programmed (PaletteMode): through the
// display driver's colour table or the Windows 2 library, or through the
// system palette of Windows 3.
#include "globals.h"
#include "imagestore.h"
#include "shell_procs.h"

void DecidePaletteMode()
{
    int useVga = (int)GetProfileInt("vnxlib", "UseVGA", 0);
    BOOL fewColours = Startup.displayCaps.colours <= 16;
    if (Startup.winMajor > 2 && !(fewColours && useVga)) {
        DisplayPalette.paletteMode = PALETTEMODE_WIN3_LIBRARY;
        return;
    }
    HDC dc = GetDC(Startup.mainWindow);
    if (!dc)
        return;
    SHORT escape = SETCOLORTABLE;
    WORD mode = 0;
    if (Escape(dc, QUERYESCSUPPORT, sizeof escape, reinterpret_cast<LPCSTR>(&escape), nullptr) > 0)
        mode = PALETTEMODE_COLORTABLE;
    else
        mode = (WORD)(useVga & PALETTEMODE_WIN2_LIBRARY);
    DisplayPalette.paletteMode = mode;
    if (mode)
        DisplayPalette.savedPalette = ReadDisplayPalette(dc);
    ReleaseDC(Startup.mainWindow, dc);
}

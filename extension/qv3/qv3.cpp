// QV3: the display services of Windows 3 behind KAVEX_EXTEND: the palette
// manager, device-independent bitmaps and the mode flags.
#include "extension_call.h"

namespace {

// The caller sets palNumEntries beforehand: it is both the number of entries asked for and the
// room the block must have. The answer is the number GDI reports, 0 for a null block.
SHORT ReadSystemPalette(HDC hdc, LPVOID parameters)
{
    LOGPALETTE* palette = static_cast<LOGPALETTE*>(parameters);
    if (!palette)
        return 0;
    return SHORT(GetSystemPaletteEntries(hdc, 0, palette->palNumEntries, palette->palPalEntry));
}

SHORT RealizeLogPalette(HDC hdc, LPVOID parameters)
{
    const LOGPALETTE* block = static_cast<const LOGPALETTE*>(parameters);
    if (!block)
        return 0;
    HPALETTE palette = CreatePalette(block);
    if (!palette)
        return 0;
    // Realizing works on the palette selected in the device context, so the new one is selected
    // just for that call.
    HPALETTE previous = SelectPalette(hdc, palette, FALSE);
    RealizePalette(hdc);
    // The old palette must be back in the device context before DeleteObject, since a palette
    // still selected there must not be deleted.
    if (previous)
        SelectPalette(hdc, previous, FALSE);
    DeleteObject(palette);
    return 1;
}

SHORT SetBitsToDevice(HDC hdc, const DIBTRANSFER& t)
{
    // GDI answers the number of scan lines, 0 on failure, narrowed to the 16 bits of the entry's
    // result.
    return SHORT(SetDIBitsToDevice(hdc, t.xDest, t.yDest, t.cx, t.cy, t.xSrc, t.ySrc, t.wStartScan, t.wNumScans,
                                   t.lpBits, t.lpBitsInfo, t.wUsage));
}

SHORT GetBits(HDC hdc, HBITMAP bitmap, const DIBTRANSFER& t)
{
    return SHORT(GetDIBits(hdc, bitmap, t.wStartScan, t.wNumScans, t.lpBits, t.lpBitsInfo, t.wUsage));
}

SHORT SetBits(HDC hdc, HBITMAP bitmap, const DIBTRANSFER& t)
{
    return SHORT(SetDIBits(hdc, bitmap, t.wStartScan, t.wNumScans, t.lpBits, t.lpBitsInfo, t.wUsage));
}

SHORT KAVEX_EXTEND(HDC hdc, WORD wFunction, HGLOBAL hMem, LPVOID lpParameters)
{
    // Meaningful only for functions 4 to 6; the palette functions read the same pointer as a
    // LOGPALETTE. Each transfer case tests it for null before use.
    const DIBTRANSFER* transfer = static_cast<const DIBTRANSFER*>(lpParameters);
    switch (wFunction) {
    case EXT_READ_PALETTE:
        return ReadSystemPalette(hdc, lpParameters);
    case EXT_REALIZE_PALETTE:
        return RealizeLogPalette(hdc, lpParameters);
    case EXT_WINDOWS_FLAGS:
        // A flag in bit 15 makes the answer negative once widened, so a caller must mask it to 16
        // bits.
        return SHORT(LOWORD(GetWinFlags()));
    case EXT_SET_DIBITS_TO_DEVICE:
        return transfer ? SetBitsToDevice(hdc, *transfer) : 0;
    case EXT_GET_DIBITS:
        // For the bitmap functions the memory handle argument carries the bitmap.
        return transfer ? GetBits(hdc, hMem, *transfer) : 0;
    case EXT_SET_DIBITS:
        return transfer ? SetBits(hdc, hMem, *transfer) : 0;
    default:
        return 0;
    }
}

int WEP(int) { return 1; }

const MODULEEXPORT kExports[] = {
    {"WEP", EXTENSION_WEP_ORDINAL, ExportProc(&WEP)},
    {"KAVEX_EXTEND", EXTENSION_ENTRY_ORDINAL, ExportProc(&KAVEX_EXTEND)},
};

}  // namespace

extern "C" const MODULEDEFINITION QvModuleDefinition = {
    "EXTEND", "Win 3.0 Exception Library", kExports, int(sizeof kExports / sizeof kExports[0]), nullptr};

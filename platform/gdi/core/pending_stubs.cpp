// Stand-ins for functions that other GDI groups define (the built-in
// drivers, the stock fonts of the text code). Each is a weak definition: the
// real one, once linked into the platform, replaces it.
#include "../gdi_internal.h"

#include <cstring>

__attribute__((weak)) const DRIVERENTRIES* DisplayDriverEntries()
{
    return nullptr;
}

__attribute__((weak)) const DRIVERENTRIES* PrinterDriverEntries()
{
    return nullptr;
}

namespace gdi {

__attribute__((weak)) void StockFontLogFont(int nIndex, LOGFONT* lpLogFont)
{
    *lpLogFont = LOGFONT{};
    lpLogFont->lfHeight = 16;
    lpLogFont->lfWeight = 400;
    lpLogFont->lfPitchAndFamily = nIndex == ANSI_VAR_FONT || nIndex == SYSTEM_FONT ? 2 : 1;
    std::strcpy(lpLogFont->lfFaceName, "System");
}

}  // namespace gdi

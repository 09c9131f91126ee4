// Dialog units: a quarter of the font's average character width across,
// an eighth of its height down.
#include "dialog_internal.h"

#include "gdi.h"
#include "gdi_text.h"

// The results are preset to 8 by 16, so they stay usable when no device context or metrics can be
// had. Zero metrics are refused because ToUnits divides by these values.
void FontBaseUnits(HFONT font, int* x, int* y)
{
    *x = 8;
    *y = 16;
    HDC hdc = GetDC(0);
    if (hdc == 0)
        return;
    HGDIOBJ old = SelectObject(hdc, font != 0 ? font : GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    if (GetTextMetrics(hdc, &tm) && tm.tmAveCharWidth > 0 && tm.tmHeight > 0) {
        *x = tm.tmAveCharWidth;
        *y = tm.tmHeight;
    }
    SelectObject(hdc, old);
    ReleaseDC(0, hdc);
}

RECT DialogUnitsToPixels(const RECT& u, int bx, int by)
{
    // At a base of 8 by 16, 40 units across make 80 pixels and 14 units down make 28. Fractions
    // are dropped.
    return RECT{u.left * bx / 4, u.top * by / 8, u.right * bx / 4, u.bottom * by / 8};
}

void MapDialogRect(HWND hDlg, LPRECT rect)
{
    DialogState* s = FindDialog(hDlg);
    if (s == nullptr || rect == nullptr)
        return;
    *rect = DialogUnitsToPixels(*rect, s->baseX, s->baseY);
}

LONG GetDialogBaseUnits()
{
    int x, y;
    FontBaseUnits(0, &x, &y);
    return MAKELONG(x, y);
}

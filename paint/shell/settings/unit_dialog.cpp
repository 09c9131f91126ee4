// UNITDLG, the Set Units dialog: one radio button per unit, numbered by the
// unit codes.
#include "settings.h"
#include "unitdlg.h"

BOOL UNITDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CheckRadioButton(dialog, IDC_UNIT_FIRST, IDC_UNIT_LAST, CurrentUnit);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            for (int unit = IDC_UNIT_FIRST; unit <= IDC_UNIT_LAST; ++unit) {
                if (IsDlgButtonChecked(dialog, unit))
                    CurrentUnit = unit;
            }
            EndDialog(dialog, 1);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

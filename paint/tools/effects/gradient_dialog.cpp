// GRADDLG (dialog 22, "Select a Gradient Effect"): the gradient type, and
// the way to the halftone settings the gradient is rendered with.
#include "effects.h"

#include "gradient_dialog.h"
#include "globals.h"
#include "halftone.h"
#include "pattern_box.h"
#include "settings.h"
#include "tools.h"

namespace {

// The radio button of the gradient type; 103 and 104 draw as vertical and
// radial, so they show as those.
int TypeButton(int type)
{
    switch (type) {
    case 103:
        return IDC_GRADIENT_VERTICAL;
    case 104:
        return IDC_GRADIENT_RADIAL;
    case GRADIENT_VERTICAL:
    case GRADIENT_RADIAL:
        return type;
    }
    return IDC_GRADIENT_HORIZONTAL;
}

void OnInit(HWND dialog)
{
    CentreDialog(dialog);
    const int button = TypeButton(Settings.gradientType);
    CheckRadioButton(dialog, IDC_GRADIENT_HORIZONTAL, IDC_GRADIENT_RADIAL, button);
    // The focus on the checked button, so that the arrow keys move from it.
    SetFocus(GetDlgItem(dialog, button));
}

void OnOk(HWND dialog)
{
    Settings.gradientType = CheckedRadio(dialog, IDC_GRADIENT_HORIZONTAL, IDC_GRADIENT_RADIAL, GRADIENT_HORIZONTAL);
    // The ColorBox shows the gradient sample of the type.
    if (PatternBox.window)
        InvalidateRect(PatternBox.window, nullptr, FALSE);
    EndDialog(dialog, 1);
}

} // namespace

BOOL GRADDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInit(dialog);
        return FALSE;  // the focus is set
    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
            OnOk(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_GRADIENT_HALFTONES:
            RunHalftoneDialog(dialog);
            return TRUE;
        case IDC_GRADIENT_HELP:
            ShowToolHelpTopic(HELP_GRADDLG);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

int RunGradientDialog(HWND owner) { return RunDialog(DLG_GRADIENT, owner, GRADDLG, nullptr); }

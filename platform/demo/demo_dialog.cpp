// The Choose a Colour dialog: a name in an edit field, a colour from a
// list, and a question before the choice is taken.
#include "demo_ids.h"
#include "demo_state.h"

namespace {

// Runs the modal dialog that edits the shared Demo() state. WM_INITDIALOG fills the controls from
// that state, and OK or a double click in the list goes through Confirm, which writes name and
// colour back only after a Yes. Until then the edits live in the controls alone, so Cancel has
// nothing to undo. This counter holds the edits of the name since the dialog opened.
int g_changes = 0;

std::string FieldText(HWND dlg, int id)
{
    char text[64] = {};
    GetDlgItemText(dlg, id, text, sizeof text);
    return text;
}

void ShowChanges(HWND dlg)
{
    SetDlgItemText(dlg, IDC_CHANGES, DemoText(IDS_CHANGES, std::to_string(g_changes).c_str()).c_str());
}

void FillColours(HWND dlg)
{
    // A list position is later used as an index into kDemoColours, so the strings must stay in
    // table order.
    for (int i = 0; i < kDemoColourCount; ++i)
        SendDlgItemMessage(dlg, IDC_COLOURS, LB_ADDSTRING, 0, PointerToLParam(kDemoColours[i].name));
    if (Demo().colour >= 0)
        SendDlgItemMessage(dlg, IDC_COLOURS, LB_SETCURSEL, static_cast<WPARAM>(Demo().colour), 0);
}

// OK: both fields must be filled in, and the user must agree.
void Confirm(HWND dlg)
{
    std::string name = FieldText(dlg, IDC_NAME);
    // With no selection this is LB_ERR, a negative value, which the range test below catches.
    int colour = static_cast<int>(SendDlgItemMessage(dlg, IDC_COLOURS, LB_GETCURSEL, 0, 0));
    if (name.empty() || colour < 0 || colour >= kDemoColourCount) {
        MessageBox(dlg, DemoText(IDS_NEED_NAME).c_str(), DemoText(IDS_TITLE).c_str(),
                   MB_OK | MB_ICONEXCLAMATION);
        SetFocus(GetDlgItem(dlg, IDC_NAME));
        return;
    }
    std::string question = DemoText(IDS_CONFIRM, kDemoColours[colour].name, name.c_str());
    // Any answer but Yes leaves the dialog open with its fields as they were.
    if (MessageBox(dlg, question.c_str(), DemoText(IDS_TITLE).c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    Demo().name = name;
    Demo().colour = colour;
    EndDialog(dlg, TRUE);
}

BOOL ChooseDialogProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemText(dlg, IDC_NAME, Demo().name.c_str());
        FillColours(dlg);
        // Zeroed after the name is set, so that a change notice from filling the field is not
        // counted.
        g_changes = 0;
        ShowChanges(dlg);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDC_NAME:
            if (HIWORD(lParam) == EN_CHANGE) {
                ++g_changes;
                ShowChanges(dlg);
            }
            return TRUE;
        case IDC_COLOURS:
            if (HIWORD(lParam) == LBN_DBLCLK)
                Confirm(dlg);
            return TRUE;
        case IDOK:
            Confirm(dlg);
            return TRUE;
        case IDCANCEL:
            EndDialog(dlg, FALSE);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

}  // namespace

BOOL RunChooseDialog(HWND owner)
{
    // DialogBox gives -1 when it fails, so comparing with TRUE counts that as no choice.
    return DialogBox(Demo().instance, MAKEINTRESOURCE(IDD_CHOOSE), owner, ChooseDialogProc) == TRUE;
}

// The dialog window: its class, its record, and DefDlgProc, which runs the
// dialog procedure first and does the dialog manager's part with what the
// procedure leaves.
#include "dialog_internal.h"

#include "../core/user_internal.h"

#include "gdi.h"
#include "gdi_draw.h"

#include <map>
#include <memory>

namespace {

const char kDialogClass[] = "#32770";

std::map<HWND, std::unique_ptr<DialogState>>& Dialogs()
{
    static std::map<HWND, std::unique_ptr<DialogState>> dialogs;
    return dialogs;
}

// Messages whose answer, when the procedure gives one, is its return
// value itself rather than TRUE.
bool ProcAnswers(UINT message)
{
    switch (message) {
    case WM_CTLCOLOR:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
        return true;
    default:
        return false;
    }
}

LRESULT EraseDialog(HWND hDlg, HDC hdc)
{
    HBRUSH brush = static_cast<HBRUSH>(
        SendMessage(hDlg, WM_CTLCOLOR, hdc, MAKELONG(hDlg, CTLCOLOR_DLG)));
    if (brush == 0)
        return 0;
    RECT r;
    GetClientRect(hDlg, &r);
    FillRect(hdc, &r, brush);
    return 1;
}

// The control that had the focus when the dialog was left; with none,
// the first tab stop when `orFirst`.
void RestoreFocus(HWND hDlg, DialogState* s, bool orFirst)
{
    HWND target = s->lastFocus;
    if (target == 0 || !IsWindow(target) || !IsChild(hDlg, target) || !IsWindowEnabled(target))
        target = orFirst ? FirstTabStop(hDlg) : 0;
    if (target != 0)
        SetDialogFocus(hDlg, target);
}

LRESULT SetDefId(HWND hDlg, DialogState* s, WPARAM id)
{
    HWND old = s->defId ? GetDlgItem(hDlg, s->defId) : 0;
    if (old && (SendMessage(old, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
        SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    s->defId = id;
    HWND now = GetDlgItem(hDlg, id);
    if (now && (SendMessage(now, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
        SendMessage(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    s->defLook = now;
    return TRUE;
}

// WM_NEXTDLGCTL: lParam non-zero names the control in wParam; otherwise
// wParam non-zero means the previous tab stop, zero the next.
void NextControl(HWND hDlg, WPARAM wParam, LPARAM lParam)
{
    HWND target = LOWORD(lParam) ? static_cast<HWND>(wParam)
                                 : GetNextDlgTabItem(hDlg, GetFocus(), wParam != 0);
    if (target != 0)
        SetDialogFocus(hDlg, target);
}

LRESULT DialogDefault(HWND hDlg, DialogState* s, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: return EraseDialog(hDlg, wParam);
    case WM_SETFOCUS:
        RestoreFocus(hDlg, s, true);
        return 0;
    case WM_ACTIVATE:
        // A procedure that answered FALSE to WM_INITDIALOG placed the focus itself.
        if (LOWORD(wParam) != WA_INACTIVE)
            RestoreFocus(hDlg, s, false);
        return 0;
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(hDlg, IDCANCEL);
        if (cancel == 0 || IsWindowEnabled(cancel))
            PostMessage(hDlg, WM_COMMAND, IDCANCEL, MAKELONG(cancel, BN_CLICKED));
        return 0;
    }
    case DM_GETDEFID: return s->defId ? MAKELONG(s->defId, DC_HASDEFID) : 0;
    case DM_SETDEFID: return SetDefId(hDlg, s, wParam);
    case WM_NEXTDLGCTL: NextControl(hDlg, wParam, lParam); return 0;
    case WM_GETFONT: return s->font;
    case WM_INITDIALOG: return TRUE;  // no procedure: the focus goes to the first tab stop
    default: return DefWindowProc(hDlg, message, wParam, lParam);
    }
}

// The class procedure of dialogs made from templates without a class.
LRESULT CALLBACK DialogWndProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefDlgProc(hDlg, message, wParam, lParam);
}

void RegisterDialogClass()
{
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
    wc.lpfnWndProc = DialogWndProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kDialogClass;
    RegisterClass(&wc);
}

const bool g_registered = (AddSystemClassRegistrar(RegisterDialogClass), true);

}  // namespace

DialogState* FindDialog(HWND hDlg)
{
    auto it = Dialogs().find(hDlg);
    return it == Dialogs().end() ? nullptr : it->second.get();
}

DialogState* AttachDialogState(HWND hDlg, std::unique_ptr<DialogState> state)
{
    DialogState* raw = state.get();
    Dialogs()[hDlg] = std::move(state);
    return raw;
}

const char* DialogClassName()
{
    return kDialogClass;
}

LRESULT DefDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogState* s = FindDialog(hDlg);
    if (s == nullptr)
        return DefWindowProc(hDlg, message, wParam, lParam);
    if (s->proc != nullptr) {
        BOOL r = s->proc(hDlg, message, wParam, lParam);
        if (message == WM_INITDIALOG)
            return r;  // FALSE: the procedure placed the focus itself
        if (r)
            return ProcAnswers(message) ? r : TRUE;
        s = FindDialog(hDlg);
        if (s == nullptr)
            return 0;
    }
    if (message == WM_NCDESTROY) {
        if (s->font != 0)
            DeleteObject(s->font);
        Dialogs().erase(hDlg);
        return DefWindowProc(hDlg, message, wParam, lParam);
    }
    return DialogDefault(hDlg, s, message, wParam, lParam);
}

void EndDialog(HWND hDlg, int result)
{
    DialogState* s = FindDialog(hDlg);
    if (s == nullptr)
        return;
    s->ended = true;
    s->result = result;
    if (s->modal)
        PostMessage(hDlg, WM_NULL, 0, 0);  // wakes the modal loop
    else
        ShowWindow(hDlg, SW_HIDE);
}

BOOL UserIsDialog(HWND hwnd)
{
    return FindDialog(hwnd) != nullptr ? TRUE : FALSE;
}

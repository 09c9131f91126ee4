// Modal dialogs: the owner (or, for a system-modal dialog, every other
// window of the program) is disabled while the dialog's own message loop
// runs, until EndDialog.
#include "dialog_internal.h"

#include <vector>

namespace {

// The windows a modal dialog disables, enabled before it started.
std::vector<HWND> WindowsToDisable(HWND dialog, HWND owner)
{
    std::vector<HWND> out;
    bool systemModal = (GetWindowLong(dialog, GWL_STYLE) & DS_SYSMODAL) != 0;
    if (!systemModal) {
        // An owner that is already disabled is left out, so that it isn't enabled by mistake when
        // this dialog ends.
        if (owner != 0 && IsWindowEnabled(owner))
            out.push_back(owner);
        return out;
    }
    for (HWND h = GetTopWindow(0); h != 0; h = GetWindow(h, GW_HWNDNEXT))
        if (h != dialog && IsWindowEnabled(h) && GetWindowTask(h) == GetWindowTask(dialog))
            out.push_back(h);
    return out;
}

void RunModalLoop(HWND hDlg)
{
    MSG msg;
    for (;;) {
        // Looked up afresh on each pass, because a dispatched message may destroy the dialog and
        // its record with it.
        DialogState* s = FindDialog(hDlg);
        if (s == nullptr || s->ended)
            return;
        if (!GetMessage(&msg, 0, 0, 0)) {
            // The quit message was taken off the queue here; posting it again lets the outer loops
            // end as well.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (!IsDialogMessage(hDlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

}  // namespace

HWND TopLevelOwner(HWND hwnd)
{
    while (hwnd != 0 && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
        hwnd = GetParent(hwnd);
    return hwnd;
}

int RunModalDialog(HWND hDlg, HWND owner, HWND focusBefore)
{
    std::vector<HWND> disabled = WindowsToDisable(hDlg, owner);
    for (HWND h : disabled)
        EnableWindow(h, FALSE);
    DialogState* s = FindDialog(hDlg);
    // The dialog procedure may have called EndDialog while the dialog was being created; then it
    // is not shown at all.
    if (s != nullptr && !s->ended) {
        ShowWindow(hDlg, SW_SHOWNORMAL);
        UpdateWindow(hDlg);
        RunModalLoop(hDlg);
    }
    // The result must be read before DestroyWindow, which erases the record. If the window is
    // already gone, the result is 0.
    s = FindDialog(hDlg);
    int result = s != nullptr ? s->result : 0;
    // The owner is enabled before the dialog goes: while disabled it could not take over the
    // activation, which would pass to some other window.
    for (HWND h : disabled)
        if (IsWindow(h))
            EnableWindow(h, TRUE);
    if (IsWindow(hDlg))
        DestroyWindow(hDlg);
    if (owner != 0 && IsWindow(owner) && IsWindowVisible(owner))
        SetActiveWindow(owner);
    // The old focus window may have been destroyed, hidden or disabled while the loop ran.
    if (focusBefore != 0 && IsWindow(focusBefore) && IsWindowVisible(focusBefore) &&
        IsWindowEnabled(focusBefore))
        SetFocus(focusBefore);
    return result;
}

int DialogBox(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc)
{
    return DialogBoxParam(instance, name, parent, proc, 0);
}

int DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param)
{
    HWND owner = TopLevelOwner(parent);
    if (parent != 0 && !IsWindow(parent))
        return -1;
    // Taken before the dialog exists, since creating it can move the focus.
    HWND focusBefore = GetFocus();
    HWND hDlg = CreateDialogFromResource(instance, name, owner, proc, param, true);
    if (hDlg == 0)
        return -1;
    return RunModalDialog(hDlg, owner, focusBefore);
}

// The keyboard of dialogs: Tab and Shift+Tab over the tab stops, arrows
// within a group, Enter for the default button, Escape for Cancel, and
// mnemonics; the focus and the default push button follow.
#include "dialog_internal.h"

#include <cctype>
#include <vector>

namespace {

// The dialog's direct children in window order, which is also the Tab order. The list is a copy,
// so indexes into it hold even if a message sent during a search changes the windows.
std::vector<HWND> Controls(HWND hDlg)
{
    std::vector<HWND> out;
    for (HWND h = GetWindow(hDlg, GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT))
        out.push_back(h);
    return out;
}

LONG Style(HWND hwnd)
{
    return GetWindowLong(hwnd, GWL_STYLE);
}

// Shown (by its own style: the dialog itself may still be hidden) and enabled.
bool Usable(HWND hwnd)
{
    return (Style(hwnd) & WS_VISIBLE) && IsWindowEnabled(hwnd);
}

int IndexOf(const std::vector<HWND>& list, HWND hwnd)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == hwnd)
            return static_cast<int>(i);
    // Step reads -1 as having no starting control.
    return -1;
}

// The dialog's direct child that holds `hwnd`, or 0.
HWND ControlOf(HWND hDlg, HWND hwnd)
{
    // The focus may sit deeper than a direct child, as with the edit field inside a combo box. For
    // the dialog itself the climb runs out of parents and gives 0.
    while (hwnd != 0 && GetParent(hwnd) != hDlg)
        hwnd = GetParent(hwnd);
    return hwnd;
}

LRESULT DlgCode(HWND hwnd, const MSG* msg)
{
    // Passing the message lets a control claim this one key with DLGC_WANTMESSAGE.
    return SendMessage(hwnd, WM_GETDLGCODE, 0, PointerToLParam(msg));
}

// Steps cyclically from `from` (or before the first control) to the next
// control for which `wanted` holds; `from` itself when none does.
template <typename Pred>
HWND Step(const std::vector<HWND>& list, int from, bool previous, Pred wanted)
{
    int n = static_cast<int>(list.size());
    if (n == 0)
        return 0;
    // Without a start, the first step must land on an end of the list. With n = 4, going forward
    // starts at 3 and tries 0 first; going back starts at 0 and tries 3.
    int start = from >= 0 ? from : (previous ? 0 : n - 1);
    for (int k = 1; k <= n; ++k) {
        // % keeps the sign of a negative operand, hence the added n: with n = 4, start 0 and one
        // step back, -1 % 4 is -1, and adding 4 gives 3.
        int i = ((start + (previous ? -k : k)) % n + n) % n;
        if (wanted(list[static_cast<size_t>(i)]))
            return list[static_cast<size_t>(i)];
    }
    // This fallback need not satisfy `wanted`, so a caller that depends on the condition has to
    // test the result.
    return from >= 0 ? list[static_cast<size_t>(from)] : 0;
}

// A radio button reached by Tab gives way to the checked one of its group.
HWND CheckedInGroup(HWND hDlg, HWND radio)
{
    if (!(SendMessage(radio, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) ||
        SendMessage(radio, BM_GETCHECK, 0, 0))
        return radio;
    // The group walk is cyclic, so coming back to `radio` means that no other button of the group
    // is checked.
    for (HWND h = GetNextDlgGroupItem(hDlg, radio, FALSE); h != 0 && h != radio;
         h = GetNextDlgGroupItem(hDlg, h, FALSE))
        if ((SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) && SendMessage(h, BM_GETCHECK, 0, 0))
            return h;
    return radio;
}

bool HasMnemonic(HWND hwnd, char wanted)
{
    char text[256];
    int n = GetWindowText(hwnd, text, sizeof text);
    for (int i = 0; i + 1 < n; ++i) {
        if (text[i] != '&')
            continue;
        // A doubled ampersand stands for a literal one and is skipped as a pair: in "Cut &&
        // &Paste" the mnemonic is P.
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        // The first single ampersand decides, whether it matches or not; later ones are not looked
        // at.
        return std::toupper(static_cast<unsigned char>(text[i + 1])) ==
               std::toupper(static_cast<unsigned char>(wanted));
    }
    return false;
}

bool TakesMnemonic(HWND hwnd)
{
    LRESULT code = SendMessage(hwnd, WM_GETDLGCODE, 0, 0);
    // SS_NOPREFIX has its meaning for static controls, so it doesn't rule out a control that also
    // reports itself as a button.
    if (code & DLGC_STATIC)
        return !(Style(hwnd) & SS_NOPREFIX) || (code & DLGC_BUTTON);
    return (code & DLGC_BUTTON) != 0;
}

// A label's mnemonic takes the focus to the next control that can have it.
void FollowLabel(HWND hDlg, const std::vector<HWND>& list, int label)
{
    HWND target = Step(list, label, false, [](HWND h) {
        return Usable(h) && !(SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_STATIC);
    });
    // Getting the label itself back means no control can take the focus, which then stays where it
    // is.
    if (target != 0 && target != list[static_cast<size_t>(label)])
        SetDialogFocus(hDlg, target);
}

bool Mnemonic(HWND hDlg, HWND focus, char c)
{
    std::vector<HWND> list = Controls(hDlg);
    // The search begins after the focused control and reaches that one last, so controls sharing a
    // letter take turns on repeated presses.
    HWND found = Step(list, IndexOf(list, ControlOf(hDlg, focus)), false, [c](HWND h) {
        return Usable(h) && TakesMnemonic(h) && HasMnemonic(h, c);
    });
    // Step may have handed back its starting control without a match, so the letter is tested
    // again.
    if (found == 0 || !HasMnemonic(found, c) || !Usable(found))
        return false;
    LRESULT code = SendMessage(found, WM_GETDLGCODE, 0, 0);
    // A label passes the focus on, a push button is pressed without a SetDialogFocus call, and
    // other buttons such as check boxes get the focus before the press.
    if (code & DLGC_STATIC) {
        FollowLabel(hDlg, list, IndexOf(list, found));
    } else if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
        PressButton(found);
    } else {
        SetDialogFocus(hDlg, found);
        PressButton(found);
    }
    return true;
}

void Enter(HWND hDlg, HWND focus, LRESULT code)
{
    // A focused push button comes first, then the dialog's default id, and IDOK if there is
    // neither.
    WORD id = IDOK;
    if (focus != 0 && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        id = static_cast<WORD>(GetDlgCtrlID(focus));
    } else {
        LRESULT def = SendMessage(hDlg, DM_GETDEFID, 0, 0);
        // The high word marks that a default id exists; the id itself is in the low word.
        if (HIWORD(def) == DC_HASDEFID)
            id = LOWORD(def);
    }
    HWND button = GetDlgItem(hDlg, id);
    // Only a disabled button blocks the command. With no such control, WM_COMMAND is still sent
    // with a zero handle, so a dialog without an OK button can react to Enter.
    if (button != 0 && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    SendMessage(hDlg, WM_COMMAND, id, MAKELONG(button, BN_CLICKED));
}

void Escape(HWND hDlg)
{
    HWND cancel = GetDlgItem(hDlg, IDCANCEL);
    // As in Enter, a missing Cancel button doesn't stop the command; MessageBoxProc relies on this
    // to answer Escape in a box with just OK.
    if (cancel != 0 && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return;
    }
    SendMessage(hDlg, WM_COMMAND, IDCANCEL, MAKELONG(cancel, BN_CLICKED));
}

bool Arrow(WPARAM vk)
{
    return vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN;
}

// True when the key was the dialog's.
bool KeyDown(HWND hDlg, const MSG* msg)
{
    LRESULT code = DlgCode(msg->hwnd, msg);
    // A control that wants the key gets it: on false, IsDialogMessage goes on to translate and
    // dispatch the message.
    if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))
        return false;
    HWND control = ControlOf(hDlg, msg->hwnd);
    WPARAM vk = msg->wParam;
    if (vk == VK_TAB && !(code & DLGC_WANTTAB)) {
        // GetKeyState is negative while the key is down, so holding Shift walks backwards.
        HWND next = GetNextDlgTabItem(hDlg, control, GetKeyState(VK_SHIFT) < 0);
        if (next != 0)
            SetDialogFocus(hDlg, CheckedInGroup(hDlg, next));
        return true;
    }
    if (Arrow(vk) && !(code & DLGC_WANTARROWS)) {
        HWND next = GetNextDlgGroupItem(hDlg, control, vk == VK_LEFT || vk == VK_UP);
        if (next != 0 && next != control) {
            SetDialogFocus(hDlg, next);
            // Moving onto a radio button with an arrow also presses it, so the check mark follows
            // the focus.
            if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
                PressButton(next);
        }
        return true;
    }
    if (vk == VK_RETURN) {
        Enter(hDlg, control == hDlg ? 0 : control, code);
        return true;
    }
    if (vk == VK_ESCAPE) {
        Escape(hDlg);
        return true;
    }
    return false;
}

bool IsUsableTabStop(HWND h)
{
    return Usable(h) && (Style(h) & WS_TABSTOP);
}

}  // namespace

HWND FirstTabStop(HWND hDlg)
{
    for (HWND h : Controls(hDlg))
        if (IsUsableTabStop(h))
            return h;
    return 0;
}

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL previous)
{
    if (!IsWindow(hDlg) || (hCtl != 0 && GetParent(hCtl) != hDlg))
        return 0;
    std::vector<HWND> list = Controls(hDlg);
    // A zero hCtl gives index -1, so the search begins at the first control, or at the last when
    // going back.
    return Step(list, IndexOf(list, hCtl), previous != FALSE, IsUsableTabStop);
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL previous)
{
    if (!IsWindow(hDlg) || hCtl == 0 || GetParent(hCtl) != hDlg)
        return 0;
    std::vector<HWND> list = Controls(hDlg);
    int at = IndexOf(list, hCtl);
    int first = at;
    // A group runs from the nearest WS_GROUP control at or before hCtl up to the one before the
    // next WS_GROUP. With WS_GROUP on controls 0 and 3 and hCtl at 1, first is 0 and end is 3, so
    // the arrows cycle through 0, 1 and 2.
    while (first > 0 && !(Style(list[static_cast<size_t>(first)]) & WS_GROUP))
        --first;
    int end = at + 1;
    while (end < static_cast<int>(list.size()) && !(Style(list[static_cast<size_t>(end)]) & WS_GROUP))
        ++end;
    std::vector<HWND> group(list.begin() + first, list.begin() + end);
    return Step(group, at - first, previous != FALSE, Usable);
}

void SetDialogFocus(HWND hDlg, HWND control)
{
    if (control == 0 || !IsWindow(control))
        return;
    // A control with a text selection gets its whole text selected, so that typing replaces it.
    if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    SetFocus(control);
    DialogNoteFocus(hDlg);
}

void DialogNoteFocus(HWND hDlg)
{
    DialogState* s = FindDialog(hDlg);
    HWND focus = GetFocus();
    // A focus outside the dialog is ignored, which keeps lastFocus for the time the dialog is
    // activated again.
    if (s == nullptr || focus == 0 || focus == s->lastFocus || !IsChild(hDlg, focus))
        return;
    s->lastFocus = focus;
    HWND control = ControlOf(hDlg, focus);
    // A focused push button looks like the default; otherwise the button of defId does. With OK as
    // default, tabbing to Cancel moves the heavy border there, and tabbing on to an edit field
    // gives it back to OK.
    HWND look = (SendMessage(control, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
                    ? control
                    : (s->defId ? GetDlgItem(hDlg, s->defId) : 0);
    if (look == s->defLook)
        return;
    // The old button loses the default style before the new one gets it, so that two don't show it
    // together.
    if (s->defLook != 0 && IsWindow(s->defLook) &&
        (SendMessage(s->defLook, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
        SendMessage(s->defLook, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (look != 0 && (SendMessage(look, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
        SendMessage(look, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    s->defLook = look;
}

void PressButton(HWND button)
{
    // Simulated Space keystrokes let the button do its own toggling and notifying, as if the user
    // had pressed it.
    SendMessage(button, WM_KEYDOWN, VK_SPACE, 0);
    SendMessage(button, WM_KEYUP, VK_SPACE, 0);
}

BOOL IsDialogMessage(HWND hDlg, LPMSG msg)
{
    // FALSE leaves the message to the caller. After TRUE the message has been handled or
    // dispatched here, and the caller must not dispatch it again.
    if (msg == nullptr || !IsWindow(hDlg) || (msg->hwnd != hDlg && !IsChild(hDlg, msg->hwnd)))
        return FALSE;
    switch (msg->message) {
    case WM_KEYDOWN:
        if (KeyDown(hDlg, msg)) {
            DialogNoteFocus(hDlg);
            return TRUE;
        }
        break;
    case WM_CHAR:
        // A plain letter counts as a mnemonic only if the control has no use for characters;
        // otherwise typing into an edit field would press buttons. WM_SYSCHAR below comes with Alt
        // and needs no such test.
        if (!(DlgCode(msg->hwnd, msg) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) &&
            msg->wParam > ' ' && Mnemonic(hDlg, msg->hwnd, static_cast<char>(msg->wParam))) {
            DialogNoteFocus(hDlg);
            return TRUE;
        }
        break;
    case WM_SYSCHAR:
        if (Mnemonic(hDlg, msg->hwnd, static_cast<char>(msg->wParam))) {
            DialogNoteFocus(hDlg);
            return TRUE;
        }
        break;
    default: break;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    // The dispatched message may have destroyed the dialog, or moved the focus by a mouse click.
    if (IsWindow(hDlg))
        DialogNoteFocus(hDlg);
    return TRUE;
}

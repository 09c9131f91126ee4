// Reaching a dialog's controls by id: texts, numbers, check marks and
// messages.
#include "dialog_internal.h"

#include <cctype>
#include <cstdio>

namespace {

// The number in a control's text, as GetDlgItemInt reads it.
bool ParseInt(const char* text, bool isSigned, long* value)
{
    // Blanks are allowed before and after the number but not inside it. `*value` is written only
    // on success, so a caller's preset survives a failure.
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    // Without isSigned the minus is left in place and fails the digit test, so "-5" is no unsigned
    // number.
    if (*p == '-' && isSigned) {
        negative = true;
        ++p;
    }
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    long v = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        v = v * 10 + (*p - '0');
        // Stopping here bounds v at 655359 before the return, so a long run of digits can't
        // overflow it.
        if (v > 65535)
            return false;
        ++p;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p != '\0')
        return false;
    v = negative ? -v : v;
    // "40000" passes as unsigned but not as signed; "-32768" still passes as signed.
    if (isSigned ? (v < -32768 || v > 32767) : v > 65535)
        return false;
    *value = v;
    return true;
}

}  // namespace

HWND GetDlgItem(HWND hDlg, int id)
{
    if (!IsWindow(hDlg))
        return 0;
    // Looks at direct children only, and the first match wins. The id is cut to 16 bits, so -1
    // looks for 0xFFFF.
    for (HWND h = GetWindow(hDlg, GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT))
        if (GetDlgCtrlID(h) == static_cast<WORD>(id))
            return h;
    return 0;
}

void SetDlgItemText(HWND hDlg, int id, LPCSTR text)
{
    if (HWND h = GetDlgItem(hDlg, id))
        SetWindowText(h, text);
}

int GetDlgItemText(HWND hDlg, int id, LPSTR buffer, int size)
{
    HWND h = GetDlgItem(hDlg, id);
    if (h == 0) {
        // A missing control leaves an empty string rather than the caller's old bytes.
        if (buffer != nullptr && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    return GetWindowText(h, buffer, size);
}

void SetDlgItemInt(HWND hDlg, int id, UINT value, BOOL isSigned)
{
    char text[16];
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    else
        std::snprintf(text, sizeof text, "%u", value);
    SetDlgItemText(hDlg, id, text);
}

UINT GetDlgItemInt(HWND hDlg, int id, BOOL* translated, BOOL isSigned)
{
    // Cleared first, so the early returns below report failure; a returned 0 alone can't tell
    // failure from a real zero.
    if (translated != nullptr)
        *translated = FALSE;
    HWND h = GetDlgItem(hDlg, id);
    if (h == 0)
        return 0;
    char text[64];
    GetWindowText(h, text, sizeof text);
    long value = 0;
    // Text of 64 characters or more was cut to fit, and its beginning might parse as a different
    // number.
    if (GetWindowTextLength(h) >= static_cast<int>(sizeof text) || !ParseInt(text, isSigned != FALSE, &value))
        return 0;
    if (translated != nullptr)
        *translated = TRUE;
    // Going through int keeps the sign: -5 comes back as -5 when the caller casts the result to
    // int.
    return static_cast<UINT>(static_cast<int>(value));
}

LRESULT SendDlgItemMessage(HWND hDlg, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND h = GetDlgItem(hDlg, id);
    return h != 0 ? SendMessage(h, message, wParam, lParam) : 0;
}

void CheckDlgButton(HWND hDlg, int id, UINT check)
{
    SendDlgItemMessage(hDlg, id, BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

void CheckRadioButton(HWND hDlg, int first, int last, int checked)
{
    // A `checked` outside first..last clears the whole range; ids without a control are passed
    // over.
    for (int id = first; id <= last; ++id)
        SendDlgItemMessage(hDlg, id, BM_SETCHECK, id == checked ? 1 : 0, 0);
}

UINT IsDlgButtonChecked(HWND hDlg, int id)
{
    return static_cast<UINT>(SendDlgItemMessage(hDlg, id, BM_GETCHECK, 0, 0));
}

// Making a dialog from its template: the window in dialog units of its
// font, its controls in template order (which is also the tab order),
// the font sent to each, WM_INITDIALOG and the first focus.
#include "dialog_internal.h"

#include "gdi.h"
#include "gdi_text.h"
#include "kernel_resource.h"

namespace {

// Builds a dialog window and its controls from a parsed template. CreateDialogFromResource finds
// and parses the bytes, and CreateDialogFromRecord does the rest: font and base units first, since
// every template measure depends on them, then the window, its record, the controls, and
// WM_INITDIALOG once all controls exist. A failure on the way yields 0. Modal dialogs are left
// hidden for their caller to show.
const char* StandardClass(BYTE classByte)
{
    switch (classByte) {
    case 0x80: return "BUTTON";
    case 0x81: return "EDIT";
    case 0x82: return "STATIC";
    case 0x83: return "LISTBOX";
    case 0x84: return "SCROLLBAR";
    case 0x85: return "COMBOBOX";
    default: return nullptr;
    }
}

HFONT TemplateFont(const ParsedDialog& t)
{
    HDC hdc = GetDC(0);
    int dpi = hdc ? GetDeviceCaps(hdc, LOGPIXELSY) : 96;
    if (hdc)
        ReleaseDC(0, hdc);
    // Points to pixels, where adding 36 rounds to the nearest: 8 points at 96 dpi is (768 + 36) /
    // 72 = 11. A negative height asks CreateFont for character height without internal leading.
    int height = -(t.pointSize * dpi + 36) / 72;
    return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                      t.faceName.c_str());
}

RECT ItemRect(int x, int y, int cx, int cy, const DialogState& s)
{
    return DialogUnitsToPixels(RECT{x, y, x + cx, y + cy}, s.baseX, s.baseY);
}

bool CreateItem(HWND hDlg, const DialogState& s, const ParsedDialogItem& item)
{
    // A nonzero class byte takes precedence over the name; one that StandardClass does not know
    // fails the item, and with it the whole dialog.
    const char* cls = item.classByte ? StandardClass(item.classByte) : item.className.c_str();
    if (cls == nullptr)
        return false;
    RECT r = ItemRect(item.x, item.y, item.cx, item.cy, s);
    // The item's extra bytes arrive as the creation parameter. They belong to the parsed template,
    // so a control must copy what it wants to keep.
    HWND h = CreateWindow(cls, item.text.c_str(), item.style | WS_CHILD, r.left, r.top,
                          r.right - r.left, r.bottom - r.top, hDlg, static_cast<HMENU>(item.id),
                          s.instance, item.extra.empty() ? nullptr : const_cast<BYTE*>(item.extra.data()));
    if (h == 0)
        return false;
    if (s.font != 0)
        SendMessage(h, WM_SETFONT, s.font, FALSE);
    return true;
}

HMENU TemplateMenu(HINSTANCE instance, const ParsedDialog& t)
{
    if (t.menu.id != 0)
        return LoadMenu(instance, MAKEINTRESOURCE(t.menu.id));
    if (!t.menu.name.empty())
        return LoadMenu(instance, t.menu.name.c_str());
    return 0;
}

// The template gives the client area; the window grows by its frame.
void FitFrame(HWND hDlg, const RECT& place)
{
    RECT window, client;
    GetWindowRect(hDlg, &window);
    GetClientRect(hDlg, &client);
    // A client rectangle starts at 0,0, so its right and bottom are its size. A window 200 wide
    // with a client width of 194 has a frame of 6 and is widened to 206.
    int dx = (window.right - window.left) - client.right;
    int dy = (window.bottom - window.top) - client.bottom;
    MoveWindow(hDlg, place.left, place.top, place.right - place.left + dx,
               place.bottom - place.top + dy, FALSE);
}

WORD FirstDefaultButton(HWND hDlg)
{
    // CreateWindowEx puts new children at the end of the list, so this walk follows template
    // order.
    for (HWND h = GetWindow(hDlg, GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT))
        if (SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
            return static_cast<WORD>(GetDlgCtrlID(h));
    return 0;
}

}  // namespace

HWND CreateDialogFromRecord(HINSTANCE instance, const ParsedDialog& t, HWND owner, DLGPROC proc,
                            LPARAM param, bool modal)
{
    auto state = std::make_unique<DialogState>();
    state->proc = proc;
    state->modal = modal;
    state->instance = instance;
    if (t.style & DS_SETFONT)
        state->font = TemplateFont(t);
    FontBaseUnits(state->font, &state->baseX, &state->baseY);
    // Visibility is held back so that the dialog does not appear before WM_INITDIALOG has filled
    // it.
    DWORD style = t.style & ~WS_VISIBLE;
    DWORD exStyle = (t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
    RECT place = ItemRect(t.x, t.y, t.cx, t.cy, *state);
    // Template positions count from the owner's client area, unless the dialog is a child, which
    // CreateWindowEx places itself, or DS_ABSALIGN asks for screen coordinates.
    if (!(style & WS_CHILD) && owner != 0 && !(style & DS_ABSALIGN)) {
        POINT origin{0, 0};
        ClientToScreen(owner, &origin);
        OffsetRect(&place, origin.x, origin.y);
    }
    HMENU menu = (style & WS_CHILD) ? 0 : TemplateMenu(instance, t);
    const char* cls = t.className.empty() ? DialogClassName() : t.className.c_str();
    HWND hDlg = CreateWindowEx(exStyle, cls, t.caption.c_str(), style, place.left, place.top,
                               place.right - place.left, place.bottom - place.top, owner, menu,
                               instance, nullptr);
    if (hDlg == 0) {
        // The font is not yet in an attached record, so it has to be deleted here.
        if (state->font != 0)
            DeleteObject(state->font);
        return 0;
    }
    // From here the attached record owns the state and its font, and s merely points to it.
    // Messages sent during CreateWindowEx came before this, when the dialog had no record.
    DialogState* s = AttachDialogState(hDlg, std::move(state));
    FitFrame(hDlg, place);
    for (const ParsedDialogItem& item : t.items) {
        if (!CreateItem(hDlg, *s, item)) {
            DestroyWindow(hDlg);
            return 0;
        }
    }
    s->defId = FirstDefaultButton(hDlg);
    s->defLook = s->defId ? GetDlgItem(hDlg, s->defId) : 0;
    if (s->font != 0)
        SendMessage(hDlg, WM_SETFONT, s->font, FALSE);
    HWND first = FirstTabStop(hDlg);
    // The handler gets the first tab stop, which may be 0. A nonzero answer lets the focus go
    // there; zero means that the handler has placed it itself.
    LRESULT focusFirst = SendMessage(hDlg, WM_INITDIALOG, first, param);
    if (!IsWindow(hDlg))
        return 0;
    if (focusFirst && first != 0 && IsWindow(first))
        SetDialogFocus(hDlg, first);
    DialogNoteFocus(hDlg);
    // The record is looked up again instead of using s, because the handlers run since then may
    // have ended the dialog or dropped its record.
    if ((t.style & WS_VISIBLE) && !modal && FindDialog(hDlg) && !FindDialog(hDlg)->ended) {
        ShowWindow(hDlg, SW_SHOWNORMAL);
        UpdateWindow(hDlg);
    }
    return hDlg;
}

HWND CreateDialogFromResource(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc,
                              LPARAM param, bool modal)
{
    ResourceBytes bytes;
    if (name == nullptr || !FindResourceBytes(instance, name, RT_DIALOG, bytes))
        return 0;
    ParsedDialog t;
    if (!ParseDialogTemplate(bytes.data, bytes.size, t))
        return 0;
    return CreateDialogFromRecord(instance, t, owner, proc, param, modal);
}

HWND CreateDialog(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc)
{
    return CreateDialogParam(instance, name, owner, proc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param)
{
    return CreateDialogFromResource(instance, name, owner, proc, param, false);
}

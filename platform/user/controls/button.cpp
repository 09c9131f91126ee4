// The "BUTTON" class: push and default push buttons, check boxes (two and
// three states, automatic or not), radio buttons, group boxes and
// owner-drawn buttons.
#include "control_common.h"
#include "controls.h"

#include "../core/sys_colours.h"

#include "gdi_draw.h"
#include "gdi_text.h"

namespace {

struct ButtonState {
    UINT check = 0;
    bool pushed = false;
    bool focus = false;
    bool tracking = false;
    HFONT font = 0;
};

ControlTable<ButtonState>& Buttons()
{
    static ControlTable<ButtonState> table;
    return table;
}

DWORD Kind(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & 0x0F;
}

bool IsRadio(DWORD kind)
{
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

bool HasCheck(DWORD kind)
{
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
           kind == BS_AUTO3STATE || IsRadio(kind);
}

// Buttons whose second click of a double click is reported as such.
bool ReportsDoubleClick(DWORD kind)
{
    return kind == BS_OWNERDRAW || kind == BS_USERBUTTON || IsRadio(kind);
}

std::string TextOf(HWND hwnd)
{
    char buffer[256];
    int n = GetWindowText(hwnd, buffer, sizeof buffer);
    return std::string(buffer, static_cast<size_t>(n > 0 ? n : 0));
}

void Fill(HDC hdc, RECT r, int colour)
{
    FillRect(hdc, &r, SysColourBrush(colour));
}

void Frame(HDC hdc, RECT r, int colour)
{
    FrameRect(hdc, &r, SysColourBrush(colour));
}

// A push button: a white face in a black frame with clipped corners; the
// default button has a frame two pixels wide; a pushed one is inverted.
void PaintPush(HWND hwnd, HDC hdc, const ButtonState& s, DWORD kind)
{
    RECT r = ClientRect(hwnd);
    HBRUSH background = ControlColours(hwnd, hdc, CTLCOLOR_BTN);
    FillRect(hdc, &r, background);
    RECT face = r;
    InflateRect(&face, -1, -1);
    Fill(hdc, face, s.pushed ? COLOR_WINDOWTEXT : COLOR_WINDOW);
    RECT frame = r;
    Frame(hdc, RECT{frame.left + 1, frame.top, frame.right - 1, frame.bottom}, COLOR_WINDOWFRAME);
    Frame(hdc, RECT{frame.left, frame.top + 1, frame.right, frame.bottom - 1}, COLOR_WINDOWFRAME);
    if (kind == BS_DEFPUSHBUTTON) {
        InflateRect(&frame, -1, -1);
        Frame(hdc, RECT{frame.left + 1, frame.top, frame.right - 1, frame.bottom}, COLOR_WINDOWFRAME);
        Frame(hdc, RECT{frame.left, frame.top + 1, frame.right, frame.bottom - 1}, COLOR_WINDOWFRAME);
    }
    SetTextColor(hdc, GetSysColor(s.pushed ? COLOR_WINDOW : COLOR_BTNTEXT));
    std::string text = TextOf(hwnd);
    DrawControlText(hwnd, hdc, text, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (s.focus) {
        RECT measure{0, 0, 0, 0};
        DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &measure,
                 DT_CALCRECT | DT_SINGLELINE);
        int w = measure.right, h = measure.bottom;
        int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        RECT focus{cx - w / 2 - 2, cy - h / 2 - 1, cx - w / 2 + w + 2, cy - h / 2 + h + 1};
        IntersectRect(&focus, &focus, &face);
        DrawFocusRect(hdc, &focus);
    }
}

// The box or circle of a check box or radio button, then the text beside it.
void PaintCheck(HWND hwnd, HDC hdc, const ButtonState& s, DWORD kind, DWORD style)
{
    RECT r = ClientRect(hwnd);
    HBRUSH background = ControlColours(hwnd, hdc, CTLCOLOR_BTN);
    FillRect(hdc, &r, background);
    int size = 12;
    bool leftText = (style & BS_LEFTTEXT) != 0;
    int top = (r.top + r.bottom - size) / 2;
    int left = leftText ? r.right - size : r.left;
    RECT box{left, top, left + size, top + size};
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    if (IsRadio(kind)) {
        Ellipse(hdc, box.left, box.top, box.right, box.bottom);
        if (s.pushed)
            Ellipse(hdc, box.left + 1, box.top + 1, box.right - 1, box.bottom - 1);
        if (s.check) {
            SelectObject(hdc, GetStockObject(BLACK_BRUSH));
            Ellipse(hdc, box.left + 3, box.top + 3, box.right - 3, box.bottom - 3);
        }
    } else {
        Rectangle(hdc, box.left, box.top, box.right, box.bottom);
        if (s.pushed)
            Frame(hdc, RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1},
                  COLOR_WINDOWFRAME);
        if (s.check == 1) {
            MoveTo(hdc, box.left, box.top);
            LineTo(hdc, box.right, box.bottom);
            MoveTo(hdc, box.right - 1, box.top);
            LineTo(hdc, box.left - 1, box.bottom);
        } else if (s.check == 2) {
            Fill(hdc, RECT{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2}, COLOR_GRAYTEXT);
        }
    }
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    RECT textRect = r;
    if (leftText)
        textRect.right = box.left - 4;
    else
        textRect.left = box.right + 4;
    std::string text = TextOf(hwnd);
    DrawControlText(hwnd, hdc, text, textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (s.focus && !text.empty()) {
        RECT measure{0, 0, 0, 0};
        DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &measure,
                 DT_CALCRECT | DT_SINGLELINE);
        int top = (textRect.top + textRect.bottom - measure.bottom) / 2;
        RECT focus{textRect.left - 1, top, textRect.left + measure.right + 1, top + measure.bottom};
        IntersectRect(&focus, &focus, &r);
        DrawFocusRect(hdc, &focus);
    }
}

// A frame with the text set into its top edge; the inside is left alone.
void PaintGroup(HWND hwnd, HDC hdc, const FontMetrics& m)
{
    RECT r = ClientRect(hwnd);
    HBRUSH background = ControlColours(hwnd, hdc, CTLCOLOR_BTN);
    int half = m.height / 2;
    Frame(hdc, RECT{r.left, r.top + half, r.right, r.bottom}, COLOR_WINDOWFRAME);
    std::string text = TextOf(hwnd);
    if (text.empty())
        return;
    RECT measure{0, 0, 0, 0};
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &measure, DT_CALCRECT | DT_SINGLELINE);
    RECT label{r.left + 6, r.top, r.left + 6 + measure.right + 4, r.top + m.height};
    FillRect(hdc, &label, background);
    InflateRect(&label, -2, 0);
    DrawControlText(hwnd, hdc, text, label, DT_LEFT | DT_TOP | DT_SINGLELINE);
}

UINT OwnerState(HWND hwnd, const ButtonState& s)
{
    UINT state = 0;
    if (s.pushed)
        state |= ODS_SELECTED;
    if (s.focus)
        state |= ODS_FOCUS;
    if (!IsWindowEnabled(hwnd))
        state |= ODS_DISABLED;
    return state;
}

void SendDrawItem(HWND hwnd, HDC hdc, const ButtonState& s, UINT action)
{
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    dis.itemAction = action;
    dis.itemState = OwnerState(hwnd, s);
    dis.hwndItem = hwnd;
    dis.hDC = hdc;
    dis.rcItem = ClientRect(hwnd);
    SendMessage(GetParent(hwnd), WM_DRAWITEM, 0, PointerToLParam(&dis));
}

void Paint(HWND hwnd, HDC hdc, const ButtonState& s)
{
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    DWORD kind = style & 0x0F;
    HGDIOBJ oldFont = SelectObject(hdc, ControlFontOrSystem(s.font));
    if (kind == BS_OWNERDRAW)
        SendDrawItem(hwnd, hdc, s, ODA_DRAWENTIRE);
    else if (kind == BS_GROUPBOX)
        PaintGroup(hwnd, hdc, MeasureFont(hwnd, s.font));
    else if (HasCheck(kind))
        PaintCheck(hwnd, hdc, s, kind, style);
    else
        PaintPush(hwnd, hdc, s, kind);
    SelectObject(hdc, oldFont);
}

// Draws at once: a press shows while the mouse is still down.
void Redraw(HWND hwnd, const ButtonState& s, UINT ownerAction)
{
    if (!IsWindowVisible(hwnd))
        return;
    HDC hdc = GetDC(hwnd);
    if (hdc == 0)
        return;
    if (Kind(hwnd) == BS_OWNERDRAW)
        SendDrawItem(hwnd, hdc, s, ownerAction);
    else
        Paint(hwnd, hdc, s);
    ReleaseDC(hwnd, hdc);
}

void SetPushed(HWND hwnd, ButtonState& s, bool pushed)
{
    if (s.pushed == pushed)
        return;
    s.pushed = pushed;
    Redraw(hwnd, s, ODA_SELECT);
}

// An automatic radio button checks itself and clears the other automatic
// radio buttons of its group.
void CheckAutoRadio(HWND hwnd)
{
    HWND parent = GetParent(hwnd);
    for (HWND h = GetNextDlgGroupItem(parent, hwnd, FALSE); h != 0 && h != hwnd;
         h = GetNextDlgGroupItem(parent, h, FALSE)) {
        if (Kind(h) == BS_AUTORADIOBUTTON && SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
            SendMessage(h, BM_SETCHECK, 0, 0);
    }
    SendMessage(hwnd, BM_SETCHECK, 1, 0);
}

void Click(HWND hwnd, ButtonState& s)
{
    DWORD kind = Kind(hwnd);
    if (kind == BS_AUTOCHECKBOX)
        SendMessage(hwnd, BM_SETCHECK, s.check ? 0 : 1, 0);
    else if (kind == BS_AUTO3STATE)
        SendMessage(hwnd, BM_SETCHECK, (s.check + 1) % 3, 0);
    else if (kind == BS_AUTORADIOBUTTON)
        CheckAutoRadio(hwnd);
    NotifyParent(hwnd, BN_CLICKED);
}

void ButtonDown(HWND hwnd, ButtonState& s)
{
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    SetCapture(hwnd);
    s.tracking = true;
    SetPushed(hwnd, s, true);
}

void ButtonUp(HWND hwnd, ButtonState& s)
{
    if (!s.tracking)
        return;
    s.tracking = false;
    bool wasPushed = s.pushed;
    SetPushed(hwnd, s, false);
    ReleaseCapture();
    if (wasPushed)
        Click(hwnd, s);
}

LRESULT DlgCode(DWORD kind)
{
    switch (kind) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_USERBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

LRESULT Mouse(HWND hwnd, ButtonState& s, UINT message, LPARAM lParam)
{
    DWORD kind = Kind(hwnd);
    switch (message) {
    case WM_LBUTTONDBLCLK:
        if (ReportsDoubleClick(kind)) {
            NotifyParent(hwnd, BN_DOUBLECLICKED);
            return 0;
        }
        ButtonDown(hwnd, s);
        return 0;
    case WM_LBUTTONDOWN:
        ButtonDown(hwnd, s);
        return 0;
    case WM_MOUSEMOVE:
        if (s.tracking) {
            RECT r = ClientRect(hwnd);
            SetPushed(hwnd, s, PtInRect(&r, PointFromLParam(lParam)) != FALSE);
        }
        return 0;
    default:
        ButtonUp(hwnd, s);
        return 0;
    }
}

LRESULT ButtonMessage(HWND hwnd, ButtonState& s, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD kind = Kind(hwnd);
    switch (message) {
    case BM_GETCHECK: return HasCheck(kind) ? s.check : 0;
    case BM_SETCHECK:
        if (HasCheck(kind)) {
            UINT check = kind == BS_3STATE || kind == BS_AUTO3STATE ? (wParam > 2 ? 1 : wParam)
                                                                     : (wParam ? 1 : 0);
            if (check != s.check) {
                s.check = check;
                Redraw(hwnd, s, ODA_DRAWENTIRE);
            }
        }
        return 0;
    case BM_GETSTATE:
        return static_cast<LRESULT>(s.check | (s.pushed ? BST_PUSHED : 0) | (s.focus ? BST_FOCUS : 0));
    case BM_SETSTATE:
        SetPushed(hwnd, s, wParam != 0);
        return 0;
    default: {  // BM_SETSTYLE
        DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & ~0x0FUL) | (wParam & 0x0F)));
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    }
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        Buttons().Create(hwnd);
    ButtonState* s = Buttons().Find(hwnd);
    if (s == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        Buttons().Drop(hwnd);
        return 0;
    case WM_GETDLGCODE: return DlgCode(Kind(hwnd));
    case WM_NCHITTEST:
        if (Kind(hwnd) == BS_GROUPBOX)
            return HTTRANSPARENT;
        break;
    case WM_SETFONT:
    case WM_GETFONT:
    case WM_SETTEXT:
    case WM_ENABLE:
        return CommonTextMessage(hwnd, message, wParam, lParam, s->font);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        if (hdc)
            Paint(hwnd, hdc, *s);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETFOCUS:
        s->focus = true;
        Redraw(hwnd, *s, ODA_FOCUS);
        return 0;
    case WM_KILLFOCUS:
        s->focus = false;
        if (s->tracking) {
            s->tracking = false;
            ReleaseCapture();
        }
        s->pushed = false;
        Redraw(hwnd, *s, ODA_FOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        return Mouse(hwnd, *s, message, lParam);
    case WM_CANCELMODE:
        if (s->tracking) {
            s->tracking = false;
            ReleaseCapture();
            SetPushed(hwnd, *s, false);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && !s->tracking)
            SetPushed(hwnd, *s, true);
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && s->pushed && !s->tracking) {
            SetPushed(hwnd, *s, false);
            Click(hwnd, *s);
        }
        return 0;
    case WM_CHAR: return 0;
    case BM_GETCHECK:
    case BM_SETCHECK:
    case BM_GETSTATE:
    case BM_SETSTATE:
    case BM_SETSTYLE:
        return ButtonMessage(hwnd, *s, message, wParam, lParam);
    default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterButtonClass()
{
    RegisterControlClass("BUTTON", ButtonProc, CS_DBLCLKS, IDC_ARROW);
}

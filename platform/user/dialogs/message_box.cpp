// MessageBox: a modal dialog laid out to fit its text, with the icon drawn
// here and the buttons of its set, centred on the screen.
#include "dialog_internal.h"

#include "gdi.h"
#include "gdi_draw.h"
#include "gdi_text.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The id is both the button's control id and the value MessageBox returns when it is pressed.
struct ButtonDef {
    WORD id;
    const char* text;
};

// The button sets, indexed by the MB_ type.
const std::vector<ButtonDef> kButtonSets[] = {
    {{IDOK, "OK"}},
    {{IDOK, "OK"}, {IDCANCEL, "Cancel"}},
    {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}},
    {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}},
    {{IDYES, "&Yes"}, {IDNO, "&No"}},
    {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}},
};

// Belongs to the message text and appears in none of the button sets, so a command can't confuse
// the two.
constexpr WORD kTextId = 0xFFFF;
// In pixels, whatever the font, because the drawing code uses fixed offsets within this square.
constexpr int kIconSize = 32;

// What an open box still needs after its layout: the style to check commands and choose the icon,
// and the place to paint it.
struct BoxInfo {
    UINT style;
    RECT icon;  // client pixels; empty without an icon
    WORD defaultId;
};

// Keyed by window, so boxes open at the same time keep their own records. An entry lives from
// WM_INITDIALOG to WM_DESTROY.
std::map<HWND, BoxInfo>& Boxes()
{
    static std::map<HWND, BoxInfo> boxes;
    return boxes;
}

// The record passed to the box's procedure with WM_INITDIALOG.
BoxInfo g_pending{};

const std::vector<ButtonDef>& ButtonsOf(UINT style)
{
    UINT type = style & MB_TYPEMASK;
    // An unknown type falls back to a plain OK box, which keeps the index inside the array.
    return kButtonSets[type <= MB_RETRYCANCEL ? type : MB_OK];
}

bool HasButton(UINT style, WORD id)
{
    for (const ButtonDef& b : ButtonsOf(style))
        if (b.id == id)
            return true;
    return false;
}

void FillPolygon(HDC hdc, const POINT* points, int n, COLORREF fill)
{
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    Polygon(hdc, points, n);
    // The brush must be out of the device context before it is deleted. The pen is a stock object
    // and isn't deleted.
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(brush);
}

void FillCircle(HDC hdc, int x, int y, COLORREF fill)
{
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    Ellipse(hdc, x, y, x + kIconSize, y + kIconSize);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(brush);
}

void Bar(HDC hdc, int left, int top, int right, int bottom, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    // FillRect leaves out the right and bottom edges, so 15 to 18 is a bar three pixels wide.
    RECT r{left, top, right, bottom};
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

void Glyph(HDC hdc, int x, int y, const char* text, COLORREF colour)
{
    RECT r{x, y, x + kIconSize, y + kIconSize};
    SetTextColor(hdc, colour);
    // Transparent, so that the text doesn't paint a box over the circle behind it.
    int oldMode = SetBkMode(hdc, TRANSPARENT);
    DrawText(hdc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetBkMode(hdc, oldMode);
}

// The four icons: a red stop sign, a yellow warning triangle, a blue
// "i" and a "?" in a circle.
void DrawBoxIcon(HDC hdc, UINT icon, int x, int y)
{
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    switch (icon) {
    case MB_ICONHAND: {
        // An octagon: the 32-pixel square with 10 pixels cut off along both sides of its corners.
        POINT p[8] = {{x + 10, y},      {x + 22, y},      {x + 32, y + 10}, {x + 32, y + 22},
                      {x + 22, y + 32}, {x + 10, y + 32}, {x, y + 22},      {x, y + 10}};
        FillPolygon(hdc, p, 8, RGB(255, 0, 0));
        HPEN pen = CreatePen(PS_SOLID, 4, white);
        HGDIOBJ old = SelectObject(hdc, pen);
        MoveTo(hdc, x + 10, y + 10);
        LineTo(hdc, x + 22, y + 22);
        MoveTo(hdc, x + 22, y + 10);
        LineTo(hdc, x + 10, y + 22);
        SelectObject(hdc, old);
        DeleteObject(pen);
        break;
    }
    case MB_ICONEXCLAMATION: {
        POINT p[3] = {{x + 16, y + 1}, {x + 31, y + 30}, {x + 1, y + 30}};
        FillPolygon(hdc, p, 3, RGB(255, 255, 0));
        Bar(hdc, x + 15, y + 10, x + 18, y + 22, black);
        Bar(hdc, x + 15, y + 24, x + 18, y + 27, black);
        break;
    }
    case MB_ICONASTERISK:
        FillCircle(hdc, x, y, white);
        // The dot of the "i", 4 by 4 pixels, with its 13-pixel stem below.
        Bar(hdc, x + 14, y + 6, x + 18, y + 10, RGB(0, 0, 255));
        Bar(hdc, x + 14, y + 13, x + 18, y + 26, RGB(0, 0, 255));
        break;
    default:  // MB_ICONQUESTION
        FillCircle(hdc, x, y, white);
        Glyph(hdc, x, y, "?", black);
        break;
    }
}

BOOL CALLBACK MessageBoxProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: {
        // Copied at once, because the next MessageBox call overwrites g_pending.
        Boxes()[hDlg] = g_pending;
        HWND button = GetDlgItem(hDlg, g_pending.defaultId);
        if (button != 0 && !(g_pending.style & MB_NOFOCUS))
            SetDialogFocus(hDlg, button);
        // FALSE tells the dialog manager that the focus has been dealt with here and that it
        // shouldn't choose a control itself.
        return FALSE;
    }
    case WM_DESTROY:
        Boxes().erase(hDlg);
        return FALSE;
    case WM_PAINT: {
        auto it = Boxes().find(hDlg);
        // Leaves before BeginPaint, which would validate the window and take the painting away
        // from the default handling.
        if (it == Boxes().end() || IsRectEmpty(&it->second.icon))
            return FALSE;
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hDlg, &ps);
        if (hdc)
            DrawBoxIcon(hdc, it->second.style & MB_ICONMASK, it->second.icon.left, it->second.icon.top);
        EndPaint(hDlg, &ps);
        return TRUE;
    }
    case WM_COMMAND: {
        auto it = Boxes().find(hDlg);
        // Without a record the box's buttons aren't known, so the command is left to the default
        // handling.
        if (it == Boxes().end())
            return FALSE;
        UINT style = it->second.style;
        WORD id = static_cast<WORD>(wParam);
        // Escape answers Cancel, or OK in a box that has OK and no Cancel.
        if (id == IDCANCEL && !HasButton(style, IDCANCEL)) {
            // Yes/No and Abort/Retry/Ignore have neither button, so Escape and closing the window
            // do nothing there.
            if (!HasButton(style, IDOK))
                return TRUE;
            id = IDOK;
        }
        // Ids outside the box's own set are swallowed, so the box can't end with an answer it
        // didn't offer.
        if (HasButton(style, id))
            EndDialog(hDlg, id);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

SIZE TextSize(const char* text, int maxWidth)
{
    SIZE size{0, 0};
    HDC hdc = GetDC(0);
    if (hdc == 0)
        return size;
    HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    // The bottom starts at 0 because DT_CALCRECT draws nothing and instead sets the rectangle to
    // the size of the wrapped text.
    RECT r{0, 0, maxWidth, 0};
    DrawText(hdc, text, -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    size.cx = r.right;
    size.cy = r.bottom;
    SelectObject(hdc, old);
    ReleaseDC(0, hdc);
    return size;
}

int ToUnits(int pixels, int base, int per)
{
    // Rounds up, so text is not cut off. 33 pixels at base 8 with 4 units give (132 + 7) / 8 = 17
    // units, or 34 pixels; rounding down would give 16 units, one pixel short.
    return (pixels * per + base - 1) / base;
}

ParsedDialogItem Item(const char* cls, const char* text, WORD id, DWORD style, RECT r)
{
    ParsedDialogItem item;
    item.className = cls;
    item.text = text;
    item.id = id;
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = r.left;
    item.y = r.top;
    item.cx = r.right - r.left;
    item.cy = r.bottom - r.top;
    return item;
}

// Lays the box out in dialog units: margins of 8, the icon left of the
// text, the buttons in a centred row below.
ParsedDialog Layout(const char* text, const char* caption, UINT style, RECT* iconPixels)
{
    int bx, by;
    FontBaseUnits(0, &bx, &by);
    int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    bool icon = (style & MB_ICONMASK) != 0;
    // Long text wraps at five eighths of the screen width, which is 400 pixels on a screen of 640.
    SIZE t = TextSize(text, screenW * 5 / 8);
    // Two units to spare across keep the control from wrapping earlier than the measurement did.
    // The height is at least 8 units, one line of the font, even for empty text.
    int textW = ToUnits(t.cx, bx, 4) + 2, textH = std::max(ToUnits(t.cy, by, 8), 8);
    int iconW = icon ? ToUnits(kIconSize, bx, 4) : 0, iconH = icon ? ToUnits(kIconSize, by, 8) : 0;
    const std::vector<ButtonDef>& buttons = ButtonsOf(style);
    const int margin = 8, gap = 6, buttonW = 40, buttonH = 14;
    // Gaps lie between buttons only: three buttons take 3 * 40 + 2 * 6 = 132 units.
    int rowW = static_cast<int>(buttons.size()) * buttonW + (static_cast<int>(buttons.size()) - 1) * gap;
    int bodyW = (icon ? iconW + margin : 0) + textW;
    SIZE c = TextSize(caption, screenW);
    // The widest of body, button row and caption decides. At base 8, an icon (16 units) beside 100
    // pixels of text (50 + 2) makes a body of 16 + 8 + 52 = 76 units; with one button and a short
    // caption the width is 92.
    int width = std::max({bodyW, rowW, ToUnits(c.cx, bx, 4) + 24}) + 2 * margin;
    int bodyH = std::max(textH, iconH);
    int height = margin + bodyH + margin + buttonH + margin;

    ParsedDialog d;
    // DS_ABSALIGN makes the position count from the screen's corner instead of the owner's, as the
    // centring below needs.
    d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN |
              ((style & MB_SYSTEMMODAL) ? DS_SYSMODAL : 0);
    d.caption = caption;
    d.cx = width;
    d.cy = height;
    // The record's size covers the client area, so the frame and caption are added for the
    // centring.
    int frameW = ToUnits(2 * GetSystemMetrics(SM_CXDLGFRAME), bx, 4);
    int frameH = ToUnits(GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME), by, 8);
    // Clamped at 0, so a box larger than the screen keeps its top left corner in view.
    d.x = std::max(0, (ToUnits(screenW, bx, 4) - width - frameW) / 2);
    d.y = std::max(0, (ToUnits(screenH, by, 8) - height - frameH) / 2);
    int textX = margin + (icon ? iconW + margin : 0);
    int textY = margin + (bodyH - textH) / 2;
    // SS_NOPREFIX matches the DT_NOPREFIX of the measurement: an ampersand in the message is shown
    // as it is and makes no mnemonic.
    d.items.push_back(Item("STATIC", text, kTextId, SS_LEFT | SS_NOPREFIX | WS_GROUP,
                           RECT{textX, textY, textX + textW, textY + textH}));
    // The shift turns the flag into an index from 0, so MB_DEFBUTTON2 gives 1. An index past the
    // set falls back to the first button.
    int defIndex = static_cast<int>((style & MB_DEFMASK) >> 8);
    if (defIndex >= static_cast<int>(buttons.size()))
        defIndex = 0;
    int x = (width - rowW) / 2, y = margin + bodyH + margin;
    for (size_t i = 0; i < buttons.size(); ++i, x += buttonW + gap) {
        // WS_GROUP on the first button ends the text's group, so the arrow keys stay among the
        // buttons.
        DWORD bs = (static_cast<int>(i) == defIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP |
                   (i == 0 ? WS_GROUP : 0);
        d.items.push_back(Item("BUTTON", buttons[i].text, buttons[i].id, bs,
                               RECT{x, y, x + buttonW, y + buttonH}));
    }
    *iconPixels = RECT{0, 0, 0, 0};
    if (icon) {
        int iy = margin + (bodyH - iconH) / 2;
        *iconPixels = DialogUnitsToPixels(RECT{margin, iy, margin + iconW, iy + iconH}, bx, by);
        // Going to units and back can change the size: at base 7, 32 pixels become 19 units and
        // then 33 pixels. The position is kept and the size set to 32 again.
        iconPixels->right = iconPixels->left + kIconSize;
        iconPixels->bottom = iconPixels->top + kIconSize;
    }
    return d;
}

}  // namespace

int MessageBox(HWND parent, LPCSTR text, LPCSTR caption, UINT style)
{
    // A dead parent handle counts as none here, so the message still appears, whereas
    // DialogBoxParam gives up with -1.
    if (parent != 0 && !IsWindow(parent))
        parent = 0;
    HWND owner = TopLevelOwner(parent);
    RECT icon;
    ParsedDialog d = Layout(text ? text : "", caption ? caption : "Error", style, &icon);
    // Has to agree with the choice in Layout, so that the button given the focus is the one styled
    // as default.
    int defIndex = static_cast<int>((style & MB_DEFMASK) >> 8);
    const std::vector<ButtonDef>& buttons = ButtonsOf(style);
    // Must be filled before the dialog is created, since MessageBoxProc reads it at WM_INITDIALOG.
    g_pending = BoxInfo{style, icon,
                        buttons[defIndex < static_cast<int>(buttons.size()) ? defIndex : 0].id};
    HWND focusBefore = GetFocus();
    HWND box = CreateDialogFromRecord(0, d, owner, MessageBoxProc, 0, true);
    // 0 is the id of no button, so the caller can tell a failure from an answer.
    if (box == 0)
        return 0;
    return RunModalDialog(box, owner, focusBefore);
}

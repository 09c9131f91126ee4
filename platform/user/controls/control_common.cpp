// Helpers shared by the standard controls.
#include "control_common.h"

#include "../core/sys_colours.h"

#include "gdi_text.h"

int FontMetrics::TextWidth(const std::string& s, size_t from, size_t to) const
{
    int w = 0;
    for (size_t i = from; i < to && i < s.size(); ++i)
        w += Width(s[i]);
    return w;
}

HFONT ControlFontOrSystem(HFONT font)
{
    return font != 0 ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

FontMetrics MeasureFont(HWND hwnd, HFONT font)
{
    FontMetrics m;
    HDC hdc = GetDC(hwnd);
    if (hdc == 0)
        return m;
    HGDIOBJ old = SelectObject(hdc, ControlFontOrSystem(font));
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    m.height = tm.tmHeight;
    m.ascent = tm.tmAscent;
    m.aveWidth = tm.tmAveCharWidth;
    if (!GetCharWidth(hdc, 0, 255, m.widths)) {
        for (int& w : m.widths)
            w = tm.tmAveCharWidth;
    }
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    return m;
}

HBRUSH ControlColours(HWND hwnd, HDC hdc, int kind)
{
    HWND parent = GetParent(hwnd);
    HBRUSH brush = 0;
    if (parent != 0)
        brush = static_cast<HBRUSH>(
            SendMessage(parent, WM_CTLCOLOR, hdc, MAKELONG(hwnd, static_cast<WORD>(kind))));
    if (brush == 0) {
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
        brush = SysColourBrush(COLOR_WINDOW);
    }
    return brush;
}

void NotifyParent(HWND hwnd, WORD code)
{
    HWND parent = GetParent(hwnd);
    if (parent == 0)
        return;
    SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), MAKELONG(hwnd, code));
}

POINT PointFromLParam(LPARAM lParam)
{
    return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

RECT ClientRect(HWND hwnd)
{
    RECT r{0, 0, 0, 0};
    GetClientRect(hwnd, &r);
    return r;
}

void DrawControlText(HWND hwnd, HDC hdc, const std::string& text, RECT rect, UINT format)
{
    if (!IsWindowEnabled(hwnd))
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    int oldMode = SetBkMode(hdc, TRANSPARENT);
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    SetBkMode(hdc, oldMode);
}

void RegisterControlClass(const char* name, WNDPROC proc, UINT style, LPCSTR cursor)
{
    WNDCLASS wc{};
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(0, cursor);
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

LRESULT CommonTextMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, HFONT& font)
{
    switch (message) {
    case WM_SETFONT:
        font = wParam;
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return font;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    default:  // WM_ENABLE
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
}

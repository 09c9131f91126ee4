// The "STATIC" class: text (left, centred, right, with or without word
// wrap), icons, and filled or framed rectangles.
#include "control_common.h"
#include "controls.h"

#include "../core/sys_colours.h"

#include "gdi_draw.h"
#include "gdi_text.h"
#include "kernel_resource.h"

#include <cstdlib>
#include <vector>

namespace {

// Runs the STATIC control: one window procedure, a table with a StaticState per window, and the
// drawing. The state is made at WM_NCCREATE, looked up again for later messages and dropped at
// WM_NCDESTROY; a window without one gets DefWindowProc. WM_CREATE may load an icon into the
// state, and WM_PAINT lets the low four style bits choose between rectangle, icon and text.
struct StaticState {
    HFONT font = 0;
    HICON icon = 0;
    DecodedCursorIcon image;  // the icon's pixels, when it has them
    bool hasImage = false;
};

ControlTable<StaticState>& Statics()
{
    static ControlTable<StaticState> table;
    return table;
}

// The low four bits hold one number, not separate flags, so the result is compared with ==. Style
// 0x50000003 gives 3, which is SS_ICON.
DWORD Kind(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & 0x0F;
}

UINT TextFormat(DWORD style)
{
    // SS_NOPREFIX lies above the four kind bits and so combines with each kind: style 0x82 is
    // right-aligned text in which '&' is an ordinary character.
    UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    switch (style & 0x0F) {
    case SS_CENTER: return format | DT_CENTER | DT_WORDBREAK;
    case SS_RIGHT: return format | DT_RIGHT | DT_WORDBREAK;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: return format | DT_LEFT | DT_SINGLELINE;
    default: return format | DT_LEFT | DT_WORDBREAK;
    }
}

// The icon's pixels: the AND mask clears where the icon is opaque, the
// colour image is then XORed in, as icons are drawn.
void DrawIconImage(HDC hdc, const DecodedCursorIcon& icon)
{
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const BYTE* andRow = &icon.andBits[static_cast<size_t>(y * icon.andRowBytes)];
            // A set mask bit leaves the pixel already in the DC. Bits count from the high end: x =
            // 10 tests byte 1 with 0x80 >> 2 = 0x20.
            if (andRow[x / 8] & (0x80 >> (x % 8)))
                continue;
            const BYTE* row = &icon.xorBits[static_cast<size_t>(y * icon.xorRowBytes)];
            int index = 0;
            switch (icon.bitsPerPixel) {
            case 1: index = (row[x / 8] >> (7 - x % 8)) & 1; break;
            // Two pixels share a byte, the even x in the high half: for x = 5 and row[2] = 0xA7
            // the index is 7.
            case 4: index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F; break;
            case 8: index = row[x]; break;
            default: break;
            }
            if (static_cast<size_t>(index) >= icon.colours.size())
                continue;
            const DecodedColour& c = icon.colours[static_cast<size_t>(index)];
            SetPixel(hdc, x, y, RGB(c.red, c.green, c.blue));
        }
    }
}

// DrawIconImage indexes the bit arrays without checking, so they must hold all rows first: 32 rows
// of 4 bytes need at least 128 bytes.
bool ImageUsable(const DecodedCursorIcon& icon)
{
    return icon.width > 0 && icon.height > 0 && !icon.colours.empty() &&
           icon.andBits.size() >= static_cast<size_t>(icon.andRowBytes * icon.height) &&
           icon.xorBits.size() >= static_cast<size_t>(icon.xorRowBytes * icon.height);
}

// An icon control's text names the icon in the resources of its instance.
void LoadIconOf(HWND hwnd, StaticState& s, const char* name)
{
    if (name == nullptr || *name == '\0')
        return;
    HINSTANCE instance = GetWindowWord(hwnd, GWW_HINSTANCE);
    LPCSTR resource = name;
    // "#32" becomes the numbered resource 32; any other text is looked up as a name.
    if (name[0] == '#')
        resource = MAKEINTRESOURCE(atoi(name + 1));
    s.icon = LoadIcon(instance, resource);
    ResourceBytes bytes;
    if (FindResourceBytes(instance, resource, RT_ICON, bytes)) {
        int size = GetSystemMetrics(SM_CXICON);
        // The order matters: the image is checked only after decoding has filled it. The handle in
        // s.icon is kept even when this ends false.
        s.hasImage = DecodeCursorIconFile(bytes.data, bytes.size, size, size, s.image) &&
                     ImageUsable(s.image);
    }
}

void PaintRectKind(HWND hwnd, HDC hdc, DWORD kind)
{
    RECT r = ClientRect(hwnd);
    int colour = COLOR_WINDOWFRAME;
    if (kind == SS_GRAYRECT || kind == SS_GRAYFRAME)
        colour = COLOR_BTNSHADOW;
    else if (kind == SS_WHITERECT || kind == SS_WHITEFRAME)
        colour = COLOR_WINDOW;
    // Relies on the order of the SS_ values: the three filled kinds (4 to 6) come before the three
    // frames (7 to 9), so 5 fills and 8 frames.
    if (kind <= SS_WHITERECT)
        FillRect(hdc, &r, SysColourBrush(colour));
    else
        FrameRect(hdc, &r, SysColourBrush(colour));
}

void Paint(HWND hwnd, HDC hdc, StaticState& s)
{
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    DWORD kind = style & 0x0F;
    if (kind >= SS_BLACKRECT && kind <= SS_WHITEFRAME) {
        PaintRectKind(hwnd, hdc, kind);
        return;
    }
    RECT r = ClientRect(hwnd);
    // Asked before the SS_USERITEM exit, so this call is made for that kind too, although nothing
    // is drawn for it here.
    HBRUSH background = ControlColours(hwnd, hdc, CTLCOLOR_STATIC);
    if (kind == SS_USERITEM)
        return;
    FillRect(hdc, &r, background);
    if (kind == SS_ICON) {
        if (s.hasImage)
            DrawIconImage(hdc, s.image);
        return;
    }
    char buffer[1024];
    int n = GetWindowText(hwnd, buffer, sizeof buffer);
    HGDIOBJ oldFont = SelectObject(hdc, ControlFontOrSystem(s.font));
    // Text beyond 1023 characters is cut by the buffer. A negative n is taken as 0, since as a
    // size_t it would be a huge length.
    DrawControlText(hwnd, hdc, std::string(buffer, static_cast<size_t>(n > 0 ? n : 0)), r,
                    TextFormat(style));
    SelectObject(hdc, oldFont);
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The state must exist before the lookup below. WM_NCCREATE then runs on to DefWindowProc,
    // whose TRUE lets the creation go on.
    if (message == WM_NCCREATE)
        Statics().Create(hwnd);
    StaticState* s = Statics().Find(hwnd);
    if (s == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        if (Kind(hwnd) == SS_ICON) {
            const CREATESTRUCT* cs = LParamTo<const CREATESTRUCT>(lParam);
            // A numbered name is no pointer and must not reach LoadIconOf, which reads its first
            // character.
            if (cs != nullptr && !IS_INTRESOURCE(cs->lpszName))
                LoadIconOf(hwnd, *s, cs->lpszName);
            if (s->hasImage) {
                RECT r;
                GetWindowRect(hwnd, &r);
                POINT p{r.left, r.top};
                // MoveWindow wants the parent's client coordinates: screen position 110,70 with
                // the client origin at 100,50 becomes 10,20. The control stays in place and takes
                // the size of the icon.
                ScreenToClient(GetParent(hwnd), &p);
                MoveWindow(hwnd, p.x, p.y, s->image.width, s->image.height, FALSE);
            }
        }
        return 0;
    case WM_NCDESTROY:
        // The state is gone after this, so s must not be used again.
        Statics().Drop(hwnd);
        return 0;
    // Lets the mouse through to the window beneath, so a label does not take clicks.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETFONT:
    case WM_GETFONT:
    case WM_SETTEXT:
    case WM_ENABLE:
        return CommonTextMessage(hwnd, message, wParam, lParam, s->font);
    case STM_GETICON: return s->icon;
    case STM_SETICON: {
        HICON old = s->icon;
        s->icon = wParam;
        // The decoded pixels belong to the former icon and must not be painted for the new handle.
        s->hasImage = false;
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    // Reported as done because Paint fills the background of text and icons itself.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        if (hdc)
            Paint(hwnd, hdc, *s);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterStaticClass()
{
    RegisterControlClass("STATIC", StaticProc, 0, IDC_ARROW);
}

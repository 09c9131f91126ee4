// Where menu items lie, and drawing menu bars and pop-up menus: mnemonics
// underlined, key texts right-aligned, check marks, greyed items.
#include "menu.h"

#include "../core/sys_colours.h"
#include "../core/user_internal.h"

#include "gdi.h"
#include "gdi_draw.h"
#include "gdi_text.h"
#include "user_menu.h"
#include "user_message.h"
#include "user_paint.h"
#include "user_window.h"

#include <algorithm>

// Measures and draws menu bars and pop-up menus. Painting takes its rectangles from the same
// layout functions that menu.h offers to other code, one rectangle per item in item order, so an
// item's index also finds its place on the screen. Sizes come from the text widths and the fixed
// gaps below. PaintMenuBar draws the bar of a window, while pop-ups are windows of their own
// class, whose procedure finds the menu through a handle in the window's extra bytes and calls
// PaintPopup.
const char kPopupMenuClass[] = "#32768";

namespace {

constexpr int kBarGap = 8;      // room left and right of a bar item's text
constexpr int kCheckRoom = 16;  // column of check marks in pop-ups
constexpr int kKeyGap = 16;     // between an item's text and its key text
constexpr int kSeparator = 8;   // height of a separator line's row

// Gives the text as it appears, for measuring: "Save && E&xit" becomes "Save & Exit". An "&" at
// the very end has nothing to mark and is kept.
std::string WithoutMnemonicMarks(const std::string& t)
{
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '&' && i + 1 < t.size())
            ++i;
        out += t[i];
    }
    return out;
}

// Measures without the marks, which take no room on the screen. Empty text gives 0, which
// PopupSize uses to tell that a menu has no key texts.
int TextWidth(const std::string& text)
{
    std::string plain = WithoutMnemonicMarks(text);
    if (plain.empty())
        return 0;
    HDC hdc = GetDC(0);
    // Without a screen DC the width is estimated at 8 pixels a character, so a layout is still
    // possible.
    if (hdc == 0)
        return static_cast<int>(plain.size()) * 8;
    DWORD extent = GetTextExtent(hdc, plain.c_str(), static_cast<int>(plain.size()));
    ReleaseDC(0, hdc);
    return LOWORD(extent);
}

// Cuts at the first tab: "&Close\tAlt+F4" gives "&Close" and "Alt+F4". Without a tab the whole
// text goes left and the right part is empty.
void Split(const std::string& text, std::string* left, std::string* right)
{
    size_t tab = text.find('\t');
    *left = text.substr(0, tab);
    *right = tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

int ItemHeight()
{
    return GetSystemMetrics(SM_CYMENU);
}

int TextColour(const MenuItem& item, bool lit)
{
    // Grey wins over the highlight colour, so a greyed item still looks greyed while lit.
    // MF_DISABLED alone does not change the colour.
    if (item.flags & MF_GRAYED)
        return COLOR_GRAYTEXT;
    return lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
}

void DrawCheck(HDC hdc, const RECT& box, int colour)
{
    // The strokes cover columns 4 to 12 of the box, which fits the 16 pixels of kCheckRoom.
    // Changing that width means checking these offsets.
    int x = box.left + 4, y = (box.top + box.bottom) / 2;
    HBRUSH b = SysColourBrush(colour);
    // A tick: a short stroke down and a long stroke up, two pixels thick.
    for (int i = 0; i < 3; ++i) {
        RECT r{x + i, y + i - 1, x + i + 1, y + i + 2};
        FillRect(hdc, &r, b);
    }
    for (int i = 0; i < 6; ++i) {
        RECT r{x + 3 + i, y + 1 - i, x + 4 + i, y + 4 - i};
        FillRect(hdc, &r, b);
    }
}

}  // namespace

// Items fill the bar from the left up to the first right-justified one; that item and all after it
// are packed against the right end. In a bar from 0 to 200 with text widths 24, 30 and 20, the
// last one marked, the items lie at 0-40, 40-86 and 164-200.
std::vector<RECT> LayoutMenuBar(const Menu* menu, const RECT& bar)
{
    std::vector<RECT> rects(menu->items.size(), RECT{0, 0, 0, 0});
    int x = bar.left;
    size_t firstRight = menu->items.size();
    for (size_t i = 0; i < menu->items.size(); ++i) {
        if (RightJustified(menu->items[i])) {
            firstRight = i;
            break;
        }
        int w = TextWidth(ShownText(menu->items[i])) + 2 * kBarGap;
        rects[i] = RECT{x, bar.top, x + w, bar.bottom};
        x += w;
    }
    // The right-justified items, last one at the right end.
    int right = bar.right;
    // Comparing before the decrement makes the loop run from the last item down to firstRight
    // inclusive. It does not run at all when no item is right-justified.
    for (size_t i = menu->items.size(); i-- > firstRight;) {
        int w = TextWidth(ShownText(menu->items[i])) + 2 * kBarGap;
        rects[i] = RECT{right - w, bar.top, right, bar.bottom};
        right -= w;
    }
    return rects;
}

SIZE PopupSize(const Menu* menu)
{
    int textWidth = 0, keyWidth = 0, height = 0;
    for (const MenuItem& item : menu->items) {
        if (item.flags & MF_SEPARATOR) {
            height += kSeparator;
            continue;
        }
        std::string left, right;
        Split(item.text, &left, &right);
        textWidth = std::max(textWidth, TextWidth(left));
        keyWidth = std::max(keyWidth, TextWidth(right));
        height += ItemHeight();
    }
    // The key column and its gap are added only when some item has a key text. Widths of 60 and 40
    // give 16 + 60 + 16 + 40 + 8 = 140; without keys it is 84.
    int width = kCheckRoom + textWidth + (keyWidth ? kKeyGap + keyWidth : 0) + kBarGap;
    // One pixel on each side is for the frame that PaintPopup draws.
    return SIZE{width + 2, height + 2};
}

std::vector<RECT> LayoutPopup(const Menu* menu, POINT origin)
{
    SIZE size = PopupSize(menu);
    std::vector<RECT> rects;
    // Rows start inside the one-pixel frame and all have the full inner width. Separators get a
    // rectangle too, which keeps the indices in step with the items.
    int y = origin.y + 1;
    for (const MenuItem& item : menu->items) {
        int h = (item.flags & MF_SEPARATOR) ? kSeparator : ItemHeight();
        rects.push_back(RECT{origin.x + 1, y, origin.x + size.cx - 1, y + h});
        y += h;
    }
    return rects;
}

void PaintMenuBar(Window* w, HDC hdc, const RECT& bar)
{
    // The background is filled before the menu is looked up, so the strip is painted even if the
    // handle no longer names a menu.
    FillRect(hdc, &bar, SysColourBrush(COLOR_MENU));
    Menu* menu = FindMenu(w->menu);
    if (menu == nullptr)
        return;
    std::vector<RECT> rects = LayoutMenuBar(menu, bar);
    SetBkMode(hdc, TRANSPARENT);
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        // An item is lit either by its own flag, set through HiliteMenuItem, or by being the one
        // tracked at the moment.
        bool lit = (item.flags & MF_HILITE) || menu->tracked == static_cast<int>(i);
        if (lit)
            FillRect(hdc, &rects[i], SysColourBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(TextColour(item, lit)));
        std::string text = ShownText(item);
        // DrawText gets the text with its "&" marks and does the underlining itself.
        DrawText(hdc, text.c_str(), -1, &rects[i], DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

// The rows are laid out from the top left corner of area with the size PopupSize gives, so area
// should have that size for frame and rows to agree.
void PaintPopup(const Menu* menu, HDC hdc, const RECT& area)
{
    FillRect(hdc, &area, SysColourBrush(COLOR_MENU));
    FrameRect(hdc, &area, SysColourBrush(COLOR_WINDOWFRAME));
    std::vector<RECT> rects = LayoutPopup(menu, POINT{area.left, area.top});
    SetBkMode(hdc, TRANSPARENT);
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        const RECT& r = rects[i];
        if (item.flags & MF_SEPARATOR) {
            // The line is one pixel high in the middle of its row: a row from 20 to 28 gets it at
            // 24.
            int y = (r.top + r.bottom) / 2;
            RECT line{r.left, y, r.right, y + 1};
            FillRect(hdc, &line, SysColourBrush(COLOR_MENUTEXT));
            continue;
        }
        bool lit = menu->tracked == static_cast<int>(i);
        if (lit)
            FillRect(hdc, &r, SysColourBrush(COLOR_HIGHLIGHT));
        int colour = TextColour(item, lit);
        if (item.flags & MF_CHECKED)
            DrawCheck(hdc, RECT{r.left, r.top, r.left + kCheckRoom, r.bottom}, colour);
        SetTextColor(hdc, GetSysColor(colour));
        std::string left, right;
        Split(item.text, &left, &right);
        // Both texts share this rectangle, one aligned left and the other right. They stay apart
        // because PopupSize made the row wide enough for the widest of each plus the gap.
        RECT text{r.left + kCheckRoom, r.top, r.right - kBarGap / 2, r.bottom};
        DrawText(hdc, left.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (!right.empty())
            DrawText(hdc, right.c_str(), -1, &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
}

namespace {

LRESULT PopupMenuProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        // Window word 0 holds the menu's handle, and whoever creates the window must store it
        // there. It is looked up at each paint, as the menu may have been destroyed meanwhile.
        Menu* menu = FindMenu(GetWindowWord(hwnd, 0));
        if (hdc != 0 && menu != nullptr) {
            RECT r;
            GetClientRect(hwnd, &r);
            PaintPopup(menu, hdc, r);
        }
        // EndPaint is called even when nothing was drawn, since BeginPaint must be paired with it.
        EndPaint(hwnd, &ps);
        return 0;
    }
    // A click on the pop-up must not make it the active window, so the window that was active
    // stays so.
    if (message == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterPopupMenuClass()
{
    WNDCLASS wc{};
    // CS_SAVEBITS asks the system to keep the screen under the pop-up, so closing it need not make
    // the windows below repaint.
    wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
    wc.lpfnWndProc = PopupMenuProc;
    // Two extra bytes are room for the one word that PopupMenuProc reads at offset 0.
    wc.cbWndExtra = 2;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kPopupMenuClass;
    RegisterClass(&wc);
}

// Finding the windows a script works on.
#include "script_windows.h"

#include "user_dialog.h"
#include "user_menu.h"
#include "user_message.h"
#include "user_window.h"

#include <algorithm>
#include <cctype>

namespace {

// Finds windows by walking the top-level list or by asking for the active window, and reads
// captions, classes, menus and hit areas from the window manager. ControlParent joins the two
// searches; WindowText and ClassOf supply the strings that the other functions compare or collect.
// Nothing is kept between calls, so a result can go stale once windows open, close or move.
const char kPopupMenuClass[] = "#32768";

bool IsMainCandidate(HWND h)
{
    if (GetWindow(h, GW_OWNER) != 0)
        return false;
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared; a
    // window with just a plain border would pass a test for nonzero.
    if ((static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)) & WS_CAPTION) != WS_CAPTION)
        return false;
    return ClassOf(h) != kPopupMenuClass;
}

BOOL CollectText(HWND h, LPARAM lParam)
{
    std::string* out = LParamTo<std::string>(lParam);
    *out += WindowText(h);
    *out += '\n';
    return TRUE;
}

int HitAt(HWND hwnd, int x, int y)
{
    // The point travels as two 16-bit halves in screen coordinates, and the cast to SHORT keeps
    // answers such as HTTRANSPARENT (-1) negative.
    return static_cast<SHORT>(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELONG(x, y)));
}

}  // namespace

HWND MainWindow()
{
    // Handles grow as windows are made, so the smallest is the first made.
    HWND best = 0;
    for (HWND h = GetTopWindow(0); h != 0; h = GetWindow(h, GW_HWNDNEXT))
        if (IsMainCandidate(h) && (best == 0 || h < best))
            best = h;
    return best;
}

HWND ActiveBox()
{
    // A box shown before any other window is also taken for the main
    // window (it has a caption and no owner); it is still the box in front.
    HWND active = GetActiveWindow();
    return active != 0 && UserIsDialog(active) ? active : 0;
}

HWND ControlParent()
{
    HWND box = ActiveBox();
    return box ? box : MainWindow();
}

std::string WindowText(HWND hwnd)
{
    int n = GetWindowTextLength(hwnd);
    if (n <= 0)
        return std::string();
    std::string text(static_cast<size_t>(n) + 1, '\0');
    // The buffer has one extra place for the terminating zero, and the string is then cut to the
    // count really copied: a 5-letter caption uses 6 bytes and ends with length 5.
    int got = GetWindowText(hwnd, &text[0], n + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

std::string ClassOf(HWND hwnd)
{
    char name[64] = {};
    GetClassName(hwnd, name, sizeof name);
    std::string s = name;
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string TextsInside(HWND hwnd)
{
    std::string out = WindowText(hwnd) + "\n";
    EnumChildWindows(hwnd, CollectText, PointerToLParam(&out));
    return out;
}

std::string Describe(HWND hwnd)
{
    return "\"" + WindowText(hwnd) + "\"";
}

bool PopupMenuShown()
{
    for (HWND h = GetTopWindow(0); h != 0; h = GetWindow(h, GW_HWNDNEXT))
        if (ClassOf(h) == kPopupMenuClass && IsWindowVisible(h))
            return true;
    return false;
}

int ItemsBefore(HMENU menu, UINT id)
{
    // With Open, a separator and Exit in the menu, the answer for Exit is 1. An id that is not
    // there lets the loop run out, and the result does not show that.
    int before = 0;
    int n = GetMenuItemCount(menu);
    for (int k = 0; k < n; ++k) {
        if (GetSubMenu(menu, k) == 0 && GetMenuItemID(menu, k) == id)
            break;
        if (!(GetMenuState(menu, static_cast<UINT>(k), MF_BYPOSITION) & MF_SEPARATOR))
            ++before;
    }
    return before;
}

POINT Centre(const RECT& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT WindowCentre(HWND hwnd)
{
    RECT r{0, 0, 0, 0};
    GetWindowRect(hwnd, &r);
    return Centre(r);
}

bool FindHitArea(HWND hwnd, int hit, RECT* area)
{
    RECT r{0, 0, 0, 0};
    GetWindowRect(hwnd, &r);
    auto hits = [&](int x, int y) { return HitAt(hwnd, x, y) == hit; };
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            if (!hits(x, y))
                continue;
            // The part's first row, then down from its middle.
            int x1 = x;
            while (x1 + 1 < r.right && hits(x1 + 1, y))
                ++x1;
            // x1 and y1 are the last pixels that answered, while the right and bottom of a RECT
            // lie one past them, hence the + 1 when the area is stored.
            int y1 = y;
            while (y1 + 1 < r.bottom && hits((x + x1) / 2, y1 + 1))
                ++y1;
            *area = RECT{x, y, x1 + 1, y1 + 1};
            return true;
        }
    return false;
}

bool FindHitPoint(HWND hwnd, int hit, POINT* at)
{
    RECT area;
    if (!FindHitArea(hwnd, hit, &area))
        return false;
    *at = Centre(area);
    return true;
}

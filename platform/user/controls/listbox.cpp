// The "LISTBOX" class: single and multiple selection, sorted or in the
// order given, with a vertical scroll bar when there are more items than
// rows.
#include "control_common.h"
#include "controls.h"

#include "../core/sys_colours.h"
#include "../dialogs/dir_list.h"

#include "gdi_draw.h"
#include "gdi_text.h"

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {

// Runs a list box from per-window state kept in one table, from WM_NCCREATE to WM_NCDESTROY.
// ListBoxProc sends the LB_ range to ListMessage, which passes selection messages to
// SelectionMessage and most others to ItemMessage. Keys and mouse events are turned into an item
// index and end in Choose, which changes the selection and notifies the parent; the LB_ selection
// messages change it without notifying. Changes only invalidate the window, and Paint later draws
// the rows from `top` down.
struct Item {
    std::string text;
    DWORD data = 0;
    bool selected = false;
};

// The selection is kept in two ways: `current` counts in a single-selection list, the `selected`
// flag of the items in a multiple-selection one. Code that inserts or removes items has to move
// `current` and `caret` along, because both are plain indexes.
struct ListState {
    std::vector<Item> items;
    int current = -1;  // the selected item of a single-selection list
    int caret = 0;     // the item with the focus rectangle
    int top = 0;
    HFONT font = 0;
    FontMetrics metrics;
    bool focus = false;
    bool tracking = false;
    // While this is false, Invalidate and UpdateScrollBar do nothing and WM_PAINT draws nothing;
    // Changed catches up when it is turned on again.
    bool redraw = true;
    bool scrollBar = false;  // WS_VSCROLL at creation: the bar comes and goes with the items
};

ControlTable<ListState>& Lists()
{
    static ControlTable<ListState> table;
    return table;
}

DWORD Style(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

bool Multiple(HWND hwnd)
{
    return (Style(hwnd) & LBS_MULTIPLESEL) != 0;
}

int Count(const ListState& s)
{
    return static_cast<int>(s.items.size());
}

bool Valid(const ListState& s, int index)
{
    return index >= 0 && index < Count(s);
}

// At least 1, because Rows and ItemAt divide by it.
int ItemHeight(const ListState& s)
{
    return std::max(1, s.metrics.height);
}

// Counts whole rows only: a client height of 100 with items of 16 gives 6. The minimum of 1 keeps
// scrolling and paging working in a very low window.
int Rows(HWND hwnd, const ListState& s)
{
    RECT r = ClientRect(hwnd);
    return std::max(1, (r.bottom - r.top) / ItemHeight(s));
}

void Invalidate(HWND hwnd, const ListState& s)
{
    if (s.redraw)
        InvalidateRect(hwnd, nullptr, TRUE);
}

void UpdateScrollBar(HWND hwnd, const ListState& s)
{
    if (!s.scrollBar || !s.redraw)
        return;
    // The range is the largest useful `top`: 10 items in 6 rows give 4. When everything fits it is
    // 0, and an empty range makes Windows hide the bar.
    int range = std::max(0, Count(s) - Rows(hwnd, s));
    SetScrollRange(hwnd, SB_VERT, 0, range, FALSE);
    SetScrollPos(hwnd, SB_VERT, s.top, TRUE);
}

void SetTop(HWND hwnd, ListState& s, int top)
{
    // The outer max has to come last: with fewer items than rows, the difference is negative and
    // must end as 0.
    top = std::max(0, std::min(top, Count(s) - Rows(hwnd, s)));
    if (top == s.top)
        return;
    s.top = top;
    UpdateScrollBar(hwnd, s);
    Invalidate(hwnd, s);
}

// Scrolls no further than needed to bring the item into view. With 6 rows and `top` 0, item 7 sets
// `top` to 2 and becomes the last row.
void ShowItem(HWND hwnd, ListState& s, int index)
{
    if (!Valid(s, index))
        return;
    if (index < s.top)
        SetTop(hwnd, s, index);
    else if (index >= s.top + Rows(hwnd, s))
        SetTop(hwnd, s, index - Rows(hwnd, s) + 1);
}

void Notify(HWND hwnd, WORD code)
{
    if (Style(hwnd) & LBS_NOTIFY)
        NotifyParent(hwnd, code);
}

void Changed(HWND hwnd, ListState& s)
{
    UpdateScrollBar(hwnd, s);
    Invalidate(hwnd, s);
}

int Insert(HWND hwnd, ListState& s, int index, const char* text)
{
    if (text == nullptr)
        text = "";
    // An index outside the list, -1 included, appends.
    if (index < 0 || index > Count(s))
        index = Count(s);
    s.items.insert(s.items.begin() + index, Item{text, 0, false});
    // An item at or behind the insertion point moves down one place, so the index follows it and
    // the same item stays selected.
    if (s.current >= index)
        ++s.current;
    // The first item put into an empty list must leave the caret at 0, hence the count test; 1
    // would be out of range.
    if (s.caret >= index && Count(s) > 1)
        ++s.caret;
    Changed(hwnd, s);
    return index;
}

// Goes past items that compare equal, so a new string lands behind its equals: "pear" added to
// "apple", "Pear" gets position 2. The scan stops at the first greater item and so relies on the
// list being in order already.
int SortedPosition(const ListState& s, const char* text)
{
    int i = 0;
    while (i < Count(s) && strcasecmp(s.items[static_cast<size_t>(i)].text.c_str(), text) <= 0)
        ++i;
    return i;
}

int Delete(HWND hwnd, ListState& s, int index)
{
    if (!Valid(s, index))
        return LB_ERR;
    s.items.erase(s.items.begin() + index);
    // Deleting the selected item leaves nothing selected; the selection does not pass to a
    // neighbour.
    if (s.current == index)
        s.current = -1;
    else if (s.current > index)
        --s.current;
    // The caret follows its item when one above it goes, and steps back when it would fall off the
    // end: with 5 items and the caret at 4, deleting item 4 leaves it at 3. Otherwise a caret on
    // the deleted item keeps its index and so stands on the next one.
    if (s.caret > index || s.caret >= Count(s))
        s.caret = std::max(0, s.caret - 1);
    // Set directly instead of through SetTop, since Changed updates the bar and repaints in any
    // case.
    s.top = std::max(0, std::min(s.top, Count(s) - Rows(hwnd, s)));
    Changed(hwnd, s);
    return Count(s);
}

void Reset(HWND hwnd, ListState& s)
{
    s.items.clear();
    s.current = -1;
    s.caret = 0;
    s.top = 0;
    Changed(hwnd, s);
}

// Searches from the item after `start` and wraps round, so `start` itself is tried last: with 5
// items and start 3 the order is 4, 0, 1, 2, 3. An invalid start such as -1 begins at item 0. Case
// is ignored.
int Find(const ListState& s, int start, const char* prefix)
{
    if (prefix == nullptr || Count(s) == 0)
        return LB_ERR;
    size_t n = std::strlen(prefix);
    int first = Valid(s, start) ? start + 1 : 0;
    for (int k = 0; k < Count(s); ++k) {
        int i = (first + k) % Count(s);
        if (strncasecmp(s.items[static_cast<size_t>(i)].text.c_str(), prefix, n) == 0)
            return i;
    }
    return LB_ERR;
}

// Selects one item of a single-selection list (-1: none).
void Select(HWND hwnd, ListState& s, int index)
{
    if (index != -1 && !Valid(s, index))
        return;
    s.current = index;
    // Clearing the selection keeps the caret, from which KeyTarget then counts for most keys.
    if (index >= 0)
        s.caret = index;
    ShowItem(hwnd, s, index);
    Invalidate(hwnd, s);
}

// Index -1 sets all items. Any other index is used unchecked, so the caller must have validated
// it, as LB_SETSEL does.
void SetSel(HWND hwnd, ListState& s, int index, bool selected)
{
    if (index == -1) {
        for (Item& it : s.items)
            it.selected = selected;
    } else {
        s.items[static_cast<size_t>(index)].selected = selected;
    }
    Invalidate(hwnd, s);
}

int ItemAt(HWND hwnd, const ListState& s, POINT p)
{
    RECT r = ClientRect(hwnd);
    // A negative y must be refused before the division, which rounds toward zero: -5 / 16 is 0 and
    // would hit the top row.
    if (p.x < r.left || p.x >= r.right || p.y < 0)
        return -1;
    int index = s.top + p.y / ItemHeight(s);
    return Valid(s, index) ? index : -1;
}

void Paint(HWND hwnd, HDC hdc, ListState& s)
{
    RECT client = ClientRect(hwnd);
    HGDIOBJ oldFont = SelectObject(hdc, ControlFontOrSystem(s.font));
    HBRUSH background = ControlColours(hwnd, hdc, CTLCOLOR_LISTBOX);
    // Read after ControlColours, so that unselected rows use the colours the device context holds
    // after that call. Each row sets both again, because a selected row before it may have changed
    // them.
    COLORREF text = GetTextColor(hdc), paper = GetBkColor(hdc);
    int h = ItemHeight(s);
    bool multiple = Multiple(hwnd);
    int y = 0;
    for (int i = s.top; i < Count(s) && y < client.bottom; ++i, y += h) {
        RECT row{client.left, y, client.right, y + h};
        const Item& it = s.items[static_cast<size_t>(i)];
        bool selected = multiple ? it.selected : i == s.current;
        FillRect(hdc, &row, selected ? SysColourBrush(COLOR_HIGHLIGHT) : background);
        SetTextColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
        SetBkColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHT) : paper);
        RECT label = row;
        label.left += 2;
        DrawControlText(hwnd, hdc, it.text, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (s.focus && i == s.caret)
            DrawFocusRect(hdc, &row);
    }
    // The area below the last row has to be filled here, since WM_ERASEBKGND reports the
    // background as done without drawing.
    RECT rest{client.left, y, client.right, client.bottom};
    if (y < client.bottom)
        FillRect(hdc, &rest, background);
    SelectObject(hdc, oldFont);
}

// A person's choice of an item: selects it (or toggles it in a multiple-
// selection list) and tells the parent.
void Choose(HWND hwnd, ListState& s, int index, bool toggle)
{
    // Also ends the cases where ItemAt or Find came back with -1.
    if (!Valid(s, index))
        return;
    // Without `toggle` only the caret moves in a multiple-selection list, and the parent hears
    // nothing. When it is told, that comes last, so a parent that asks for the selection gets the
    // new state.
    if (Multiple(hwnd)) {
        s.caret = index;
        if (toggle)
            s.items[static_cast<size_t>(index)].selected = !s.items[static_cast<size_t>(index)].selected;
        ShowItem(hwnd, s, index);
        Invalidate(hwnd, s);
        if (toggle)
            Notify(hwnd, LBN_SELCHANGE);
        return;
    }
    // Choosing the selected item again sends no second LBN_SELCHANGE, for instance while the mouse
    // is dragged within one row.
    if (index == s.current)
        return;
    Select(hwnd, s, index);
    Notify(hwnd, LBN_SELCHANGE);
}

// Gives the item a key leads to, not yet limited to the list: Up from item 0 gives -1. That is why
// -2, not -1, stands for a key that does not move.
int KeyTarget(HWND hwnd, const ListState& s, WPARAM vk)
{
    int from = Multiple(hwnd) || s.current < 0 ? s.caret : s.current;
    // One row less than the view, so a row of the old page stays visible: 6 rows page by 5.
    int page = std::max(1, Rows(hwnd, s) - 1);
    switch (vk) {
    case VK_UP: return from - 1;
    // With nothing selected, Down picks the first item instead of the one after the caret.
    case VK_DOWN: return s.current < 0 && !Multiple(hwnd) ? 0 : from + 1;
    case VK_PRIOR: return from - page;
    case VK_NEXT: return from + page;
    case VK_HOME: return 0;
    case VK_END: return Count(s) - 1;
    default: return -2;
    }
}

void Key(HWND hwnd, ListState& s, WPARAM vk)
{
    if (Count(s) == 0)
        return;
    if (vk == VK_SPACE && Multiple(hwnd)) {
        Choose(hwnd, s, s.caret, true);
        return;
    }
    int target = KeyTarget(hwnd, s, vk);
    if (target == -2)
        return;
    // Targets past either end stop at the first or last item: in a list of 10, paging by 5 from
    // item 8 gives 13, which becomes 9.
    Choose(hwnd, s, std::max(0, std::min(target, Count(s) - 1)), false);
}

// The targets may lie outside the list, as SetTop limits them; SB_BOTTOM relies on that by passing
// the item count. The scroll code fills wParam and the thumb position is the low word of lParam,
// as in 16-bit Windows.
void Scroll(HWND hwnd, ListState& s, WPARAM code, LPARAM lParam)
{
    int rows = Rows(hwnd, s);
    switch (code) {
    case SB_LINEUP: SetTop(hwnd, s, s.top - 1); break;
    case SB_LINEDOWN: SetTop(hwnd, s, s.top + 1); break;
    case SB_PAGEUP: SetTop(hwnd, s, s.top - rows); break;
    case SB_PAGEDOWN: SetTop(hwnd, s, s.top + rows); break;
    case SB_TOP: SetTop(hwnd, s, 0); break;
    case SB_BOTTOM: SetTop(hwnd, s, Count(s)); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTop(hwnd, s, static_cast<SHORT>(LOWORD(lParam))); break;
    default: break;
    }
}

LRESULT Mouse(HWND hwnd, ListState& s, UINT message, LPARAM lParam)
{
    POINT p = PointFromLParam(lParam);
    int index = ItemAt(hwnd, s, p);
    switch (message) {
    case WM_LBUTTONDOWN:
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        // Capture keeps mouse messages coming when the pointer leaves the window, which the
        // scrolling under WM_MOUSEMOVE needs.
        SetCapture(hwnd);
        s.tracking = true;
        Choose(hwnd, s, index, true);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (index >= 0) {
            // No toggle here: the first press of the double click has already toggled the item,
            // and a second one would undo it.
            Choose(hwnd, s, index, false);
            Notify(hwnd, LBN_DBLCLK);
        }
        return 0;
    case WM_MOUSEMOVE:
        if (!s.tracking || Multiple(hwnd))
            return 0;
        // With the pointer above or below the window, the target is the row just outside the view.
        // Choose then scrolls by one row through ShowItem, so each further mouse move brings in
        // another item until the list ends.
        if (p.y < 0 && s.top > 0)
            index = s.top - 1;
        else if (p.y >= ClientRect(hwnd).bottom)
            index = std::min(Count(s) - 1, s.top + Rows(hwnd, s));
        Choose(hwnd, s, index, false);
        return 0;
    default:  // WM_LBUTTONUP
        if (s.tracking) {
            s.tracking = false;
            ReleaseCapture();
        }
        return 0;
    }
}

LRESULT ItemMessage(HWND hwnd, ListState& s, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The index is the low 16 bits read as signed, so 0xFFFF means -1.
    int index = static_cast<SHORT>(wParam);
    switch (message) {
    case LB_ADDSTRING: {
        const char* text = LParamTo<const char>(lParam);
        // Only LB_ADDSTRING looks at LBS_SORT; LB_INSERTSTRING puts the item where it is told,
        // even in a sorted list.
        int at = (Style(hwnd) & LBS_SORT) ? SortedPosition(s, text ? text : "") : Count(s);
        return Insert(hwnd, s, at, text);
    }
    case LB_INSERTSTRING:
        if (index > Count(s) || index < -1)
            return LB_ERR;
        return Insert(hwnd, s, index, LParamTo<const char>(lParam));
    case LB_DELETESTRING: return Delete(hwnd, s, index);
    case LB_RESETCONTENT: Reset(hwnd, s); return 0;
    case LB_GETCOUNT: return Count(s);
    case LB_GETTEXT: {
        char* out = LParamTo<char>(lParam);
        if (!Valid(s, index) || out == nullptr)
            return LB_ERR;
        const std::string& t = s.items[static_cast<size_t>(index)].text;
        // Copies the terminating zero too, so the caller's buffer must hold one byte more than
        // LB_GETTEXTLEN reports.
        std::memcpy(out, t.c_str(), t.size() + 1);
        return static_cast<LRESULT>(t.size());
    }
    case LB_GETTEXTLEN:
        return Valid(s, index) ? static_cast<LRESULT>(s.items[static_cast<size_t>(index)].text.size())
                               : LB_ERR;
    case LB_GETITEMDATA: return Valid(s, index) ? static_cast<LRESULT>(s.items[static_cast<size_t>(index)].data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!Valid(s, index))
            return LB_ERR;
        s.items[static_cast<size_t>(index)].data = static_cast<DWORD>(lParam);
        return LB_OKAY;
    case LB_FINDSTRING: return Find(s, index, LParamTo<const char>(lParam));
    default: {  // LB_GETITEMRECT
        RECT* r = LParamTo<RECT>(lParam);
        if (!Valid(s, index) || r == nullptr)
            return LB_ERR;
        // The rectangle is relative to the scroll position: item 7 with `top` 5 and height 16
        // spans y 32 to 48. Items above the view get negative coordinates.
        int h = ItemHeight(s);
        *r = RECT{0, (index - s.top) * h, ClientRect(hwnd).right, (index - s.top + 1) * h};
        return LB_OKAY;
    }
    }
}

LRESULT SelectionMessage(HWND hwnd, ListState& s, UINT message, WPARAM wParam, LPARAM lParam)
{
    bool multiple = Multiple(hwnd);
    switch (message) {
    case LB_SETCURSEL: {
        int index = static_cast<SHORT>(wParam);
        if (multiple)
            return LB_ERR;
        // An invalid index clears the selection and still returns LB_ERR, so a caller passing -1
        // to deselect gets LB_ERR although it worked.
        Select(hwnd, s, Valid(s, index) ? index : -1);
        return Valid(s, index) ? index : LB_ERR;
    }
    case LB_GETCURSEL:
        // A multiple-selection list has no single selected item, so the caret is reported, whether
        // or not that item is selected.
        if (multiple)
            return Count(s) ? s.caret : LB_ERR;
        return s.current >= 0 ? s.current : LB_ERR;
    case LB_SELECTSTRING: {
        int found = Find(s, static_cast<SHORT>(wParam), LParamTo<const char>(lParam));
        if (found == LB_ERR || multiple)
            return LB_ERR;
        Select(hwnd, s, found);
        return found;
    }
    case LB_SETSEL: {
        // The parameters are the other way round here: the item is in lParam and the on/off flag
        // in wParam. Index -1 addresses all items.
        int index = static_cast<SHORT>(LOWORD(lParam));
        if (!multiple || (index != -1 && !Valid(s, index)))
            return LB_ERR;
        SetSel(hwnd, s, index, wParam != 0);
        return LB_OKAY;
    }
    case LB_GETSEL: {
        int index = static_cast<SHORT>(wParam);
        if (!Valid(s, index))
            return LB_ERR;
        return multiple ? s.items[static_cast<size_t>(index)].selected : index == s.current;
    }
    case LB_GETSELCOUNT:
        if (!multiple)
            return LB_ERR;
        return static_cast<LRESULT>(std::count_if(s.items.begin(), s.items.end(),
                                                  [](const Item& it) { return it.selected; }));
    default: {  // LB_GETSELITEMS
        int* out = LParamTo<int>(lParam);
        if (!multiple || out == nullptr)
            return LB_ERR;
        int n = 0;
        // Writes the indexes in ascending order and stops after wParam entries, the capacity the
        // caller states for its array.
        for (int i = 0; i < Count(s) && n < static_cast<int>(wParam); ++i)
            if (s.items[static_cast<size_t>(i)].selected)
                out[n++] = i;
        return n;
    }
    }
}

LRESULT ListMessage(HWND hwnd, ListState& s, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case LB_SETCURSEL:
    case LB_GETCURSEL:
    case LB_SELECTSTRING:
    case LB_SETSEL:
    case LB_GETSEL:
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS:
        return SelectionMessage(hwnd, s, message, wParam, lParam);
    case LB_GETTOPINDEX: return s.top;
    case LB_SETTOPINDEX:
        if (!Valid(s, static_cast<SHORT>(wParam)))
            return LB_ERR;
        // The item need not end up on top: with 10 items in 6 rows, asking for 8 gives `top` 4,
        // and LB_OKAY is returned all the same.
        SetTop(hwnd, s, static_cast<SHORT>(wParam));
        return LB_OKAY;
    case LB_DIR: return AddDirectoryEntries(hwnd, LParamTo<const char>(lParam), wParam);
    default: return ItemMessage(hwnd, s, message, wParam, lParam);
    }
}

bool IsListMessage(UINT message)
{
    return message >= LB_ADDSTRING && message <= LB_SETITEMDATA;
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The state must exist before the lookup below. The message itself then runs on to
    // DefWindowProc at the end, whose result lets the creation go ahead.
    if (message == WM_NCCREATE)
        Lists().Create(hwnd);
    ListState* s = Lists().Find(hwnd);
    // Messages that come before WM_NCCREATE or after WM_NCDESTROY find no state and get the
    // default handling.
    if (s == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (IsListMessage(message))
        return ListMessage(hwnd, *s, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        s->metrics = MeasureFont(hwnd, 0);
        s->redraw = !(Style(hwnd) & LBS_NOREDRAW);
        s->scrollBar = (Style(hwnd) & WS_VSCROLL) != 0;
        UpdateScrollBar(hwnd, *s);
        return 0;
    case WM_NCDESTROY:
        Lists().Drop(hwnd);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
        s->font = wParam;
        s->metrics = MeasureFont(hwnd, s->font);
        Changed(hwnd, *s);
        return 0;
    case WM_GETFONT: return s->font;
    case WM_SETREDRAW:
        s->redraw = wParam != 0;
        if (s->redraw)
            Changed(hwnd, *s);
        return 0;
    case WM_SIZE:
        // A taller window fits more rows, so `top` may have to come down. The bar is updated
        // separately because SetTop returns early when `top` stays the same, though the range
        // depends on the new height.
        SetTop(hwnd, *s, s->top);
        UpdateScrollBar(hwnd, *s);
        return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        // BeginPaint and EndPaint run even with redraw off, since they validate the window;
        // without them WM_PAINT would keep coming.
        if (hdc && s->redraw)
            Paint(hwnd, hdc, *s);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETFOCUS:
        s->focus = true;
        Invalidate(hwnd, *s);
        // Focus changes go straight to NotifyParent and so, unlike those sent through Notify, do
        // not depend on LBS_NOTIFY.
        NotifyParent(hwnd, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s->focus = false;
        Invalidate(hwnd, *s);
        NotifyParent(hwnd, LBN_KILLFOCUS);
        return 0;
    case WM_ENABLE: Invalidate(hwnd, *s); return 0;
    case WM_VSCROLL: Scroll(hwnd, *s, wParam, lParam); return 0;
    case WM_KEYDOWN: Key(hwnd, *s, wParam); return 0;
    case WM_CHAR:
        if (wParam > ' ') {
            char prefix[2] = {static_cast<char>(wParam), 0};
            // The search starts behind the present item, so typing the same letter again steps
            // through the items that begin with it and then wraps round.
            Choose(hwnd, *s, Find(*s, Multiple(hwnd) ? s->caret : s->current, prefix), false);
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        return Mouse(hwnd, *s, message, lParam);
    case WM_CANCELMODE:
        // Ends a drag when the system cancels it, so that later mouse moves no longer change the
        // selection.
        if (s->tracking) {
            s->tracking = false;
            ReleaseCapture();
        }
        return 0;
    default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterListBoxClass()
{
    // CS_DBLCLKS is needed for Windows to send WM_LBUTTONDBLCLK, on which LBN_DBLCLK depends.
    RegisterControlClass("LISTBOX", ListBoxProc, CS_DBLCLKS, IDC_ARROW);
}

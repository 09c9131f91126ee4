// Menu objects and the menu calls: building, changing, querying menus,
// loading them from resources, and the menus of windows.
#include "menu.h"

#include "../core/user_internal.h"

#include "kernel_resource.h"
#include "user_menu.h"
#include "user_message.h"
#include "user_paint.h"
#include "user_window.h"

#include <cctype>
#include <cstring>
#include <memory>

namespace {

// Keeps menus as objects behind handles and provides the calls that build, search, change and
// destroy them. FindMenu turns a handle into its Menu, and a search by command goes through
// LocateItem, which also descends into submenus. New items are checked by ValidNewItem and made by
// MakeItem, also those from resource templates, which Build replays through AppendMenu. A submenu
// is held by handle in its parent's item, so DestroyMenu works down the tree. A window holds a bar
// and a system menu built on first request, and both are destroyed with it.
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE;

HMENU NewMenu(bool popup)
{
    auto m = std::make_unique<Menu>();
    m->isPopup = popup;
    return UserAddObject(std::move(m));
}

// The id has two meanings: with MF_POPUP it is the handle of the submenu, otherwise the command.
// Separators keep id 0 whatever the caller passed.
MenuItem MakeItem(UINT flags, UINT id, LPCSTR text)
{
    MenuItem item;
    // These bits say how a call finds or changes an item and are no part of its state, so they are
    // not stored.
    item.flags = flags & ~(MF_BYPOSITION | MF_CHANGE | MF_APPEND | MF_DELETE | MF_REMOVE);
    if (flags & MF_POPUP) {
        item.popup = static_cast<HMENU>(id);
        // A menu made by CreateMenu becomes a pop-up once it is attached as a submenu.
        if (Menu* sub = FindMenu(item.popup))
            sub->isPopup = true;
    } else if (!(flags & MF_SEPARATOR)) {
        item.id = id;
    }
    if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text != nullptr)
        item.text = text;
    // A leading backspace asks for right justification. The mark stays in the stored text, and
    // ShownText drops it for display.
    if (!item.text.empty() && item.text[0] == '\b')
        item.flags |= MF_HELP;
    return item;
}

// Only a pop-up item can be refused: its id must be the handle of an existing menu.
bool ValidNewItem(UINT flags, UINT id)
{
    return !(flags & MF_POPUP) || FindMenu(static_cast<HMENU>(id)) != nullptr;
}

// Recursion builds each submenu completely before its parent's item is appended, because
// AppendMenu refuses a pop-up whose handle is not yet a menu. MF_END marks the last item in a
// template and is stripped so that it is not stored as state.
HMENU Build(const std::vector<ParsedMenuItem>& items, bool popup)
{
    HMENU h = NewMenu(popup);
    for (const ParsedMenuItem& p : items) {
        if (p.separator) {
            AppendMenu(h, MF_SEPARATOR, 0, nullptr);
        } else if (p.flags & MF_POPUP) {
            HMENU sub = Build(p.items, true);
            AppendMenu(h, (p.flags & ~MF_END) | MF_POPUP, sub, p.text.c_str());
        } else {
            AppendMenu(h, p.flags & ~MF_END, p.id, p.text.c_str());
        }
    }
    return h;
}

// For a pop-up the answer holds the flags in the low byte and the number of items above them. A
// plain submenu of 3 items gives 0x10 | 3 << 8 = 0x310.
UINT ItemState(const MenuItem& item)
{
    UINT state = item.flags & (kStateBits | MF_SEPARATOR | MF_POPUP | MF_MENUBREAK |
                               MF_MENUBARBREAK | MF_BITMAP | MF_OWNERDRAW);
    if (item.popup != 0) {
        Menu* sub = FindMenu(item.popup);
        int count = sub ? static_cast<int>(sub->items.size()) : 0;
        // Flags above the low byte are cut off first, as they would mix with the count.
        state = (state & 0xFF) | (static_cast<UINT>(count) << 8);
    }
    return state;
}

}  // namespace

Menu* FindMenu(HMENU h)
{
    return UserFind<Menu>(h);
}

// By position, only the given menu is looked at. By command, the search goes depth first in item
// order, so the first of several equal ids wins, and the menu returned may be a submenu of h. The
// outputs are written only on success.
bool LocateItem(HMENU h, UINT item, UINT flags, Menu** out, int* index)
{
    Menu* m = FindMenu(h);
    if (m == nullptr)
        return false;
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size())
            return false;
        *out = m;
        *index = static_cast<int>(item);
        return true;
    }
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& it = m->items[i];
        // Pop-ups and separators are passed over, since they carry no command and their id of 0
        // would match a search for 0.
        if (it.popup == 0 && !(it.flags & MF_SEPARATOR) && it.id == item) {
            *out = m;
            *index = static_cast<int>(i);
            return true;
        }
        if (it.popup != 0 && LocateItem(it.popup, item, flags, out, index))
            return true;
    }
    return false;
}

std::string ShownText(const MenuItem& item)
{
    if (!item.text.empty() && item.text[0] == '\b')
        return item.text.substr(1);
    return item.text;
}

bool RightJustified(const MenuItem& item)
{
    return (item.flags & MF_HELP) != 0;
}

int Mnemonic(const MenuItem& item)
{
    const std::string& t = item.text;
    // Stopping one short of the end means a final "&" marks nothing, and the character after an
    // "&" can be read without a further check. In "A&&B&C" the pair is skipped as a literal
    // ampersand and the result is 'C'.
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i] != '&')
            continue;
        if (t[i + 1] == '&') {
            ++i;
            continue;
        }
        return toupper(static_cast<unsigned char>(t[i + 1]));
    }
    return 0;
}

bool Selectable(const MenuItem& item)
{
    return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
}

HMENU CreateMenu()
{
    return NewMenu(false);
}

HMENU CreatePopupMenu()
{
    return NewMenu(true);
}

BOOL IsMenu(HMENU h)
{
    return FindMenu(h) ? TRUE : FALSE;
}

// Destroys the submenus as well. A submenu that must outlive its parent has to be detached first
// with RemoveMenu.
BOOL DestroyMenu(HMENU h)
{
    Menu* m = FindMenu(h);
    if (m == nullptr)
        return FALSE;
    // The items are copied because m must not be used once its handle is deleted, yet the submenu
    // handles are still needed.
    std::vector<MenuItem> items = m->items;
    UserDeleteObject(h);
    for (const MenuItem& it : items)
        if (it.popup)
            DestroyMenu(it.popup);
    return TRUE;
}

HMENU LoadMenu(HINSTANCE instance, LPCSTR name)
{
    ResourceBytes bytes;
    if (name == nullptr || !FindResourceBytes(instance, name, RT_MENU, bytes))
        return 0;
    ParsedMenu parsed;
    if (!ParseMenuTemplate(bytes.data, bytes.size, parsed))
        return 0;
    return Build(parsed.items, false);
}

// The caller must pass a well-formed template, as the size given to the parser is just an upper
// bound and not the real length.
HMENU LoadMenuIndirect(const void* templ)
{
    // A template in memory carries no size; its end marker ends it.
    constexpr DWORD kLargestTemplate = 0xFFFF;
    ParsedMenu parsed;
    if (templ == nullptr ||
        !ParseMenuTemplate(static_cast<const BYTE*>(templ), kLargestTemplate, parsed))
        return 0;
    return Build(parsed.items, false);
}

// A child window reports no menu: by Windows convention its menu value is the control's
// identifier, not a handle.
HMENU GetMenu(HWND hwnd)
{
    Window* w = LiveWindow(hwnd);
    return (w && !IsChildStyle(w)) ? w->menu : 0;
}

// Passing 0 takes the bar away. The previous menu is not destroyed, so it stays with the caller,
// who must keep its handle.
BOOL SetMenu(HWND hwnd, HMENU h)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr || IsChildStyle(w) || (h != 0 && FindMenu(h) == nullptr))
        return FALSE;
    w->menu = h;
    // Placing the window at its present rectangle makes the frame account for the bar having come
    // or gone. The window is then looked up again instead of relying on w across that call.
    PlaceWindow(hwnd, w->window, true);
    if (Window* again = LiveWindow(hwnd))
        InvalidateWholeWindow(again, true);
    return TRUE;
}

HMENU GetSubMenu(HMENU h, int pos)
{
    Menu* m = FindMenu(h);
    if (m == nullptr || pos < 0 || pos >= static_cast<int>(m->items.size()))
        return 0;
    return m->items[static_cast<size_t>(pos)].popup;
}

// The menu is built on the first request and kept in the window, so a program's changes to it
// last. Reverting destroys that copy and returns 0; the next request without revert builds a fresh
// one.
HMENU GetSystemMenu(HWND hwnd, BOOL revert)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr || !(w->style & WS_SYSMENU))
        return 0;
    if (revert) {
        if (w->sysMenu)
            DestroyMenu(w->sysMenu);
        w->sysMenu = 0;
        return 0;
    }
    if (w->sysMenu == 0) {
        HMENU h = CreatePopupMenu();
        FindMenu(h)->isSystem = true;
        AppendMenu(h, MF_STRING, SC_RESTORE, "&Restore");
        AppendMenu(h, MF_STRING, SC_MOVE, "&Move");
        AppendMenu(h, MF_STRING, SC_SIZE, "&Size");
        AppendMenu(h, MF_STRING, SC_MINIMIZE, "Mi&nimize");
        AppendMenu(h, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
        AppendMenu(h, MF_SEPARATOR, 0, nullptr);
        AppendMenu(h, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
        w->sysMenu = h;
    }
    return w->sysMenu;
}

// An empty menu gives 0, while a bad handle gives -1.
int GetMenuItemCount(HMENU h)
{
    Menu* m = FindMenu(h);
    return m ? static_cast<int>(m->items.size()) : -1;
}

// The value -1 stands for a bad handle, a position out of range and a pop-up item alike. A
// separator gives 0.
UINT GetMenuItemID(HMENU h, int pos)
{
    Menu* m = FindMenu(h);
    if (m == nullptr || pos < 0 || pos >= static_cast<int>(m->items.size()))
        return static_cast<UINT>(-1);
    const MenuItem& it = m->items[static_cast<size_t>(pos)];
    return it.popup ? static_cast<UINT>(-1) : it.id;
}

UINT GetMenuState(HMENU h, UINT item, UINT flags)
{
    Menu* m;
    int i;
    if (!LocateItem(h, item, flags, &m, &i))
        return static_cast<UINT>(-1);
    return ItemState(m->items[static_cast<size_t>(i)]);
}

// Returns the stored text, with its "&" and tab marks. Without a buffer the result is the full
// length; with one it is the number of characters copied, the terminator not counted. "&Open" into
// 4 bytes gives "&Op" and 3.
int GetMenuString(HMENU h, UINT item, LPSTR buffer, int size, UINT flags)
{
    Menu* m;
    int i;
    if (!LocateItem(h, item, flags, &m, &i))
        return 0;
    const std::string& t = m->items[static_cast<size_t>(i)].text;
    if (buffer == nullptr || size <= 0)
        return static_cast<int>(t.size());
    int n = std::min(static_cast<int>(t.size()), size - 1);
    std::memcpy(buffer, t.data(), static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}

BOOL AppendMenu(HMENU h, UINT flags, UINT id, LPCSTR text)
{
    Menu* m = FindMenu(h);
    if (m == nullptr || !ValidNewItem(flags, id))
        return FALSE;
    m->items.push_back(MakeItem(flags, id, text));
    return TRUE;
}

// By command, the new item goes in front of the one found, which may lie in a submenu.
BOOL InsertMenu(HMENU h, UINT item, UINT flags, UINT id, LPCSTR text)
{
    if (!ValidNewItem(flags, id))
        return FALSE;
    Menu* m;
    int i;
    if (flags & MF_BYPOSITION) {
        m = FindMenu(h);
        if (m == nullptr)
            return FALSE;
        // A position at or past the end is no error but appends, so -1 taken as unsigned can be
        // used for "at the end".
        if (item >= m->items.size())
            return AppendMenu(h, flags & ~MF_BYPOSITION, id, text);
        i = static_cast<int>(item);
    } else if (!LocateItem(h, item, flags, &m, &i)) {
        return FALSE;
    }
    m->items.insert(m->items.begin() + i, MakeItem(flags, id, text));
    return TRUE;
}

// The item is replaced as a whole, so a check mark or greying is lost unless the new flags repeat
// it. Both checks come first, and a failed call leaves the menu as it was.
BOOL ModifyMenu(HMENU h, UINT item, UINT flags, UINT id, LPCSTR text)
{
    Menu* m;
    int i;
    if (!LocateItem(h, item, flags, &m, &i) || !ValidNewItem(flags, id))
        return FALSE;
    MenuItem& old = m->items[static_cast<size_t>(i)];
    if (old.popup && old.popup != static_cast<HMENU>(id) && (flags & MF_POPUP) == 0)
        DestroyMenu(old.popup);
    old = MakeItem(flags, id, text);
    return TRUE;
}

// The older call that covers all the changes, chosen by an action bit which is removed before
// passing on. With several bits set the first test wins, and with none the call inserts, MF_INSERT
// being 0.
BOOL ChangeMenu(HMENU h, UINT item, LPCSTR text, UINT id, UINT flags)
{
    if (flags & MF_APPEND)
        return AppendMenu(h, flags & ~MF_APPEND, id, text);
    if (flags & MF_DELETE)
        return DeleteMenu(h, item, flags & ~MF_DELETE);
    if (flags & MF_REMOVE)
        return RemoveMenu(h, item, flags & ~MF_REMOVE);
    if (flags & MF_CHANGE)
        return ModifyMenu(h, item, flags & ~MF_CHANGE, id, text);
    return InsertMenu(h, item, flags, id, text);
}

// Takes the item out but leaves its submenu alive, so the handle can be attached elsewhere or
// destroyed by the caller.
BOOL RemoveMenu(HMENU h, UINT item, UINT flags)
{
    Menu* m;
    int i;
    if (!LocateItem(h, item, flags, &m, &i))
        return FALSE;
    m->items.erase(m->items.begin() + i);
    return TRUE;
}

BOOL DeleteMenu(HMENU h, UINT item, UINT flags)
{
    Menu* m;
    int i;
    if (!LocateItem(h, item, flags, &m, &i))
        return FALSE;
    // The handle is read before the erase, which ends the item's life. A pop-up item gets here by
    // position, since a search by command does not return one.
    HMENU sub = m->items[static_cast<size_t>(i)].popup;
    m->items.erase(m->items.begin() + i);
    if (sub)
        DestroyMenu(sub);
    return TRUE;
}

// One argument carries both the way to find the item and its new state. Returns the earlier
// MF_CHECKED bit, or -1 when there is no such item.
BOOL CheckMenuItem(HMENU h, UINT item, UINT check)
{
    Menu* m;
    int i;
    if (!LocateItem(h, item, check, &m, &i))
        return -1;
    MenuItem& it = m->items[static_cast<size_t>(i)];
    UINT old = it.flags & MF_CHECKED;
    it.flags = (it.flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return static_cast<BOOL>(old);
}

BOOL EnableMenuItem(HMENU h, UINT item, UINT enable)
{
    Menu* m;
    int i;
    if (!LocateItem(h, item, enable, &m, &i))
        return -1;
    MenuItem& it = m->items[static_cast<size_t>(i)];
    UINT old = it.flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so MF_ENABLED, which is 0, clears them. Enabling a greyed
    // item returns MF_GRAYED and leaves neither bit set.
    it.flags = (it.flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(old);
}

BOOL HiliteMenuItem(HWND hwnd, HMENU h, UINT item, UINT hilite)
{
    Menu* m;
    int i;
    if (LiveWindow(hwnd) == nullptr || !LocateItem(h, item, hilite, &m, &i))
        return FALSE;
    MenuItem& it = m->items[static_cast<size_t>(i)];
    it.flags = (it.flags & ~MF_HILITE) | (hilite & MF_HILITE);
    // A redraw is needed only when h is the window's own bar; an item highlighted through a
    // submenu's handle is not on it.
    if (GetMenu(hwnd) == h)
        DrawMenuBar(hwnd);
    return TRUE;
}

void DrawMenuBar(HWND hwnd)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr || w->menu == 0 || !IsShownOnScreen(w))
        return;
    RECT bar = MenuBarRect(w);
    if (RectEmpty(bar))
        return;
    HDC hdc = GetWindowDC(hwnd);
    if (hdc == 0)
        return;
    // The window DC has its origin at the window's corner, so the bar is shifted from screen
    // coordinates. With the window at (100, 50), a bar at (104, 70) is painted at (4, 20).
    PaintMenuBar(w, hdc, RectOffset(bar, -w->window.left, -w->window.top));
    ReleaseDC(hwnd, hdc);
}

void MenusOnWindowDestroyed(Window* w)
{
    // A window takes its menu bar and system menu with it.
    if (w->menu && !IsChildStyle(w))
        DestroyMenu(w->menu);
    if (w->sysMenu)
        DestroyMenu(w->sysMenu);
    // Cleared so that the dying window keeps no handles to destroyed menus. A child's value is
    // cleared too, though it was not destroyed as a menu.
    w->menu = 0;
    w->sysMenu = 0;
}

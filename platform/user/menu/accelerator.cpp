// Accelerator tables and TranslateAccelerator: a key of the table becomes
// WM_COMMAND (or WM_SYSCOMMAND for the system menu) with 1 in the high word
// of lParam, after WM_INITMENU and WM_INITMENUPOPUP as if the menu were
// opened. A key whose menu item is disabled or greyed sends no command.
#include "menu.h"

#include "../core/user_internal.h"

#include "kernel_resource.h"
#include "user_host.h"
#include "user_menu.h"
#include "user_message.h"
#include "user_window.h"

#include <memory>
#include <vector>

namespace {

struct Accelerators : UserObject {
    static constexpr UserKind Kind = UserKind::Accelerators;
    Accelerators() : UserObject(Kind) {}
    std::vector<ParsedAccelerator> entries;
};

bool Down(int vk)
{
    return GetKeyState(vk) < 0;
}

bool Matches(const ParsedAccelerator& a, const MSG& msg)
{
    bool keyMessage = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    bool charMessage = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
    bool alt = (msg.lParam & (1L << 29)) != 0;
    if (a.flags & FVIRTKEY) {
        if (!keyMessage || a.key != msg.wParam)
            return false;
        return ((a.flags & FSHIFT) != 0) == Down(VK_SHIFT) &&
               ((a.flags & FCONTROL) != 0) == Down(VK_CONTROL) && ((a.flags & FALT) != 0) == alt;
    }
    return charMessage && a.key == msg.wParam && ((a.flags & FALT) != 0) == alt;
}

// Tells the window its menu is about to be used, as opening it would; the
// answer is whether the command may be sent.
bool PrepareMenu(HWND hwnd, HMENU menu, UINT id, bool* found)
{
    *found = false;
    Menu* owner;
    int index;
    if (menu == 0 || !LocateItem(menu, id, MF_BYCOMMAND, &owner, &index))
        return true;
    *found = true;
    SendMessage(hwnd, WM_INITMENU, menu, 0);
    Menu* bar = FindMenu(menu);
    if (bar != nullptr && owner != bar) {
        for (size_t i = 0; i < bar->items.size(); ++i)
            if (bar->items[i].popup == owner->handle) {
                SendMessage(hwnd, WM_INITMENUPOPUP, owner->handle, MAKELONG(i, 0));
                break;
            }
    }
    // The handlers may have changed the item; look again.
    if (!LocateItem(menu, id, MF_BYCOMMAND, &owner, &index))
        return true;
    return (owner->items[static_cast<size_t>(index)].flags & (MF_GRAYED | MF_DISABLED)) == 0;
}

}  // namespace

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name)
{
    ResourceBytes bytes;
    if (name == nullptr || !FindResourceBytes(instance, name, RT_ACCELERATOR, bytes))
        return 0;
    auto table = std::make_unique<Accelerators>();
    if (!ParseAcceleratorTable(bytes.data, bytes.size, table->entries))
        return 0;
    return UserAddObject(std::move(table));
}

HACCEL CreateAcceleratorTable(const ParsedAccelerator* entries, int count)
{
    if (entries == nullptr || count <= 0)
        return 0;
    auto table = std::make_unique<Accelerators>();
    table->entries.assign(entries, entries + count);
    return UserAddObject(std::move(table));
}

int TranslateAccelerator(HWND hwnd, HACCEL haccel, LPMSG msg)
{
    Accelerators* table = UserFind<Accelerators>(haccel);
    Window* w = LiveWindow(hwnd);
    if (table == nullptr || w == nullptr || msg == nullptr)
        return 0;
    for (const ParsedAccelerator& a : table->entries) {
        if (!Matches(a, *msg))
            continue;
        bool enabled = !(w->style & WS_DISABLED) && GetCapture() == 0;
        bool found = false;
        if (enabled) {
            HMENU sys = w->sysMenu;
            Menu* owner;
            int index;
            if (sys && LocateItem(sys, a.id, MF_BYCOMMAND, &owner, &index)) {
                SendMessage(hwnd, WM_SYSCOMMAND, a.id, MAKELONG(0, 1));
                return 1;
            }
            enabled = PrepareMenu(hwnd, GetMenu(hwnd), a.id, &found);
        }
        // A minimised window takes only the keys that are not menu items.
        if (enabled && LiveWindow(hwnd) && !(found && IsIconic(hwnd)))
            SendMessage(hwnd, WM_COMMAND, a.id, MAKELONG(0, 1));
        return 1;
    }
    return 0;
}

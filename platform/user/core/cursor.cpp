// Cursors and icons: the system ones, those of the programs' resources, the
// current cursor and the count that hides it.
#include "user_internal.h"

#include "kernel_resource.h"
#include "user_message.h"
#include "user_paint.h"
#include "user_window.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Hands out handles for cursors and icons and keeps track of the current cursor. LoadCursor and
// LoadIcon share Load, which reuses an object with the same instance, name and kind before it
// makes one. SetCursorForWindow turns a hit-test code into a cursor and gives it to SetCursor.
// ResetCursors clears the current cursor and the show count but not the loaded objects.
struct Cursor : UserObject {
    static constexpr UserKind Kind = UserKind::Cursor;
    Cursor() : UserObject(Kind) {}
    HINSTANCE instance = 0;
    std::string name;  // "#n" when numbered
    bool icon = false;
    DecodedCursorIcon image;
};

struct CursorState {
    HCURSOR current = 0;
    int showCount = 0;
};

CursorState& C()
{
    static CursorState c;
    return c;
}

std::string NameKey(LPCSTR name)
{
    // A number and its text form get the same key: resource 5 and "#5" both become "#5" and share
    // one object.
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(static_cast<WORD>(reinterpret_cast<uintptr_t>(name)));
    return name;
}

bool IsSystemId(LPCSTR name, bool icon)
{
    if (!IS_INTRESOURCE(name))
        return false;
    WORD id = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
    if (icon)
        return id >= 32512 && id <= 32516;
    // The first range serves both kinds, so 32512 is a valid cursor and a valid icon; this is why
    // Load also compares the kind. 32644 is valid only as a cursor.
    return (id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32645);
}

// Cursors and icons are loaded once; a second load gives the same handle.
HCURSOR Load(HINSTANCE instance, LPCSTR name, bool icon)
{
    if (name == nullptr)
        return 0;
    std::string key = NameKey(name);
    static std::vector<HCURSOR> loaded;
    for (HCURSOR h : loaded) {
        Cursor* c = UserFind<Cursor>(h);
        if (c && c->instance == instance && c->icon == icon && c->name == key)
            return h;
    }
    auto c = std::make_unique<Cursor>();
    c->instance = instance;
    c->name = key;
    c->icon = icon;
    if (instance == 0) {
        // System objects get a name but no pixels; their image stays empty.
        if (!IsSystemId(name, icon))
            return 0;
    } else {
        ResourceBytes bytes;
        if (!FindResourceBytes(instance, name, icon ? RT_ICON : RT_CURSOR, bytes))
            return 0;
        int size = icon ? GetSystemMetrics(SM_CXICON) : GetSystemMetrics(SM_CXCURSOR);
        DecodeCursorIconFile(bytes.data, bytes.size, size, size, c->image);
    }
    HCURSOR h = UserAddObject(std::move(c));
    // A failed add is not remembered, so the next load tries again.
    if (h != 0)
        loaded.push_back(h);
    return h;
}

LPCSTR CursorForHit(int hit)
{
    switch (hit) {
    case HTLEFT:
    case HTRIGHT: return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM: return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return IDC_SIZENESW;
    default: return IDC_ARROW;
    }
}

}  // namespace

void SetCursorForWindow(HWND hwnd, int hit, UINT)
{
    if (hit == HTCLIENT) {
        Window* w = LiveWindow(hwnd);
        // A class without a cursor leaves the current one alone, so that the program can set its
        // own.
        if (w && w->cls && w->cls->cursor)
            SetCursor(w->cls->cursor);
        return;
    }
    if (hit == HTERROR)
        return;
    SetCursor(LoadCursor(0, CursorForHit(hit)));
}

void ResetCursors()
{
    C() = CursorState{};
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name)
{
    return Load(instance, name, false);
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name)
{
    return Load(instance, name, true);
}

BOOL DestroyCursor(HCURSOR h)
{
    // Loaded cursors are shared; they live as long as the program.
    return UserFind<Cursor>(h) ? TRUE : FALSE;
}

BOOL DestroyIcon(HICON h)
{
    return DestroyCursor(h);
}

HCURSOR SetCursor(HCURSOR h)
{
    CursorState& c = C();
    HCURSOR old = c.current;
    // An unknown handle changes nothing, while 0 is accepted and leaves no cursor set.
    if (h != 0 && UserFind<Cursor>(h) == nullptr)
        return old;
    c.current = h;
    return old;
}

HCURSOR GetCursor()
{
    return C().current;
}

int ShowCursor(BOOL show)
{
    CursorState& c = C();
    // Calls add up: two hides from 0 give -2, and two shows are needed to get back to 0.
    c.showCount += show ? 1 : -1;
    return c.showCount;
}

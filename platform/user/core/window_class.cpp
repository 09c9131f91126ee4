/*
 * Keeps the program's window classes in one list and serves the calls that register, find, query
 * and change them. Registration builds a record; lookup hands out a raw pointer to it. The class
 * word and long calls reach that same record through a window, so a change shows for all windows
 * sharing it. A record must therefore outlive its windows, and unregistering is refused while its
 * window count is above zero.
 */
#include "window_class.h"
#include "user_internal.h"

#include "user_window.h"

#include <memory>
#include <strings.h>

namespace {

// Records are held by pointer, so their addresses stay good when the vector grows or a neighbour
// is erased.
std::vector<std::unique_ptr<WindowClass>>& Classes()
{
    static std::vector<std::unique_ptr<WindowClass>> classes;
    return classes;
}

// Class atoms of this program; they share the range of private atoms.
ATOM NextAtom()
{
    static ATOM next = 0xC100;
    return next++;
}

// A numeric name becomes "#" plus its decimal digits: 32770 gives "#32770", which also matches
// that literal string. Callers reject null first, since it would pass as number 0.
std::string ClassKey(LPCSTR name)
{
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(static_cast<WORD>(reinterpret_cast<uintptr_t>(name)));
    return name;
}

// A class registered without an instance belongs to no module, so it counts as global even without
// the style bit.
bool IsGlobal(const WindowClass& c)
{
    return (c.style & CS_GLOBALCLASS) != 0 || c.instance == 0;
}

// The desktop yields null here, so class queries on it return 0.
WindowClass* ClassOfWindow(HWND hwnd)
{
    Window* w = GetWindowRecord(hwnd);
    return w && w->handle != DesktopHandle() ? w->cls : nullptr;
}

}  // namespace

WindowClass* FindWindowClass(LPCSTR name, HINSTANCE instance)
{
    if (name == nullptr)
        return nullptr;
    std::string key = ClassKey(name);
    // A global match is only remembered while the search goes on, so the instance's own class wins
    // even when it comes later in the list. Among several global matches the last registered wins.
    WindowClass* global = nullptr;
    for (auto& c : Classes()) {
        if (strcasecmp(c->name.c_str(), key.c_str()) != 0)
            continue;
        if (c->instance == instance)
            return c.get();
        if (IsGlobal(*c))
            global = c.get();
    }
    return global;
}

// Frees every record, so no window may still point at its class. Atom numbering carries on from
// where it was.
void ResetWindowClasses()
{
    Classes().clear();
}

ATOM RegisterClass(const WNDCLASS* wc)
{
    if (wc == nullptr || wc->lpszClassName == nullptr || wc->lpfnWndProc == nullptr)
        return 0;
    // The upper limit keeps both sizes positive and within the 16-bit words GetClassWord returns.
    if (wc->cbClsExtra < 0 || wc->cbWndExtra < 0 || wc->cbClsExtra > 0x7FFF ||
        wc->cbWndExtra > 0x7FFF)
        return 0;
    std::string key = ClassKey(wc->lpszClassName);
    // Only the same name under the same instance is a duplicate; another instance may register the
    // name too.
    for (auto& c : Classes())
        if (strcasecmp(c->name.c_str(), key.c_str()) == 0 && c->instance == wc->hInstance)
            return 0;
    auto c = std::make_unique<WindowClass>();
    c->atom = NextAtom();
    c->name = key;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    c->clsExtra = wc->cbClsExtra;
    c->wndExtra = wc->cbWndExtra;
    c->instance = wc->hInstance;
    c->icon = wc->hIcon;
    c->cursor = wc->hCursor;
    c->background = wc->hbrBackground;
    if (wc->lpszMenuName != nullptr) {
        if (IS_INTRESOURCE(wc->lpszMenuName))
            c->menuId = static_cast<WORD>(reinterpret_cast<uintptr_t>(wc->lpszMenuName));
        else
            c->menuName = wc->lpszMenuName;
    }
    // The length always equals clsExtra, which the bounds checks in GetClassWord and SetClassWord
    // rely on.
    c->extra.assign(static_cast<size_t>(wc->cbClsExtra), 0);
    // Read before the move below, which leaves c empty.
    ATOM atom = c->atom;
    Classes().push_back(std::move(c));
    return atom;
}

BOOL UnregisterClass(LPCSTR name, HINSTANCE instance)
{
    if (name == nullptr)
        return FALSE;
    std::string key = ClassKey(name);
    auto& classes = Classes();
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        WindowClass& c = **it;
        // Needs the exact instance; unlike FindWindowClass there is no fallback to a global class.
        if (strcasecmp(c.name.c_str(), key.c_str()) != 0 || c.instance != instance)
            continue;
        if (c.windows > 0)
            return FALSE;
        classes.erase(it);
        return TRUE;
    }
    return FALSE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR name, WNDCLASS* out)
{
    WindowClass* c = FindWindowClass(name, instance);
    if (c == nullptr || out == nullptr)
        return FALSE;
    // The name pointers lead into the record, so they hold only until the class is unregistered.
    // The instance is the class's own and may differ from the one asked for.
    out->style = c->style;
    out->lpfnWndProc = c->proc;
    out->cbClsExtra = c->clsExtra;
    out->cbWndExtra = c->wndExtra;
    out->hInstance = c->instance;
    out->hIcon = c->icon;
    out->hCursor = c->cursor;
    out->hbrBackground = c->background;
    out->lpszMenuName = c->menuId ? MAKEINTRESOURCE(c->menuId)
                                  : (c->menuName.empty() ? nullptr : c->menuName.c_str());
    out->lpszClassName = c->name.c_str();
    return TRUE;
}

int LocalClassName(HWND hwnd, LPSTR buffer, int size)
{
    WindowClass* c = ClassOfWindow(hwnd);
    if (c == nullptr || buffer == nullptr || size <= 0)
        return 0;
    // A long name is cut to leave room for the zero: "Edit" with size 3 gives "Ed" and returns 2.
    int n = static_cast<int>(c->name.size());
    if (n > size - 1)
        n = size - 1;
    c->name.copy(buffer, static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}

WORD GetClassWord(HWND hwnd, int index)
{
    WindowClass* c = ClassOfWindow(hwnd);
    if (c == nullptr)
        return 0;
    switch (index) {
    case GCW_HBRBACKGROUND: return c->background;
    case GCW_HCURSOR: return c->cursor;
    case GCW_HICON: return c->icon;
    case GCW_HMODULE: return c->instance;
    case GCW_CBWNDEXTRA: return static_cast<WORD>(c->wndExtra);
    case GCW_CBCLSEXTRA: return static_cast<WORD>(c->clsExtra);
    case GCW_STYLE: return static_cast<WORD>(c->style);
    default: break;
    }
    // With 4 extra bytes, index 2 is the last that works; 3 would need a fifth byte.
    if (index < 0 || index + 2 > c->clsExtra)
        return 0;
    return static_cast<WORD>(c->extra[index] | (c->extra[index + 1] << 8));
}

WORD SetClassWord(HWND hwnd, int index, WORD value)
{
    WindowClass* c = ClassOfWindow(hwnd);
    if (c == nullptr)
        return 0;
    WORD old = GetClassWord(hwnd, index);
    switch (index) {
    case GCW_HBRBACKGROUND: c->background = value; return old;
    case GCW_HCURSOR: c->cursor = value; return old;
    case GCW_HICON: c->icon = value; return old;
    case GCW_STYLE: c->style = value; return old;
    // Module and sizes are read-only; the size of extra depends on clsExtra staying fixed.
    case GCW_HMODULE:
    case GCW_CBWNDEXTRA:
    case GCW_CBCLSEXTRA: return 0;
    default: break;
    }
    if (index < 0 || index + 2 > c->clsExtra)
        return 0;
    c->extra[index] = LOBYTE(value);
    c->extra[index + 1] = HIBYTE(value);
    return old;
}

LONG GetClassLong(HWND hwnd, int index)
{
    WindowClass* c = ClassOfWindow(hwnd);
    if (c == nullptr)
        return 0;
    if (index == GCL_WNDPROC)
        return WndProcToLong(c->proc);
    return MAKELONG(GetClassWord(hwnd, index), GetClassWord(hwnd, index + 2));
}

LONG SetClassLong(HWND hwnd, int index, LONG value)
{
    WindowClass* c = ClassOfWindow(hwnd);
    if (c != nullptr && index == GCL_WNDPROC) {
        WNDPROC proc = WndProcFromLong(value);
        if (proc == nullptr)
            return 0;
        LONG old = WndProcToLong(c->proc);
        c->proc = proc;
        return old;
    }
    // All four bytes are checked first, so either both words are written or neither is.
    if (c == nullptr || index < 0 || index + 4 > c->clsExtra)
        return 0;
    LONG old = GetClassLong(hwnd, index);
    SetClassWord(hwnd, index, LOWORD(value));
    SetClassWord(hwnd, index + 2, HIWORD(value));
    return old;
}

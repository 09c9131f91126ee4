// Creating and destroying windows, and walking the window tree.
#include "user_internal.h"
#include "scrollbar.h"
#include "window_class.h"

#include "user_menu.h"
#include "user_message.h"
#include "user_paint.h"
#include "user_window.h"

#include <algorithm>
#include <memory>
#include <cstring>
#include <strings.h>

namespace {

// Holds the window tree and takes windows from creation to the freeing of their records. The
// desktop is the root, made on first use by DesktopRecord, and each record lists its children as
// handles, topmost first; painting, hit testing and enumeration walk those lists. A window that is
// not a child hangs under the desktop and names its owner separately. Window procedures run in the
// middle of these steps and can destroy windows, which is why CreateWindowEx and DestroyWindow
// keep looking records up again by handle.
HWND g_desktop = 0;

std::vector<void (*)()>& Registrars()
{
    // A function-local static is built on first use, so AddSystemClassRegistrar also works when
    // called from the initialiser of some other global.
    static std::vector<void (*)()> registrars{RegisterScrollBarClass, RegisterPopupMenuClass};
    return registrars;
}

void RegisterSystemClasses()
{
    for (auto r : Registrars())
        r();
}

// Takes the window out of its parent's child list but leaves w->parent as it was; the caller must
// set a new parent or delete the record.
void Unlink(Window* w)
{
    Window* p = GetWindowRecord(w->parent);
    if (p == nullptr)
        return;
    auto& c = p->children;
    c.erase(std::remove(c.begin(), c.end(), w->handle), c.end());
}

// A parent comes before its children, and siblings go from the bottom of the stack up, so that
// later windows paint over earlier ones. With children {A, B}, A on top, the order is the parent,
// B, A.
void CollectPaintOrder(Window* w, std::vector<HWND>& out)
{
    out.push_back(w->handle);
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
        if (Window* c = GetWindowRecord(*it))
            CollectPaintOrder(c, out);
}

// A default x replaces y as well, and a default cx replaces cy. The cascade offset runs from 0 to
// 5 steps, so the seventh window starts at 0 again; on a 640 by 480 screen the default size is 480
// by 360.
RECT DefaultPlacement(int x, int y, int cx, int cy)
{
    RECT screen = DesktopRecord()->window;
    int sw = screen.right, sh = screen.bottom;
    static int cascade = 0;
    if (x == CW_USEDEFAULT) {
        int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
        x = y = step * (cascade++ % 6);
    }
    if (cx == CW_USEDEFAULT) {
        cx = sw * 3 / 4;
        cy = sh * 3 / 4;
    }
    return RECT{x, y, x + cx, y + cy};
}

// Sends WM_DESTROY to a window, then to its children.
void SendDestroy(HWND hwnd)
{
    Window* w = GetWindowRecord(hwnd);
    if (w == nullptr)
        return;
    // Set before the message, so that a handler calling DestroyWindow on the same window gets
    // FALSE instead of starting a second teardown.
    w->destroying = true;
    CallProc(hwnd, WM_DESTROY, 0, 0);
    w = GetWindowRecord(hwnd);
    if (w == nullptr)
        return;
    // A copy, because the handlers called below can change the child list during the loop.
    std::vector<HWND> kids = w->children;
    for (HWND c : kids)
        SendDestroy(c);
}

// WM_NCDESTROY, children first, then the records go.
void FreeTree(HWND hwnd)
{
    Window* w = GetWindowRecord(hwnd);
    if (w == nullptr)
        return;
    // Copied because each child's FreeTree unlinks it from w->children, which would upset a loop
    // over the list itself.
    std::vector<HWND> kids = w->children;
    for (HWND c : kids)
        FreeTree(c);
    CallProc(hwnd, WM_NCDESTROY, 0, 0);
    w = GetWindowRecord(hwnd);
    if (w == nullptr)
        return;
    // The other parts let go of the window while its record and parent link still exist;
    // IsTopLevel below needs that link. Unlinking and deleting the record come last.
    TimersOnWindowDestroyed(hwnd);
    InputOnWindowDestroyed(hwnd);
    CaretOnWindowDestroyed(hwnd);
    QueueOnWindowDestroyed(hwnd);
    ClipboardOnWindowDestroyed(hwnd);
    MenusOnWindowDestroyed(w);
    WindowDcsOnDestroy(w);
    if (IsTopLevel(w))
        DesktopWithdraw(hwnd);
    // Balances the count that CreateWindowEx raised for this class.
    if (w->cls)
        w->cls->windows--;
    Unlink(w);
    UserDeleteObject(hwnd);
}

}  // namespace

// Returns the root record, creating it if there is none. The size comes from the screen metrics,
// with the origin at 0,0, so coordinates relative to the desktop are screen coordinates.
Window* DesktopRecord()
{
    Window* d = GetWindowRecord(g_desktop);
    if (d != nullptr)
        return d;
    auto w = std::make_unique<Window>();
    w->style = WS_VISIBLE | WS_CLIPCHILDREN;
    int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    w->window = w->client = RECT{0, 0, cx, cy};
    w->normal = w->window;
    Window* raw = w.get();
    // The handle is stored before the classes are registered and the background exposed, so a
    // nested call to DesktopRecord finds this record rather than making a second desktop.
    g_desktop = UserAddObject(std::move(w));
    RegisterSystemClasses();
    ExposeBeneath(0, Region(raw->window));  // the empty desktop shows its background
    return raw;
}

void DesktopResized()
{
    Window* d = DesktopRecord();
    d->window = d->client = d->normal = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    ExposeBeneath(0, Region(d->window));  // the screen's pixels are new: everything is drawn again
}

HWND DesktopHandle()
{
    return DesktopRecord()->handle;
}

Window* GetWindowRecord(HWND hwnd)
{
    return UserFind<Window>(hwnd);
}

// Gives null for the desktop too, so functions that go through here refuse its handle. The
// destroying flag is not consulted: a window in teardown is still found until its record is
// deleted.
Window* LiveWindow(HWND hwnd)
{
    Window* w = GetWindowRecord(hwnd);
    if (w == nullptr || hwnd == g_desktop)
        return nullptr;
    return w;
}

bool IsChildStyle(const Window* w)
{
    return (w->style & WS_CHILD) != 0;
}

// Goes by the parent link, not the style: owned pop-ups count, and so does a WS_CHILD window that
// SetParent has moved to the desktop.
bool IsTopLevel(const Window* w)
{
    return w->parent == g_desktop && w->handle != g_desktop;
}

Window* TopLevelOf(Window* w)
{
    while (w != nullptr && w->parent != g_desktop && w->handle != g_desktop)
        w = GetWindowRecord(w->parent);
    return w;
}

bool IsShownOnScreen(const Window* w)
{
    for (const Window* a = w; a != nullptr && a->handle != g_desktop;
         a = GetWindowRecord(a->parent)) {
        if ((a->style & WS_VISIBLE) == 0)
            return false;
        // A minimized window is itself still on screen, but one inside a minimized ancestor is
        // not.
        if (a != w && (a->style & WS_MINIMIZE) != 0)
            return false;
    }
    return w != nullptr;
}

// Returns a copy, topmost first, so callers can destroy or reorder windows while they loop over
// it.
std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> out;
    for (HWND h : DesktopRecord()->children)
        if (LiveWindow(h))
            out.push_back(h);
    return out;
}

std::vector<HWND> WindowsInPaintOrder()
{
    std::vector<HWND> out;
    CollectPaintOrder(DesktopRecord(), out);
    out.erase(out.begin());  // the desktop itself is never painted by a program
    return out;
}

void ResetWindows()
{
    for (HWND h : TopLevelWindows())
        DestroyWindow(h);
    // The classes go after the windows that point to them. The desktop record survives, so
    // DesktopRecord would not register the system classes again; it has to be done here.
    ResetWindowClasses();
    RegisterSystemClasses();
}

void AddSystemClassRegistrar(void (*registrar)())
{
    Registrars().push_back(registrar);
    // Once the desktop exists the registrars have already run, so a late one is called at once; an
    // earlier one waits for DesktopRecord.
    if (GetWindowRecord(g_desktop) != nullptr)
        registrar();
}

HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int cx, int cy,
                  HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    return CreateWindowEx(0, className, title, style, x, y, cx, cy, parent, menu, instance, param);
}

// Checks the class, parent and menu first, then links a record into the tree, sends the creation
// messages and finally shows the window. Returns 0 when a check fails, when a handler refuses the
// window, or when it is gone by the end.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                    int cx, int cy, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    WindowClass* cls = FindWindowClass(className, instance);
    if (cls == nullptr)
        return 0;
    bool child = (style & WS_CHILD) != 0;
    Window* parentRec = DesktopRecord();
    HWND owner = 0;
    if (child) {
        parentRec = LiveWindow(parent);
        if (parentRec == nullptr)
            return 0;
    } else if (parent != 0) {
        Window* o = LiveWindow(parent);
        if (o == nullptr)
            return 0;
        // Ownership is held by top-level windows: naming a button as the parent of a pop-up makes
        // the button's top-level window the owner.
        owner = TopLevelOf(o)->handle;
    }
    // For a child window this argument is its control id, so it is tested as a menu for other
    // windows alone.
    if (!child && menu != 0 && !IsMenu(menu))
        return 0;

    auto rec = std::make_unique<Window>();
    Window* w = rec.get();
    w->cls = cls;
    w->proc = cls->proc;
    w->exStyle = exStyle;
    // The show state is held back from the record, so the window is hidden and in its normal state
    // during the creation messages; ShowWindow applies these bits at the end.
    DWORD initial = style & (WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    w->style = style & ~initial;
    if (!child && (style & WS_POPUP) == 0)
        w->style |= WS_CAPTION | WS_CLIPSIBLINGS;  // overlapped windows always have a caption
    w->parent = parentRec->handle;
    w->owner = owner;
    w->text = title ? title : "";
    w->instance = instance;
    w->extra.assign(static_cast<size_t>(cls->wndExtra), 0);
    if (child)
        w->id = menu;
    // A child has no default placement, so each CW_USEDEFAULT becomes 0. The rectangle is relative
    // to the parent's client area: x 10 and cx 50 in a client area starting at 100 give a window
    // from 110 to 160.
    RECT place = child ? RECT{x == CW_USEDEFAULT ? 0 : x, y == CW_USEDEFAULT ? 0 : y,
                              (x == CW_USEDEFAULT ? 0 : x) + (cx == CW_USEDEFAULT ? 0 : cx),
                              (y == CW_USEDEFAULT ? 0 : y) + (cy == CW_USEDEFAULT ? 0 : cy)}
                       : DefaultPlacement(x, y, cx, cy);
    w->normal = place;
    RECT screen = RectOffset(place, parentRec->client.left, parentRec->client.top);
    w->window = screen;
    // The record changes owner but not address, so w stays usable here. The class count and child
    // list are touched only after this succeeds.
    HWND hwnd = UserAddObject(std::move(rec));
    if (hwnd == 0)
        return 0;
    cls->windows++;
    if (child)
        parentRec->children.push_back(hwnd);  // children start at the bottom: tab order
    else
        parentRec->children.insert(parentRec->children.begin(), hwnd);

    if (!child) {
        // A menu passed by the caller wins over the class menu, and a numeric class menu id wins
        // over a name.
        if (menu == 0 && (cls->menuId != 0 || !cls->menuName.empty()))
            menu = LoadMenu(instance, cls->menuId ? MAKEINTRESOURCE(cls->menuId)
                                                  : cls->menuName.c_str());
        w->menu = menu;
    }
    w->client = ClientFromWindowRect(w, w->window);

    // Handlers see the caller's own values, including any CW_USEDEFAULT and the style bits held
    // back above, but the menu is the one resolved here. The structure is on the stack, so its
    // pointer is good for these two messages alone.
    CREATESTRUCT cs{param, instance, menu, parent, cy, cx, y, x, static_cast<LONG>(style),
                    title, className, exStyle};
    // Zero from WM_NCCREATE, or -1 from WM_CREATE below, refuses the window. It is already in the
    // tree by then, so it goes through DestroyWindow and gets the teardown messages.
    if (CallProc(hwnd, WM_NCCREATE, 0, PointerToLParam(&cs)) == 0) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (!LiveWindow(hwnd))
        return 0;
    if (CallProc(hwnd, WM_CREATE, 0, PointerToLParam(&cs)) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    w = LiveWindow(hwnd);
    if (w == nullptr)
        return 0;
    // The first size and position are sent here unless the flag was set during the creation
    // messages. WM_MOVE carries the client origin relative to the parent's client area: 110 in a
    // parent starting at 100 is sent as 10.
    if (!w->sizeSent) {
        w->sizeSent = true;
        RECT pc = GetWindowRecord(w->parent)->client;
        CallProc(hwnd, WM_SIZE, SIZE_RESTORED,
                 MAKELONG(w->client.right - w->client.left, w->client.bottom - w->client.top));
        CallProc(hwnd, WM_MOVE, 0, MAKELONG(w->client.left - pc.left, w->client.top - pc.top));
    }
    if (child && LiveWindow(parent))
        CallProc(parent, WM_PARENTNOTIFY, WM_CREATE, MAKELONG(hwnd, w->id));
    if (!LiveWindow(hwnd))
        return 0;
    if (!child)
        DesktopPublish(hwnd);
    if (initial & WS_MINIMIZE)
        ShowWindow(hwnd, (initial & WS_VISIBLE) ? SW_SHOWMINIMIZED : SW_MINIMIZE);
    else if (initial & WS_MAXIMIZE)
        ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    else if (initial & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOW);
    // Minimized but not visible: SW_MINIMIZE above sets the state, and this hides the result.
    if ((initial & WS_MINIMIZE) && !(initial & WS_VISIBLE) && LiveWindow(hwnd))
        ShowWindow(hwnd, SW_HIDE);
    return LiveWindow(hwnd) ? hwnd : 0;
}

// Takes down the owned windows, then hides the window, tells the parent of a child, releases
// focus, activation and clipboard, and at last destroys the tree. Returns FALSE for an unknown
// window, the desktop, or one already being destroyed.
BOOL DestroyWindow(HWND hwnd)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr || w->destroying)
        return FALSE;
    // Owned pop-ups go first.
    for (HWND h : TopLevelWindows()) {
        // The list is a snapshot, and destroying one pop-up can take others on it along, so each
        // handle is looked up anew.
        Window* o = GetWindowRecord(h);
        if (o && o->owner == hwnd && h != hwnd)
            DestroyWindow(h);
    }
    w = LiveWindow(hwnd);
    if (w == nullptr)
        return FALSE;
    if (w->style & WS_VISIBLE)
        ShowWindow(hwnd, SW_HIDE);
    w = LiveWindow(hwnd);
    if (w == nullptr)
        return FALSE;
    if (IsChildStyle(w) && LiveWindow(w->parent))
        CallProc(w->parent, WM_PARENTNOTIFY, WM_DESTROY, MAKELONG(hwnd, w->id));
    DropFocusAndCapture(hwnd);
    ActivateNextIfActive(hwnd);
    ClipboardOnWindowDestroying(hwnd);
    // Two passes over the tree, so that the descendants still exist while a parent handles
    // WM_DESTROY. For parent P with child C the order is WM_DESTROY to P, then C, and WM_NCDESTROY
    // to C, then P.
    SendDestroy(hwnd);
    FreeTree(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd)
{
    return LiveWindow(hwnd) != nullptr || IsRemoteWindow(hwnd);
}

HWND GetDesktopWindow()
{
    return DesktopHandle();
}

HWND GetParent(HWND hwnd)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr)
        return 0;
    return IsChildStyle(w) ? w->parent : w->owner;
}

HWND SetParent(HWND child, HWND newParent)
{
    Window* w = LiveWindow(child);
    if (w == nullptr || !IsChildStyle(w))
        return 0;
    Window* p = newParent ? LiveWindow(newParent) : DesktopRecord();
    // Refusing the window itself and its own descendants keeps the tree free of loops, which the
    // climbs to the top would not get out of.
    if (p == nullptr || p == w || IsChild(child, newParent))
        return 0;
    HWND old = w->parent;
    bool shown = (w->style & WS_VISIBLE) != 0;
    if (shown)
        ShowWindow(child, SW_HIDE);
    RECT oldParentClient = GetWindowRecord(old)->client;
    Unlink(w);
    w->parent = p->handle;
    p->children.insert(p->children.begin(), child);
    // Rectangles are kept in screen coordinates, so the whole subtree shifts by the distance
    // between the two client origins. From a parent at 100,100 to one at 300,150 it moves by
    // 200,50 and keeps its place within the parent.
    OffsetWindowTree(w, p->client.left - oldParentClient.left, p->client.top - oldParentClient.top);
    if (shown)
        ShowWindow(child, SW_SHOWNA);
    return old;
}

BOOL IsChild(HWND parent, HWND hwnd)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr || LiveWindow(parent) == nullptr)
        return FALSE;
    // Climbs through WS_CHILD windows alone, so an owned pop-up is not a child of its owner, nor
    // is a window a child of itself.
    while (w != nullptr && IsChildStyle(w)) {
        if (w->parent == parent)
            return TRUE;
        w = LiveWindow(w->parent);
    }
    return FALSE;
}

HWND GetWindow(HWND hwnd, UINT cmd)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr)
        return 0;
    if (cmd == GW_CHILD)
        return w->children.empty() ? 0 : w->children.front();
    if (cmd == GW_OWNER)
        return IsChildStyle(w) ? 0 : w->owner;
    const auto& sib = GetWindowRecord(w->parent)->children;
    auto it = std::find(sib.begin(), sib.end(), hwnd);
    switch (cmd) {
    case GW_HWNDFIRST: return sib.front();
    case GW_HWNDLAST: return sib.back();
    // The ends of the sibling list give 0; the walk does not wrap around.
    case GW_HWNDNEXT: return (it + 1 == sib.end()) ? 0 : *(it + 1);
    case GW_HWNDPREV: return it == sib.begin() ? 0 : *(it - 1);
    default: return 0;
    }
}

HWND GetTopWindow(HWND hwnd)
{
    Window* w = hwnd ? LiveWindow(hwnd) : DesktopRecord();
    if (w == nullptr || w->children.empty())
        return 0;
    return w->children.front();
}

HWND GetNextWindow(HWND hwnd, UINT flag)
{
    if (flag != GW_HWNDNEXT && flag != GW_HWNDPREV)
        return 0;
    return GetWindow(hwnd, flag);
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam)
{
    if (proc == nullptr)
        return FALSE;
    std::vector<HWND> all = TopLevelWindows();
    for (HWND h : RemoteTopLevelWindows())
        all.push_back(h);
    for (HWND h : all) {
        // A callback may have destroyed windows further down the list since it was gathered.
        if (!IsWindow(h))
            continue;
        if (!proc(h, lParam))
            return FALSE;
    }
    return TRUE;
}

namespace {

// Visits each window before its own children. False means that the callback asked to stop and is
// passed up through every level; a parent that has vanished returns true, so the rest of the walk
// goes on.
bool EnumChildren(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    Window* p = LiveWindow(parent);
    if (p == nullptr)
        return true;
    std::vector<HWND> kids = p->children;
    for (HWND h : kids) {
        if (!LiveWindow(h))
            continue;
        if (!proc(h, lParam))
            return false;
        if (!EnumChildren(h, proc, lParam))
            return false;
    }
    return true;
}

}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    if (proc == nullptr || LiveWindow(parent) == nullptr)
        return FALSE;
    return EnumChildren(parent, proc, lParam) ? TRUE : FALSE;
}

// Searches this program's top-level windows and then the remote ones. A null argument matches
// anything; class names are compared without regard to case, titles exactly.
HWND FindWindow(LPCSTR className, LPCSTR title)
{
    std::vector<HWND> all = TopLevelWindows();
    for (HWND h : RemoteTopLevelWindows())
        all.push_back(h);
    char buf[256];
    for (HWND h : all) {
        if (className != nullptr) {
            if (GetClassName(h, buf, sizeof buf) == 0 || strcasecmp(buf, className) != 0)
                continue;
        }
        if (title != nullptr) {
            // The result need not be checked: GetWindowText empties the buffer first, so a window
            // without text compares as an empty title.
            GetWindowText(h, buf, sizeof buf);
            if (strcmp(buf, title) != 0)
                continue;
        }
        return h;
    }
    return 0;
}

namespace {

bool Contains(const RECT& r, POINT pt)
{
    // Right and bottom edges are outside, so a point on the border shared by two adjoining windows
    // belongs to one of them.
    return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

}  // namespace

// Descends from the desktop, taking the topmost matching child at each level, and returns the
// deepest window reached, or 0 over the bare desktop.
HWND WindowFromPoint(POINT pt)
{
    Window* at = DesktopRecord();
    HWND found = 0;
    for (;;) {
        HWND next = 0;
        for (HWND h : at->children) {
            Window* c = LiveWindow(h);
            if (c == nullptr || !(c->style & WS_VISIBLE) || !Contains(c->window, pt))
                continue;
            // Disabled children take no input: the click falls to the parent.
            if (IsChildStyle(c) && (c->style & WS_DISABLED))
                continue;
            // See-through children (group boxes) let the point through to
            // the windows beneath them.
            if (IsChildStyle(c) && static_cast<SHORT>(SendMessage(h, WM_NCHITTEST, 0, MAKELONG(pt.x, pt.y))) ==
                                       HTTRANSPARENT)
                continue;
            next = h;
            break;
        }
        if (next == 0)
            return found;
        found = next;
        Window* c = GetWindowRecord(next);
        // On the frame, or on a minimized window, the window itself is the answer and its children
        // are not searched.
        if ((c->style & WS_MINIMIZE) || !Contains(c->client, pt))
            return found;
        at = c;
    }
}

// Takes a point in the parent's client coordinates and looks at direct children alone, disabled
// ones included. Returns the parent when no visible child is hit, and 0 outside the parent's
// window rectangle.
HWND ChildWindowFromPoint(HWND parent, POINT pt)
{
    Window* p = LiveWindow(parent);
    if (p == nullptr)
        return 0;
    POINT s{pt.x + p->client.left, pt.y + p->client.top};
    if (!Contains(p->window, s))
        return 0;
    for (HWND h : p->children) {
        Window* c = LiveWindow(h);
        if (c && (c->style & WS_VISIBLE) && Contains(c->window, s))
            return h;
    }
    return parent;
}

int GetDlgCtrlID(HWND hwnd)
{
    Window* w = LiveWindow(hwnd);
    return (w && IsChildStyle(w)) ? w->id : 0;
}

HANDLE GetWindowTask(HWND hwnd)
{
    // One task per program: the instance that made the window stands for it.
    Window* w = LiveWindow(hwnd);
    // The 1 stands in for an instance of 0, so that a live window does not give the answer for a
    // missing one.
    return w ? (w->instance ? w->instance : 1) : 0;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size)
{
    if (IsRemoteWindow(hwnd))
        return RemoteClassName(hwnd, buffer, size);
    return LocalClassName(hwnd, buffer, size);
}

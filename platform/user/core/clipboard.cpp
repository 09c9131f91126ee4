// The clipboard of the program: formats with data or promised data
// (delayed rendering), the owner, and the chain of viewers.
#include "user_internal.h"

#include "gdi.h"
#include "kernel_memory.h"
#include "platform.h"
#include "user_clipboard.h"
#include "user_message.h"
#include "user_window.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Keeps one clipboard state: the entries, who has it open, who owns it and the first viewer. A
// writer opens, empties (which makes the opener the owner), sets data and closes; closing tells
// the viewer if something changed. GetClipboardData has the owner fill in a promised entry. When a
// window is destroyed, the Destroying hook has to run before the Destroyed hook, since the second
// throws away the promises still unfilled.
struct Entry {
    UINT format;
    HANDLE data;  // 0: promised, rendered on demand (WM_RENDERFORMAT)
};

struct ClipboardState {
    bool open = false;
    // May be 0 while the clipboard is open, as OpenClipboard accepts 0; test open instead.
    HWND openedBy = 0;
    HWND owner = 0;
    bool changed = false;
    // Lets SetClipboardData in while the clipboard is closed, and keeps its data from counting as
    // a change.
    bool rendering = false;
    std::vector<Entry> entries;
    HWND viewer = 0;
};

ClipboardState& C()
{
    static ClipboardState c;
    return c;
}

// The pointer goes into the vector, so it is valid only until entries are added or removed.
Entry* FindEntry(UINT format)
{
    for (Entry& e : C().entries)
        if (e.format == format)
            return &e;
    return nullptr;
}

bool IsGdiFormat(UINT format)
{
    return format == CF_BITMAP || format == CF_PALETTE || format == CF_DSPBITMAP ||
           (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST);
}

// Data the clipboard owns is freed when it is replaced or emptied; private
// formats stay the owner's to free (on WM_DESTROYCLIPBOARD).
void FreeData(const Entry& e)
{
    if (e.data == 0 || (e.format >= CF_PRIVATEFIRST && e.format <= CF_PRIVATELAST))
        return;
    if (IsGdiFormat(e.format))
        DeleteObject(e.data);
    else
        GlobalFree(e.data);
}

void NotifyViewer()
{
    ClipboardState& c = C();
    if (c.viewer != 0 && IsWindow(c.viewer))
        SendMessage(c.viewer, WM_DRAWCLIPBOARD, 0, 0);
}

}  // namespace

void ClipboardOnWindowDestroying(HWND hwnd)
{
    ClipboardState& c = C();
    if (c.owner != hwnd)
        return;
    bool promised = false;
    for (const Entry& e : c.entries)
        promised = promised || e.data == 0;
    // With no promise outstanding the owner is not asked at all.
    if (!promised)
        return;
    // The owner renders everything it promised before it goes.
    bool wasOpen = c.open;
    c.rendering = true;
    SendMessage(hwnd, WM_RENDERALLFORMATS, 0, 0);
    c.rendering = false;
    c.open = wasOpen;
}

void ClipboardOnWindowDestroyed(HWND hwnd)
{
    ClipboardState& c = C();
    if (c.owner == hwnd) {
        c.owner = 0;
        std::vector<Entry> kept;
        // Promises die with the owner, as nobody is left to render them; finished data stays
        // available.
        for (const Entry& e : c.entries)
            if (e.data != 0)
                kept.push_back(e);
        c.entries.swap(kept);
    }
    if (c.open && c.openedBy == hwnd) {
        c.open = false;
        c.openedBy = 0;
    }
    if (c.viewer == hwnd)
        c.viewer = 0;
}

void ResetClipboard()
{
    ClipboardState& c = C();
    for (const Entry& e : c.entries)
        FreeData(e);
    c = ClipboardState{};
}

BOOL OpenClipboard(HWND hwnd)
{
    ClipboardState& c = C();
    if (hwnd != 0 && !IsWindow(hwnd))
        return FALSE;
    if (c.open || PlatformFaultHit(FAULT_OPENCLIPBOARD))
        return FALSE;
    c.open = true;
    c.openedBy = hwnd;
    return TRUE;
}

BOOL CloseClipboard()
{
    ClipboardState& c = C();
    if (!c.open)
        return FALSE;
    // Closed before the viewer is told, so that the viewer can open the clipboard in its handler.
    c.open = false;
    c.openedBy = 0;
    if (c.changed) {
        // Cleared before the message: the viewer's own CloseClipboard would otherwise notify
        // again, without end.
        c.changed = false;
        NotifyViewer();
    }
    return TRUE;
}

BOOL EmptyClipboard()
{
    ClipboardState& c = C();
    if (!c.open)
        return FALSE;
    // The owner hears of it while the data still exists, because FreeData leaves the private
    // formats to it.
    if (c.owner != 0 && IsWindow(c.owner))
        SendMessage(c.owner, WM_DESTROYCLIPBOARD, 0, 0);
    for (const Entry& e : c.entries)
        FreeData(e);
    c.entries.clear();
    // After OpenClipboard(0) there is no owner, and a promise set then cannot be rendered.
    c.owner = c.openedBy;
    c.changed = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    ClipboardState& c = C();
    if ((!c.open && !c.rendering) || format == 0)
        return 0;
    if (Entry* e = FindEntry(format)) {
        // Setting the same handle again must not free it, since the entry goes on using it.
        if (e->data != data)
            FreeData(*e);
        e->data = data;
    } else {
        c.entries.push_back(Entry{format, data});
    }
    // Rendering fulfils a format that was already announced. If it counted as a change, a viewer
    // that reads a promise would be notified again when it closes.
    c.changed = c.changed || !c.rendering;
    return data;
}

HANDLE GetClipboardData(UINT format)
{
    ClipboardState& c = C();
    if (!c.open)
        return 0;
    Entry* e = FindEntry(format);
    if (e == nullptr)
        return 0;
    if (e->data == 0 && c.owner != 0 && IsWindow(c.owner)) {
        c.rendering = true;
        SendMessage(c.owner, WM_RENDERFORMAT, format, 0);
        c.rendering = false;
        // The owner's handler may have added or removed entries, so the old pointer cannot be
        // trusted.
        e = FindEntry(format);
    }
    return e ? e->data : 0;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    return FindEntry(format) ? TRUE : FALSE;
}

int CountClipboardFormats()
{
    return static_cast<int>(C().entries.size());
}

// Starts with 0 and continues with the last result, in the order the formats were added. With
// entries 1, 8, 13 the calls give 0 to 1, 1 to 8, 8 to 13 and 13 to 0; a format not in the list
// also gives 0.
UINT EnumClipboardFormats(UINT format)
{
    ClipboardState& c = C();
    if (!c.open)
        return 0;
    bool take = format == 0;
    for (const Entry& e : c.entries) {
        if (take)
            return e.format;
        take = e.format == format;
    }
    return 0;
}

UINT RegisterClipboardFormat(LPCSTR name)
{
    // Clipboard formats and window messages share the registered numbers.
    return RegisterWindowMessage(name);
}

int GetClipboardFormatName(UINT format, LPSTR buffer, int size)
{
    std::string name;
    if (buffer == nullptr || size <= 0 || !RegisteredMessageName(format, &name))
        return 0;
    int n = static_cast<int>(name.size());
    // One byte is kept for the terminator: "Bitmap" with size 4 yields "Bit" and returns 3.
    if (n > size - 1)
        n = size - 1;
    std::memcpy(buffer, name.data(), static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}

HWND GetClipboardOwner()
{
    HWND o = C().owner;
    return IsWindow(o) ? o : 0;
}

HWND GetOpenClipboardWindow()
{
    return C().open ? C().openedBy : 0;
}

HWND SetClipboardViewer(HWND hwnd)
{
    ClipboardState& c = C();
    if (!IsWindow(hwnd))
        return 0;
    HWND previous = c.viewer;
    c.viewer = hwnd;
    // The new viewer is told at once, so it can show the present contents. It must keep the
    // returned handle, as the rest of the chain is not stored here.
    SendMessage(hwnd, WM_DRAWCLIPBOARD, 0, 0);
    return previous;
}

HWND GetClipboardViewer()
{
    return C().viewer;
}

BOOL ChangeClipboardChain(HWND remove, HWND next)
{
    ClipboardState& c = C();
    if (remove == 0)
        return FALSE;
    if (c.viewer == remove) {
        c.viewer = next;
        return TRUE;
    }
    if (c.viewer == 0 || !IsWindow(c.viewer))
        return FALSE;
    // Only the first viewer is known here, so a removal further down is passed along the chain,
    // with the successor in the low word.
    return SendMessage(c.viewer, WM_CHANGECBCHAIN, remove, MAKELONG(next, 0)) ? TRUE : FALSE;
}

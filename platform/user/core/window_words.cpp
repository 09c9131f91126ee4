// Window words and longs, and window texts.
#include "user_internal.h"

#include "user_message.h"
#include "user_window.h"

#include <cstring>

namespace {

// Reads and writes the numbers kept with a window, and its text. An index is first matched against
// the named fields of the record; any other is a byte offset into the extra bytes that the class
// asked for, stored low byte first and checked by ExtraFits before use. Text goes through messages
// to local windows, so their procedures can supply it, while remote windows are asked directly.
WORD ExtraWord(const Window* w, int index)
{
    return static_cast<WORD>(w->extra[static_cast<size_t>(index)] |
                             (w->extra[static_cast<size_t>(index) + 1] << 8));
}

void SetExtraWord(Window* w, int index, WORD value)
{
    w->extra[static_cast<size_t>(index)] = LOBYTE(value);
    w->extra[static_cast<size_t>(index) + 1] = HIBYTE(value);
}

// With 4 extra bytes a word at offset 2 fits (2 + 2 = 4) but a long there does not (2 + 4 = 6).
// Negative indexes that match no named field are refused here.
bool ExtraFits(const Window* w, int index, int bytes)
{
    return index >= 0 && index + bytes <= static_cast<int>(w->extra.size());
}

}  // namespace

WORD GetWindowWord(HWND hwnd, int index)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr)
        return 0;
    switch (index) {
    case GWW_HINSTANCE: return w->instance;
    case GWW_HWNDPARENT: return GetParent(hwnd);
    case GWW_ID: return IsChildStyle(w) ? w->id : w->menu;
    default: break;
    }
    return ExtraFits(w, index, 2) ? ExtraWord(w, index) : 0;
}

WORD SetWindowWord(HWND hwnd, int index, WORD value)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr)
        return 0;
    WORD old = GetWindowWord(hwnd, index);
    switch (index) {
    case GWW_HINSTANCE: w->instance = value; return old;
    case GWW_ID:
        // The id belongs to child windows; for others the call changes nothing and returns the
        // menu handle that GetWindowWord reports.
        if (IsChildStyle(w))
            w->id = value;
        return old;
    case GWW_HWNDPARENT:
        // Sets the owner of a window that is not a child; a child's parent is left alone, as
        // SetParent must also move it in the tree.
        if (!IsChildStyle(w) && (value == 0 || LiveWindow(value)))
            w->owner = value;
        return old;
    default: break;
    }
    if (!ExtraFits(w, index, 2))
        return 0;
    SetExtraWord(w, index, value);
    return old;
}

LONG GetWindowLong(HWND hwnd, int index)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr)
        return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    // A procedure pointer may not fit in a LONG, so a number stands for it; SetWindowLong and
    // CallWindowProc turn it back.
    case GWL_WNDPROC: return WndProcToLong(w->proc);
    default: break;
    }
    if (!ExtraFits(w, index, 4))
        return 0;
    return MAKELONG(ExtraWord(w, index), ExtraWord(w, index + 2));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr)
        return 0;
    LONG old = GetWindowLong(hwnd, index);
    switch (index) {
    case GWL_STYLE:
        // The frame follows at the next move, as the programs move the
        // window after toggling its scroll bars.
        w->style = static_cast<DWORD>(value);
        return old;
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); return old;
    case GWL_WNDPROC: {
        WNDPROC proc = WndProcFromLong(value);
        // A number that WndProcToLong did not hand out leaves the procedure in place.
        if (proc == nullptr)
            return 0;
        w->proc = proc;
        return old;
    }
    default: break;
    }
    if (!ExtraFits(w, index, 4))
        return 0;
    SetExtraWord(w, index, LOWORD(value));
    SetExtraWord(w, index + 2, HIWORD(value));
    return old;
}

// Stores the text without sending WM_SETTEXT, then refreshes what shows it.
void SetWindowTextDirect(Window* w, LPCSTR text)
{
    w->text = text ? text : "";
    if (IsTopLevel(w))
        DesktopPublish(w->handle);
    if (HasCaptionBar(w))
        PaintNonClient(w->handle);
}

void SetWindowText(HWND hwnd, LPCSTR text)
{
    if (LiveWindow(hwnd))
        SendMessage(hwnd, WM_SETTEXT, 0, PointerToLParam(text ? text : ""));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    // Emptied first, so the caller has a valid string even when the window does not exist.
    buffer[0] = '\0';
    if (IsRemoteWindow(hwnd))
        return RemoteWindowText(hwnd, buffer, size);
    if (LiveWindow(hwnd) == nullptr)
        return 0;
    return static_cast<int>(
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), PointerToLParam(buffer)));
}

int GetWindowTextLength(HWND hwnd)
{
    if (IsRemoteWindow(hwnd)) {
        char buffer[256];
        return RemoteWindowText(hwnd, buffer, sizeof buffer);
    }
    if (LiveWindow(hwnd) == nullptr)
        return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

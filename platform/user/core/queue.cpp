// The program's message queue: posted messages, then input, then WM_QUIT,
// WM_PAINT and WM_TIMER, which are made only when nothing else waits.
#include "user_internal.h"

#include "user_host.h"
#include "user_message.h"
#include "user_window.h"

#include <deque>

namespace {

// A pending quit is a flag and not an entry in posted, so TakeMessage can hold it back until no
// posted or input message matches the filter. The last field backs GetMessagePos and
// GetMessageTime.
struct QueueState {
    std::deque<MSG> posted;
    bool quit = false;
    int quitCode = 0;
    MSG last{};
    UserIdleHook idle = nullptr;
    void* idleContext = nullptr;
    bool inIdle = false;
};

QueueState& Q()
{
    static QueueState q;
    return q;
}

bool InRange(UINT message, UINT first, UINT last)
{
    // The pair 0, 0 means no filter. Otherwise both ends are included, so 0x100 to 0x102 accepts
    // 0x102.
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool ForWindow(HWND hwnd, HWND filter)
{
    return filter == 0 || hwnd == filter || IsChild(filter, hwnd);
}

MSG Stamp(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    POINT pt = CursorPosition();
    return MSG{hwnd, message, wParam, lParam, ClockNow(), pt};
}

// Takes the oldest posted message that passes both filters. Those skipped keep their place, so a
// later call with a wider filter finds them in their old order.
bool TakePosted(HWND filter, UINT first, UINT last, bool remove, MSG* msg)
{
    auto& posted = Q().posted;
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        if (!InRange(it->message, first, last) || !ForWindow(it->hwnd, filter))
            continue;
        *msg = *it;
        // Erasing from a deque invalidates the iterator, which is harmless here because the loop
        // is left at once.
        if (remove)
            posted.erase(it);
        return true;
    }
    return false;
}

// The order of the checks is the priority of the messages. GetMessage, PeekMessage and WaitMessage
// all look here, so a change of order reaches the three of them.
bool TakeMessage(HWND filter, UINT first, UINT last, bool remove, MSG* msg)
{
    // Both sources are polled before the first check, so that what has just arrived competes in
    // this same pass. The 0 asks DesktopPoll for no waiting time.
    PollBackendInput();
    DesktopPoll(0);
    if (TakePosted(filter, first, last, remove, msg))
        return true;
    if (TakeInputMessage(filter, first, last, remove, msg))
        return true;
    QueueState& q = Q();
    // The quit flag obeys the message range but not the window filter. A range without WM_QUIT
    // leaves it pending, and a look without removal leaves it set for the next call.
    if (q.quit && InRange(WM_QUIT, first, last)) {
        *msg = Stamp(0, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0);
        if (remove)
            q.quit = false;
        return true;
    }
    HWND paint = 0;
    // The remove argument plays no part here: taking WM_PAINT changes nothing in the queue's own
    // state.
    if (InRange(WM_PAINT, first, last) && FindWindowToPaint(filter, &paint)) {
        *msg = Stamp(paint, WM_PAINT, 0, 0);
        return true;
    }
    if (InRange(WM_TIMER, first, last) && TakeDueTimer(filter, remove, msg))
        return true;
    return false;
}

// True means the hook ran and reported work done, which tells the caller to look for messages
// again before waiting.
bool RunIdleHook(bool blocking)
{
    QueueState& q = Q();
    if (q.idle == nullptr || q.inIdle)
        return false;
    // A hook may itself call PeekMessage or GetMessage. This flag keeps such a call from entering
    // the hook a second time.
    q.inIdle = true;
    BOOL did = q.idle(blocking ? TRUE : FALSE, q.idleContext);
    q.inIdle = false;
    return did != FALSE;
}

// Waits a little for something from outside: input of the back end,
// messages of other programs, the next timer on the host clock.
void WaitForEvents()
{
    // A negative value means that no timer limits the wait. So -1 and 300 both become 20, while 5
    // stays 5 and the timer is met on time.
    int wait = MsToNextTimer();
    const int kSlice = 20;
    if (wait < 0 || wait > kSlice)
        wait = kSlice;
    DesktopPoll(wait);
}

}  // namespace

void ResetQueue()
{
    // The idle hook and its context are left in place; a reset clears messages, the quit state and
    // the last message.
    QueueState& q = Q();
    q.posted.clear();
    q.quit = false;
    q.quitCode = 0;
    q.last = MSG{};
}

void QueueOnWindowDestroyed(HWND)
{
    // Messages already posted to the window stay; DispatchMessage finds no
    // window for them and drops them, as the original system did.
}

void PostFirst(const MSG& msg)
{
    // The front of the queue is used so that this message comes ahead of those already posted;
    // TranslateMessage relies on it to put a character right after its key.
    Q().posted.push_front(msg);
}

void SetLastMessage(const MSG& msg)
{
    Q().last = msg;
}

void UserSetIdleHook(UserIdleHook hook, void* context)
{
    // There is one hook at a time: a new one replaces the old, and null turns idle calls off.
    Q().idle = hook;
    Q().idleContext = context;
}

// Does not return until a message matches, except for a null msg, which gives FALSE just as
// WM_QUIT does.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last)
{
    if (msg == nullptr)
        return FALSE;
    for (;;) {
        if (TakeMessage(hwnd, first, last, true, msg)) {
            SetLastMessage(*msg);
            return msg->message != WM_QUIT;
        }
        // After useful idle work the queue is checked again without waiting, since the hook may
        // have posted something.
        if (RunIdleHook(true))
            continue;
        WaitForEvents();
    }
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT flags)
{
    if (msg == nullptr)
        return FALSE;
    // Without PM_REMOVE the message stays where it is, yet it is still recorded as the last
    // message below.
    bool remove = (flags & PM_REMOVE) != 0;
    if (TakeMessage(hwnd, first, last, remove, msg)) {
        SetLastMessage(*msg);
        return TRUE;
    }
    // The queue gets one second look, and only if the hook reports work; this call does not go on
    // to WaitForEvents. WM_QUIT gives TRUE here, unlike in GetMessage.
    if (RunIdleHook(false) && TakeMessage(hwnd, first, last, remove, msg)) {
        SetLastMessage(*msg);
        return TRUE;
    }
    return FALSE;
}

void WaitMessage()
{
    MSG m;
    // Looks without removing, so the message that ends the wait is still there for the next
    // GetMessage.
    while (!TakeMessage(0, 0, 0, false, &m)) {
        if (RunIdleHook(true))
            continue;
        WaitForEvents();
    }
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A broadcast puts a separate copy in the queue for each top-level window and reports TRUE
    // even if there are none.
    if (hwnd == HWND_BROADCAST) {
        for (HWND h : TopLevelWindows())
            Q().posted.push_back(Stamp(h, message, wParam, lParam));
        for (HWND h : RemoteTopLevelWindows())
            RemotePostMessage(h, message, wParam, lParam);
        return TRUE;
    }
    if (IsRemoteWindow(hwnd))
        return RemotePostMessage(hwnd, message, wParam, lParam);
    // Window 0 is accepted and gives a message that belongs to no window; a nonzero handle must
    // name a live one.
    if (hwnd != 0 && LiveWindow(hwnd) == nullptr)
        return FALSE;
    Q().posted.push_back(Stamp(hwnd, message, wParam, lParam));
    return TRUE;
}

BOOL PostAppMessage(HANDLE task, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (task == 0)
        return FALSE;
    Q().posted.push_back(Stamp(0, message, wParam, lParam));
    return TRUE;
}

// Local windows are called directly and the queue is bypassed, so the handler has finished when
// this returns. A broadcast drops the single results and returns 0.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd == HWND_BROADCAST) {
        for (HWND h : TopLevelWindows())
            CallProc(h, message, wParam, lParam);
        for (HWND h : RemoteTopLevelWindows()) {
            bool handled = false;
            RemoteSendMessage(h, message, wParam, lParam, &handled);
        }
        return 0;
    }
    if (IsRemoteWindow(hwnd)) {
        bool handled = false;
        return RemoteSendMessage(hwnd, message, wParam, lParam, &handled);
    }
    if (LiveWindow(hwnd) == nullptr)
        return 0;
    return CallProc(hwnd, message, wParam, lParam);
}

void PostQuitMessage(int code)
{
    // A second call before WM_QUIT is taken replaces the exit code and still yields one WM_QUIT.
    Q().quit = true;
    Q().quitCode = code;
}

BOOL TranslateMessage(const MSG* msg)
{
    if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    bool sys = msg->message == WM_SYSKEYDOWN;
    int ch = CharForKey(msg->wParam, sys);
    if (ch == 0)
        return FALSE;
    // The character message starts as a copy of the key message, so window, lParam, time and
    // pointer position stay those of the key press.
    MSG c = *msg;
    c.message = sys ? WM_SYSCHAR : WM_CHAR;
    c.wParam = static_cast<WPARAM>(ch);
    PostFirst(c);
    return TRUE;
}

LONG DispatchMessage(const MSG* msg)
{
    if (msg == nullptr)
        return 0;
    // TakeDueTimer sets lParam to 1 for a timer with a callback. This test must come before the
    // window check, because such a timer may have window 0.
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        DispatchTimerProc(*msg);
        return 0;
    }
    if (LiveWindow(msg->hwnd) == nullptr)
        return 0;
    return CallProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL InSendMessage()
{
    return InRemoteSend() ? TRUE : FALSE;
}

DWORD GetMessagePos()
{
    const MSG& m = Q().last;
    // The x goes in the low word and y in the high word, 16 bits each: 300, 200 gives 0x00C8012C.
    return static_cast<DWORD>(MAKELONG(m.pt.x, m.pt.y));
}

LONG GetMessageTime()
{
    return static_cast<LONG>(Q().last.time);
}

// Window timers and the clock they run on.
#include "user_internal.h"

#include "user_host.h"
#include "user_message.h"
#include "user_window.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <vector>

namespace {

// A timer is known by its window and id together, so two windows may use the same id. The due
// field is a time on ClockNow, not a remaining time.
struct Timer {
    HWND hwnd;
    UINT id;
    UINT interval;
    DWORD due;
    TIMERPROC proc;
};

struct TimerState {
    std::vector<Timer> timers;
    UINT nextFreeId = 1;
    bool virtualClock = false;
    DWORD virtualNow = 0;
};

TimerState& T()
{
    static TimerState t;
    return t;
}

// Signed distance, so that the clock may wrap.
int32_t Until(DWORD due, DWORD now)
{
    // Unsigned subtraction survives the wrap: due 5 with now 0xFFFFFFFB gives 10. Negative means
    // overdue. This holds for distances below 2^31 milliseconds, about 24 days.
    return static_cast<int32_t>(due - now);
}

Timer* Find(HWND hwnd, UINT id)
{
    for (Timer& t : T().timers)
        if (t.hwnd == hwnd && t.id == id)
            return &t;
    return nullptr;
}

bool ForWindow(HWND hwnd, HWND filter)
{
    return filter == 0 || hwnd == filter || IsChild(filter, hwnd);
}

}  // namespace

DWORD ClockNow()
{
    TimerState& t = T();
    if (t.virtualClock)
        return t.virtualNow;
    using namespace std::chrono;
    // The cut to 32 bits makes the clock wrap after about 49.7 days, so times are compared through
    // Until.
    return static_cast<DWORD>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void UserUseVirtualClock(BOOL fVirtual)
{
    TimerState& t = T();
    // Read before the switch, as remaining times must be measured on the old clock. The virtual
    // clock also starts from this value.
    DWORD now = ClockNow();
    t.virtualClock = fVirtual != FALSE;
    if (t.virtualClock)
        t.virtualNow = now;
    // Timers keep their remaining time across the switch.
    DWORD then = ClockNow();
    // A timer with 300 ms left keeps 300; one that is overdue becomes due at once.
    for (Timer& timer : t.timers)
        timer.due = then + static_cast<DWORD>(std::max<int32_t>(0, Until(timer.due, now)));
}

void UserAdvanceClock(DWORD ms)
{
    // Has no effect on ClockNow while the real clock runs, and switching to the virtual clock
    // overwrites the value.
    T().virtualNow += ms;
}

DWORD GetTickCount()
{
    return ClockNow();
}

DWORD GetCurrentTime()
{
    return ClockNow();
}

UINT SetTimer(HWND hwnd, UINT id, UINT timeout, TIMERPROC proc)
{
    if (hwnd != 0 && LiveWindow(hwnd) == nullptr)
        return 0;
    TimerState& t = T();
    // The id passed in is ignored here, so a timer without a window is a new one and does not
    // replace another.
    if (hwnd == 0) {
        // Timers without a window get a number of their own.
        do {
            id = t.nextFreeId++;
            // Ids run from 1 to 0x7FFF and then start over; the loop passes over those still in
            // use.
            if (t.nextFreeId == 0x8000)
                t.nextFreeId = 1;
        } while (Find(0, id) != nullptr);
    }
    DWORD due = ClockNow() + timeout;
    // The same window and id restart the existing timer with a new interval and callback.
    if (Timer* old = Find(hwnd, id)) {
        old->interval = timeout;
        old->due = due;
        old->proc = proc;
    } else {
        t.timers.push_back(Timer{hwnd, id, timeout, due, proc});
    }
    // Id 0 is stored as 0 but reported as 1, since a return of 0 means failure.
    return id != 0 ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT id)
{
    auto& timers = T().timers;
    for (auto it = timers.begin(); it != timers.end(); ++it)
        if (it->hwnd == hwnd && it->id == id) {
            timers.erase(it);
            return TRUE;
        }
    return FALSE;
}

void TimersOnWindowDestroyed(HWND hwnd)
{
    auto& timers = T().timers;
    for (auto it = timers.begin(); it != timers.end();)
        it = it->hwnd == hwnd ? timers.erase(it) : it + 1;
}

bool TakeDueTimer(HWND filter, bool remove, MSG* msg)
{
    DWORD now = ClockNow();
    Timer* best = nullptr;
    for (Timer& t : T().timers) {
        if (Until(t.due, now) > 0 || !ForWindow(t.hwnd, filter))
            continue;
        // The timer longest overdue wins, and on a tie the one earlier in the list.
        if (best == nullptr || Until(t.due, best->due) < 0)
            best = &t;
    }
    if (best == nullptr)
        return false;
    *msg = MSG{best->hwnd, WM_TIMER, static_cast<WPARAM>(best->id), best->proc ? 1 : 0, now,
               CursorPosition()};
    // A late timer fires once, not once for every interval it missed.
    if (remove)
        best->due = now + best->interval;
    return true;
}

int MsToNextTimer()
{
    TimerState& t = T();
    // Waiting in real time does not move the virtual clock, so no useful wait can be given.
    if (t.timers.empty() || t.virtualClock)
        return -1;
    DWORD now = ClockNow();
    int32_t best = INT32_MAX;
    for (const Timer& timer : t.timers)
        best = std::min(best, Until(timer.due, now));
    // An overdue timer gives 0, because a negative result would read as no timer.
    return best < 0 ? 0 : static_cast<int>(best);
}

void DispatchTimerProc(const MSG& msg)
{
    // Looked up again, because the timer may have been killed after its message was taken.
    Timer* t = Find(msg.hwnd, msg.wParam);
    if (t == nullptr || t->proc == nullptr)
        return;
    t->proc(msg.hwnd, WM_TIMER, msg.wParam, msg.time);
}

void ResetTimers()
{
    // The choice of clock, the virtual time and the next free id are kept.
    T().timers.clear();
}

// Calling window procedures, and procedures as 32-bit values.
#include "window.h"

#include "user_window.h"

#include <vector>

namespace {

// Numbers that stand for procedures carry this mark in their high byte, a
// range where no code of the programs is mapped.
constexpr uint32_t kCookieMark = 0x7F000000u;
constexpr uint32_t kCookieMask = 0x00FFFFFFu;

std::vector<WNDPROC>& Procs()
{
    static std::vector<WNDPROC> procs;
    return procs;
}

bool IsCookie(uintptr_t value)
{
    return (value & ~static_cast<uintptr_t>(kCookieMask)) == kCookieMark;
}

}  // namespace

LONG WndProcToLong(WNDPROC proc)
{
    if (proc == nullptr)
        return 0;
    auto& procs = Procs();
    for (size_t i = 0; i < procs.size(); ++i)
        if (procs[i] == proc)
            return static_cast<LONG>(kCookieMark | static_cast<uint32_t>(i + 1));
    procs.push_back(proc);
    return static_cast<LONG>(kCookieMark | static_cast<uint32_t>(procs.size()));
}

WNDPROC WndProcFromLong(LONG value)
{
    uint32_t v = static_cast<uint32_t>(value);
    if (!IsCookie(v))
        return nullptr;
    size_t index = (v & kCookieMask);
    if (index == 0 || index > Procs().size())
        return nullptr;
    return Procs()[index - 1];
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    uintptr_t raw = reinterpret_cast<uintptr_t>(proc);
    if (IsCookie(raw))
        proc = WndProcFromLong(static_cast<LONG>(raw));
    if (proc == nullptr)
        return 0;
    return proc(hwnd, message, wParam, lParam);
}

LRESULT CallProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = LiveWindow(hwnd);
    if (w == nullptr) {
        // Teardown messages still reach a window being destroyed.
        w = GetWindowRecord(hwnd);
        if (w == nullptr || w->handle == DesktopHandle())
            return 0;
    }
    WNDPROC proc = w->proc;
    if (proc == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    return proc(hwnd, message, wParam, lParam);
}

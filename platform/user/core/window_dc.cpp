// Device contexts of windows: the common cache, class DCs (CS_CLASSDC) and
// own DCs (CS_OWNDC), each pointed at the window's place on the screen and
// clipped to its visible part.
#include "user_internal.h"

#include "gdi.h"
#include "user_paint.h"

#include <algorithm>
#include <vector>

namespace {

struct DcCache {
    std::vector<HDC> free;
    std::vector<HDC> lent;
};

DcCache& Cache()
{
    static DcCache cache;
    return cache;
}

// The DC a window keeps for itself (own or class DC), or 0.
HDC& KeptDc(Window* w)
{
    static HDC none = 0;
    if (w->cls && (w->cls->style & CS_CLASSDC))
        return w->cls->classDc;
    if (w->cls && (w->cls->style & CS_OWNDC))
        return w->ownDc;
    none = 0;
    return none;
}

bool KeepsDc(const Window* w)
{
    return w->cls && (w->cls->style & (CS_CLASSDC | CS_OWNDC));
}

void PointDc(HDC hdc, Window* w, bool client, const Region* clip)
{
    Region vis = VisibleRegion(w, client);
    if (w->handle == DesktopHandle())
        vis = Region(w->window);
    if (clip)
        vis.Intersect(*clip);
    const RECT& origin = client ? w->client : w->window;
    const auto& rects = vis.Rects();
    GdiSetWindowDCState(hdc, origin.left, origin.top, rects.empty() ? nullptr : rects.data(),
                        static_cast<int>(rects.size()));
}

}  // namespace

HDC AcquireWindowDc(Window* w, bool client, const Region* clip)
{
    HDC hdc = 0;
    // Own and class DCs serve the client area; frames get a common DC so
    // that the program's DC keeps its attributes and clipping.
    if (client && KeepsDc(w)) {
        HDC& kept = KeptDc(w);
        if (kept == 0)
            kept = GdiCreateWindowDC();
        hdc = kept;
    } else {
        DcCache& c = Cache();
        if (!c.free.empty()) {
            hdc = c.free.back();
            c.free.pop_back();
            GdiResetDC(hdc);
        } else {
            hdc = GdiCreateWindowDC();
        }
        if (hdc != 0)
            c.lent.push_back(hdc);
    }
    if (hdc != 0)
        PointDc(hdc, w, client, clip);
    return hdc;
}

void ReleaseWindowDc(Window* w, HDC hdc)
{
    if (w != nullptr && KeepsDc(w) && KeptDc(w) == hdc)
        return;
    DcCache& c = Cache();
    auto it = std::find(c.lent.begin(), c.lent.end(), hdc);
    if (it == c.lent.end())
        return;
    c.lent.erase(it);
    // A released DC draws nowhere until it is lent again.
    GdiSetWindowDCState(hdc, 0, 0, nullptr, 0);
    c.free.push_back(hdc);
}

void WindowDcsOnDestroy(Window* w)
{
    if (w->ownDc != 0) {
        DeleteDC(w->ownDc);
        w->ownDc = 0;
    }
    if (w->cls && w->cls->classDc != 0 && w->cls->windows <= 1) {
        DeleteDC(w->cls->classDc);
        w->cls->classDc = 0;
    }
}

bool ScrollScreenPixels(const Region& area, int dx, int dy)
{
    if (area.Empty())
        return true;
    Window* d = DesktopRecord();
    HDC hdc = AcquireWindowDc(d, false, &area);
    if (hdc == 0)
        return false;
    RECT b = area.Bounds();
    BOOL ok = BitBlt(hdc, b.left, b.top, b.right - b.left, b.bottom - b.top, hdc, b.left - dx,
                     b.top - dy, SRCCOPY);
    ReleaseWindowDc(d, hdc);
    return ok != FALSE;
}

HDC GetDC(HWND hwnd)
{
    Window* w = hwnd == 0 ? DesktopRecord() : LiveWindow(hwnd);
    if (w == nullptr)
        return 0;
    return AcquireWindowDc(w, hwnd != 0, nullptr);
}

HDC GetWindowDC(HWND hwnd)
{
    Window* w = hwnd == 0 ? DesktopRecord() : LiveWindow(hwnd);
    if (w == nullptr)
        return 0;
    return AcquireWindowDc(w, false, nullptr);
}

int ReleaseDC(HWND hwnd, HDC hdc)
{
    Window* w = hwnd == 0 ? DesktopRecord() : LiveWindow(hwnd);
    if (w != nullptr && KeepsDc(w) && KeptDc(w) == hdc)
        return 1;
    DcCache& c = Cache();
    if (std::find(c.lent.begin(), c.lent.end(), hdc) == c.lent.end())
        return 0;
    ReleaseWindowDc(w, hdc);
    return 1;
}

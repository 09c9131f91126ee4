// Mapping modes: window and viewport origins and extents, and the
// conversions between logical and device coordinates.
#include "dc_internal.h"

#include <cstdlib>

namespace gdi {

namespace {

// v * num / den rounded to the nearest whole number (halves away from 0).
int MulDivRound(long long v, long long num, long long den)
{
    // Zero instead of a division fault, so a zero extent collapses coordinates but does not stop
    // the program.
    if (den == 0)
        return 0;
    long long p = v * num;
    // Works on absolute values and puts the sign back afterwards, which makes rounding symmetric:
    // -7 * 1 / 2 gives (7 + 1) / 2 = 4, then -4. The 64-bit product keeps large coordinates from
    // overflowing before the division.
    long long q = (std::llabs(p) + std::llabs(den) / 2) / std::llabs(den);
    return static_cast<int>(((p < 0) != (den < 0)) ? -q : q);
}

bool Scalable(int mapMode)
{
    return mapMode == MM_ISOTROPIC || mapMode == MM_ANISOTROPIC;
}

// MM_ISOTROPIC keeps one unit the same size both ways: the larger viewport
// extent shrinks to match.
void FitIsotropic(DcState& s)
{
    // The window extents are divisors below and must not be zero.
    if (s.mapMode != MM_ISOTROPIC || s.windowExt.x == 0 || s.windowExt.y == 0)
        return;
    // Compares the scales viewport / window of the two axes by cross-multiplying, which avoids
    // fractions. With window 100 x 100 and viewport 200 x 50, ax is 20000 and ay 5000, so the x
    // extent shrinks to 50.
    long long ax = std::llabs(static_cast<long long>(s.viewportExt.x) * s.windowExt.y);
    long long ay = std::llabs(static_cast<long long>(s.viewportExt.y) * s.windowExt.x);
    if (ax > ay) {
        int x = MulDivRound(std::llabs(s.viewportExt.y), std::llabs(s.windowExt.x), std::llabs(s.windowExt.y));
        // Only the size changes; the sign holds the axis direction and is kept.
        s.viewportExt.x = s.viewportExt.x < 0 ? -x : x;
    } else if (ay > ax) {
        int y = MulDivRound(std::llabs(s.viewportExt.x), std::llabs(s.windowExt.y), std::llabs(s.windowExt.x));
        s.viewportExt.y = s.viewportExt.y < 0 ? -y : y;
    }
}

POINT FromPoint16(POINT16 p)
{
    return {p.x, p.y};
}

// The extents of a fixed mode from the device description.
void SetFixedExtents(DeviceContext& dc, int mapMode)
{
    const GDIINFO& g = dc.device->info;
    struct Extents {
        POINT16 win, vpt;
    };
    // MM_TEXT, which has no case below, keeps this scale of one to one.
    Extents e{{1, 1}, {1, 1}};
    switch (mapMode) {
    case MM_LOMETRIC: e = {g.dpMLoWin, g.dpMLoVpt}; break;
    case MM_HIMETRIC: e = {g.dpMHiWin, g.dpMHiVpt}; break;
    case MM_LOENGLISH: e = {g.dpELoWin, g.dpELoVpt}; break;
    case MM_HIENGLISH: e = {g.dpEHiWin, g.dpEHiVpt}; break;
    case MM_TWIPS: e = {g.dpTwpWin, g.dpTwpVpt}; break;
    default: break;
    }
    dc.s.windowExt = FromPoint16(e.win);
    dc.s.viewportExt = FromPoint16(e.vpt);
    // A zero in the device description would make the conversions collapse, so the mode falls back
    // to one to one.
    if (dc.s.windowExt.x == 0 || dc.s.windowExt.y == 0 || dc.s.viewportExt.x == 0 || dc.s.viewportExt.y == 0)
        dc.s.windowExt = dc.s.viewportExt = {1, 1};
}

DWORD Pack(POINT p)
{
    // Each coordinate is cut to 16 bits, x in the low word: (-1, 2) becomes 0x0002FFFF.
    return MAKELONG(p.x, p.y);
}

}  // namespace

POINT DcToDevice(const DeviceContext& dc, POINT p)
{
    const DcState& s = dc.s;
    // The window origin is taken off before scaling, the viewport and DC origins are added after
    // it. With window origin 10, scale 2 / 1, viewport origin 5 and DC origin 100, x = 30 becomes
    // 20 * 2 + 5 + 100 = 145.
    return {MulDivRound(p.x - s.windowOrg.x, s.viewportExt.x, s.windowExt.x) + s.viewportOrg.x + dc.origin.x,
            MulDivRound(p.y - s.windowOrg.y, s.viewportExt.y, s.windowExt.y) + s.viewportOrg.y + dc.origin.y};
}

POINT DcToLogical(const DeviceContext& dc, POINT p)
{
    const DcState& s = dc.s;
    // Undoes DcToDevice in reverse order: 145 - 100 - 5 = 40, halved to 20, plus 10 is 30. Where
    // the scale is not whole, rounding can keep a point from coming back exactly.
    return {MulDivRound(p.x - dc.origin.x - s.viewportOrg.x, s.windowExt.x, s.viewportExt.x) + s.windowOrg.x,
            MulDivRound(p.y - dc.origin.y - s.viewportOrg.y, s.windowExt.y, s.viewportExt.y) + s.windowOrg.y};
}

// These four convert lengths, so the origins play no part. The sign of the extents does, and a
// length can come out negative.
int DcScaleX(const DeviceContext& dc, int v) { return MulDivRound(v, dc.s.viewportExt.x, dc.s.windowExt.x); }
int DcScaleY(const DeviceContext& dc, int v) { return MulDivRound(v, dc.s.viewportExt.y, dc.s.windowExt.y); }
int DcUnscaleX(const DeviceContext& dc, int v) { return MulDivRound(v, dc.s.windowExt.x, dc.s.viewportExt.x); }
int DcUnscaleY(const DeviceContext& dc, int v) { return MulDivRound(v, dc.s.windowExt.y, dc.s.viewportExt.y); }

RECT DcRectToDevice(const DeviceContext& dc, const RECT& r)
{
    POINT a = DcToDevice(dc, {r.left, r.top});
    POINT b = DcToDevice(dc, {r.right, r.bottom});
    // An axis whose extents differ in sign swaps the corners, so the rectangle is put in order
    // again.
    return NormalizedRect(a.x, a.y, b.x, b.y);
}

}  // namespace gdi

using namespace gdi;

namespace {

// Sets one origin or extent, answering the old value packed, 0 for a bad DC.
template <typename Change>
DWORD ChangeState(HDC hdc, POINT DcState::*field, Change change)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return 0;
    // Copied before the change, which writes straight into the DC's field. A change that declines
    // leaves the field alone, and the caller still gets the old value.
    POINT old = dc->s.*field;
    change(*dc, dc->s.*field);
    // Whatever was realised for the DC under the former mapping is dropped.
    dc->invalidateRealised();
    return Pack(old);
}

DWORD ReadState(HDC hdc, POINT DcState::*field)
{
    DeviceContext* dc = LookupDC(hdc);
    return dc ? Pack(dc->s.*field) : 0;
}

DWORD SetOrigin(HDC hdc, POINT DcState::*field, int x, int y)
{
    return ChangeState(hdc, field, [x, y](DeviceContext&, POINT& p) { p = {x, y}; });
}

DWORD SetExtent(HDC hdc, POINT DcState::*field, int x, int y)
{
    return ChangeState(hdc, field, [x, y](DeviceContext& dc, POINT& p) {
        // The fixed modes own their extents, so a request in one of them changes nothing, and
        // neither does a zero extent.
        if (!Scalable(dc.s.mapMode) || x == 0 || y == 0)
            return;
        p = {x, y};
        // Comes after the store, because in MM_ISOTROPIC a new window extent can shrink the
        // viewport extent too.
        FitIsotropic(dc.s);
    });
}

DWORD ScaleExtent(HDC hdc, POINT DcState::*field, int xNum, int xDenom, int yNum, int yDenom)
{
    return ChangeState(hdc, field, [=](DeviceContext& dc, POINT& p) {
        if (!Scalable(dc.s.mapMode) || xDenom == 0 || yDenom == 0)
            return;
        // Both axes are worked out before either is stored, so a refusal leaves the pair intact.
        // An extent of 1 scaled by 1 / 3 rounds to 0 and is refused.
        POINT scaled{MulDivRound(p.x, xNum, xDenom), MulDivRound(p.y, yNum, yDenom)};
        if (scaled.x == 0 || scaled.y == 0)
            return;
        p = scaled;
        FitIsotropic(dc.s);
    });
}

}  // namespace

int SetMapMode(HDC hdc, int nMapMode)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || nMapMode < MM_TEXT || nMapMode > MM_ANISOTROPIC)
        return 0;
    int old = dc->s.mapMode;
    dc->s.mapMode = nMapMode;
    // The scalable modes start from the extents in force.
    if (!Scalable(nMapMode))
        SetFixedExtents(*dc, nMapMode);
    // Does nothing unless the new mode is MM_ISOTROPIC, where the extents taken over may have
    // unequal scales.
    FitIsotropic(dc->s);
    dc->invalidateRealised();
    return old;
}

int GetMapMode(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    return dc ? dc->s.mapMode : 0;
}

DWORD SetWindowOrg(HDC hdc, int X, int Y) { return SetOrigin(hdc, &DcState::windowOrg, X, Y); }
DWORD GetWindowOrg(HDC hdc) { return ReadState(hdc, &DcState::windowOrg); }
DWORD SetViewportOrg(HDC hdc, int X, int Y) { return SetOrigin(hdc, &DcState::viewportOrg, X, Y); }
DWORD GetViewportOrg(HDC hdc) { return ReadState(hdc, &DcState::viewportOrg); }
DWORD SetWindowExt(HDC hdc, int X, int Y) { return SetExtent(hdc, &DcState::windowExt, X, Y); }
DWORD GetWindowExt(HDC hdc) { return ReadState(hdc, &DcState::windowExt); }
DWORD SetViewportExt(HDC hdc, int X, int Y) { return SetExtent(hdc, &DcState::viewportExt, X, Y); }
DWORD GetViewportExt(HDC hdc) { return ReadState(hdc, &DcState::viewportExt); }

DWORD OffsetWindowOrg(HDC hdc, int X, int Y)
{
    return ChangeState(hdc, &DcState::windowOrg, [X, Y](DeviceContext&, POINT& p) { p = {p.x + X, p.y + Y}; });
}

DWORD OffsetViewportOrg(HDC hdc, int X, int Y)
{
    return ChangeState(hdc, &DcState::viewportOrg, [X, Y](DeviceContext&, POINT& p) { p = {p.x + X, p.y + Y}; });
}

DWORD ScaleWindowExt(HDC hdc, int Xnum, int Xdenom, int Ynum, int Ydenom)
{
    return ScaleExtent(hdc, &DcState::windowExt, Xnum, Xdenom, Ynum, Ydenom);
}

DWORD ScaleViewportExt(HDC hdc, int Xnum, int Xdenom, int Ynum, int Ydenom)
{
    return ScaleExtent(hdc, &DcState::viewportExt, Xnum, Xdenom, Ynum, Ydenom);
}

BOOL DPtoLP(HDC hdc, LPPOINT lpPoints, int nCount)
{
    DeviceContext* dc = LookupDC(hdc);
    // A null array is accepted when the count is 0, and the call then succeeds without doing
    // anything.
    if (!dc || (!lpPoints && nCount > 0) || nCount < 0)
        return FALSE;
    // Device coordinates of the API are relative to the DC origin.
    for (int i = 0; i < nCount; ++i)
        lpPoints[i] = DcToLogical(*dc, {lpPoints[i].x + dc->origin.x, lpPoints[i].y + dc->origin.y});
    return TRUE;
}

BOOL LPtoDP(HDC hdc, LPPOINT lpPoints, int nCount)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || (!lpPoints && nCount > 0) || nCount < 0)
        return FALSE;
    for (int i = 0; i < nCount; ++i) {
        POINT p = DcToDevice(*dc, lpPoints[i]);
        // DcToDevice includes the DC origin, which callers of the API do not see, so it is taken
        // off again. DPtoLP adds it for the same reason.
        lpPoints[i] = {p.x - dc->origin.x, p.y - dc->origin.y};
    }
    return TRUE;
}

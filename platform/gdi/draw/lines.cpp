// MoveTo, MoveToEx, LineTo and Polyline.
#include <vector>

#include "draw_output.h"
#include "gdi_draw.h"

using gdi::DeviceContext;
using gdi::LookupDC;

DWORD MoveTo(HDC hdc, int X, int Y)
{
    DeviceContext* dc = LookupDC(hdc);
    if (dc == nullptr)
        return 0;
    const POINT old = dc->s.currentPos;
    dc->s.currentPos = {X, Y};
    // Only the low 16 bits of each coordinate fit in the result; MoveToEx hands back the full
    // values.
    return MAKELONG(old.x, old.y);
}

BOOL MoveToEx(HDC hdc, int X, int Y, LPPOINT lpPoint)
{
    DeviceContext* dc = LookupDC(hdc);
    if (dc == nullptr)
        return FALSE;
    if (lpPoint != nullptr)
        *lpPoint = dc->s.currentPos;
    dc->s.currentPos = {X, Y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int X, int Y)
{
    DeviceContext* dc = LookupDC(hdc);
    if (dc == nullptr)
        return FALSE;
    // The current position is stored in logical units and converted at each use, so it follows
    // later changes of the mapping.
    const POINT points[2] = {gdi::DcToDevice(*dc, dc->s.currentPos), gdi::DcToDevice(*dc, {X, Y})};
    const bool ok = gdraw::StrokePolyline(*dc, points, 2);
    // The position moves only after a successful stroke.
    if (ok)
        dc->s.currentPos = {X, Y};
    return ok ? TRUE : FALSE;
}

// Converts a copy, so the caller's points stay unchanged, and neither uses nor moves the current
// position.
BOOL Polyline(HDC hdc, const POINT* lpPoints, int nCount)
{
    DeviceContext* dc = LookupDC(hdc);
    if (dc == nullptr || lpPoints == nullptr || nCount < 2)
        return FALSE;
    std::vector<POINT> points(lpPoints, lpPoints + nCount);
    for (POINT& p : points)
        p = gdi::DcToDevice(*dc, p);
    return gdraw::StrokePolyline(*dc, points.data(), nCount) ? TRUE : FALSE;
}

// Clipping: the application's clip region of a device context and the
// rectangles a drawing call may touch.
#include "dc_internal.h"

#include <climits>

namespace gdi {

namespace {

// "No clip region" behaves as a region covering every coordinate.
const RECT kEverything{SHRT_MIN * 4, SHRT_MIN * 4, SHRT_MAX * 4, SHRT_MAX * 4};

// Gives the callers a region to combine with even when none was selected, so intersecting and
// excluding need no separate case for a DC without a clip.
std::vector<RECT> AppClip(const DeviceContext& dc)
{
    return dc.s.hasClip ? dc.s.clip : std::vector<RECT>{kEverything};
}

// An empty list is a valid clip here: hasClip stays true and nothing can be drawn, unlike hasClip
// false, which sets no limit.
void SetAppClip(DeviceContext& dc, std::vector<RECT> rects)
{
    dc.s.hasClip = true;
    dc.s.clip = std::move(rects);
    DcInvalidateClip(dc);
}

}  // namespace

// Only marks the cached list as stale; the next DcClipRects call rebuilds it. It has to follow a
// change to anything that list is built from: the surface, the visible region, the origin or the
// application clip.
void DcInvalidateClip(DeviceContext& dc)
{
    dc.clipValid = false;
}

// Builds the drawable area in device coordinates as the surface, cut by the visible region, cut by
// the application clip. The reference points into the DC, so its contents change when the list is
// rebuilt.
const std::vector<RECT>& DcClipRects(DeviceContext& dc)
{
    if (dc.clipValid)
        return dc.clipRects;
    SIZE size = DcSurfaceSize(dc);
    std::vector<RECT> rects = RectList({0, 0, size.cx, size.cy});
    if (dc.hasVisRgn)
        rects = CombineRects(rects, dc.visRgn, RGN_AND);
    if (dc.s.hasClip) {
        // A copy is shifted because the stored clip is relative to the DC origin and must stay so
        // when the origin moves. With origin (100, 50), a stored {0, 0, 10, 10} becomes {100, 50,
        // 110, 60}.
        std::vector<RECT> clip = dc.s.clip;
        OffsetRects(clip, dc.origin.x, dc.origin.y);
        rects = CombineRects(rects, clip, RGN_AND);
    }
    dc.clipRects = std::move(rects);
    dc.clipValid = true;
    return dc.clipRects;
}

}  // namespace gdi

using namespace gdi;

namespace {

// A logical rectangle in device coordinates relative to the DC origin, the
// space the application clip lives in.
RECT ClipSpaceRect(const DeviceContext& dc, int x1, int y1, int x2, int y2)
{
    RECT r = DcRectToDevice(dc, {x1, y1, x2, y2});
    // Takes off the origin that DcClipRects adds back later.
    return {r.left - dc.origin.x, r.top - dc.origin.y, r.right - dc.origin.x, r.bottom - dc.origin.y};
}

// The type reported to the application describes what can really be drawn, so a large clip region
// on a fully covered window still gives the type of an empty list.
int EffectiveType(DeviceContext& dc)
{
    return RegionType(DcClipRects(dc));
}

}  // namespace

int SelectClipRgn(HDC hdc, HRGN hRgn)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return ERROR;
    if (!hRgn) {
        dc->s.hasClip = false;
        dc->s.clip.clear();
        DcInvalidateClip(*dc);
        return EffectiveType(*dc);
    }
    RegionObject* region = LookupRegion(hRgn);
    // An unknown handle is refused before the old clip is touched.
    if (!region)
        return ERROR;
    SetAppClip(*dc, region->rects);  // a copy: the region stays the caller's
    return EffectiveType(*dc);
}

int IntersectClipRect(HDC hdc, int X1, int Y1, int X2, int Y2)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return ERROR;
    // A clip of {0, 0, 100, 100} and a rectangle of {50, 50, 200, 200} leave {50, 50, 100, 100}.
    SetAppClip(*dc, CombineRects(AppClip(*dc), RectList(ClipSpaceRect(*dc, X1, Y1, X2, Y2)), RGN_AND));
    return EffectiveType(*dc);
}

int ExcludeClipRect(HDC hdc, int X1, int Y1, int X2, int Y2)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return ERROR;
    SetAppClip(*dc, CombineRects(AppClip(*dc), RectList(ClipSpaceRect(*dc, X1, Y1, X2, Y2)), RGN_DIFF));
    return EffectiveType(*dc);
}

int OffsetClipRgn(HDC hdc, int X, int Y)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return ERROR;
    if (dc->s.hasClip) {
        // X and Y are distances, so they are scaled without any origin being added. Without a clip
        // region there is nothing to move.
        OffsetRects(dc->s.clip, DcScaleX(*dc, X), DcScaleY(*dc, Y));
        DcInvalidateClip(*dc);
    }
    return EffectiveType(*dc);
}

int GetClipBox(HDC hdc, LPRECT lpRect)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !lpRect)
        return ERROR;
    const std::vector<RECT>& rects = DcClipRects(*dc);
    RECT box = BoundingBox(rects);
    if (rects.empty()) {
        *lpRect = {0, 0, 0, 0};
        return NULLREGION;
    }
    // A mapping mode whose y axis points up turns top and bottom round, so the converted corners
    // are put in order again before they are returned.
    POINT a = DcToLogical(*dc, {box.left, box.top});
    POINT b = DcToLogical(*dc, {box.right, box.bottom});
    *lpRect = NormalizedRect(a.x, a.y, b.x, b.y);
    return RegionType(rects);
}

BOOL PtVisible(HDC hdc, int X, int Y)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    POINT p = DcToDevice(*dc, {X, Y});
    return RectsContain(DcClipRects(*dc), p.x, p.y);
}

BOOL RectVisible(HDC hdc, const RECT* lpRect)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !lpRect)
        return FALSE;
    RECT r = DcRectToDevice(*dc, *lpRect);
    // One remaining rectangle is enough: a partly covered rectangle counts as visible.
    return !CombineRects(DcClipRects(*dc), RectList(r), RGN_AND).empty();
}

// GDI shapes on band bitmaps: the GDI call is repeated for every band the
// shape can touch, with the window origin moved to the band's corner.
#include "band_draw.h"

namespace {

// Draws ellipses, rounded rectangles, polygons and polylines, and reads single pixels, on a device
// context or across the bands of a band bitmap. A public call packs its arguments into a
// ShapeCall; without a band bitmap that goes straight to CallGdi. Otherwise WalkShape passes an
// extent to the band walker, which calls back DrawInBand, and the ShapeCall travels as the walk's
// context. A pixel that was read comes back in that same ShapeCall.
enum ShapeKind { kEllipse, kRoundRect, kPolygon, kPolyline, kGetPixel };

struct ShapeCall {
    ShapeKind kind;
    int coordinates[6];  // box and corner size, or the pixel
    const POINT* points;
    int count;
    COLORREF pixel;
};

BOOL CallGdi(HDC dc, ShapeCall* call)
{
    const int* c = call->coordinates;
    switch (call->kind) {
    case kEllipse:
        return Ellipse(dc, c[0], c[1], c[2], c[3]);
    case kRoundRect:
        return RoundRect(dc, c[0], c[1], c[2], c[3], c[4], c[5]);
    case kPolygon:
        return Polygon(dc, call->points, call->count);
    case kPolyline:
        return Polyline(dc, call->points, call->count);
    case kGetPixel:
        // GetPixel's own failure value, CLR_INVALID, has the same bits as BAND_PIXEL_FAILED, so a
        // failed read still shows in the colour although this case answers TRUE.
        call->pixel = GetPixel(dc, c[0], c[1]);
        return TRUE;
    }
    return FALSE;
}

BOOL DrawInBand(BandWalkRequest* request, const RECT* band)
{
    // The shape keeps its whole-bitmap coordinates and the origin moves instead: from an origin of
    // 0, a band whose top is 100 puts y 130 on row 30 of the band.
    OffsetWindowOrg(request->dc, band->left, band->top);
    const BOOL ok = CallGdi(request->dc, static_cast<ShapeCall*>(request->context));
    // The origin goes back even when the call failed; otherwise the offsets of successive bands
    // would add up in the device context.
    OffsetWindowOrg(request->dc, -band->left, -band->top);
    return ok;
}

// The width of the pen selected in dc (0 when none can be read).
int PenWidth(HDC dc)
{
    // Selecting a stock pen is a way to learn the current one, since SelectObject returns the pen
    // it replaces. The caller's pen must be selected again before returning.
    const HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    if (!pen)
        return 0;
    LOGPEN description = {};
    const int read = GetObject(pen, sizeof description, &description);
    SelectObject(dc, pen);
    return read ? description.lopnWidth.x : 0;
}

BOOL WalkShape(HANDLE bandBitmap, HDC dc, const RECT& extent, WORD flags, ShapeCall* call)
{
    BandWalkRequest request = {};
    request.dc = dc;
    request.flags = flags;
    request.rect = extent;
    request.context = call;
    return WalkBandsThroughBitmap(bandBitmap, DrawInBand, &request);
}

// The box grown by half the pen width + 1, left and top no lower than 0.
RECT BoxExtent(HDC dc, const int* box)
{
    // A pen straddles the outline, so half its width falls outside the box: a width of 5 grows the
    // box by 3.
    const int grow = PenWidth(dc) / 2 + 1;
    RECT extent = {box[0], box[1], box[2], box[3]};
    // The corners may come in either order, and growing a box with swapped sides would shrink it.
    NormalizeRect(&extent);
    extent.left -= grow;
    extent.top -= grow;
    extent.right += grow;
    extent.bottom += grow;
    extent.left = extent.left < 0 ? 0 : extent.left;
    extent.top = extent.top < 0 ? 0 : extent.top;
    return extent;
}

BOOL BoxShape(HANDLE bandBitmap, HDC dc, ShapeCall* call)
{
    if (!dc)
        return FALSE;
    if (!bandBitmap)
        return CallGdi(dc, call);
    return WalkShape(bandBitmap, dc, BoxExtent(dc, call->coordinates), BANDWALK_WRITEBACK, call);
}

// The points' bounding box grown by half the pen width + 2, in device units.
RECT PointsExtent(HDC dc, const POINT* points, int count)
{
    // Starting from the first point rather than from 0 keeps the box tight, but needs at least one
    // point, which PointsShape checks beforehand.
    RECT box = {points[0].x, points[0].y, points[0].x, points[0].y};
    for (int i = 1; i < count; i++) {
        box.left = points[i].x < box.left ? points[i].x : box.left;
        box.top = points[i].y < box.top ? points[i].y : box.top;
        box.right = points[i].x > box.right ? points[i].x : box.right;
        box.bottom = points[i].y > box.bottom ? points[i].y : box.bottom;
    }
    const int grow = PenWidth(dc) / 2 + 2;
    POINT corners[2] = {{box.left - grow, box.top - grow}, {box.right + grow, box.bottom + grow}};
    // Points are logical coordinates while the extent is in device units. The mapping may flip an
    // axis, so the corners are put in order only after the conversion.
    LPtoDP(dc, corners, 2);
    RECT extent = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    NormalizeRect(&extent);
    return extent;
}

BOOL PointsShape(HANDLE bandBitmap, HDC dc, ShapeCall* call)
{
    if (!call->points || call->count < 1)
        return FALSE;
    if (!bandBitmap)
        return dc ? CallGdi(dc, call) : FALSE;
    // Only a device context made here is deleted at the end; the caller's stays untouched.
    HDC own = dc ? 0 : BandBitmapMemoryDC(bandBitmap);
    HDC use = dc ? dc : own;
    BOOL ok = FALSE;
    if (use)
        ok = WalkShape(bandBitmap, use, PointsExtent(use, call->points, call->count), BANDWALK_WRITEBACK, call);
    DeleteDCIfAny(own);
    return ok;
}

}  // namespace

BOOL BandEllipse(HANDLE bandBitmap, HDC dc, int left, int top, int right, int bottom)
{
    ShapeCall call = {kEllipse, {left, top, right, bottom, 0, 0}, nullptr, 0, 0};
    return BoxShape(bandBitmap, dc, &call);
}

BOOL BandRoundRect(HANDLE bandBitmap, HDC dc, int left, int top, int right, int bottom, int cornerWidth,
                   int cornerHeight)
{
    ShapeCall call = {kRoundRect, {left, top, right, bottom, cornerWidth, cornerHeight}, nullptr, 0, 0};
    return BoxShape(bandBitmap, dc, &call);
}

BOOL BandPolygon(HANDLE bandBitmap, HDC dc, const POINT* points, int count)
{
    ShapeCall call = {kPolygon, {}, points, count, 0};
    return PointsShape(bandBitmap, dc, &call);
}

BOOL BandPolyline(HANDLE bandBitmap, HDC dc, const POINT* points, int count)
{
    ShapeCall call = {kPolyline, {}, points, count, 0};
    return PointsShape(bandBitmap, dc, &call);
}

COLORREF BandGetPixel(HANDLE bandBitmap, HDC dc, int x, int y)
{
    if (!dc)
        return BAND_PIXEL_FAILED;
    if (!bandBitmap)
        return GetPixel(dc, x, y);
    // The colour starts as the failure value, so a walk that succeeds without reaching a band
    // still reports failure.
    ShapeCall call = {kGetPixel, {x, y, 0, 0, 0, 0}, nullptr, 0, BAND_PIXEL_FAILED};
    const RECT pixel = {x, y, x, y};
    if (!WalkShape(bandBitmap, dc, pixel, BANDWALK_READONLY, &call))
        return BAND_PIXEL_FAILED;
    return call.pixel;
}

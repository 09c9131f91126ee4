// Calls into a device context's driver with the DC's clipping applied: one
// call per clip rectangle, declines reported to the caller.
#include "dc_internal.h"

#include <algorithm>

namespace gdi {

namespace {

// An information context describes a device but must not reach its surface, so the calls below
// test this before they call the driver.
bool CanDraw(const DeviceContext& dc)
{
    return dc.type != DcType::Info;
}

bool Declines(int result)
{
    return result == 0 || result == DDI_DECLINED;
}

}  // namespace

// Draws one figure by calling the driver once per clip rectangle. Declined means nothing was drawn
// and the caller can try another way; Failed means bad arguments, an information context or a
// figure left partly drawn.
DdiResult DcOutput(DeviceContext& dc, int style, int count, POINT* points, bool withPen, bool withBrush)
{
    if (!CanDraw(dc) || count < 0 || (count > 0 && !points))
        return DdiResult::Failed;
    DDI_OUTPUT output = dc.device->entries.Output;
    if (!output)
        return DdiResult::Declined;
    LPPPEN pen = withPen ? DcPhysicalPen(dc) : nullptr;
    LPPBRUSH brush = withBrush ? DcPhysicalBrush(dc) : nullptr;
    // With neither a pen nor a brush there is nothing to paint, which counts as success.
    if (!pen && !brush)
        return DdiResult::Done;
    DRAWMODE* mode = DcDrawMode(dc);
    bool first = true;
    for (const RECT& clip : DcClipRects(dc)) {
        // Each call gets its own copy: a driver may work on the points.
        std::vector<POINT> copy(points, points + count);
        // A refusal on the first rectangle leaves the surface untouched. On a later one part of
        // the figure is already there, and drawing it again another way could apply the raster
        // operation twice.
        if (Declines(output(DcSurface(dc), style, count, copy.data(), pen, brush, mode, &clip)))
            return first ? DdiResult::Declined : DdiResult::Failed;
        first = false;
    }
    return DdiResult::Done;
}

// Each span is a POINT used as a pair: x is the left edge and y the right edge, which is
// exclusive. The line is drawn with either the brush or the pen, not both.
DdiResult DcScanline(DeviceContext& dc, int y, const std::vector<POINT>& spans, bool withBrush)
{
    if (!CanDraw(dc))
        return DdiResult::Failed;
    DDI_OUTPUT output = dc.device->entries.Output;
    if (!output)
        return DdiResult::Declined;
    LPPBRUSH brush = withBrush ? DcPhysicalBrush(dc) : nullptr;
    LPPPEN pen = withBrush ? nullptr : DcPhysicalPen(dc);
    if (!pen && !brush)
        return DdiResult::Done;
    DRAWMODE* mode = DcDrawMode(dc);
    bool first = true;
    for (const RECT& clip : DcClipRects(dc)) {
        if (y < clip.top || y >= clip.bottom)
            continue;
        // The first point carries the row and the rest are spans cut to the clip. Row 5 with a
        // span of {2, 20} and a clip from 10 to 15 gives {0, 5}, {10, 15}.
        std::vector<POINT> points{{0, y}};
        for (const POINT& span : spans) {
            int left = std::max(span.x, clip.left);
            int right = std::min(span.y, clip.right);
            if (left < right)
                points.push_back({left, right});
        }
        // Only the row entry is left, so no span meets this rectangle.
        if (points.size() < 2)
            continue;
        int count = static_cast<int>(points.size());
        if (Declines(output(DcSurface(dc), OS_SCANLINES, count, points.data(), pen, brush, mode, &clip)))
            return first ? DdiResult::Declined : DdiResult::Failed;
        first = false;
    }
    return DdiResult::Done;
}

DdiResult DcSetPixel(DeviceContext& dc, int x, int y, DWORD physColor)
{
    if (!CanDraw(dc))
        return DdiResult::Failed;
    DDI_PIXEL pixel = dc.device->entries.Pixel;
    if (!pixel)
        return DdiResult::Declined;
    // A clipped point still ends in Done, since leaving it out is the correct result.
    if (RectsContain(DcClipRects(dc), x, y))
        pixel(DcSurface(dc), x, y, physColor, DcDrawMode(dc));
    return DdiResult::Done;
}

bool DcGetPixel(DeviceContext& dc, int x, int y, DWORD* physColor)
{
    DDI_PIXEL pixel = dc.device->entries.Pixel;
    if (!CanDraw(dc) || !pixel || !RectsContain(DcClipRects(dc), x, y))
        return false;
    *physColor = pixel(DcSurface(dc), x, y, 0, nullptr);
    return true;
}

int DcScanLR(DeviceContext& dc, int x, int y, DWORD physColor, int style)
{
    DDI_SCANLR scan = dc.device->entries.ScanLR;
    if (!CanDraw(dc) || !scan)
        return DDI_OUT_OF_RANGE;
    return scan(DcSurface(dc), x, y, physColor, style);
}

// Each bit of the code is the result for one combination of pattern, source and destination.
// Shifting by 2 lines up the results that differ only in the source. 0xCC gives 0x33, so the
// source matters; 0xF0 gives 0, so it does not.
bool RopUsesSource(DWORD rop)
{
    BYTE code = static_cast<BYTE>(rop >> 16);
    return ((code >> 2) ^ code) & 0x33;
}

// The same test with a shift of 4 compares the two pattern values: 0xF0 gives 0x0F and 0xCC gives
// 0.
bool RopUsesPattern(DWORD rop)
{
    BYTE code = static_cast<BYTE>(rop >> 16);
    return ((code >> 4) ^ code) & 0x0F;
}

namespace {

// Clip rectangles in the order that keeps an overlapping copy on one
// surface from reading pixels it has already written.
std::vector<RECT> BlitOrder(const std::vector<RECT>& rects, int dx, int dy)
{
    std::vector<RECT> ordered = rects;
    // When a copy moves down, lower rectangles go first. Moving bands 0-50 and 50-100 down by 10,
    // the lower band reads rows 40 to 49, which the upper band would otherwise have overwritten.
    // The same holds for columns when the copy moves right.
    std::stable_sort(ordered.begin(), ordered.end(), [dx, dy](const RECT& a, const RECT& b) {
        if (a.top != b.top)
            return dy > 0 ? a.top > b.top : a.top < b.top;
        return dx > 0 ? a.left > b.left : a.left < b.left;
    });
    return ordered;
}

}  // namespace

DdiResult DcBitBlt(DeviceContext& dc, int x, int y, int width, int height, DeviceContext* src, int sx, int sy,
                   DWORD rop, LPPBRUSH brush)
{
    DDI_BITBLT bitblt = dc.device->entries.BitBlt;
    bool usesSource = RopUsesSource(rop);
    if (!CanDraw(dc) || !bitblt || (usesSource && (!src || !CanDraw(*src))))
        return DdiResult::Failed;
    if (width <= 0 || height <= 0)
        return DdiResult::Done;
    // The DC's brush is realised only when the operation needs a pattern and the caller supplied
    // no brush.
    if (!brush && RopUsesPattern(rop)) {
        brush = DcPhysicalBrush(dc);
        if (!brush)
            return DdiResult::Done;  // a null brush paints nothing
    }
    RECT area{x, y, x + width, y + height};
    LPPDEVICE srcSurface = nullptr;
    if (usesSource) {
        // Only the part of the source that exists is copied.
        SIZE size = DcSurfaceSize(*src);
        RECT source{0, 0, size.cx, size.cy};
        RECT wanted{sx, sy, sx + width, sy + height};
        if (!IntersectRects(source, wanted, &wanted))
            return DdiResult::Done;
        // The destination shrinks by what the source lost. With x 100, sx -5, width 20 and a
        // source 10 wide, source columns 0 to 10 remain and land on 105 to 115.
        area = {x + wanted.left - sx, y + wanted.top - sy, x + wanted.right - sx, y + wanted.bottom - sy};
        srcSurface = DcSurface(*src);
    } else {
        src = nullptr;
    }
    DRAWMODE mode = BlitDrawMode(dc, src);
    // Surfaces are compared, not DCs, because two DCs on one device can share a surface and
    // overlap.
    bool sameSurface = srcSurface && srcSurface == DcSurface(dc);
    std::vector<RECT> rects = sameSurface ? BlitOrder(DcClipRects(dc), x - sx, y - sy) : DcClipRects(dc);
    for (const RECT& clip : rects) {
        RECT part;
        if (!IntersectRects(area, clip, &part))
            continue;
        // The source start follows the clipped edge: in the same example, a part starting at 110
        // reads from column 5.
        int psx = sx + part.left - x;
        int psy = sy + part.top - y;
        if (!bitblt(DcSurface(dc), part.left, part.top, srcSurface, psx, psy, part.right - part.left,
                    part.bottom - part.top, rop, brush, &mode))
            return DdiResult::Failed;
    }
    return DdiResult::Done;
}

DWORD DcExtTextOut(DeviceContext& dc, int x, int y, const RECT* lpClipRect, LPCSTR text, int count,
                   const FONTINFO* font, const SHORT* widths, const RECT* lpOpaqueRect, WORD options)
{
    DDI_EXTTEXTOUT exttextout = dc.device->entries.ExtTextOut;
    if (!CanDraw(dc) || !exttextout)
        return DDI_TEXT_DECLINED;
    DRAWMODE* mode = DcDrawMode(dc);
    // A negative count goes to the driver in a single call with the caller's own rectangle, apart
    // from the DC's clip list.
    if (count < 0)
        return exttextout(DcSurface(dc), x, y, lpClipRect, text, count, font, mode, &dc.textXform, widths,
                          lpOpaqueRect, options);
    DWORD result = 0;
    bool first = true;
    for (const RECT& rect : DcClipRects(dc)) {
        RECT clip = rect;
        if (lpClipRect && !IntersectRects(rect, *lpClipRect, &clip))
            continue;
        result = exttextout(DcSurface(dc), x, y, &clip, text, count, font, mode, &dc.textXform, widths, lpOpaqueRect,
                            options);
        // Only a refusal on the first call is reported at once. Otherwise the value returned is
        // that of the last call, or 0 when no rectangle was left to draw in.
        if (first && result == DDI_TEXT_DECLINED)
            return DDI_TEXT_DECLINED;
        first = false;
    }
    return result;
}

}  // namespace gdi

/*
 * Turns device spans and polylines into driver calls and falls back to simpler calls when a driver
 * declines. FillSpans trims its spans with WithinClipBounds, offers them row by row to DcScanline,
 * and hands whatever is declined to BlitSpans. StrokePolyline reads the pen through PenOf, tries
 * DcOutput, and otherwise either fills a wide outline through FillSpans or plots a thin one pixel
 * by pixel. Spans must arrive grouped by row, top to bottom, because rows are recognised by
 * comparing neighbouring entries.
 */
#include "draw_output.h"

#include <algorithm>
#include <cstdlib>

#include "pen_style.h"
#include "shape_raster.h"

namespace gdraw {

using gdi::DcBitBlt;
using gdi::DdiResult;
using gdi::DeviceContext;

PenInfo PenOf(DeviceContext& dc)
{
    const gdi::PenObject* pen = gdi::LookupPen(dc.s.pen);
    if (pen == nullptr || pen->logPen.lopnStyle == PS_NULL)
        return {true, PS_NULL, 0, 0};
    int width = std::abs(gdi::DcScaleX(dc, pen->logPen.lopnWidth.x));
    if (width < 1)
        width = 1;
    int style = (int)pen->logPen.lopnStyle;
    // The test uses the scaled width, so a dashed pen of logical width 1 turns solid as soon as
    // the mapping makes it two pixels wide.
    if (width > 1 && IsStyled(style))
        style = PS_SOLID;
    return {false, style, width, pen->logPen.lopnColor};
}

bool HasBrush(DeviceContext& dc)
{
    const gdi::BrushObject* brush = gdi::LookupBrush(dc.s.brush);
    return brush != nullptr && brush->logBrush.lbStyle != BS_NULL;
}

// Bit i of the ternary code is the result for pattern = bit 2, source = bit 1 and destination =
// bit 0 of i. The source bit is ignored, so each result appears twice. R2_COPYPEN (13) gives table
// 1100 binary, which sets bits 4 to 7: code 0xF0, returned as 0x00F00000.
DWORD Rop3FromRop2(int rop2)
{
    const int table = (rop2 - 1) & 15;  // bit ((P << 1) | D) is the result
    DWORD code = 0;
    for (int i = 0; i < 8; ++i) {
        const int p = (i >> 2) & 1;
        const int d = i & 1;
        code |= (DWORD)((table >> ((p << 1) | d)) & 1) << i;
    }
    return code << 16;
}

namespace {

// The spans of one row as OUTPUT's scanline points take them.
std::vector<POINT> RowPoints(const SpanList& spans, size_t& i)
{
    std::vector<POINT> row;
    const int y = spans[i].y;
    // Each point carries x1 in x and the exclusive x2 in y. The caller's index moves on to the
    // first span of the next row.
    for (; i < spans.size() && spans[i].y == y; ++i)
        row.push_back({spans[i].x1, spans[i].x2});
    return row;
}

// Blits the spans as rectangles, rows with the same single span merged.
bool BlitSpans(DeviceContext& dc, const SpanList& spans, size_t from, LPPBRUSH brush)
{
    const DWORD rop = Rop3FromRop2(dc.s.rop2);
    for (size_t i = from; i < spans.size();) {
        const Span& s = spans[i];
        // True when no further span follows in this row, so the last span of a row with several
        // can also start a merge.
        const bool single = i + 1 >= spans.size() || spans[i + 1].y != s.y;
        size_t next = i + 1;
        int height = 1;
        if (single) {
            // A lower row joins only if it is adjacent and consists of exactly the same one span:
            // rows 10, 11 and 12 of [5, 20) become one 15 x 3 blit.
            while (next < spans.size() && spans[next].y == s.y + height && spans[next].x1 == s.x1 &&
                   spans[next].x2 == s.x2 && (next + 1 >= spans.size() || spans[next + 1].y != spans[next].y)) {
                ++height;
                ++next;
            }
        }
        if (DcBitBlt(dc, s.x1, s.y, s.x2 - s.x1, height, nullptr, 0, 0, rop, brush) == DdiResult::Failed)
            return false;
        i = next;
    }
    return true;
}

}  // namespace

SpanList WithinClipBounds(DeviceContext& dc, const SpanList& spans)
{
    const std::vector<RECT>& clip = gdi::DcClipRects(dc);
    if (clip.empty())
        return SpanList();
    // These bounds enclose all clip rectangles, so with a clip of several pieces the spans kept
    // can still cross the gaps between them.
    RECT bounds = clip[0];
    for (const RECT& r : clip) {
        bounds.left = std::min(bounds.left, r.left);
        bounds.top = std::min(bounds.top, r.top);
        bounds.right = std::max(bounds.right, r.right);
        bounds.bottom = std::max(bounds.bottom, r.bottom);
    }
    SpanList out;
    for (const Span& s : spans) {
        if (s.y < bounds.top || s.y >= bounds.bottom)
            continue;
        const Span cut = {s.y, std::max(s.x1, bounds.left), std::min(s.x2, bounds.right)};
        if (cut.x1 < cut.x2)
            out.push_back(cut);
    }
    return out;
}

bool FillSpans(DeviceContext& dc, const SpanList& all, Paint paint)
{
    const SpanList spans = WithinClipBounds(dc, all);
    const bool withBrush = paint == Paint::Brush;
    for (size_t i = 0; i < spans.size();) {
        // Kept because RowPoints advances i. If this row is declined, the blits restart exactly
        // here; repeating rows already done would apply a mode such as XOR twice.
        const size_t rowStart = i;
        const int y = spans[i].y;
        const DdiResult r = gdi::DcScanline(dc, y, RowPoints(spans, i), withBrush);
        if (r == DdiResult::Failed)
            return false;
        if (r == DdiResult::Done)
            continue;
        // Declined: the rest goes to BITBLT with a brush of the paint.
        if (withBrush)
            return BlitSpans(dc, spans, rowStart, nullptr);
        std::vector<BYTE> penBrush;
        // BlitSpans takes its colour from the pattern operand, so the pen's colour has to become a
        // solid brush first.
        const LOGBRUSH solid = {BS_SOLID, PenOf(dc).color, 0};
        if (!gdi::DcRealizeBrush(dc, solid, nullptr, penBrush))
            return false;
        return BlitSpans(dc, spans, rowStart, penBrush.data());
    }
    return true;
}

SpanList PolylinePixels(const POINT* points, int count)
{
    std::vector<POINT> pixels;
    // LinePixels leaves out the end point of each segment, so a shared corner is produced once and
    // the polyline's last point is not included.
    for (int i = 0; i + 1 < count; ++i)
        LinePixels(points[i], points[i + 1], pixels);
    std::vector<Span> spans;
    for (const POINT& p : pixels)
        spans.push_back({p.y, p.x, p.x + 1});
    return Normalize(spans);
}

bool PlotStyled(DeviceContext& dc, const PenInfo& pen, const std::vector<POINT>& pixels)
{
    const DWORD ink = gdi::DcPhysicalColor(dc, pen.color);
    const DWORD paper = gdi::DcPhysicalColor(dc, dc.s.bkColor);
    const bool opaque = dc.s.bkMode == OPAQUE;
    int position = 0;
    for (const POINT& p : pixels) {
        // The position advances for gaps too, even those skipped in transparent mode. It starts at
        // 0 on every call, so a polyline must come as one pixel list for its dashes to run on
        // around corners.
        const bool on = StyleIsOn(pen.style, position++);
        if (!on && !opaque)
            continue;
        if (gdi::DcSetPixel(dc, p.x, p.y, on ? ink : paper) == DdiResult::Failed)
            return false;
    }
    return true;
}

namespace {

bool DriverTakesPen(DeviceContext& dc, const PenInfo& pen)
{
    // Without a device no capability bit is set, which leaves only thin unstyled pens to be
    // offered to DcOutput.
    const WORD lines = dc.device ? dc.device->info.dpLines : 0;
    return (pen.width <= 1 || (lines & LC_WIDE) != 0) && (!IsStyled(pen.style) || (lines & LC_STYLED) != 0);
}

bool PlotPolyline(DeviceContext& dc, const PenInfo& pen, const POINT* points, int count)
{
    std::vector<POINT> pixels;
    for (int i = 0; i + 1 < count; ++i)
        LinePixels(points[i], points[i + 1], pixels);
    return PlotStyled(dc, pen, pixels);
}

}  // namespace

bool StrokePolyline(DeviceContext& dc, const POINT* points, int count)
{
    const PenInfo pen = PenOf(dc);
    // Having nothing to draw counts as success, which lets LineTo advance the current position
    // even with a null pen.
    if (pen.null || points == nullptr || count < 2)
        return true;
    if (DriverTakesPen(dc, pen)) {
        std::vector<POINT> copy(points, points + count);
        const DdiResult r = gdi::DcOutput(dc, OS_POLYLINE, count, copy.data(), true, false);
        // Only Declined leads to the fallbacks below; a failure is reported to the caller at once.
        if (r != DdiResult::Declined)
            return r == DdiResult::Done;
    }
    // PenOf has already made wide styled pens solid, so filling the outline loses no dashes.
    if (pen.width > 1)
        return FillSpans(dc, WidePolylineSpans(points, count, pen.width), Paint::Pen);
    return PlotPolyline(dc, pen, points, count);
}

}  // namespace gdraw

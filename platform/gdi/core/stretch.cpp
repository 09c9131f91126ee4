// StretchBlt: the driver's STRETCHBLT when it takes the call, else GDI's
// own stretching by column copies and row copies through scratch bitmaps,
// with the three stretch modes (COLORONCOLOR drops rows and columns,
// BLACKONWHITE ANDs them together, WHITEONBLACK ORs them) and mirroring by
// negative extents. A negative extent names the rectangle from x + width to
// x, the way a positive one names x to x + width.
#include "dc_internal.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace gdi {

namespace {

// Source range [first, last) of destination index i of n, from m source
// indexes.
void SourceRange(int i, int n, int m, int* first, int* last)
{
    *first = static_cast<int>(static_cast<long long>(i) * m / n);
    *last = std::max(*first + 1, static_cast<int>(static_cast<long long>(i + 1) * m / n));
}

// The operation that folds further dropped rows or columns into a kept one.
DWORD FoldOperation(int stretchMode)
{
    return stretchMode == BLACKONWHITE ? SRCAND : SRCPAINT;
}

struct Axis {
    int from;     // first source index (left or top)
    int count;    // source indexes
    int size;     // destination indexes
    bool mirror;
};

Axis MakeAxis(int src, int srcExtent, int destExtent)
{
    int from = srcExtent < 0 ? src + srcExtent : src;
    return {from, std::abs(srcExtent), std::abs(destExtent), (srcExtent < 0) != (destExtent < 0)};
}

// One pass: copies source columns (horizontal) or rows into the
// destination's, folding several into one when shrinking in the AND and OR
// modes.
bool StretchPass(DeviceContext& to, DeviceContext& from, int fromX, int fromY, const Axis& axis, int across,
                 bool horizontal, int stretchMode)
{
    bool fold = stretchMode != COLORONCOLOR;
    for (int i = 0; i < axis.size; ++i) {
        int first, last;
        SourceRange(i, axis.size, axis.count, &first, &last);
        if (!fold)
            last = first + 1;
        for (int j = first; j < last; ++j) {
            int k = axis.mirror ? axis.count - 1 - j : j;
            DWORD rop = j == first ? SRCCOPY : FoldOperation(stretchMode);
            DdiResult r = horizontal ? DcBitBlt(to, i, 0, 1, across, &from, fromX + k, fromY, rop)
                                     : DcBitBlt(to, 0, i, across, 1, &from, fromX, fromY + k, rop);
            if (r != DdiResult::Done)
                return false;
        }
    }
    return true;
}

bool Identity(const Axis& axis)
{
    return axis.count == axis.size && !axis.mirror;
}

DdiResult SimulateStretch(DeviceContext& dc, const RECT& dest, DeviceContext& src, const Axis& ax, const Axis& ay,
                          DWORD rop)
{
    int planes = DcSurfacePlanes(src), bits = DcSurfaceBits(src);
    DeviceContext* current = &src;
    int cx = ax.from, cy = ay.from;
    std::optional<ScratchDC> columns, rows;
    if (!Identity(ax)) {
        columns.emplace(src.device, ax.size, ay.count, planes, bits);
        if (!columns->ok() || !StretchPass(columns->dc(), *current, cx, cy, ax, ay.count, true, dc.s.stretchMode))
            return DdiResult::Failed;
        current = &columns->dc(), cx = 0, cy = 0;
    }
    if (!Identity(ay)) {
        rows.emplace(src.device, ax.size, ay.size, planes, bits);
        if (!rows->ok() || !StretchPass(rows->dc(), *current, cx, cy, ay, ax.size, false, dc.s.stretchMode))
            return DdiResult::Failed;
        current = &rows->dc(), cx = 0, cy = 0;
    }
    // The last copy converts between formats with the source DC's colours.
    current->s.bkColor = src.s.bkColor;
    current->s.textColor = src.s.textColor;
    current->invalidateRealised();
    return DcBitBlt(dc, dest.left, dest.top, ax.size, ay.size, current, cx, cy, rop);
}

}  // namespace

DdiResult DcStretchBlt(DeviceContext& dc, int x, int y, int width, int height, DeviceContext* src, int sx, int sy,
                       int srcWidth, int srcHeight, DWORD rop)
{
    if (width == 0 || height == 0)
        return DdiResult::Done;
    RECT dest = NormalizedRect(x, y, x + width, y + height);
    if (!RopUsesSource(rop))
        return DcBitBlt(dc, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, nullptr, 0, 0, rop);
    if (!src || srcWidth == 0 || srcHeight == 0 || dc.type == DcType::Info || src->type == DcType::Info)
        return DdiResult::Failed;
    Axis ax = MakeAxis(sx, srcWidth, width), ay = MakeAxis(sy, srcHeight, height);
    if (Identity(ax) && Identity(ay))
        return DcBitBlt(dc, dest.left, dest.top, ax.size, ay.size, src, ax.from, ay.from, rop);
    if (DDI_STRETCHBLT stretch = dc.device->entries.StretchBlt) {
        DRAWMODE mode = BlitDrawMode(dc, src);
        LPPBRUSH brush = RopUsesPattern(rop) ? DcPhysicalBrush(dc) : nullptr;
        bool declined = false, first = true;
        for (const RECT& clip : DcClipRects(dc)) {
            int r = stretch(DcSurface(dc), x, y, width, height, DcSurface(*src), sx, sy, srcWidth, srcHeight, rop,
                            brush, &mode, &clip);
            if (r == DDI_DECLINED && first) {
                declined = true;
                break;
            }
            first = false;
        }
        if (!declined)
            return DdiResult::Done;
    }
    return SimulateStretch(dc, dest, *src, ax, ay, rop);
}

}  // namespace gdi

using namespace gdi;

BOOL StretchBlt(HDC hdcDest, int X, int Y, int nWidth, int nHeight, HDC hdcSrc, int XSrc, int YSrc, int nSrcWidth,
                int nSrcHeight, DWORD dwRop)
{
    DeviceContext* dc = LookupDC(hdcDest);
    if (!dc)
        return FALSE;
    DeviceContext* src = RopUsesSource(dwRop) ? LookupDC(hdcSrc) : nullptr;
    if (RopUsesSource(dwRop) && !src)
        return FALSE;
    POINT a = DcToDevice(*dc, {X, Y});
    POINT b = DcToDevice(*dc, {X + nWidth, Y + nHeight});
    POINT sa{0, 0}, sb{0, 0};
    if (src) {
        sa = DcToDevice(*src, {XSrc, YSrc});
        sb = DcToDevice(*src, {XSrc + nSrcWidth, YSrc + nSrcHeight});
    }
    return DcStretchBlt(*dc, a.x, a.y, b.x - a.x, b.y - a.y, src, sa.x, sa.y, sb.x - sa.x, sb.y - sa.y, dwRop) ==
           DdiResult::Done;
}

// FillRect, FrameRect, InvertRect and DrawFocusRect: USER's rectangle calls
// carried out as block transfers with a brush.
#include <vector>

#include "../gdi_internal.h"
#include "gdi_draw.h"

namespace {

using gdi::DcBitBlt;
using gdi::DdiResult;
using gdi::DeviceContext;

struct Bar {
    int x, y, w, h;
};

// The four one-pixel sides of a rectangle, each pixel in one side only.
std::vector<Bar> FrameBars(const RECT& r)
{
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    std::vector<Bar> bars;
    if (w <= 0 || h <= 0)
        return bars;
    // A 5 x 4 rectangle yields bars of 5, 5, 2 and 2 pixels, 14 in all. No pixel may appear twice,
    // because DrawFocusRect combines by XOR and a second pass would undo the first. The size
    // checks below keep this true for rectangles one pixel high or wide.
    bars.push_back({r.left, r.top, w, 1});
    if (h > 1)
        bars.push_back({r.left, r.bottom - 1, w, 1});
    if (h > 2) {
        bars.push_back({r.left, r.top + 1, 1, h - 2});
        if (w > 1)
            bars.push_back({r.right - 1, r.top + 1, 1, h - 2});
    }
    return bars;
}

bool BlitBars(DeviceContext& dc, const std::vector<Bar>& bars, DWORD rop, LPPBRUSH brush)
{
    // Stops at the first failure, leaving earlier bars drawn. An empty list succeeds, so FrameRect
    // returns 1 for an empty rectangle.
    for (const Bar& b : bars)
        if (DcBitBlt(dc, b.x, b.y, b.w, b.h, nullptr, 0, 0, rop, brush) == DdiResult::Failed)
            return false;
    return true;
}

// The brush realised for the DC; false for a null brush or a refusal.
bool RealizeHandle(DeviceContext& dc, HBRUSH hBrush, std::vector<BYTE>& out)
{
    const gdi::BrushObject* brush = gdi::LookupBrush(hBrush);
    if (brush == nullptr || brush->logBrush.lbStyle == BS_NULL)
        return false;
    return gdi::DcRealizeBrush(dc, brush->logBrush, brush->pattern.get(), out);
}

// The 50% grey checkerboard of focus rectangles, realised with black for
// its 0 bits and white for its 1 bits, so that XOR inverts every other pixel.
bool RealizeFocusBrush(DeviceContext& dc, std::vector<BYTE>& out)
{
    std::unique_ptr<gdi::BitmapObject> pattern = gdi::MakeBitmap(8, 8, 1, 1);
    if (!pattern)
        return false;
    // The two bytes are complements, so the set pixels shift by one column from row to row. Rows
    // are addressed through bmWidthBytes because a bitmap row can be longer than its one byte of
    // pixels.
    for (int y = 0; y < 8; ++y)
        pattern->header.bmBits[y * pattern->header.bmWidthBytes] = (y % 2 == 0) ? 0x55 : 0xAA;
    const COLORREF text = dc.s.textColor;
    const COLORREF bk = dc.s.bkColor;
    // The brush description carries no colours for the pattern's bits, so the DC's text and
    // background colours are replaced for the duration of the call.
    dc.s.textColor = RGB(0, 0, 0);
    dc.s.bkColor = RGB(255, 255, 255);
    dc.invalidateRealised();
    const LOGBRUSH logBrush = {BS_PATTERN, 0, 0};
    // The result is held until the colours are back, so a failed realisation restores the DC as
    // well.
    const bool ok = gdi::DcRealizeBrush(dc, logBrush, pattern.get(), out);
    dc.s.textColor = text;
    dc.s.bkColor = bk;
    dc.invalidateRealised();
    return ok;
}

}  // namespace

int FillRect(HDC hdc, const RECT* lpRect, HBRUSH hBrush)
{
    DeviceContext* dc = gdi::LookupDC(hdc);
    std::vector<BYTE> brush;
    // The brush is realised before the rectangle is examined, so a null brush returns 0 even when
    // the rectangle is empty, while an empty rectangle with a usable brush returns 1.
    if (dc == nullptr || lpRect == nullptr || !RealizeHandle(*dc, hBrush, brush))
        return 0;
    const RECT r = gdi::DcRectToDevice(*dc, *lpRect);
    if (r.right <= r.left || r.bottom <= r.top)
        return 1;
    return DcBitBlt(*dc, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, 0, 0, PATCOPY,
                    brush.data()) != DdiResult::Failed;
}

int FrameRect(HDC hdc, const RECT* lpRect, HBRUSH hBrush)
{
    DeviceContext* dc = gdi::LookupDC(hdc);
    std::vector<BYTE> brush;
    if (dc == nullptr || lpRect == nullptr || !RealizeHandle(*dc, hBrush, brush))
        return 0;
    // The bars are cut after conversion to device units, so the frame is one device pixel thick
    // whatever the mapping.
    return BlitBars(*dc, FrameBars(gdi::DcRectToDevice(*dc, *lpRect)), PATCOPY, brush.data()) ? 1 : 0;
}

void InvertRect(HDC hdc, const RECT* lpRect)
{
    DeviceContext* dc = gdi::LookupDC(hdc);
    if (dc == nullptr || lpRect == nullptr)
        return;
    const RECT r = gdi::DcRectToDevice(*dc, *lpRect);
    // DSTINVERT reads only the destination, so no brush is needed, and inverting the same
    // rectangle again restores it.
    if (r.right > r.left && r.bottom > r.top)
        DcBitBlt(*dc, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, 0, 0, DSTINVERT);
}

void DrawFocusRect(HDC hdc, const RECT* lpRect)
{
    DeviceContext* dc = gdi::LookupDC(hdc);
    std::vector<BYTE> brush;
    if (dc == nullptr || lpRect == nullptr || !RealizeFocusBrush(*dc, brush))
        return;
    // XOR with black leaves a pixel alone and XOR with white inverts it, so drawing the same
    // rectangle a second time with the same brush alignment removes it.
    BlitBars(*dc, FrameBars(gdi::DcRectToDevice(*dc, *lpRect)), PATINVERT, brush.data());
}

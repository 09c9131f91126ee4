// FASTBORDER: the four bands of a window frame, drawn with the brush under
// a raster operation that reads no source.
#include "kavex801.h"

#include <algorithm>

namespace kavex {

namespace {

// The band cut by the clip rectangle, blitted; true when nothing failed.
bool Band(LPPDEVICE device, RECT band, const RECT* clip, DWORD rop, LPPBRUSH brush, DRAWMODE* mode)
{
    if (clip) {
        band.left = std::max(band.left, clip->left);
        band.top = std::max(band.top, clip->top);
        band.right = std::min(band.right, clip->right);
        band.bottom = std::min(band.bottom, clip->bottom);
    }
    if (band.left >= band.right || band.top >= band.bottom)
        return true;
    return BITBLT(device, band.left, band.top, nullptr, 0, 0, band.right - band.left, band.bottom - band.top, rop,
                  brush, mode) != 0;
}

}  // namespace

int FASTBORDER(const RECT* lpRect, int nHorizBorder, int nVertBorder, DWORD Rop3, LPPDEVICE lpDestDev,
               LPPBRUSH lpPBrush, DRAWMODE* lpDrawMode, const RECT* lpClipRect)
{
    if (!lpRect || !lpDestDev || nHorizBorder < 0 || nVertBorder < 0)
        return 0;
    const RECT& r = *lpRect;
    int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0)
        return 1;
    // Bands never overlap, so an inverting operation touches each pixel once.
    int top = std::min(nVertBorder, height);
    int bottom = std::min(nVertBorder, height - top);
    int left = std::min(nHorizBorder, width);
    int right = std::min(nHorizBorder, width - left);
    const RECT bands[4] = {
        {r.left, r.top, r.right, r.top + top},
        {r.left, r.bottom - bottom, r.right, r.bottom},
        {r.left, r.top + top, r.left + left, r.bottom - bottom},
        {r.right - right, r.top + top, r.right, r.bottom - bottom},
    };
    for (const RECT& band : bands)
        if (!Band(lpDestDev, band, lpClipRect, Rop3, lpPBrush, lpDrawMode))
            return 0;
    return 1;
}

}  // namespace kavex

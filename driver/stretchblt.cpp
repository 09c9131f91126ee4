// STRETCHBLT: whole-number enlargement of 8-bit pictures by pixel
// replication; every other stretch is declined for GDI to carry out.
#include "kavex801.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kavex {

namespace {

const WORD kSourceCopy = 0x00CC;

// Each extent is positive and enlarged by a whole factor of at least 2.
bool WholeEnlargement(int destExtent, int srcExtent)
{
    return destExtent > 0 && srcExtent > 0 && srcExtent < destExtent && destExtent % srcExtent == 0;
}

bool IsScreenDevice(LPPDEVICE device)
{
    return DdiDeviceType(device) != 0;
}

struct Stretch {
    Surface dst, src;
    long dx, dy, sx, sy, sw, sh;  // source rectangle and where it lands
    int fx, fy;                   // factors
};

// Cuts the source rectangle to the source, moving the destination by the
// enlarged amount.
void ClipSource(long* s, long* d, long* extent, int factor, int limit)
{
    if (*s < 0) {
        *d -= *s * factor;
        *extent += *s;
        *s = 0;
    }
    if (*s + *extent > limit)
        *extent = limit - *s;
}

void ReplicatePixels(const Stretch& t, const RECT& area)
{
    std::vector<BYTE> line(static_cast<size_t>(t.sw));
    for (long y = area.top; y < area.bottom; ++y) {
        // Through a buffer: the screen shows one bank at a time.
        long sy = t.sy + (y - t.dy) / t.fy;
        std::memcpy(line.data(), ScanLine(t.src, static_cast<int>(sy)) + t.sx, line.size());
        BYTE* out = ScanLine(t.dst, static_cast<int>(y));
        for (long x = area.left; x < area.right; ++x)
            out[x] = line[static_cast<size_t>((x - t.dx) / t.fx)];
    }
}

}  // namespace

int STRETCHBLT(LPPDEVICE lpDestDev, int DestX, int DestY, int DestXExt, int DestYExt, LPPDEVICE lpSrcDev, int SrcX,
               int SrcY, int SrcXExt, int SrcYExt, DWORD Rop3, LPPBRUSH, DRAWMODE*, const RECT* lpClipRect)
{
    if (HIWORD(Rop3) != kSourceCopy || !WholeEnlargement(DestXExt, SrcXExt) || !WholeEnlargement(DestYExt, SrcYExt))
        return DDI_DECLINED;
    if (!lpDestDev || !lpSrcDev)
        return 0;
    if ((IsScreenDevice(lpDestDev) || IsScreenDevice(lpSrcDev)) && !gState.screenEnabled)
        return 0;
    Stretch t;
    if (!ResolveSurface(lpDestDev, &t.dst) || !ResolveSurface(lpSrcDev, &t.src) || IsMono(t.dst) || IsMono(t.src))
        return DDI_DECLINED;
    t.fx = DestXExt / SrcXExt;
    t.fy = DestYExt / SrcYExt;
    t.dx = DestX, t.dy = DestY, t.sx = SrcX, t.sy = SrcY, t.sw = SrcXExt, t.sh = SrcYExt;
    ClipSource(&t.sx, &t.dx, &t.sw, t.fx, t.src.width);
    ClipSource(&t.sy, &t.dy, &t.sh, t.fy, t.src.height);
    if (t.sw <= 0 || t.sh <= 0)
        return 1;
    RECT area = SurfaceClip(t.dst, lpClipRect);
    area.left = static_cast<int>(std::max<long>(area.left, t.dx));
    area.top = static_cast<int>(std::max<long>(area.top, t.dy));
    area.right = static_cast<int>(std::min<long>(area.right, t.dx + t.sw * t.fx));
    area.bottom = static_cast<int>(std::min<long>(area.bottom, t.dy + t.sh * t.fy));
    if (area.left < area.right && area.top < area.bottom)
        ReplicatePixels(t, area);
    return 1;
}

}  // namespace kavex

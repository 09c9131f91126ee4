// Smudge on a rectangle: around every second pixel of every second row two
// random pixels within d / 2 swap their colour indexes, so the rectangle's
// colours move about and no colour is added.
#include "effects.h"

#include "band_draw.h"
#include "effect_progress.h"
#include "globals.h"
#include "tools.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

const int kRandomRange = 32768;
const RECT kEverything = {INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};

// 0 .. d - 1, scaled from the generator's 0 .. 32767.
int RandomBelow(int d) { return (int)((long)(std::rand() % kRandomRange) * d / kRandomRange); }

// The rows within d / 2 of one grid row, as far as the buffer has them;
// every pixel a swap around that row may reach inside the buffer is here.
struct Strip {
    RECT area;     // buffer pixels
    int width;
    BYTE* pixels;  // rows of width bytes

    BOOL Holds(int x, int y) const
    {
        return x >= area.left && x <= area.right && y >= area.top && y <= area.bottom;
    }
    BYTE& At(int x, int y) const { return pixels[(size_t)(y - area.top) * width + (x - area.left)]; }
};

void SwapPair(const Strip& strip, int x, int y, int d)
{
    int half = d / 2;
    int px = x + RandomBelow(d) - half;
    int py = y + RandomBelow(d) - half;
    int qx = x + RandomBelow(d) - half;
    int qy = y + RandomBelow(d) - half;
    if (!strip.Holds(px, py) || !strip.Holds(qx, qy))
        return;
    std::swap(strip.At(px, py), strip.At(qx, qy));
}

} // namespace

int SmudgeRectSize() { return std::max(3, GetWidthBoxValue()) | 1; }

BOOL SmudgeRect(DrawingBuffer* buffer, HDC dc, const RECT& rect)
{
    RECT r, bounds;
    if (!dc || !ClipEffectRect(buffer, rect, &r) || !ClipEffectRect(buffer, kEverything, &bounds))
        return FALSE;
    int d = SmudgeRectSize();
    int half = d / 2;
    Strip strip = {{std::max(bounds.left, r.left - half), 0, std::min(bounds.right, r.right + half), 0}, 0, nullptr};
    strip.width = strip.area.right - strip.area.left + 1;
    std::unique_ptr<BYTE[]> pixels(new (std::nothrow) BYTE[(size_t)strip.width * d]);
    if (!pixels) {
        MemoryErrorBox();
        return FALSE;
    }
    strip.pixels = pixels.get();
    HANDLE band = buffer->bandBitmap;
    long gridRows = (r.bottom - r.top) / 2 + 1;
    EffectProgress progress(LargeEffectRect(r), "Smudging");
    for (long row = 0; row < gridRows; ++row) {
        int y = r.top + 2 * (int)row;
        strip.area.top = std::max(bounds.top, y - half);
        strip.area.bottom = std::min(bounds.bottom, y + half);
        const RECT& a = strip.area;
        if (!ReadIndexRect(band, dc, a.left, a.top, a.right, a.bottom, strip.pixels))
            return FALSE;
        for (int x = r.left; x <= r.right; x += 2)
            SwapPair(strip, x, y, d);
        if (!WriteIndexRect(band, dc, a.left, a.top, a.right, a.bottom, strip.pixels, strip.width))
            return FALSE;
        if (!progress.Step(row + 1, gridRows))
            break;
    }
    return TRUE;
}

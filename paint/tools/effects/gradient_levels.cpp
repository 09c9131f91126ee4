// The grey ramps of the gradient fill: bands 0..255 across, down, or in
// concentric rectangular rings with 255 in the middle.
#include "effects.h"

#include <algorithm>

namespace {

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

int BandCount(int size) { return std::clamp(size, 2, 256); }

int BandLevel(int k, int n) { return CeilDiv(k * 255, n - 1); }

void Fill(BYTE* levels, int width, int left, int top, int right, int bottom, int level)
{
    // A ring's band can reach past the opposite edge on tiny sizes: hold it in.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width - 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            levels[y * width + x] = (BYTE)level;
}

void Linear(BYTE* levels, int width, int height, bool across)
{
    int size = across ? width : height;
    int n = BandCount(size);
    for (int k = 0; k < n; ++k) {
        int from = k * size / n, to = (k + 1) * size / n - 1;
        if (across)
            Fill(levels, width, from, 0, to, height - 1, BandLevel(k, n));
        else
            Fill(levels, width, 0, from, width - 1, to, BandLevel(k, n));
    }
}

void Radial(BYTE* levels, int width, int height)
{
    // A band's far edge stops at the middle row and column, so that on odd
    // sizes its mirror does not cross the middle and the rings stay rectangles.
    int hw = CeilDiv(width, 2), hh = CeilDiv(height, 2);
    int nh = BandCount(hw), nv = BandCount(hh);
    for (int k = 0; k < nh; ++k) {
        int from = k * hw / nh, to = std::min((k + 1) * hw / nh, hw - 1);
        int top = k * hh / nh, bottom = std::min(height - 1, height - 1 - top);
        int level = BandLevel(k, nh);
        Fill(levels, width, from, top, to, bottom, level);
        Fill(levels, width, width - 1 - to, top, width - 1 - from, bottom, level);
    }
    for (int k = 0; k < nv; ++k) {
        int from = k * hh / nv, to = std::min((k + 1) * hh / nv, hh - 1);
        int left = k * hw / nv, right = width - 1 - left;
        int level = BandLevel(k, nv);
        Fill(levels, width, left, from, right, to, level);
        Fill(levels, width, left, height - 1 - to, right, height - 1 - from, level);
    }
}

} // namespace

BOOL GradientLevels(int type, int width, int height, BYTE* levels)
{
    if (!levels || width <= 0 || height <= 0)
        return FALSE;
    switch (type) {
    case kGradientHorizontal:
        Linear(levels, width, height, true);
        return TRUE;
    case kGradientVertical:
    case 103:
        Linear(levels, width, height, false);
        return TRUE;
    case kGradientRadial:
    case 104:
        Radial(levels, width, height);
        return TRUE;
    }
    return FALSE;
}

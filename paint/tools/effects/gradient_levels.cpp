// The grey ramps of the gradient fill: bands 0..255 across, down, or in
// concentric rectangular rings with 255 in the middle. The ramp is made a
// window of rows at a time, so that a large one never needs all its bytes.
#include "effects.h"

#include <algorithm>

namespace {

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

int BandCount(int size) { return std::clamp(size, 2, 256); }

int BandLevel(int k, int n) { return CeilDiv(k * 255, n - 1); }

// The rows first .. last of the ramp, held in levels (row first at the start).
struct RowWindow {
    BYTE* levels;
    int width;
    int first, last;
};

void Fill(const RowWindow& rows, int left, int top, int right, int bottom, int level)
{
    // A ring's band can reach past the opposite edge on tiny sizes: hold it in.
    left = std::max(left, 0);
    top = std::max(top, rows.first);
    right = std::min(right, rows.width - 1);
    bottom = std::min(bottom, rows.last);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            rows.levels[(size_t)(y - rows.first) * rows.width + x] = (BYTE)level;
}

void Linear(const RowWindow& rows, int height, bool across)
{
    int size = across ? rows.width : height;
    int n = BandCount(size);
    for (int k = 0; k < n; ++k) {
        int from = k * size / n, to = (k + 1) * size / n - 1;
        if (across)
            Fill(rows, from, 0, to, height - 1, BandLevel(k, n));
        else
            Fill(rows, 0, from, rows.width - 1, to, BandLevel(k, n));
    }
}

void Radial(const RowWindow& rows, int height)
{
    const int width = rows.width;
    // A band's far edge stops at the middle row and column, so that on odd
    // sizes its mirror does not cross the middle and the rings stay rectangles.
    int hw = CeilDiv(width, 2), hh = CeilDiv(height, 2);
    int nh = BandCount(hw), nv = BandCount(hh);
    for (int k = 0; k < nh; ++k) {
        int from = k * hw / nh, to = std::min((k + 1) * hw / nh, hw - 1);
        int top = k * hh / nh, bottom = std::min(height - 1, height - 1 - top);
        int level = BandLevel(k, nh);
        Fill(rows, from, top, to, bottom, level);
        Fill(rows, width - 1 - to, top, width - 1 - from, bottom, level);
    }
    for (int k = 0; k < nv; ++k) {
        int from = k * hh / nv, to = std::min((k + 1) * hh / nv, hh - 1);
        int left = k * hw / nv, right = width - 1 - left;
        int level = BandLevel(k, nv);
        Fill(rows, left, from, right, to, level);
        Fill(rows, left, height - 1 - to, right, height - 1 - from, level);
    }
}

} // namespace

BOOL GradientLevelRows(int type, int width, int height, int firstRow, int rows, BYTE* levels)
{
    if (!levels || width <= 0 || height <= 0 || rows <= 0 || firstRow < 0 || firstRow > height - rows)
        return FALSE;
    const RowWindow window = {levels, width, firstRow, firstRow + rows - 1};
    switch (type) {
    case kGradientHorizontal:
        Linear(window, height, true);
        return TRUE;
    case kGradientVertical:
    case 103:
        Linear(window, height, false);
        return TRUE;
    case kGradientRadial:
    case 104:
        Radial(window, height);
        return TRUE;
    }
    return FALSE;
}

BOOL GradientLevels(int type, int width, int height, BYTE* levels)
{
    return GradientLevelRows(type, width, height, 0, height, levels);
}

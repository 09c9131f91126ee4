// The gradient sample: the pattern box's small preview of the gradient, up
// to five solid bands from the secondary to the background colour, laid out
// as the gradient type lays its ramp.
#include "effects.h"

#include "pattern_box.h"
#include "settings.h"

#include <algorithm>

namespace {

const int kMostBands = 5;
const int kLargestSide = 32767;

int BandCount(int size) { return std::clamp(size, 2, kMostBands); }

// Band i of n: each channel linearly from the secondary to the background colour.
COLORREF BandColour(int i, int n)
{
    const COLORREF from = CurrentColour(CELL_SECONDARY), to = CurrentColour(CELL_BACKGROUND);
    auto mix = [i, n](int a, int b) { return a + (b - a) * i / (n - 1); };
    return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
               mix(GetBValue(from), GetBValue(to)));
}

// An inclusive rectangle in one solid colour.
void SolidBand(HDC dc, const RECT& band, COLORREF colour)
{
    if (band.right < band.left || band.bottom < band.top)
        return;
    HBRUSH brush = CreateSolidBrush(colour);
    if (!brush)
        return;
    const RECT exclusive = {band.left, band.top, band.right + 1, band.bottom + 1};
    FillRect(dc, &exclusive, brush);
    DeleteObject(brush);
}

void Columns(HDC dc, const RECT& r, int width)
{
    const int n = BandCount(width);
    for (int i = 0; i < n; ++i)
        SolidBand(dc, RECT{r.left + i * width / n, r.top, r.left + (i + 1) * width / n - 1, r.bottom}, BandColour(i, n));
}

void Rows(HDC dc, const RECT& r, int height)
{
    const int n = BandCount(height);
    for (int i = 0; i < n; ++i)
        SolidBand(dc, RECT{r.left, r.top + i * height / n, r.right, r.top + (i + 1) * height / n - 1}, BandColour(i, n));
}

// Concentric rectangles from the outside in, each inset by a step more.
void Rings(HDC dc, const RECT& r, int width, int height)
{
    const int n = BandCount(std::max(width / 2, height / 2));
    const int dx = width / 2 / n, dy = height / 2 / n;
    for (int i = 0; i < n; ++i)
        SolidBand(dc, RECT{r.left + i * dx, r.top + i * dy, r.right - i * dx, r.bottom - i * dy}, BandColour(i, n));
}

} // namespace

void GradientSample(HDC dc, const RECT& rect)
{
    const int width = rect.right - rect.left + 1, height = rect.bottom - rect.top + 1;
    if (!dc || width <= 0 || height <= 0 || width >= kLargestSide || height >= kLargestSide)
        return;
    switch (Settings.gradientType) {
    case GRADIENT_HORIZONTAL:
        Columns(dc, rect, width);
        break;
    case GRADIENT_RADIAL:
    case 104:
        Rings(dc, rect, width, height);
        break;
    default:
        Rows(dc, rect, height);
        break;
    }
}

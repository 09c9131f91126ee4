// BOXFUNCTION for the filled box (tool 11). The left button drags a rubber
// rectangle (exclusive-or on the window, Shift squares it by the aspect
// ratio, Escape cancels); its release paints the box into the drawing
// buffer or hands the rectangle to the current effect. The edits stay in the
// drawing buffer until the next commit, so Undo takes them back.
#include "effect_rect_tool.h"
#include "effects.h"
#include "rubber_drag.h"
#include "tools.h"

#include "pattern_box.h"
#include "settings.h"

#include <algorithm>

namespace {

const int kFormatDelta = 1501;

RECT Normalised(POINT a, POINT b)
{
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

BOOL IsEmpty(const RECT& r) { return r.right < r.left || r.bottom < r.top; }

void DrawBox(HDC dc, POINT start, POINT end)
{
    RECT r = Normalised(start, end);
    Rectangle(dc, r.left, r.top, r.right + 1, r.bottom + 1);
}

const RubberShape kBoxShape = {DrawBox, SnapToAspectSquare, ShowPositionAndDelta, kFormatDelta};

RubberDrag Box = {&kBoxShape, 0, {0, 0}, {0, 0}};

// ---------------------------------------------------------------------------
// Painting the finished rectangle

RECT BufferBounds(const DrawingBuffer& buffer) { return RECT{0, 0, buffer.width - 1, buffer.height - 1}; }

BOOL Clip(const RECT& r, const RECT& bounds, RECT* out)
{
    *out = RECT{std::max(r.left, bounds.left), std::max(r.top, bounds.top), std::min(r.right, bounds.right),
                std::min(r.bottom, bounds.bottom)};
    return !IsEmpty(*out);
}

// Fills r, held to the picture, with the brush selected into dc.
void FillPart(const DrawingBuffer& buffer, HDC dc, const RECT& r)
{
    RECT part;
    if (Clip(r, BufferBounds(buffer), &part))
        BandPatBlt(buffer.bandBitmap, dc, part.left, part.top, part.right - part.left + 1, part.bottom - part.top + 1,
                   PATCOPY);
}

void FillWithBrush(const DrawingBuffer& buffer, HDC dc, int cell, const RECT* parts, int count)
{
    HBRUSH brush = CurrentBrush(cell);
    if (!brush)
        return;
    UnrealizeObject(brush);
    SetBrushOrg(dc, -buffer.x, -buffer.y);
    HGDIOBJ old = SelectObject(dc, brush);
    for (int i = 0; i < count; ++i)
        FillPart(buffer, dc, parts[i]);
    SelectObject(dc, old);
}

// The border in the primary colour, the interior in the secondary colour or
// the gradient; a box too small for its border is all primary (all
// secondary without a border).
void PaintFilledBox(DrawingBuffer& buffer, HDC dc, const RECT& rect)
{
    int d = std::max(0, GetWidthBoxValue());
    int e = (int)((LONG)d * Settings.aspectRatio / 1000);
    FilledBoxParts parts = SplitFilledBox(rect, d, e);
    if (!parts.fits) {
        FillWithBrush(buffer, dc, d == 0 ? CELL_SECONDARY : CELL_PRIMARY, &rect, 1);
        return;
    }
    FillWithBrush(buffer, dc, CELL_PRIMARY, parts.bars, 4);
    RECT interior;
    if (!Clip(parts.interior, BufferBounds(buffer), &interior))
        return;
    if (ModeWordA & kEffectGradient)
        GradientFillRect(&buffer, dc, interior);
    else
        FillWithBrush(buffer, dc, CELL_SECONDARY, &interior, 1);
}

// The effects tested in the order of the effect rectangle's table.
struct RectEffect {
    WORD bitsA;
    WORD bitsB;
    BOOL (*apply)(DrawingBuffer* buffer, HDC dc, const RECT& rect);
};
const RectEffect kRectEffects[] = {
    {0, kEffectSmudge, SmudgeRect},          {kEffectBlend, 0, BlendRect},
    {kEffectContrast, 0, ContrastRect},      {kEffectTint, 0, TintRect},
    {kEffectBrightness, 0, BrightnessRect},  {0, kEffectTilePattern, TileRect},
};

const RectEffect* CurrentRectEffect()
{
    for (const RectEffect& effect : kRectEffects) {
        if ((ModeWordA & effect.bitsA) || (ModeWordB & effect.bitsB))
            return &effect;
    }
    return nullptr;
}

// Smudge moves pixels up to d / 2 beyond the rectangle.
RECT ChangedBy(const RectEffect* effect, const RECT& rect)
{
    int grow = effect && effect->apply == SmudgeRect ? SmudgeRectSize() : 1;
    return RECT{rect.left - grow, rect.top - grow, rect.right + grow, rect.bottom + grow};
}

BOOL PaintBox(DrawingBuffer* buffer, HDC dc, POINT start, POINT end, RECT* changed)
{
    RECT rect = Normalised(start, end);
    RECT clipped;
    if (!Clip(rect, BufferBounds(*buffer), &clipped))
        return FALSE;
    const RectEffect* effect = CurrentRectEffect();
    if (ModeWordA & (kEffectStandard | kEffectGradient))
        PaintFilledBox(*buffer, dc, rect);
    else if (effect)
        effect->apply(buffer, dc, clipped);
    *changed = ChangedBy(effect, clipped);
    return TRUE;
}

// ---------------------------------------------------------------------------
// The gesture

void OnButtonDown(HWND window, LPARAM lParam)
{
    if (!RubberCanBegin(Box, window))
        return;
    if ((ModeWordB & kEffectTilePattern) && !LoadTile())
        return;
    RubberBegin(Box, window, WM_LBUTTONDOWN, lParam);
}

void OnButtonUp(HWND window, WPARAM wParam, LPARAM lParam)
{
    // The information line keeps what the effect reported until the next move.
    if (RubberRelease(Box, window, WM_LBUTTONDOWN, wParam, lParam))
        PaintIntoDrawingBuffer(Box, PaintBox);
}

} // namespace

FilledBoxParts SplitFilledBox(const RECT& rect, int d, int e)
{
    FilledBoxParts parts = {};
    const RECT& r = rect;
    parts.fits = r.right - e >= r.left + e && r.bottom - d >= r.top + d;
    if (!parts.fits)
        return parts;
    parts.bars[0] = RECT{r.left, r.top, r.right, r.top + d - 1};
    parts.bars[1] = RECT{r.left, r.top, r.left + e - 1, r.bottom};
    parts.bars[2] = RECT{r.right - e + 1, r.top, r.right, r.bottom};
    parts.bars[3] = RECT{r.left, r.bottom - d + 1, r.right, r.bottom};
    parts.interior = RECT{r.left + e, r.top + d, r.right - e, r.bottom - d};
    return parts;
}

LRESULT BOXFUNCTION(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(window, lParam);
        break;
    case WM_LBUTTONUP:
        OnButtonUp(window, wParam, lParam);
        break;
    default:
        RubberDragMessage(Box, window, message, wParam, lParam);
        break;
    }
    return 0;
}

// Brightness, Contrast, Tint and Blend on rectangles of the drawing buffer
// (with their progress over large rectangles), and the brush's square under
// these effects.
#include "effects.h"

#include "band_draw.h"
#include "effect_progress.h"
#include "globals.h"
#include "pattern_box.h"
#include "views.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

// Changes palette indexes inside a clipped rectangle of the drawing buffer's band bitmap, by one
// of two routes. Brightness, contrast and tint replace each index through a cached 256-byte table,
// so a pixel's result depends on its own index alone. Blending mixes each pixel with its four
// neighbours and therefore slides a window of rows down the rectangle. Both routes write back as
// they go, so a read or write that fails midway leaves the earlier rows changed.
const int kChunkBytes = 32767;
const int kNotEnoughMemory = 3001;

void NotEnoughMemory() { ErrorBox(LoadText(kNotEnoughMemory)); }

// Gives null instead of throwing, which lets ApplyColorTable retry with a smaller chunk.
std::unique_ptr<BYTE[]> TryAllocate(size_t bytes) { return std::unique_ptr<BYTE[]>(new (std::nothrow) BYTE[bytes]); }

// The table belongs to the cache and is overwritten by a request for another kind, level or
// palette, so it is used at once and not kept.
BOOL TableRect(DrawingBuffer* buffer, HDC dc, const RECT& rect, int kind, int cell)
{
    if (!dc || !buffer)
        return FALSE;
    const BYTE* table = CachedEffectTable(kind, CurrentColour(cell), CurrentSlot().palette);
    return table && ApplyColorTable(buffer, dc, rect, table);
}

// The pixel counts twice and its neighbours once, six shares in all. Adding 2 before dividing
// rounds up from a remainder of 4: own 100 with neighbours 100, 100, 100 and 104 gives 606 / 6 =
// 101.
int Channel(const BYTE* values, BYTE own, BYTE left, BYTE right, BYTE above, BYTE below)
{
    return (2 * values[own] + values[left] + values[right] + values[above] + values[below] + 2) / 6;
}

} // namespace

BOOL ClipEffectRect(const DrawingBuffer* buffer, const RECT& rect, RECT* clipped)
{
    RECT pixels;
    if (!buffer || !buffer->bandBitmap || !clipped || !BandBitmapRect(buffer->bandBitmap, &pixels))
        return FALSE;
    clipped->left = std::max(rect.left, pixels.left);
    clipped->top = std::max(rect.top, pixels.top);
    // The band bitmap may be larger than the part of the picture it holds.
    clipped->right = std::min({rect.right, pixels.right, pixels.left + buffer->width - 1});
    clipped->bottom = std::min({rect.bottom, pixels.bottom, pixels.top + buffer->height - 1});
    return clipped->left <= clipped->right && clipped->top <= clipped->bottom;
}

BOOL ApplyColorTable(DrawingBuffer* buffer, HDC dc, const RECT& rect, const BYTE* table)
{
    RECT r;
    if (!dc || !table || !ClipEffectRect(buffer, rect, &r))
        return FALSE;
    int width = r.right - r.left + 1;
    // A width of 200 gives 163 rows a chunk. A width above 32767 divides to 0 and is raised to one
    // whole row.
    int rows = std::max(1, std::min(r.bottom - r.top + 1, kChunkBytes / width));
    std::unique_ptr<BYTE[]> chunk;
    // Halves the chunk until it can be had, and gives up only when a single row fails; no pixel
    // has been touched by then.
    while (!(chunk = TryAllocate((size_t)rows * width)) && rows > 1)
        rows /= 2;
    if (!chunk) {
        NotEnoughMemory();
        return FALSE;
    }
    // Without dialog text there is no Cancel, so the result of Step can be ignored below.
    EffectProgress progress(LargeEffectRect(r), nullptr);
    for (int top = r.top; top <= r.bottom; top += rows) {
        int bottom = std::min(r.bottom, top + rows - 1);
        size_t count = (size_t)(bottom - top + 1) * width;
        if (!ReadIndexRect(buffer->bandBitmap, dc, r.left, top, r.right, bottom, chunk.get()))
            return FALSE;
        for (size_t i = 0; i < count; ++i)
            chunk[i] = table[chunk[i]];
        if (!WriteIndexRect(buffer->bandBitmap, dc, r.left, top, r.right, bottom, chunk.get(), width))
            return FALSE;
        progress.Step(bottom - r.top + 1, r.bottom - r.top + 1);
    }
    return TRUE;
}

BOOL BrightnessRect(DrawingBuffer* buffer, HDC dc, const RECT& rect)
{
    return TableRect(buffer, dc, rect, kTableBrightness, CELL_EFFECT);
}

BOOL ContrastRect(DrawingBuffer* buffer, HDC dc, const RECT& rect)
{
    return TableRect(buffer, dc, rect, kTableContrast, CELL_EFFECT);
}

BOOL TintRect(DrawingBuffer* buffer, HDC dc, const RECT& rect)
{
    return TableRect(buffer, dc, rect, kTableTint, CELL_PRIMARY);
}

void MakeBlendPalette(HANDLE palette, BlendPalette* out)
{
    int count = std::min(std::max(PaletteCount(palette), 0), 256);
    for (int i = 0; i < 256; ++i) {
        COLORREF colour = i < count ? GetPaletteEntry(palette, i) : 0;
        out->red[i] = GetRValue(colour);
        out->green[i] = GetGValue(colour);
        out->blue[i] = GetBValue(colour);
    }
    out->palette = palette;
}

void BlendRow(const BlendPalette& colours, const BYTE* above, const BYTE* own, const BYTE* below, int width,
              BYTE* out)
{
    // Starts from a copy, so the end pixels and those skipped below keep their index.
    std::copy(own, own + width, out);
    for (int x = 1; x < width - 1; ++x) {
        BYTE c = own[x], l = own[x - 1], r = own[x + 1], a = above[x], b = below[x];
        // Indexes are compared, not colours; a uniform spot is left alone without a palette
        // search.
        if (c == l && c == r && c == a && c == b)
            continue;
        int red = Channel(colours.red, c, l, r, a, b);
        int green = Channel(colours.green, c, l, r, a, b);
        int blue = Channel(colours.blue, c, l, r, a, b);
        int nearest = NearestPaletteIndex(colours.palette, RGB(red, green, blue));
        if (nearest >= 0)
            out[x] = (BYTE)nearest;
    }
}

BOOL BlendRect(DrawingBuffer* buffer, HDC dc, const RECT& rect)
{
    RECT r;
    if (!dc || !ClipEffectRect(buffer, rect, &r))
        return FALSE;
    int width = r.right - r.left + 1;
    // Under three columns or rows there is no interior pixel, which counts as success.
    if (width < 3 || r.bottom - r.top < 2)
        return TRUE;
    auto colours = std::make_unique<BlendPalette>();
    MakeBlendPalette(CurrentSlot().palette, colours.get());
    std::unique_ptr<BYTE[]> window = TryAllocate((size_t)4 * width);
    if (!window) {
        NotEnoughMemory();
        return FALSE;
    }
    // Rows above, own and below hold the pixels as they were before; the
    // fourth row takes the result, so the rotation never reads a blended row.
    BYTE* rows[4] = {window.get(), window.get() + width, window.get() + 2 * width, window.get() + 3 * width};
    HANDLE band = buffer->bandBitmap;
    if (!ReadIndexRect(band, dc, r.left, r.top, r.right, r.top, rows[0]) ||
        !ReadIndexRect(band, dc, r.left, r.top + 1, r.right, r.top + 1, rows[1]))
        return FALSE;
    // Long rectangles show the dialog; a cancel keeps the rows blended so far.
    EffectProgress progress(r.bottom - r.top > kEffectProgressLimit, "Blending");
    for (int y = r.top + 1; y < r.bottom; ++y) {
        if (!ReadIndexRect(band, dc, r.left, y + 1, r.right, y + 1, rows[2]))
            return FALSE;
        BlendRow(*colours, rows[0], rows[1], rows[2], width, rows[3]);
        if (!WriteIndexRect(band, dc, r.left, y, r.right, y, rows[3], width))
            return FALSE;
        // Rotates only the first three pointers: own becomes above, below becomes own, and the old
        // above row is reused for the next read.
        std::rotate(rows, rows + 1, rows + 3);
        if (!progress.Step(y - r.top, r.bottom - r.top - 1))
            break;
    }
    return TRUE;
}

BOOL EffectBrushSquare(ViewRecord& view, DrawingBuffer* buffer, HDC dc, const RECT& square)
{
    if (ModeWordA & kEffectBlend)
        return BlendRect(buffer, dc, square);
    if (!(ModeWordA & (kEffectBrightness | kEffectContrast | kEffectTint)))
        return FALSE;
    // Starts again from the image's pixels, since overlapping squares of a stroke would otherwise
    // pass through the table repeatedly.
    RefreshDrawingBuffer(view, &square);
    if (ModeWordA & kEffectContrast)
        return ContrastRect(buffer, dc, square);
    if (ModeWordA & kEffectTint)
        return TintRect(buffer, dc, square);
    // Only brightness can be left here, given the test above.
    return BrightnessRect(buffer, dc, square);
}

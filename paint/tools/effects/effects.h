// The painting effects that change pixels already in the picture: the
// Brightness, Contrast and Tint colour tables (cached by kind and level
// colour), Blend over a four-row window, and the grey ramps of the gradient
// fill. Rectangles are inclusive, in drawing-buffer pixels.
#pragma once

#include "imagestore.h"

struct ViewRecord;

enum EffectTableKind { kTableNone = 0, kTableBrightness = 1, kTableTint = 2, kTableContrast = 3 };

// ---------------------------------------------------------------------------
// Colour tables

// The new HLS of one palette colour under the table kind; level is the
// level colour (the effect cell's grey, or the primary colour for Tint).
Hls BrightnessHls(Hls colour, Hls level);
Hls ContrastHls(Hls colour, Hls level);
// rgb is the entry's own colour; the mixture's hue needs it.
Hls TintHls(Hls colour, COLORREF rgb, Hls level, COLORREF levelRgb);

// Fills table (256 bytes) for the palette: entry i is the index nearest to
// palette colour i after the change; entries past the palette's count map to
// themselves. FALSE for a bad palette or kind.
BOOL BuildEffectTable(int kind, COLORREF level, HANDLE palette, BYTE* table);

// The cached table: rebuilt only when kind or level colour differ from the
// last request (or the palette handle does, since the table is built from
// it). 0 when it cannot be built.
const BYTE* CachedEffectTable(int kind, COLORREF level, HANDLE palette);
// Forgets the cached table (a palette was changed in place).
void DropEffectTable();

// ---------------------------------------------------------------------------
// Operations on the drawing buffer through a device context of the image's
// format; a null device context or buffer does nothing (FALSE).

// The rectangle held to the buffer's pixels; FALSE when nothing is left.
BOOL ClipEffectRect(const DrawingBuffer* buffer, const RECT& rect, RECT* clipped);

// Maps every index of the rectangle through table, in chunks of whole rows
// of at most 32767 bytes; "Not Enough Memory for Operation" when not even
// one row can be had (the rectangle stays as it was).
BOOL ApplyColorTable(DrawingBuffer* buffer, HDC dc, const RECT& rect, const BYTE* table);
BOOL BrightnessRect(DrawingBuffer* buffer, HDC dc, const RECT& rect);
BOOL ContrastRect(DrawingBuffer* buffer, HDC dc, const RECT& rect);
BOOL TintRect(DrawingBuffer* buffer, HDC dc, const RECT& rect);
// The interior pixels that differ from a neighbour become the palette colour
// nearest to their weighted mean; borders never change.
BOOL BlendRect(DrawingBuffer* buffer, HDC dc, const RECT& rect);
// The callers repaint the view over the rectangle.

// One blended row: above, own and below are rows of width indexes; out gets
// own with its interior pixels blended. The channels of the palette's
// entries (0 past its count) are looked up, the result's nearest entry
// searched in palette.
struct BlendPalette {
    BYTE red[256], green[256], blue[256];
    HANDLE palette;
};
void MakeBlendPalette(HANDLE palette, BlendPalette* out);
void BlendRow(const BlendPalette& colours, const BYTE* above, const BYTE* own, const BYTE* below, int width,
              BYTE* out);

// The brush step under Blend, Brightness, Contrast or Tint: the square
// (buffer pixels) is, except under Blend, first restored from the image,
// then changed by the current effect. FALSE when no such effect is current.
BOOL EffectBrushSquare(ViewRecord& view, DrawingBuffer* buffer, HDC dc, const RECT& square);

// ---------------------------------------------------------------------------
// Gradient ramps

enum { kGradientHorizontal = 100, kGradientVertical = 101, kGradientRadial = 102 };

// Fills levels (width x height bytes, row by row) with the grey ramp 0..255
// of the gradient type (103 draws as vertical, 104 as radial). FALSE for an
// empty size or unknown type.
BOOL GradientLevels(int type, int width, int height, BYTE* levels);
// Rows firstRow .. firstRow + rows - 1 of that ramp (rows x width bytes);
// FALSE as above, or for rows outside 0 .. height - 1.
BOOL GradientLevelRows(int type, int width, int height, int firstRow, int rows, BYTE* levels);

// ---------------------------------------------------------------------------
// Smudge, tile pattern and gradient fill (the callers repaint the view)

// Swaps random pairs of pixels around every second pixel of every second
// row; the pixels moved lie up to d / 2 outside the rectangle.
BOOL SmudgeRect(DrawingBuffer* buffer, HDC dc, const RECT& rect);
// SmudgeRect's d: the width box value, at least 3, odd.
int SmudgeRectSize();
// Loads the tile pattern's picture when it is not loaded yet; FALSE when no
// tile can be had.
BOOL LoadTile();
// Tiles laid from the rectangle's top-left corner, copied through the tile's
// mask (pixels of the transparency colour keep the picture).
BOOL TileRect(DrawingBuffer* buffer, HDC dc, const RECT& rect);
// A tile stamped at the start and at every line-width-th step of the line.
BOOL TileLine(DrawingBuffer* buffer, HDC dc, POINT start, POINT end);
// The grey ramp of the gradient type rendered in the colours from the
// secondary to the background colour.
BOOL GradientFillRect(DrawingBuffer* buffer, HDC dc, const RECT& rect);
// The small preview of the gradient in solid bands (the pattern box's cell).
void GradientSample(HDC dc, const RECT& rect);

// ---------------------------------------------------------------------------
// The gradient dialog (template 22): the radio buttons show the gradient
// type; OK stores it and repaints the pattern box; "Set H&alftones..." runs
// the halftone dialog.
BOOL GRADDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Runs it for "Set G&radient..." (705); 1 after OK.
int RunGradientDialog(HWND owner);

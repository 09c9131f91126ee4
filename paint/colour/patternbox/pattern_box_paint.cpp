// Painting the pattern box. The cells are drawn off screen in the image's
// own format (one bit, or 8 bits through the 256-colour driver with the
// image palette), so that each colour looks exactly as painting with it.
#include "effects.h"
#include "globals.h"
#include "imagestore.h"
#include "pattern_box.h"
#include "tile.h"

#include <vector>

namespace {

// Selects a pen and a brush into dc until destroyed.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ pen, HGDIOBJ brush)
        : dc_(dc), pen_(SelectObject(dc, pen)), brush_(SelectObject(dc, brush))
    {
    }
    ~Selected()
    {
        SelectObject(dc_, pen_);
        SelectObject(dc_, brush_);
    }

private:
    HDC dc_;
    HGDIOBJ pen_, brush_;
};

HGDIOBJ Stock(int object) { return GetStockObject(object); }

POINT Corner(int x, int y) { return POINT{x, y}; }

void Box(HDC dc, HBRUSH brush, const RECT& r, HGDIOBJ pen)
{
    Selected use(dc, pen, brush ? (HGDIOBJ)brush : Stock(NULL_BRUSH));
    DrawInclusiveRectangle(dc, Corner(r.left, r.top), Corner(r.right, r.bottom));
}

void SolidBox(HDC dc, COLORREF colour, const RECT& r, HGDIOBJ pen)
{
    HBRUSH brush = CreateSolidBrush(colour);
    Box(dc, brush, r, pen);
    DeleteObjectIfAny(brush);
}

bool ContrastCells() { return !PaletteDialogOpen && CurrentPaintEffect() == kPaintContrast; }

// Contrast: the level over its inverse grey, then the outline.
void SplitBox(HDC dc, COLORREF colour, const RECT& r)
{
    const int h = (r.bottom - r.top) / 2;
    const int inverse = 255 - GetGValue(colour);
    SolidBox(dc, colour, RECT{r.left, r.top, r.right, r.bottom - h}, Stock(NULL_PEN));
    SolidBox(dc, RGB(inverse, inverse, inverse), RECT{r.left, r.top + h + 1, r.right, r.bottom}, Stock(NULL_PEN));
    Box(dc, 0, r, Stock(BLACK_PEN));
}

void DrawCell(HDC dc, const ColorCell& cell)
{
    if (ContrastCells())
        SplitBox(dc, cell.colour, cell.rect);
    else
        SolidBox(dc, cell.colour, cell.rect, Stock(BLACK_PEN));
}

int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

// Standard: a filled shape (primary border, secondary fill) under a solid
// primary square, on the background.
void StandardBox(HDC dc, const RECT& r)
{
    Box(dc, CurrentBrush(CELL_BACKGROUND), r, Stock(BLACK_PEN));
    const int w2 = (r.right - r.left) / 2, h2 = (r.bottom - r.top) / 2;
    const int qw = w2 / 4, qh = h2 / 4;
    const int g = Clamp(qw / 2 > qh / 2 ? qw / 2 : qh / 2, 2, 10);
    const HBRUSH primary = CurrentBrush(CELL_PRIMARY);
    Box(dc, primary, RECT{r.right - w2 - qw - g, r.bottom - h2 - qh - g, r.right - qw, r.bottom - qh},
        Stock(BLACK_PEN));
    Box(dc, CurrentBrush(CELL_SECONDARY), RECT{r.right - w2 - qw, r.bottom - h2 - qh, r.right - qw - g, r.bottom - qh - g},
        Stock(BLACK_PEN));
    Box(dc, primary, RECT{r.left + qw, r.top + qh, r.left + w2 + qw, r.top + h2 + qh}, Stock(BLACK_PEN));
}

// Effects that ignore colours: a white box crossed from corner to corner.
void CrossedBox(HDC dc, const RECT& r)
{
    Box(dc, (HBRUSH)Stock(WHITE_BRUSH), r, Stock(BLACK_PEN));
    Selected use(dc, Stock(BLACK_PEN), Stock(NULL_BRUSH));
    MoveTo(dc, r.left, r.top);
    LineTo(dc, r.right, r.bottom);
    MoveTo(dc, r.left, r.bottom);
    LineTo(dc, r.right, r.top);
}

void DrawColorBox(HDC dc)
{
    const RECT& r = PatternBox.colorBox;
    switch (CurrentPaintEffect()) {
    case kPaintBlend:
    case kPaintSmudge:
        CrossedBox(dc, r);
        break;
    case kPaintBrightness:
        Box(dc, CurrentBrush(CELL_EFFECT), r, Stock(BLACK_PEN));
        break;
    case kPaintContrast:
        if (ContrastCells())
            SplitBox(dc, CurrentColour(CELL_EFFECT), r);
        else
            Box(dc, CurrentBrush(CELL_EFFECT), r, Stock(BLACK_PEN));
        break;
    case kPaintTint:
        Box(dc, CurrentBrush(CELL_PRIMARY), r, Stock(BLACK_PEN));
        break;
    case kPaintTile: {
        HBRUSH fill = CurrentBrush(CELL_BACKGROUND) ? CurrentBrush(CELL_BACKGROUND) : CurrentBrush(CELL_EFFECT);
        Box(dc, fill ? fill : (HBRUSH)Stock(WHITE_BRUSH), r, Stock(BLACK_PEN));
        DrawTilePreview(dc, r);  // inside the outline
        break;
    }
    case kPaintGradient: {
        const int side = r.right - r.left < r.bottom - r.top ? r.right - r.left : r.bottom - r.top;
        const int inset = Clamp(side / 3, 1, 4);
        Box(dc, CurrentBrush(CELL_PRIMARY), r, inset <= 2 ? Stock(NULL_PEN) : Stock(BLACK_PEN));
        GradientSample(dc, RECT{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset});
        break;
    }
    case kPaintStandard:
        StandardBox(dc, r);
        break;
    }
}

void DrawAll(HDC dc, const RECT& update)
{
    FillRect(dc, &update, (HBRUSH)Stock(WHITE_BRUSH));
    DrawColorBox(dc);
    for (int i = 0; i < PatternBox.cellCount; i++)
        DrawCell(dc, PatternBox.cells[i]);
}

bool MonochromeCells()
{
    const ImageSlot& slot = CurrentSlot();
    const PaintEffect effect = CurrentPaintEffect();
    return !slot.pixels || !slot.palette || slot.colours == 2 ||
           (!PaletteDialogOpen && (effect == kPaintBrightness || effect == kPaintContrast));
}

// The 8-bit cells hold image-palette indexes; like the views, each becomes
// the display entry nearest to its colour, since the display keeps some of
// its entries for itself (a grey picture's darkest and lightest greys would
// otherwise show as the display's own colours).
void MapToDisplayIndexes(HDC dc, HBITMAP bitmap, const RECT& client)
{
    BYTE nearest[256];
    if (!DisplayIndexTable(dc, CurrentSlot().palette, nearest))
        return;
    const LONG rowBytes = (client.right + 1) & ~1;  // rows of whole 16-bit words
    std::vector<BYTE> bits((size_t)(rowBytes * client.bottom));
    const LONG size = (LONG)bits.size();
    if (GetBitmapBits(bitmap, size, bits.data()) != size)
        return;
    for (BYTE& index : bits)
        index = nearest[index];
    SetBitmapBits(bitmap, (DWORD)size, bits.data());
}

// Draws off screen and copies to dc; FALSE when the bitmap or its device
// context cannot be made.
BOOL DrawOffScreen(HDC dc, const RECT& client, const RECT& update)
{
    const bool mono = MonochromeCells();
    // 8-bit cells show as display indexes, right only on a 256-colour display.
    if (!mono && Startup.displayCaps.colours != 256)
        return FALSE;
    const int bits = mono ? 1 : 8;
    HBITMAP bitmap = CreateBitmap(client.right, client.bottom, 1, (UINT)bits, nullptr);
    HDC memory = bitmap ? FormatMemoryDC(bits, 1) : 0;
    const HGDIOBJ previous = memory ? SelectObject(memory, bitmap) : 0;
    if (previous) {
        DrawAll(memory, update);
        if (!mono)
            MapToDisplayIndexes(dc, bitmap, client);
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        BitBlt(dc, update.left, update.top, update.right - update.left, update.bottom - update.top, memory,
               update.left, update.top, SRCCOPY);
        SelectObject(memory, previous);
    }
    DeleteDCIfAny(memory);
    DeleteObjectIfAny(bitmap);
    return previous != 0;
}

}  // namespace

void PaintPatternBox(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    if (client.right > 0 && client.bottom > 0 && !DrawOffScreen(dc, client, paint.rcPaint))
        DrawAll(dc, paint.rcPaint);
    EndPaint(window, &paint);
}

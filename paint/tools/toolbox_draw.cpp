// Drawing the toolbox: faces with their outline, the record pictures, the
// selection mark, the dimming of disabled buttons and the effect label.
#include "toolbox_draw.h"
#include "tools.h"

#include <cstring>

namespace {

// Paints the toolbox from ToolboxRecords, whose rectangles must already be laid out, because
// painting only reads them. The button width is worked out again from the client height at each
// paint and selects the outline, the picture and the insets. LabelStringId links the two halves:
// layout reserves a band for the label and painting fills it. Slots are drawn in ascending order,
// so a half button comes after the full button it lies on.
const int kLabelPoints = 8;
const int kLabelGap = 2;
const int kLabelFallbackHeight = 20;
const int kLabelCharacters = 20;

int LabelStringId = 0;

// Fills the inclusive rectangle (l, t) - (r, b).
void Fill(HDC dc, int l, int t, int r, int b, int stockBrush)
{
    // FillRect leaves out the right column and bottom row, hence the added pixel: l = r = 5 still
    // fills one column.
    RECT area = {l, t, r + 1, b + 1};
    FillRect(dc, &area, (HBRUSH)GetStockObject(stockBrush));
}

int ButtonWidthOf(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    return ToolboxButtonSize(client.bottom).width;
}

void DrawFace(HDC dc, const RECT& r, int w)
{
    Fill(dc, r.left, r.top, r.right, r.bottom, WHITE_BRUSH);
    // Small buttons get four separate edges that stop one pixel short of the corners, which stay
    // white and look rounded.
    if (w < 16) {
        Fill(dc, r.left + 1, r.top, r.right - 1, r.top, BLACK_BRUSH);
        Fill(dc, r.left + 1, r.bottom, r.right - 1, r.bottom, BLACK_BRUSH);
        Fill(dc, r.left, r.top + 1, r.left, r.bottom - 1, BLACK_BRUSH);
        Fill(dc, r.right, r.top + 1, r.right, r.bottom - 1, BLACK_BRUSH);
        return;
    }
    RECT outline = {r.left, r.top, r.right + 1, r.bottom + 1};
    FrameRect(dc, &outline, (HBRUSH)GetStockObject(BLACK_BRUSH));
    Fill(dc, r.left + 1, r.top + 1, r.right - 1, r.top + 2, GRAY_BRUSH);
    Fill(dc, r.left + 1, r.top + 1, r.left + 2, r.bottom - 1, GRAY_BRUSH);
    // The black edges come after the grey ones and so take the top right and bottom left corners,
    // where the two-pixel strips overlap.
    Fill(dc, r.right - 2, r.top + 1, r.right - 1, r.bottom - 1, BLACK_BRUSH);
    Fill(dc, r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1, BLACK_BRUSH);
}

int PictureOffset(int w)
{
    if (w == 15)
        return 2;
    return w == 24 ? 4 : 3;
}

BOOL EightColourForm()
{
    return Startup.winMajor == 2 && Startup.displayCaps.colours == 8;
}

// A missing bitmap leaves the face without a picture.
void DrawPicture(HDC dc, const ToolboxRecord& record, int w)
{
    if (!record.bitmap)
        return;
    int id = ToolboxBitmapId(record.bitmap, w, EightColourForm());
    HBITMAP picture = LoadBitmap(Startup.instance, MAKEINTRESOURCE(id));
    if (!picture)
        return;
    HDC memory = CreateCompatibleDC(dc);
    if (memory) {
        BITMAP info = {};
        GetObject(picture, sizeof info, &info);
        HGDIOBJ old = SelectObject(memory, picture);
        // Blitting a monochrome bitmap to a colour device turns its 0 bits into the text colour
        // and its 1 bits into the background colour, so both are set first.
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        int offset = PictureOffset(w);
        BitBlt(dc, record.rect.left + offset, record.rect.top + offset, info.bmWidth, info.bmHeight, memory, 0, 0,
               SRCCOPY);
        // The bitmap has to leave the memory context before DeleteObject can free it.
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    DeleteObject(picture);
}

BOOL SharesButton(int slot)
{
    // The first test keeps slot + 1 inside the records; a hidden half leaves the whole button to
    // this slot.
    return slot < kToolboxSlots && (ToolboxRecords[slot + 1].flags & kSlotVisible) &&
           (ToolboxRecords[slot + 1].flags & kSlotHalf);
}

// The face inverted inside an inset; on a shared shape button only the
// half of the variant that is selected.
void DrawSelection(HDC dc, int slot, int w)
{
    const ToolboxRecord& record = ToolboxRecords[slot];
    if (!(record.flags & kSlotSelected))
        return;
    // An inset of 3 clears the one-pixel outline and the two-pixel bevel of the larger faces.
    // Inverting twice would restore the face, so this relies on a freshly drawn one.
    int inset = w < 16 ? 1 : 3;
    RECT r = {record.rect.left + inset, record.rect.top + inset, record.rect.right - inset + 1,
              record.rect.bottom - inset + 1};
    // A half starts in mid-button and needs no left inset. For its partner at width 40 and left 1,
    // the exclusive right edge is 1 + 19 - 1 = 19, just short of the half's start at 20.
    if (record.flags & kSlotHalf)
        r.left = record.rect.left;
    else if (SharesButton(slot))
        r.right = record.rect.left + (w - 1) / 2 - (w == 40 ? 1 : 0);
    InvertRect(dc, &r);
}

void DrawDisabled(HDC dc, const RECT& r)
{
    // The mask mode ANDs light grey with what is there: white turns light grey and black stays
    // black. Dimming a shared half twice changes nothing more.
    int oldMode = SetROP2(dc, R2_MASKPEN);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    // A rectangle without pen leaves its right column and bottom row out.
    Rectangle(dc, r.left, r.top, r.right + 2, r.bottom + 2);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    // SetROP2 returns 0 on failure, in which case the default mode is set.
    SetROP2(dc, oldMode ? oldMode : R2_COPYPEN);
}

void DrawSlot(HDC dc, int slot, int w)
{
    const ToolboxRecord& record = ToolboxRecords[slot];
    if (!(record.flags & kSlotVisible))
        return;
    // A half draws no face or picture of its own; its mark goes onto the face that the slot before
    // it has just drawn.
    if (!(record.flags & kSlotHalf)) {
        DrawFace(dc, record.rect, w);
        DrawPicture(dc, record, w);
    }
    DrawSelection(dc, slot, w);
    if (record.flags & kSlotDisabled)
        DrawDisabled(dc, record.rect);
}

HFONT CreateLabelFont(HDC dc)
{
    // At 96 dots per inch this gives 96 * 8 / 72 = 10 pixels, rounded down. The caller deletes the
    // font.
    int height = GetDeviceCaps(dc, LOGPIXELSY) * kLabelPoints / 72;
    return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Helv");
}

void DrawLabel(HDC dc, int w)
{
    if (!LabelStringId)
        return;
    char text[kLabelCharacters + 1];
    std::strncpy(text, LoadText(LabelStringId), kLabelCharacters);
    // strncpy writes no terminator when the text fills all 20 characters.
    text[kLabelCharacters] = 0;
    HFONT font = CreateLabelFont(dc);
    HGDIOBJ old = font ? SelectObject(dc, font) : 0;
    int top = ToolboxRecords[4].rect.bottom + kLabelGap;
    // The height must match the one LayOutToolboxWindow reserves, or the label runs into the
    // buttons below: 10 + 2 = 12 at 96 dots per inch.
    RECT band = {1, top, 2 * w - 1, top + GetDeviceCaps(dc, LOGPIXELSY) * kLabelPoints / 72 + kLabelGap};
    int length = (int)std::strlen(text);
    int width = LOWORD(GetTextExtent(dc, text, length));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, RGB(255, 255, 255));
    // Text wider than the band is left-aligned, so its beginning stays readable and only the end
    // is clipped.
    UINT format = DT_SINGLELINE | (width <= band.right - band.left ? DT_CENTER : 0);
    DrawText(dc, text, length, &band, format);
    if (font) {
        SelectObject(dc, old);
        DeleteObject(font);
    }
}

} // namespace

// Only stores the id; the change shows after a new layout and a repaint.
void SetToolboxLabel(int stringId) { LabelStringId = stringId; }

void LayOutToolboxWindow(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    int labelHeight = 0;
    if (LabelStringId) {
        labelHeight = kLabelFallbackHeight;
        HDC dc = GetDC(window);
        if (dc) {
            labelHeight = GetDeviceCaps(dc, LOGPIXELSY) * kLabelPoints / 72 + kLabelGap;
            ReleaseDC(window, dc);
        }
    }
    LayOutToolbox(client.bottom, labelHeight);
}

int ToolboxBitmapId(int baseId, int buttonWidth, BOOL eightColourForm)
{
    int sizeOffset = 0;
    if (buttonWidth == 15)
        sizeOffset = 300;
    else if (buttonWidth == 24)
        sizeOffset = 200;
    else if (buttonWidth == 29)
        sizeOffset = 100;
    // Base 1002 at width 15 gives 1002 + 300 + 1000 = 2302 in monochrome.
    return baseId + sizeOffset + (eightColourForm ? 0 : 1000);
}

void PaintToolbox(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (dc && (ModeWordA & kLayoutToolbox)) {
        int w = ButtonWidthOf(window);
        for (int slot = 1; slot <= 4; ++slot)
            DrawSlot(dc, slot, w);
        DrawLabel(dc, w);
        for (int slot = 5; slot <= kToolboxSlots; ++slot)
            DrawSlot(dc, slot, w);
    }
    // Runs even when nothing was drawn, since BeginPaint must be paired with EndPaint.
    EndPaint(window, &paint);
}

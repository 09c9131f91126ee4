// TextOut, ExtTextOut and GetTextExtent.
//
// The driver's EXTTEXTOUT is asked first (STRBLT for a plain string when
// EXTTEXTOUT declines). When the driver declines, GDI draws the
// string itself: the glyphs go into a monochrome mask (ink 0, paper 1),
// which is blitted through the operation "source ? destination : pattern"
// with a brush of the text colour, so only ink pixels change; in opaque
// mode the character cells are first filled with the background colour.
// Underline and strike-out bars are always GDI's.
#include <algorithm>
#include <vector>

#include "fnt_font.h"
#include "gdi_text.h"
#include "text_layout.h"

namespace {

using gdi::DcBitBlt;
using gdi::DdiResult;
using gdi::DeviceContext;

// S ? D : P as a ternary operation code (bits 16-23).
const DWORD kRopPatternWhereSourceClear = 0x00B8074AUL;

// Intersects r with clip in place and tells whether anything is left. A null clip only tests r for
// emptiness. After false, r may be inverted (left beyond right), so callers must not use it.
bool Clip(RECT& r, const RECT* clip)
{
    if (clip != nullptr) {
        r.left = std::max(r.left, clip->left);
        r.top = std::max(r.top, clip->top);
        r.right = std::min(r.right, clip->right);
        r.bottom = std::min(r.bottom, clip->bottom);
    }
    return r.left < r.right && r.top < r.bottom;
}

// Takes r by value, so clipping does not alter the caller's rectangle. A rectangle clipped to
// nothing counts as success; false means that the brush or the blit failed.
bool FillWithColor(DeviceContext& dc, RECT r, const RECT* clip, COLORREF color)
{
    if (!Clip(r, clip))
        return true;
    std::vector<BYTE> brush;
    const LOGBRUSH solid = {BS_SOLID, color, 0};
    if (!gdi::DcRealizeBrush(dc, solid, nullptr, brush))
        return false;
    return DcBitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, 0, 0, PATCOPY, brush.data()) !=
           DdiResult::Failed;
}

// The mask of the string: rows of whole 16-bit words, 1 for paper.
std::vector<BYTE> BuildMask(const FONTINFO* font, LPCSTR text, int count, const std::vector<int>& advances,
                            int width, int& widthBytes)
{
    const int height = font->dfPixHeight;
    // Each row is rounded up to whole words: a width of 17 gives (32 / 16) * 2 = 4 bytes.
    widthBytes = ((width + 15) / 16) * 2;
    // The mask starts as all paper and glyphs only clear bits, so characters that overlap merge
    // instead of erasing each other.
    std::vector<BYTE> mask((size_t)widthBytes * height, 0xFF);
    int pen = 0;
    for (int i = 0; i < count; ++i) {
        const gtext::FntGlyph g = gtext::FntGlyphOf(font, (unsigned char)text[i]);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < g.width; ++x) {
                const int dx = pen + x;
                // Glyph bits lie in columns 8 pixels wide, each stored top to bottom: with height
                // 13, pixel x = 10, y = 2 is byte 1 * 13 + 2 = 15, bit 5. The range test comes
                // first because a negative advance can put the pen left of the mask.
                if (dx < 0 || dx >= width || !((g.bits[(x / 8) * height + y] >> (7 - x % 8)) & 1))
                    continue;
                mask[(size_t)y * widthBytes + dx / 8] &= (BYTE)~(0x80 >> (dx % 8));
            }
        pen += advances[(size_t)i];
    }
    return mask;
}

bool BlitMask(DeviceContext& dc, HDC hdc, const std::vector<BYTE>& mask, int width, int height, int x, int y,
              const RECT* clip)
{
    RECT r = {x, y, x + width, y + height};
    if (!Clip(r, clip))
        return true;
    std::vector<BYTE> ink;
    // The brush takes the text colour now, before the DC's colours are replaced for the blit
    // below.
    const LOGBRUSH solid = {BS_SOLID, dc.s.textColor, 0};
    if (!gdi::DcRealizeBrush(dc, solid, nullptr, ink))
        return false;
    HBITMAP bitmap = CreateBitmap(width, height, 1, 1, mask.data());
    HDC memory = CreateCompatibleDC(hdc);
    // The old bitmap is non-zero only if both objects were made and the selection worked, so it
    // also decides whether to blit and restore.
    const HBITMAP old = memory != 0 && bitmap != 0 ? (HBITMAP)SelectObject(memory, bitmap) : 0;
    DeviceContext* src = gdi::LookupDC(memory);
    bool ok = false;
    if (old != 0 && src != nullptr) {
        // Mask bits expand to black (ink) and white (paper) on colour surfaces.
        const COLORREF text = dc.s.textColor;
        const COLORREF bk = dc.s.bkColor;
        // A monochrome source turns its 0 bits into the text colour and its 1 bits into the
        // background colour. The operation works bit by bit, so ink must become all zeros and
        // paper all ones; the DC's own colours would mix pattern and destination bits. The
        // realised state is invalidated after the change and again after the restore, so neither
        // set of colours outlives its use.
        dc.s.textColor = RGB(0, 0, 0);
        dc.s.bkColor = RGB(255, 255, 255);
        dc.invalidateRealised();
        // The source offset follows the clipped edge: with x = 10 and a clip starting at 15, the
        // blit reads the mask from column 5.
        ok = DcBitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, src, r.left - x, r.top - y,
                      kRopPatternWhereSourceClear, ink.data()) != DdiResult::Failed;
        dc.s.textColor = text;
        dc.s.bkColor = bk;
        dc.invalidateRealised();
        // The bitmap must leave the memory DC before it is deleted, since a selected bitmap cannot
        // be deleted.
        SelectObject(memory, old);
    }
    if (memory != 0)
        DeleteDC(memory);
    if (bitmap != 0)
        DeleteObject(bitmap);
    return ok;
}

bool DrawGlyphs(DeviceContext& dc, HDC hdc, const FONTINFO* font, int x, int y, LPCSTR text, int count,
                const std::vector<int>& advances, const RECT* clip)
{
    int width = 0;
    int pen = 0;
    for (int i = 0; i < count; ++i) {
        // A glyph may reach past its own advance, so the mask spans the furthest glyph edge: two
        // glyphs 8 wide with advances of 5 need 13 pixels, though the pen ends at 10.
        width = std::max(width, pen + gtext::FntCharWidth(font, (unsigned char)text[i]));
        pen += advances[(size_t)i];
    }
    width = std::max(width, pen);
    // The background covers only the advances, and must be filled before the ink because the mask
    // blit leaves paper pixels untouched.
    if (dc.s.bkMode == OPAQUE && !FillWithColor(dc, {x, y, x + pen, y + font->dfPixHeight}, clip, dc.s.bkColor))
        return false;
    if (width <= 0)
        return true;
    int widthBytes = 0;
    const std::vector<BYTE> mask = BuildMask(font, text, count, advances, width, widthBytes);
    return BlitMask(dc, hdc, mask, width, font->dfPixHeight, x, y, clip);
}

bool DrawDecorations(DeviceContext& dc, const FONTINFO* font, int x, int y, int extent, const RECT* clip)
{
    const gdi::FontObject* object = gdi::LookupFont(dc.s.font);
    if (object == nullptr || extent <= 0)
        return true;
    const int ascent = font->dfAscent;
    if (object->logFont.lfUnderline) {
        // The underline sits one row below the first row under the ascent, but is held to the last
        // row of the cell: ascent 12 and height 13 give row 12, not 13.
        const int row = y + std::min(ascent + 1, font->dfPixHeight - 1);
        if (!FillWithColor(dc, {x, row, x + extent, row + 1}, clip, dc.s.textColor))
            return false;
    }
    if (object->logFont.lfStrikeOut) {
        // The bar lies a third of the way down from the top of the ascent without its internal
        // leading, measured up from the baseline: ascent 12 and leading 3 give 12 - 9 / 3 = row 9.
        const int row = y + ascent - (ascent - font->dfInternalLeading) / 3;
        if (!FillWithColor(dc, {x, row, x + extent, row + 1}, clip, dc.s.textColor))
            return false;
    }
    return true;
}

// STRBLT, the older text entry, for a driver without EXTTEXTOUT: only for
// plain strings (no advances of the caller's, no opaque rectangle).
DWORD DcStrBlt(DeviceContext& dc, int x, int y, const RECT* clip, LPCSTR text, int count, const FONTINFO* font)
{
    const DDI_STRBLT strblt = dc.device ? dc.device->entries.StrBlt : nullptr;
    if (strblt == nullptr)
        return DDI_TEXT_DECLINED;
    // If no clip rectangle is visible the result stays 0, which is not a refusal, so GDI does not
    // go on to draw the string itself.
    DWORD result = 0;
    bool first = true;
    for (const RECT& rect : gdi::DcClipRects(dc)) {
        RECT r = rect;
        if (!Clip(r, clip))
            continue;
        result = strblt(gdi::DcSurface(dc), x, y, &r, text, count, font, gdi::DcDrawMode(dc), &dc.textXform);
        // Only the first call may decline. Later, part of the string is already drawn, and falling
        // back would draw it again.
        if (first && result == DDI_TEXT_DECLINED)
            return DDI_TEXT_DECLINED;
        first = false;
    }
    return result;
}

// Clears the whole record, then copies the font's metrics. Underline and strike-out stay 0 because
// DrawDecorations adds those bars whichever route drew the glyphs. DcStrBlt passes this record on,
// so it must be filled first.
void FillTextXform(DeviceContext& dc, const FONTINFO* font)
{
    dc.textXform = TEXTXFORM{};
    dc.textXform.txfHeight = (SHORT)font->dfPixHeight;
    dc.textXform.txfWidth = (SHORT)font->dfAvgWidth;
    dc.textXform.txfWeight = (SHORT)font->dfWeight;
    dc.textXform.txfItalic = (char)font->dfItalic;
}

}  // namespace

// Measures and places the string in device pixels, offers it to the driver, falls back to
// DrawGlyphs, then adds the bars and moves the current position. A null string is accepted with a
// count of 0, which still lets an opaque rectangle be filled.
BOOL ExtTextOut(HDC hdc, int X, int Y, UINT wOptions, const RECT* lpRect, LPCSTR lpString, UINT nCount,
                const int* lpDx)
{
    DeviceContext* dc = gdi::LookupDC(hdc);
    if (dc == nullptr || (lpString == nullptr && nCount > 0) || nCount > 0x7FFF)
        return FALSE;
    const FONTINFO* font = gtext::DcFont(*dc);
    if (font == nullptr)
        return FALSE;
    const int count = (int)nCount;
    const std::vector<int> advances = gtext::Advances(*dc, font, lpString, count, lpDx);
    const int extent = gtext::Sum(advances);
    const UINT align = dc->s.textAlign;
    const POINT origin = (align & TA_UPDATECP) ? dc->s.currentPos : POINT{X, Y};
    POINT at = gdi::DcToDevice(*dc, origin);
    // TA_CENTER includes the TA_RIGHT bit, and TA_BASELINE the TA_BOTTOM bit, so the full masks
    // must be tested first.
    if ((align & TA_CENTER) == TA_CENTER)
        at.x -= extent / 2;
    else if (align & TA_RIGHT)
        at.x -= extent;
    if ((align & TA_BASELINE) == TA_BASELINE)
        at.y -= font->dfAscent;
    else if (align & TA_BOTTOM)
        at.y -= font->dfPixHeight;
    RECT rect = {};
    if (lpRect != nullptr)
        rect = gdi::DcRectToDevice(*dc, *lpRect);
    const RECT* clip = (lpRect != nullptr && (wOptions & ETO_CLIPPED)) ? &rect : nullptr;
    const RECT* opaque = (lpRect != nullptr && (wOptions & ETO_OPAQUE)) ? &rect : nullptr;

    std::vector<SHORT> widths(advances.begin(), advances.end());
    FillTextXform(*dc, font);
    DWORD r = count > 0 ? gdi::DcExtTextOut(*dc, at.x, at.y, clip, lpString, count, font, widths.data(), opaque,
                                            (WORD)wOptions)
                        : DDI_TEXT_DECLINED;
    if (r == DDI_TEXT_DECLINED && count > 0 && lpDx == nullptr && opaque == nullptr)
        r = DcStrBlt(*dc, at.x, at.y, clip, lpString, count, font);
    bool ok = true;
    if (r == DDI_TEXT_DECLINED) {
        // No clip is needed here: when ETO_CLIPPED is also set, the clip is this same rectangle.
        if (opaque != nullptr)
            ok = FillWithColor(*dc, *opaque, nullptr, dc->s.bkColor);
        if (ok && count > 0)
            ok = DrawGlyphs(*dc, hdc, font, at.x, at.y, lpString, count, advances, clip);
    }
    if (ok)
        ok = DrawDecorations(*dc, font, at.x, at.y, extent, clip);
    if (ok && (align & TA_UPDATECP)) {
        const int logical = gdi::DcUnscaleX(*dc, extent);
        // Centred text leaves the position alone. Right-aligned text ended at the old position, so
        // the position moves back to the string's left edge.
        if ((align & TA_CENTER) != TA_CENTER)
            dc->s.currentPos.x += (align & TA_RIGHT) ? -logical : logical;
    }
    return ok ? TRUE : FALSE;
}

BOOL TextOut(HDC hdc, int X, int Y, LPCSTR lpString, int nCount)
{
    if (nCount < 0)
        return FALSE;
    return ExtTextOut(hdc, X, Y, 0, nullptr, lpString, (UINT)nCount, nullptr);
}

// Uses the same advances as ExtTextOut without caller's spacing, so measured and drawn widths
// agree. Returns logical units, width in the low word and height in the high word; 0 means
// failure.
DWORD GetTextExtent(HDC hdc, LPCSTR lpString, int nCount)
{
    DeviceContext* dc = gdi::LookupDC(hdc);
    if (dc == nullptr || nCount < 0 || (lpString == nullptr && nCount > 0))
        return 0;
    const FONTINFO* font = gtext::DcFont(*dc);
    if (font == nullptr)
        return 0;
    const int extent = gtext::Sum(gtext::Advances(*dc, font, lpString, nCount, nullptr));
    return MAKELONG(gdi::DcUnscaleX(*dc, extent), gdi::DcUnscaleY(*dc, font->dfPixHeight));
}

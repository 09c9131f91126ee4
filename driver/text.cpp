// Raster-font text: GETCHARWIDTH, STRBLT and EXTTEXTOUT for GDI raster
// fonts with version 2 (16-bit glyph offsets) and version 3 (32-bit
// offsets, fonts over 64 KB) character tables.
#include "kavex801.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kavex {

namespace {

const WORD kFontVersion2 = 0x200;
const WORD kFontVersion3 = 0x300;

struct Glyph {
    int width;
    DWORD offset;  // of the glyph bits from the start of the font
};

// Bit 0 of dfType marks a vector font, which has no glyph bitmaps. Requiring dfLastChar >=
// dfFirstChar gives the table at least one entry, which GlyphOf relies on for its fallback.
bool UsableFont(const FONTINFO* font)
{
    return font && (font->dfVersion == kFontVersion2 || font->dfVersion == kFontVersion3) &&
           (font->dfType & 1) == 0 && font->dfLastChar >= font->dfFirstChar;
}

// The character's entry, the default character standing in for characters
// the font lacks.
Glyph GlyphOf(const FONTINFO* font, int c)
{
    int count = font->dfLastChar - font->dfFirstChar + 1;
    int entry = c - font->dfFirstChar;
    // dfDefaultChar counts from dfFirstChar, so it is already a table index; if it is itself out
    // of range, entry 0 serves.
    if (entry < 0 || entry >= count)
        entry = font->dfDefaultChar < count ? font->dfDefaultChar : 0;
    const BYTE* base = reinterpret_cast<const BYTE*>(font);
    WORD width;
    Glyph g{0, 0};
    if (font->dfVersion >= kFontVersion3) {
        const BYTE* e = base + FNT_V3_CHARTABLE + 6 * entry;
        // Copied bytewise because the 6-byte entries leave the 32-bit offset unaligned.
        std::memcpy(&width, e, 2);
        std::memcpy(&g.offset, e + 2, 4);
    } else {
        const BYTE* e = base + FNT_V2_CHARTABLE + 4 * entry;
        WORD offset;
        std::memcpy(&width, e, 2);
        std::memcpy(&offset, e + 2, 2);
        g.offset = offset;
    }
    // A fixed-pitch font gives its one width in the header, and that overrides the table.
    g.width = font->dfPixWidth ? font->dfPixWidth : width;
    return g;
}

// The advances of the characters: the caller's widths, else the glyph
// widths with the draw mode's character and break extra.
void Advances(const FONTINFO* font, LPCSTR text, int n, const SHORT* widths, const DRAWMODE* mode, int* out)
{
    // dfBreakChar is relative too: with a first character of 32 and a value of 0, the break is 32,
    // the space.
    int breakChar = font->dfFirstChar + font->dfBreakChar;
    int breaks = 0;
    for (int i = 0; i < n; ++i) {
        // Through BYTE, so that characters above 127 do not turn negative where char is signed.
        int c = static_cast<BYTE>(text[i]);
        if (widths) {
            // Caller widths are final: neither the character extra nor the break extra is added.
            out[i] = widths[i];
            continue;
        }
        out[i] = GlyphOf(font, c).width;
        if (!mode)
            continue;
        out[i] += mode->CharacterExtra;
        if (c == breakChar) {
            // The remainder goes one pixel at a time to the first breaks. With BreakExtra 2 and
            // BreakRem 1, the first break grows by 3 and later ones by 2.
            out[i] += mode->BreakExtra + (breaks < mode->BreakRem ? 1 : 0);
            ++breaks;
        }
    }
}

struct TextDrawing {
    Surface surface;
    RECT clip;
    const FONTINFO* font;
    BYTE ink, paper;      // pixel values
    // FillSpan takes the physical colour, while single pixels are set with the value already
    // converted for the surface.
    DWORD paperColour;    // physical background colour
    bool opaque;
};

bool GlyphBit(const TextDrawing& t, const Glyph& g, int col, int row)
{
    // Each strip of eight columns holds dfPixHeight bytes. In a font 4 high, column 9 of row 2 is
    // in byte 1 * 4 + 2 = 6 of the glyph.
    DWORD at = g.offset + static_cast<DWORD>(col / 8) * t.font->dfPixHeight + row;
    if (t.font->dfSize != 0 && at >= t.font->dfSize)
        return false;
    BYTE bits = reinterpret_cast<const BYTE*>(t.font)[at];
    // The highest bit is the leftmost column.
    return ((bits >> (7 - (col & 7))) & 1) != 0;
}

void SetIfInside(const TextDrawing& t, int x, int y, BYTE value)
{
    if (InRect(t.clip, x, y))
        SetPixelValue(t.surface, x, y, value);
}

// One character cell: set glyph bits in the text colour, the rest of the
// cell in the background colour when opaque.
void DrawCell(const TextDrawing& t, const Glyph& g, int advance, int x, int y)
{
    // Glyph and advance may differ. Ink beyond the advance is still drawn, but background stops at
    // the advance, where the next cell begins; a wider advance leaves a gap that only opaque mode
    // paints.
    int columns = std::max(g.width, advance);
    for (int row = 0; row < t.font->dfPixHeight; ++row)
        for (int col = 0; col < columns; ++col) {
            bool ink = col < g.width && GlyphBit(t, g, col, row);
            if (ink)
                SetIfInside(t, x + col, y + row, t.ink);
            else if (t.opaque && col < advance)
                SetIfInside(t, x + col, y + row, t.paper);
        }
}

void FillOpaque(const TextDrawing& t, const RECT& r)
{
    RECT a{std::max(r.left, t.clip.left), std::max(r.top, t.clip.top), std::min(r.right, t.clip.right),
           std::min(r.bottom, t.clip.bottom)};
    Rop2 copy;
    LookupRop2(R2_COPYPEN, &copy);
    // An empty width is tested here; an empty height ends the loop by itself.
    if (a.left < a.right)
        for (int y = a.top; y < a.bottom; ++y)
            FillSpan(t.surface, y, a.left, a.right, nullptr, t.paperColour, copy);
}

}  // namespace

int GETCHARWIDTH(LPPDEVICE, SHORT* lpBuffer, int nFirstChar, int nLastChar, const FONTINFO* lpFont, DRAWMODE*,
                 const TEXTXFORM*)
{
    // On success nLastChar - nFirstChar + 1 entries are written, so the buffer must hold that
    // many.
    if (!lpBuffer || !UsableFont(lpFont) || nLastChar < nFirstChar || nFirstChar < 0 || nLastChar > 255)
        return 0;
    for (int c = nFirstChar; c <= nLastChar; ++c)
        lpBuffer[c - nFirstChar] = static_cast<SHORT>(GlyphOf(lpFont, c).width);
    return 1;
}

DWORD EXTTEXTOUT(LPPDEVICE lpDestDev, int X, int Y, const RECT* lpClipRect, LPCSTR lpString, int nCount,
                 const FONTINFO* lpFont, DRAWMODE* lpDrawMode, const TEXTXFORM*, const SHORT* lpCharWidths,
                 const RECT* lpOpaqueRect, WORD)
{
    if (!lpFont)
        return 0;
    if (!UsableFont(lpFont))
        return DDI_TEXT_DECLINED;
    int n = nCount < 0 ? -nCount : nCount;
    // A null string is accepted with a count of 0, so a call can fill just the opaque rectangle.
    if (n > 0x7FFF || (n > 0 && !lpString))
        return 0;
    std::vector<int> advances(static_cast<size_t>(n));
    Advances(lpFont, lpString, n, lpCharWidths, lpDrawMode, advances.data());
    int extent = 0;
    for (int i = 0; i < n; ++i)
        extent += advances[i];
    DWORD result = MAKELONG(extent, lpFont->dfPixHeight);
    // Measuring ends before the draw mode and device are needed, so either may be null; Advances
    // then skips the extras.
    if (nCount < 0)
        return result;
    TextDrawing t;
    if (!lpDrawMode || !ResolveSurface(lpDestDev, &t.surface))
        return 0;
    t.clip = SurfaceClip(t.surface, lpClipRect);
    t.font = lpFont;
    t.ink = SurfaceValue(t.surface, lpDrawMode->TextColor);
    t.paper = SurfaceValue(t.surface, lpDrawMode->bkColor);
    t.paperColour = lpDrawMode->bkColor;
    t.opaque = lpDrawMode->bkMode == OPAQUE;
    // Filled before the glyphs, which would otherwise be covered. The rectangle alone decides
    // this, not bkMode or the options word.
    if (lpOpaqueRect)
        FillOpaque(t, *lpOpaqueRect);
    int x = X;
    for (int i = 0; i < n; ++i) {
        DrawCell(t, GlyphOf(lpFont, static_cast<BYTE>(lpString[i])), advances[i], x, Y);
        x += advances[i];
    }
    return result;
}

// The same path without caller widths or an opaque rectangle, so a negative count measures here as
// well.
DWORD STRBLT(LPPDEVICE lpDestDev, int X, int Y, const RECT* lpClipRect, LPCSTR lpString, int nCount,
             const FONTINFO* lpFont, DRAWMODE* lpDrawMode, const TEXTXFORM* lpXform)
{
    return EXTTEXTOUT(lpDestDev, X, Y, lpClipRect, lpString, nCount, lpFont, lpDrawMode, lpXform, nullptr, nullptr, 0);
}

}  // namespace kavex

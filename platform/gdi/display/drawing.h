// The drawing entry points the built-in display and printer drivers share:
// block transfers, scanlines and polylines, single pixels and scan searches
// on the screen, printer pages and memory bitmaps.
#pragma once

#include "ddi.h"

namespace display {

int BitBlt(LPPDEVICE dst, int dx, int dy, LPPDEVICE src, int sx, int sy, int w, int h, DWORD rop,
           LPPBRUSH brush, DRAWMODE* drawMode);
int Output(LPPDEVICE dst, int style, int count, POINT* points, LPPPEN pen, LPPBRUSH brush,
           DRAWMODE* drawMode, const RECT* clip);
DWORD Pixel(LPPDEVICE dst, int x, int y, DWORD colour, DRAWMODE* drawMode);
int ScanLR(LPPDEVICE dst, int x, int y, DWORD colour, int style);
// Declined: GDI stretches through row and column blits.
int StretchBlt(LPPDEVICE dst, int dx, int dy, int dw, int dh, LPPDEVICE src, int sx, int sy, int sw, int sh,
               DWORD rop, LPPBRUSH brush, DRAWMODE* drawMode, const RECT* clip);
// Declined: the drivers have no device fonts, and GDI draws the glyphs of
// its raster fonts itself.
DWORD StrBlt(LPPDEVICE, int, int, const RECT*, LPCSTR, int, const FONTINFO*, DRAWMODE*, const TEXTXFORM*);
DWORD ExtTextOut(LPPDEVICE, int, int, const RECT*, LPCSTR, int, const FONTINFO*, DRAWMODE*, const TEXTXFORM*,
                 const SHORT*, const RECT*, WORD);
int EnumDFonts(LPPDEVICE, LPCSTR, DDI_ENUMFONTSPROC, void*);

}  // namespace display

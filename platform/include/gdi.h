// GDI: device contexts, drawing objects, bitmaps, device-independent
// bitmaps, palettes, clipping, device capabilities and escapes.
//
// Lines, shapes and text are declared in gdi_draw.h and gdi_text.h.
#pragma once

#include "types.h"

// ---------------------------------------------------------------------------
// Colours

#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define PALETTERGB(r, g, b) (0x02000000UL | RGB(r, g, b))
#define PALETTEINDEX(i) ((COLORREF)(0x01000000UL | (DWORD)(WORD)(i)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))

// ---------------------------------------------------------------------------
// Raster operations

// Binary (pen) raster operations, SetROP2.
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// Ternary raster operations: bits 16-23 hold the operation code, whose bit
// ((P << 2) | (S << 1) | D) is the result for pattern P, source S, dest D.
#define SRCCOPY 0x00CC0020UL
#define SRCPAINT 0x00EE0086UL
#define SRCAND 0x008800C6UL
#define SRCINVERT 0x00660046UL
#define SRCERASE 0x00440328UL
#define NOTSRCCOPY 0x00330008UL
#define NOTSRCERASE 0x001100A6UL
#define MERGECOPY 0x00C000CAUL
#define MERGEPAINT 0x00BB0226UL
#define PATCOPY 0x00F00021UL
#define PATPAINT 0x00FB0A09UL
#define PATINVERT 0x005A0049UL
#define DSTINVERT 0x00550009UL
#define BLACKNESS 0x00000042UL
#define WHITENESS 0x00FF0062UL

// GDI and the drivers read only the code (bits 16-23); the low word, the
// classic operation encoding, is carried along unread.

// ---------------------------------------------------------------------------
// Modes

#define TRANSPARENT 1
#define OPAQUE 2

#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3

#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

#define ALTERNATE 1
#define WINDING 2

// ---------------------------------------------------------------------------
// Objects

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16

// Brush styles. BS_INDEXED: the low word of the colour is an index into the
// palette selected in the device context.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define BS_INDEXED 4
#define BS_DIBPATTERN 5

#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

struct BITMAP {
    int bmType;  // 0 for every bitmap GDI makes
    int bmWidth;
    int bmHeight;
    int bmWidthBytes;  // bytes of one row of one plane, always even
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void* bmBits;
};
typedef BITMAP* LPBITMAP;

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;  // x holds the width; y is unused
    COLORREF lopnColor;
};
typedef LOGPEN* LPLOGPEN;

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    int lbHatch;  // HS_* for BS_HATCHED, the bitmap for BS_PATTERN
};
typedef LOGBRUSH* LPLOGBRUSH;

#define LF_FACESIZE 32

struct LOGFONT {
    int lfHeight;
    int lfWidth;
    int lfEscapement;
    int lfOrientation;
    int lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};
typedef LOGFONT* LPLOGFONT;

HGDIOBJ GetStockObject(int nIndex);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hObject);
BOOL DeleteObject(HGDIOBJ hObject);
int GetObject(HGDIOBJ hObject, int cbBuffer, void* lpObject);
BOOL UnrealizeObject(HGDIOBJ hObject);

HPEN CreatePen(int nStyle, int nWidth, COLORREF crColor);
HPEN CreatePenIndirect(const LOGPEN* lpLogPen);
HBRUSH CreateSolidBrush(COLORREF crColor);
HBRUSH CreateHatchBrush(int nIndex, COLORREF crColor);
HBRUSH CreatePatternBrush(HBITMAP hBitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
// hPackedDIB: a global block holding a BITMAPINFO and its bits.
HBRUSH CreateDIBPatternBrush(HGLOBAL hPackedDIB, UINT wUsage);

// ---------------------------------------------------------------------------
// Bitmaps

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits);
HBITMAP CreateBitmapIndirect(const BITMAP* lpBitmap);
HBITMAP CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight);
HBITMAP CreateDiscardableBitmap(HDC hdc, int nWidth, int nHeight);
// Multi-plane bitmaps: planes one after another (Windows 3) or interleaved
// row by row (Windows 2, by the platform setting "WindowsVersion").
LONG GetBitmapBits(HBITMAP hBitmap, LONG dwCount, void* lpBits);
LONG SetBitmapBits(HBITMAP hBitmap, DWORD dwCount, const void* lpBits);
DWORD SetBitmapDimension(HBITMAP hBitmap, int X, int Y);
DWORD GetBitmapDimension(HBITMAP hBitmap);
HBITMAP LoadBitmap(HINSTANCE hInstance, LPCSTR lpszBitmap);

// ---------------------------------------------------------------------------
// Device-independent bitmaps (kept packed: their layout is a file format)

#pragma pack(push, 1)
struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct RGBTRIPLE {
    BYTE rgbtBlue;
    BYTE rgbtGreen;
    BYTE rgbtRed;
};

struct BITMAPINFOHEADER {
    DWORD biSize;  // 40
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct BITMAPCOREHEADER {
    DWORD bcSize;  // 12
    WORD bcWidth;
    WORD bcHeight;
    WORD bcPlanes;
    WORD bcBitCount;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

struct BITMAPCOREINFO {
    BITMAPCOREHEADER bmciHeader;
    RGBTRIPLE bmciColors[1];
};

struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER is a file format");
static_assert(sizeof(BITMAPCOREHEADER) == 12, "BITMAPCOREHEADER is a file format");
static_assert(sizeof(BITMAPFILEHEADER) == 14, "BITMAPFILEHEADER is a file format");
typedef BITMAPINFO* LPBITMAPINFO;
typedef BITMAPINFOHEADER* LPBITMAPINFOHEADER;

#define BI_RGB 0L
#define BI_RLE8 1L
#define BI_RLE4 2L

// wUsage: the colour table holds RGBQUADs, or 16-bit indexes into the
// palette selected in the device context.
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

#define CBM_INIT 0x04L

int GetDIBits(HDC hdc, HBITMAP hBitmap, UINT nStartScan, UINT nNumScans, void* lpBits, BITMAPINFO* lpBitsInfo,
              UINT wUsage);
int SetDIBits(HDC hdc, HBITMAP hBitmap, UINT nStartScan, UINT nNumScans, const void* lpBits,
              const BITMAPINFO* lpBitsInfo, UINT wUsage);
int SetDIBitsToDevice(HDC hdc, int DestX, int DestY, int nWidth, int nHeight, int SrcX, int SrcY, UINT nStartScan,
                      UINT nNumScans, const void* lpBits, const BITMAPINFO* lpBitsInfo, UINT wUsage);
int StretchDIBits(HDC hdc, int DestX, int DestY, int nDestWidth, int nDestHeight, int SrcX, int SrcY, int nSrcWidth,
                  int nSrcHeight, const void* lpBits, const BITMAPINFO* lpBitsInfo, UINT wUsage, DWORD dwRop);
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* lpInfoHeader, DWORD dwUsage, const void* lpInitBits,
                       const BITMAPINFO* lpInitInfo, UINT wUsage);

// ---------------------------------------------------------------------------
// Palettes

#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04

#define SYSPAL_STATIC 1
#define SYSPAL_NOSTATIC 2

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};
typedef PALETTEENTRY* LPPALETTEENTRY;

struct LOGPALETTE {
    WORD palVersion;  // 0x300
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};
typedef LOGPALETTE* LPLOGPALETTE;
static_assert(sizeof(LOGPALETTE) == 8, "LOGPALETTE is laid out as programs build it");

HPALETTE CreatePalette(const LOGPALETTE* lpLogPalette);
HPALETTE SelectPalette(HDC hdc, HPALETTE hPalette, BOOL bForceBackground);
UINT RealizePalette(HDC hdc);
UINT GetPaletteEntries(HPALETTE hPalette, UINT wStartIndex, UINT wNumEntries, PALETTEENTRY* lpPaletteEntries);
UINT SetPaletteEntries(HPALETTE hPalette, UINT wStartIndex, UINT wNumEntries, const PALETTEENTRY* lpPaletteEntries);
void AnimatePalette(HPALETTE hPalette, UINT wStartIndex, UINT wNumEntries, const PALETTEENTRY* lpPaletteColors);
BOOL ResizePalette(HPALETTE hPalette, UINT nNumEntries);
UINT GetNearestPaletteIndex(HPALETTE hPalette, COLORREF crColor);
UINT GetSystemPaletteEntries(HDC hdc, UINT wStartIndex, UINT wNumEntries, PALETTEENTRY* lpPaletteEntries);
UINT GetSystemPaletteUse(HDC hdc);
UINT SetSystemPaletteUse(HDC hdc, UINT wUsage);
int UpdateColors(HDC hdc);

// ---------------------------------------------------------------------------
// Device contexts

HDC CreateDC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const void* lpInitData);
HDC CreateIC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const void* lpInitData);
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int nSavedDC);

int SetROP2(HDC hdc, int nDrawMode);
int GetROP2(HDC hdc);
int SetBkMode(HDC hdc, int nBkMode);
int GetBkMode(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF crColor);
COLORREF GetBkColor(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF crColor);
COLORREF GetTextColor(HDC hdc);
DWORD SetBrushOrg(HDC hdc, int X, int Y);
DWORD GetBrushOrg(HDC hdc);
int SetStretchBltMode(HDC hdc, int nStretchMode);
int GetStretchBltMode(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT wFlags);
UINT GetTextAlign(HDC hdc);
DWORD GetCurrentPosition(HDC hdc);
DWORD GetDCOrg(HDC hdc);

// Coordinates: the DWORD forms pack x in the low word and y in the high word.
int SetMapMode(HDC hdc, int nMapMode);
int GetMapMode(HDC hdc);
DWORD SetWindowOrg(HDC hdc, int X, int Y);
DWORD GetWindowOrg(HDC hdc);
DWORD SetWindowExt(HDC hdc, int X, int Y);
DWORD GetWindowExt(HDC hdc);
DWORD SetViewportOrg(HDC hdc, int X, int Y);
DWORD GetViewportOrg(HDC hdc);
DWORD SetViewportExt(HDC hdc, int X, int Y);
DWORD GetViewportExt(HDC hdc);
DWORD OffsetWindowOrg(HDC hdc, int X, int Y);
DWORD OffsetViewportOrg(HDC hdc, int X, int Y);
DWORD ScaleWindowExt(HDC hdc, int Xnum, int Xdenom, int Ynum, int Ydenom);
DWORD ScaleViewportExt(HDC hdc, int Xnum, int Xdenom, int Ynum, int Ydenom);
BOOL DPtoLP(HDC hdc, LPPOINT lpPoints, int nCount);
BOOL LPtoDP(HDC hdc, LPPOINT lpPoints, int nCount);

// GetDeviceCaps indexes.
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMMARKERS 20
#define NUMFONTS 22
#define NUMCOLORS 24
#define PDEVICESIZE 26
#define CURVECAPS 28
#define LINECAPS 30
#define POLYGONALCAPS 32
#define TEXTCAPS 34
#define CLIPCAPS 36
#define RASTERCAPS 38
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108

#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2

#define RC_BITBLT 0x0001
#define RC_BANDING 0x0002
#define RC_SCALING 0x0004
#define RC_BITMAP64 0x0008
#define RC_GDI20_OUTPUT 0x0010
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_BIGFONT 0x0400
#define RC_STRETCHBLT 0x0800
#define RC_FLOODFILL 0x1000
#define RC_STRETCHDIB 0x2000

int GetDeviceCaps(HDC hdc, int nIndex);
COLORREF GetNearestColor(HDC hdc, COLORREF crColor);

// ---------------------------------------------------------------------------
// Block transfers and pixels

BOOL BitBlt(HDC hdcDest, int X, int Y, int nWidth, int nHeight, HDC hdcSrc, int XSrc, int YSrc, DWORD dwRop);
BOOL PatBlt(HDC hdc, int X, int Y, int nWidth, int nHeight, DWORD dwRop);
BOOL StretchBlt(HDC hdcDest, int X, int Y, int nWidth, int nHeight, HDC hdcSrc, int XSrc, int YSrc, int nSrcWidth,
                int nSrcHeight, DWORD dwRop);
COLORREF GetPixel(HDC hdc, int X, int Y);
COLORREF SetPixel(HDC hdc, int X, int Y, COLORREF crColor);

// ---------------------------------------------------------------------------
// Regions and clipping (rectangle lists)

#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

HRGN CreateRectRgn(int X1, int Y1, int X2, int Y2);
HRGN CreateRectRgnIndirect(const RECT* lpRect);
void SetRectRgn(HRGN hRgn, int X1, int Y1, int X2, int Y2);
int CombineRgn(HRGN hDestRgn, HRGN hSrcRgn1, HRGN hSrcRgn2, int nCombineMode);
int OffsetRgn(HRGN hRgn, int X, int Y);
int GetRgnBox(HRGN hRgn, LPRECT lpRect);
BOOL PtInRegion(HRGN hRgn, int X, int Y);
BOOL RectInRegion(HRGN hRgn, const RECT* lpRect);
BOOL EqualRgn(HRGN hRgn1, HRGN hRgn2);

int SelectClipRgn(HDC hdc, HRGN hRgn);
int IntersectClipRect(HDC hdc, int X1, int Y1, int X2, int Y2);
int ExcludeClipRect(HDC hdc, int X1, int Y1, int X2, int Y2);
int OffsetClipRgn(HDC hdc, int X, int Y);
int GetClipBox(HDC hdc, LPRECT lpRect);
BOOL PtVisible(HDC hdc, int X, int Y);
BOOL RectVisible(HDC hdc, const RECT* lpRect);

// ---------------------------------------------------------------------------
// Escapes

#define NEWFRAME 1
#define ABORTDOC 2
#define NEXTBAND 3
#define SETCOLORTABLE 4
#define GETCOLORTABLE 5
#define FLUSHOUTPUT 6
#define DRAFTMODE 7
#define QUERYESCSUPPORT 8
#define SETABORTPROC 9
#define STARTDOC 10
#define ENDDOC 11
#define GETPHYSPAGESIZE 12
#define GETPRINTINGOFFSET 13
#define GETSCALINGFACTOR 14
#define SETCOPYCOUNT 17
#define SELECTPAPERSOURCE 18
#define DEVICEDATA 19
#define PASSTHROUGH 19
#define SETDIBSCALING 32

#define SP_ERROR (-1)
#define SP_APPABORT (-2)
#define SP_USERABORT (-3)
#define SP_OUTOFDISK (-4)
#define SP_OUTOFMEMORY (-5)

// ExtTextOut options (the text calls are in gdi_text.h; the drivers read these too).
#define ETO_GRAYED 0x0001
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

int Escape(HDC hdc, int nEscape, int nCount, LPCSTR lpInData, void* lpOutData);

// ---------------------------------------------------------------------------
// Window device contexts, for the window system (not part of the classic API)

// A display device context for a window. Drawing lands at the DC origin (the
// screen position of the window's client or whole area) and only inside the
// visible region (the window's visible part, a list of rectangles in screen
// coordinates). A new window DC has the origin (0,0) and an empty visible
// region until GdiSetWindowDCState is called.
HDC GdiCreateWindowDC();
// Moves the DC origin and replaces the visible region (nRects 0: nothing
// visible). The application's clip region stays relative to the origin.
BOOL GdiSetWindowDCState(HDC hdc, int xOrigin, int yOrigin, const RECT* lpVisibleRects, int nRects);
// Back to the attributes and objects of a new DC, saved states dropped and
// the application's clip region removed (what GetDC gives for a common DC).
BOOL GdiResetDC(HDC hdc);

// Lines, shapes and text.
#include "gdi_draw.h"
#include "gdi_text.h"

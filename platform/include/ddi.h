// The display-driver interface: the records GDI and a device driver
// exchange and the driver's entry points.
//
// Every device context belongs to a driver. The built-in DISPLAY and PRINTER
// drivers hand GDI their entry table directly (DisplayDriverEntries,
// PrinterDriverEntries); a driver module loaded by file name exports the
// entry points by name and ordinal and GDI fills the same table from its
// exports. A missing entry counts as declined.
//
// Records keep the published field order and widths; where the 16-bit
// interface had a far pointer there is a native pointer.
//
// Coordinates passed to a driver are device coordinates of the surface
// (window origin and mapping already applied). GDI clips BITBLT and PIXEL
// itself; OUTPUT, STRETCHBLT, EXTTEXTOUT and the DIB calls receive a clip
// rectangle and must stay inside it. GDI calls a driver once per rectangle
// of the clip region.
#pragma once

#include "gdi.h"

// ---------------------------------------------------------------------------
// Devices and bitmaps

// The header of a physical bitmap. GDI passes it, for a memory device
// context, in place of the PDEVICE: a PDEVICE is a driver-defined record
// (size dpDEVICEsize of GDIINFO) whose first word is a non-zero type; a
// bitmap header has bmType 0.
//
// Scan lines run top to bottom. A multi-plane bitmap stores each scan line
// as its planes one after another (plane p of line y starts bmWidthBytes * p
// bytes into the line); bmWidthPlanes = bmWidthBytes * bmPlanes is the
// distance between scan lines. A bitmap larger than 64 KB is split into
// segments of 65536 bytes (bmSegmentIndex is then the step between segments
// in units of 64 KB, i.e. 1), each holding bmScanSegment whole scan lines
// followed by bmFillBytes unused bytes; an unsegmented bitmap has
// bmSegmentIndex 0 and bmScanSegment = bmHeight. Use DdiScanLine to
// address a scan line.
struct PBITMAP {
    SHORT bmType;         // 0: memory bitmap
    WORD bmWidth;         // pixels
    WORD bmHeight;        // scan lines
    WORD bmWidthBytes;    // bytes of one plane of one scan line, even
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    BYTE* bmBits;
    DWORD bmWidthPlanes;  // bytes of one scan line over all planes
    void* bmlpPDevice;    // the PDEVICE of the device the bitmap is selected for
    WORD bmSegmentIndex;  // 0: one block; else segment step in 64 KB units
    WORD bmScanSegment;   // scan lines in each segment
    WORD bmFillBytes;     // unused bytes at the end of each segment
    WORD futureUse4;
    WORD futureUse5;
};

// A device for a driver call: a driver's PDEVICE or a PBITMAP.
typedef void* LPPDEVICE;
// Physical objects: opaque blobs of the size REALIZEOBJECT asked for.
typedef void* LPPPEN;
typedef void* LPPBRUSH;

#define DDI_SEGMENT_BYTES 65536L

// The type word every PDEVICE and PBITMAP starts with.
inline SHORT DdiDeviceType(const void* lpDevice)
{
    return *static_cast<const SHORT*>(lpDevice);
}

// Start of scan line y (plane 0) of a memory bitmap.
inline BYTE* DdiScanLine(const PBITMAP* lpBitmap, int y)
{
    long segment = 0;
    long line = y;
    if (lpBitmap->bmSegmentIndex != 0 && lpBitmap->bmScanSegment != 0) {
        segment = y / lpBitmap->bmScanSegment;
        line = y % lpBitmap->bmScanSegment;
    }
    return lpBitmap->bmBits + segment * lpBitmap->bmSegmentIndex * DDI_SEGMENT_BYTES +
           line * static_cast<long>(lpBitmap->bmWidthPlanes);
}

// ---------------------------------------------------------------------------
// Device description (ENABLE with ENABLE_INQUIRE)

struct POINT16 {
    SHORT x;
    SHORT y;
};

struct GDIINFO {
    SHORT dpVersion;  // 0x0300
    SHORT dpTechnology;  // DT_*
    SHORT dpHorzSize;    // millimetres
    SHORT dpVertSize;
    SHORT dpHorzRes;     // pixels
    SHORT dpVertRes;
    SHORT dpBitsPixel;
    SHORT dpPlanes;
    SHORT dpNumBrushes;  // -1: unlimited
    SHORT dpNumPens;
    SHORT futureuse;
    SHORT dpNumFonts;
    SHORT dpNumColors;
    WORD dpDEVICEsize;   // bytes of the PDEVICE
    WORD dpCurves;       // CC_*
    WORD dpLines;        // LC_*
    WORD dpPolygonals;   // PC_*
    WORD dpText;         // TC_*
    WORD dpClip;         // CP_*
    WORD dpRaster;       // RC_*
    SHORT dpAspectX;
    SHORT dpAspectY;
    SHORT dpAspectXY;
    SHORT dpStyleLen;
    POINT16 dpMLoWin;
    POINT16 dpMLoVpt;
    POINT16 dpMHiWin;
    POINT16 dpMHiVpt;
    POINT16 dpELoWin;
    POINT16 dpELoVpt;
    POINT16 dpEHiWin;
    POINT16 dpEHiVpt;
    POINT16 dpTwpWin;
    POINT16 dpTwpVpt;
    SHORT dpLogPixelsX;
    SHORT dpLogPixelsY;
    SHORT dpDCManage;
    SHORT futureuse3;
    SHORT futureuse4;
    SHORT futureuse5;
    SHORT futureuse6;
    SHORT futureuse7;
    SHORT dpPalColors;      // entries of the hardware palette (0: none)
    SHORT dpPalReserved;    // static entries
    SHORT dpPalResolution;  // bits of colour resolution
};
static_assert(sizeof(GDIINFO) == 110, "GDIINFO is 110 bytes");

// dpCurves
#define CC_NONE 0x0000
#define CC_CIRCLES 0x0001
#define CC_PIE 0x0002
#define CC_CHORD 0x0004
#define CC_ELLIPSES 0x0008
#define CC_WIDE 0x0010
#define CC_STYLED 0x0020
#define CC_WIDESTYLED 0x0040
#define CC_INTERIORS 0x0080
// dpLines
#define LC_NONE 0x0000
#define LC_POLYLINE 0x0002
#define LC_MARKER 0x0004
#define LC_POLYMARKER 0x0008
#define LC_WIDE 0x0010
#define LC_STYLED 0x0020
#define LC_WIDESTYLED 0x0040
#define LC_INTERIORS 0x0080
// dpPolygonals
#define PC_NONE 0x0000
#define PC_POLYGON 0x0001
#define PC_RECTANGLE 0x0002
#define PC_WINDPOLYGON 0x0004
#define PC_SCANLINE 0x0008
#define PC_WIDE 0x0010
#define PC_STYLED 0x0020
#define PC_WIDESTYLED 0x0040
#define PC_INTERIORS 0x0080
// dpText
#define TC_OP_CHARACTER 0x0001
#define TC_OP_STROKE 0x0002
#define TC_CP_STROKE 0x0004
#define TC_CR_90 0x0008
#define TC_CR_ANY 0x0010
#define TC_SF_X_YINDEP 0x0020
#define TC_SA_DOUBLE 0x0040
#define TC_SA_INTEGER 0x0080
#define TC_SA_CONTIN 0x0100
#define TC_EA_DOUBLE 0x0200
#define TC_IA_ABLE 0x0400
#define TC_UA_ABLE 0x0800
#define TC_SO_ABLE 0x1000
#define TC_RA_ABLE 0x2000
#define TC_VA_ABLE 0x4000
// dpClip
#define CP_NONE 0x0000
#define CP_RECTANGLE 0x0001

// ---------------------------------------------------------------------------
// Drawing state passed with every drawing call

struct DRAWMODE {
    SHORT Rop2;            // R2_*
    SHORT bkMode;          // TRANSPARENT, OPAQUE
    DWORD bkColor;         // physical background colour
    DWORD TextColor;       // physical text colour
    SHORT TBreakExtra;     // text justification, as SetTextJustification sets it
    SHORT BreakExtra;
    SHORT BreakErr;
    SHORT BreakRem;
    SHORT BreakCount;
    SHORT CharacterExtra;  // SetTextCharacterExtra, device units
    DWORD LbkColor;        // logical background colour
    DWORD LTextColor;      // logical text colour
};

// Physical colours are driver-defined DWORDs made by COLORINFO. For devices
// whose bitmaps have at most 8 bits per pixel the low byte is the pixel value
// the colour stores, and COLORINFO without a result pointer turns a pixel
// value (low byte) back into RGB. GDI hands a driver logical colours in
// which PALETTEINDEX and PALETTERGB have been resolved through the device
// context's palette: a logical colour with bit 31 set (DDI_INDEXCOLOR)
// names a device colour index in its low byte and is to be used unmatched.
#define DDI_INDEXCOLOR(i) ((DWORD)(0x80000000UL | (BYTE)(i)))
#define DDI_ISINDEXCOLOR(c) (((c) & 0x80000000UL) != 0)

// ---------------------------------------------------------------------------
// Objects GDI realises through REALIZEOBJECT

#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_FONT 3
#define OBJ_PBITMAP 5

// A pen as GDI passes it: LOGPEN with the width in device units and the
// colour resolved as for DRAWMODE.
//
// A brush as GDI passes it. For BS_PATTERN (also a DIB pattern brush, which
// GDI converts to a bitmap of the device's format) lbPattern is the 8 x 8
// pattern bitmap; a monochrome pattern draws its 0 bits in lbColor (the
// text colour) and its 1 bits in lbBkColor (the background colour).
// Hatched brushes draw the hatch in lbColor and the rest in lbBkColor.
// BS_INDEXED never reaches a driver: GDI turns it into BS_SOLID with an
// index colour.
struct DDILOGBRUSH {
    WORD lbStyle;
    DWORD lbColor;
    SHORT lbHatch;
    DWORD lbBkColor;
    const PBITMAP* lbPattern;
};

// REALIZEOBJECT's last argument: for OBJ_BRUSH a const POINT* holding the
// brush origin in device coordinates (patterns are aligned so that pattern
// pixel (0,0) lies on it); for OBJ_FONT a TEXTXFORM* the driver fills; else
// null.
struct TEXTXFORM {
    SHORT txfHeight;
    SHORT txfWidth;
    SHORT txfEscapement;
    SHORT txfOrientation;
    SHORT txfWeight;
    char txfItalic;
    char txfUnderline;
    char txfStrikeOut;
    char txfOutPrecision;
    char txfClipPrecision;
    SHORT txfAccelerator;
    SHORT txfOverhang;
};

// A raster font as GDI holds it: the image of the FNT file from its first
// byte, so that every offset in the header and the character table is
// relative to the start of this record. Pointer fields of the file
// (dfBitsPointer, dfColorPointer) are unused; use the offsets.
// Character table: version 0x200 fonts at FNT_V2_CHARTABLE, entries of
// {WORD width, WORD offset}; version 0x300 at FNT_V3_CHARTABLE, entries of
// {WORD width, DWORD offset}; dfLastChar - dfFirstChar + 2 entries. Glyph
// bits: columns of 8 pixels, each column dfPixHeight bytes top to bottom,
// most significant bit leftmost.
#pragma pack(push, 1)
struct FONTINFO {
    WORD dfVersion;
    DWORD dfSize;
    char dfCopyright[60];
    WORD dfType;  // bit 0: vector font; bit 7: realised by the device
    WORD dfPoints;
    WORD dfVertRes;
    WORD dfHorizRes;
    WORD dfAscent;
    WORD dfInternalLeading;
    WORD dfExternalLeading;
    BYTE dfItalic;
    BYTE dfUnderline;
    BYTE dfStrikeOut;
    WORD dfWeight;
    BYTE dfCharSet;
    WORD dfPixWidth;   // non-zero: fixed pitch, every character this wide
    WORD dfPixHeight;
    BYTE dfPitchAndFamily;
    WORD dfAvgWidth;
    WORD dfMaxWidth;
    BYTE dfFirstChar;
    BYTE dfLastChar;
    BYTE dfDefaultChar;  // relative to dfFirstChar
    BYTE dfBreakChar;    // relative to dfFirstChar
    WORD dfWidthBytes;
    DWORD dfDevice;
    DWORD dfFace;        // offset of the face name
    DWORD dfBitsPointer;
    DWORD dfBitsOffset;
    BYTE dfReserved;
    // Version 0x300 only:
    DWORD dfFlags;
    WORD dfAspace;
    WORD dfBspace;
    WORD dfCspace;
    DWORD dfColorPointer;
    BYTE dfReserved1[16];
};
#pragma pack(pop)
#define FNT_V2_CHARTABLE 118
#define FNT_V3_CHARTABLE 148
static_assert(sizeof(FONTINFO) == FNT_V3_CHARTABLE, "FONTINFO is the FNT header");

// ---------------------------------------------------------------------------
// OUTPUT styles

#define OS_ARC 3
#define OS_SCANLINES 4
#define OS_RECTANGLE 6
#define OS_ELLIPSE 7
#define OS_MARKER 8
#define OS_POLYLINE 18
#define OS_WINDPOLYGON 20
#define OS_ALTPOLYGON 22
#define OS_PIE 23
#define OS_POLYMARKER 24
#define OS_CHORD 39
#define OS_CIRCLE 55
#define OS_ROUNDRECT 72
#define OS_BEGINNSCAN 80
#define OS_ENDNSCAN 81

// OS_SCANLINES: lpPoints[0].y is the scan line; each later point is a span
// {x = left, y = right (exclusive)}; nCount counts every point. The spans
// are filled with the brush when one is given, else with the pen's colour,
// under the DRAWMODE's Rop2.
// OS_POLYLINE: nCount points joined by lines with the pen; the last point is
// not drawn. Shapes (OS_RECTANGLE: two corners, right and bottom exclusive;
// OS_ELLIPSE: the bounding box; OS_*POLYGON: the vertices) are outlined with
// the pen and filled with the brush.

// ---------------------------------------------------------------------------
// Other codes

// ENABLE's style.
#define ENABLE_INQUIRE 0x0001  // fill GDIINFO and return its size
// SCANLR's style.
#define SCANLR_FIND_EQUAL 0x0001  // set: stop at the colour; clear: stop at another
#define SCANLR_LEFT 0x0002        // search leftwards
// PIXEL and SCANLR outside the surface.
#define DDI_OUT_OF_RANGE 0x8000
// A declined call of an entry GDI can carry out itself.
#define DDI_DECLINED (-1)
// EXTTEXTOUT and STRBLT decline with this value.
#define DDI_TEXT_DECLINED 0x80000000UL
// DEVICEBITMAPBITS's fGet.
#define DBB_SET 0
#define DBB_GET 1

// Entry-point ordinals of a driver module.
#define ORD_BITBLT 1
#define ORD_COLORINFO 2
#define ORD_CONTROL 3
#define ORD_DISABLE 4
#define ORD_ENABLE 5
#define ORD_ENUMDFONTS 6
#define ORD_ENUMOBJ 7
#define ORD_OUTPUT 8
#define ORD_PIXEL 9
#define ORD_REALIZEOBJECT 10
#define ORD_STRBLT 11
#define ORD_SCANLR 12
#define ORD_DEVICEMODE 13
#define ORD_EXTTEXTOUT 14
#define ORD_GETCHARWIDTH 15
#define ORD_DEVICEBITMAP 16
#define ORD_FASTBORDER 17
#define ORD_SETATTRIBUTE 18
#define ORD_DEVICEBITMAPBITS 19
#define ORD_CREATEBITMAP 20
#define ORD_DIBSCREENBLT 21
#define ORD_SETPALETTE 22
#define ORD_GETPALETTE 23
#define ORD_SETPALETTETRANSLATE 24
#define ORD_GETPALETTETRANSLATE 25
#define ORD_UPDATECOLORS 26
#define ORD_STRETCHBLT 27
#define ORD_WEP 40
#define ORD_INQUIRE 101
#define ORD_SETCURSOR 102
#define ORD_MOVECURSOR 103
#define ORD_CHECKCURSOR 104

// ---------------------------------------------------------------------------
// Entry points

// Returns 1 when done, 0 on failure (GDI cannot carry out a block transfer
// itself). Rop3 bits 16-23 hold the operation code. Between formats: a
// monochrome source drawn on colour makes its 0 bits TextColor and its 1
// bits bkColor; a colour source drawn on monochrome makes pixels equal to
// bkColor 1 and all others 0 (GDI puts the source DC's background colour
// into bkColor for that case). The pattern is aligned as realised.
typedef int (*DDI_BITBLT)(LPPDEVICE lpDestDev, int DestX, int DestY, LPPDEVICE lpSrcDev, int SrcX, int SrcY,
                          int XExt, int YExt, DWORD Rop3, LPPBRUSH lpPBrush, DRAWMODE* lpDrawMode);
// With lpPColor: matches a logical colour, stores the physical colour,
// returns the RGB actually shown. Without: turns a physical colour into RGB.
// lpDestDev is the surface the colour is for (PDEVICE or PBITMAP), as for
// REALIZEOBJECT, so that a monochrome bitmap may get monochrome colours.
typedef DWORD (*DDI_COLORINFO)(LPPDEVICE lpDestDev, DWORD dwColorIn, DWORD* lpPColor);
// Escapes, with the device's PDEVICE; QUERYESCSUPPORT asks with the
// escape number as a SHORT.
typedef int (*DDI_CONTROL)(LPPDEVICE lpDestDev, int nFunction, const void* lpInData, void* lpOutData);
typedef int (*DDI_DISABLE)(LPPDEVICE lpDestDev);
// Called twice by CreateDC: with ENABLE_INQUIRE, lpDevInfo is a GDIINFO to
// fill and the size written is returned; then with 0, lpDevInfo is the
// PDEVICE (dpDEVICEsize bytes) to initialise, lpData the caller's
// initialisation data; non-zero is success.
typedef int (*DDI_ENABLE)(void* lpDevInfo, WORD wStyle, LPCSTR lpDestDevType, LPCSTR lpOutputFile,
                          const void* lpData);
typedef int (*DDI_ENUMFONTSPROC)(const LOGFONT* lpLogFont, const void* lpTextMetric, int nFontType,
                                 void* lpClientData);
typedef int (*DDI_ENUMDFONTS)(LPPDEVICE lpDestDev, LPCSTR lpFaceName, DDI_ENUMFONTSPROC lpCallback,
                              void* lpClientData);
// The callback receives a LOGPEN or a LOGBRUSH.
typedef int (*DDI_ENUMOBJPROC)(void* lpLogObject, void* lpClientData);
typedef int (*DDI_ENUMOBJ)(LPPDEVICE lpDestDev, int nStyle, DDI_ENUMOBJPROC lpCallback, void* lpClientData);
// Returns 1 when drawn; 0 or DDI_DECLINED for a style the driver leaves to GDI.
typedef int (*DDI_OUTPUT)(LPPDEVICE lpDestDev, int nStyle, int nCount, POINT* lpPoints, LPPPEN lpPPen,
                          LPPBRUSH lpPBrush, DRAWMODE* lpDrawMode, const RECT* lpClipRect);
// lpDrawMode null: reads the pixel's physical colour. Else combines the
// colour into it under Rop2. DDI_OUT_OF_RANGE outside the surface.
typedef DWORD (*DDI_PIXEL)(LPPDEVICE lpDestDev, int X, int Y, DWORD dwPhysColor, DRAWMODE* lpDrawMode);
// nStyle OBJ_*: with lpOutObj null returns the size of the physical
// object (0: the driver does not realise this kind); else builds it there.
// A negative nStyle deletes the physical object lpOutObj.
typedef DWORD (*DDI_REALIZEOBJECT)(LPPDEVICE lpDestDev, int nStyle, const void* lpInObj, void* lpOutObj,
                                   const void* lpInfo);
// nCount < 0: only measures -nCount characters. Returns the extent (cx in the
// low word, cy in the high word) or DDI_TEXT_DECLINED.
typedef DWORD (*DDI_STRBLT)(LPPDEVICE lpDestDev, int X, int Y, const RECT* lpClipRect, LPCSTR lpString,
                            int nCount, const FONTINFO* lpFont, DRAWMODE* lpDrawMode, const TEXTXFORM* lpXform);
// Returns the x found, -1 at the end of the row, DDI_OUT_OF_RANGE outside.
typedef int (*DDI_SCANLR)(LPPDEVICE lpDestDev, int X, int Y, DWORD dwPhysColor, int nStyle);
typedef int (*DDI_DEVICEMODE)(HWND hWnd, HINSTANCE hInstance, LPCSTR lpDestDevType, LPCSTR lpOutputFile);
typedef DWORD (*DDI_EXTTEXTOUT)(LPPDEVICE lpDestDev, int X, int Y, const RECT* lpClipRect, LPCSTR lpString,
                                int nCount, const FONTINFO* lpFont, DRAWMODE* lpDrawMode,
                                const TEXTXFORM* lpXform, const SHORT* lpCharWidths, const RECT* lpOpaqueRect,
                                WORD wOptions);
// Returns 1 when the widths were written, 0 to leave them to GDI.
typedef int (*DDI_GETCHARWIDTH)(LPPDEVICE lpDestDev, SHORT* lpBuffer, int nFirstChar, int nLastChar,
                                const FONTINFO* lpFont, DRAWMODE* lpDrawMode, const TEXTXFORM* lpXform);
typedef int (*DDI_DEVICEBITMAP)(LPPDEVICE lpDestDev, int nCommand, PBITMAP* lpBitmap, BYTE* lpBits);
// The four bands of a frame inside lpRect (nHorizBorder wide left and right,
// nVertBorder high top and bottom). 0: GDI draws them as four PatBlts.
typedef int (*DDI_FASTBORDER)(const RECT* lpRect, int nHorizBorder, int nVertBorder, DWORD Rop3,
                              LPPDEVICE lpDestDev, LPPBRUSH lpPBrush, DRAWMODE* lpDrawMode,
                              const RECT* lpClipRect);
typedef int (*DDI_SETATTRIBUTE)(LPPDEVICE lpDestDev, int nStateNum, int nIndex, int nAttribute);
// Scan lines iStart.. of a memory bitmap to or from a DIB (lpBitmapInfo: a
// BITMAPINFOHEADER or BITMAPCOREHEADER with its colour table). lpTranslate,
// when given, maps each DIB colour index straight to a device colour index
// (GDI gives it for DIB_PAL_COLORS); otherwise the colour table's RGBs are
// matched (set) or written (get). Returns the scan lines copied; 0 leaves
// the conversion to GDI.
typedef int (*DDI_DEVICEBITMAPBITS)(LPPDEVICE lpBitmap, int fGet, int iStart, int cScans, void* lpDIBits,
                                    BITMAPINFO* lpBitmapInfo, DRAWMODE* lpDrawMode, const WORD* lpTranslate);
typedef int (*DDI_CREATEBITMAP)(LPPDEVICE lpDestDev, PBITMAP* lpBitmap, const void* lpInfo);
// DIB scan lines iScan.. straight to the device at (X, Y) (the DIB's bottom
// line iScan lands on device row Y + cScans - 1). 0 leaves it to GDI.
typedef int (*DDI_DIBSCREENBLT)(LPPDEVICE lpDestDev, int X, int Y, int iScan, int cScans, const RECT* lpClipRect,
                                DRAWMODE* lpDrawMode, const void* lpDIBits, const BITMAPINFO* lpBitmapInfo,
                                const WORD* lpTranslate);
// The hardware palette (devices with dpPalColors > 0). Return 0; the
// translate getter returns -1 for a null table.
typedef int (*DDI_SETPALETTE)(int nStartIndex, int nNumEntries, const PALETTEENTRY* lpPalette);
typedef int (*DDI_GETPALETTE)(int nStartIndex, int nNumEntries, PALETTEENTRY* lpPalette);
typedef int (*DDI_SETPALETTETRANSLATE)(const WORD* lpTranslate);
typedef int (*DDI_GETPALETTETRANSLATE)(WORD* lpTranslate);
// Replaces each screen pixel p of the rectangle with lpTranslate[p].
typedef int (*DDI_UPDATECOLORS)(int X, int Y, int nWidth, int nHeight, const WORD* lpTranslate);
// Negative extents mirror (a negative extent covers x + extent to x).
// DDI_DECLINED leaves the stretch to GDI; any other value means handled.
typedef int (*DDI_STRETCHBLT)(LPPDEVICE lpDestDev, int DestX, int DestY, int DestXExt, int DestYExt,
                              LPPDEVICE lpSrcDev, int SrcX, int SrcY, int SrcXExt, int SrcYExt, DWORD Rop3,
                              LPPBRUSH lpPBrush, DRAWMODE* lpDrawMode, const RECT* lpClipRect);
typedef int (*DDI_WEP)(int nParameter);
// The cursor entries are USER's business; GDI never calls them.
typedef int (*DDI_INQUIRE)(void* lpCursorInfo);
typedef void (*DDI_SETCURSOR)(const void* lpCursorShape);
typedef void (*DDI_MOVECURSOR)(int X, int Y);
typedef void (*DDI_CHECKCURSOR)();

// A driver's entry table. Null members are declined calls.
struct DRIVERENTRIES {
    DDI_BITBLT BitBlt;
    DDI_COLORINFO ColorInfo;
    DDI_CONTROL Control;
    DDI_DISABLE Disable;
    DDI_ENABLE Enable;
    DDI_ENUMDFONTS EnumDFonts;
    DDI_ENUMOBJ EnumObj;
    DDI_OUTPUT Output;
    DDI_PIXEL Pixel;
    DDI_REALIZEOBJECT RealizeObject;
    DDI_STRBLT StrBlt;
    DDI_SCANLR ScanLR;
    DDI_DEVICEMODE DeviceMode;
    DDI_EXTTEXTOUT ExtTextOut;
    DDI_GETCHARWIDTH GetCharWidth;
    DDI_DEVICEBITMAP DeviceBitmap;
    DDI_FASTBORDER FastBorder;
    DDI_SETATTRIBUTE SetAttribute;
    DDI_DEVICEBITMAPBITS DeviceBitmapBits;
    DDI_CREATEBITMAP CreateBitmap;
    DDI_DIBSCREENBLT DIBScreenBlt;
    DDI_SETPALETTE SetPalette;
    DDI_GETPALETTE GetPalette;
    DDI_SETPALETTETRANSLATE SetPaletteTranslate;
    DDI_GETPALETTETRANSLATE GetPaletteTranslate;
    DDI_UPDATECOLORS UpdateColors;
    DDI_STRETCHBLT StretchBlt;
    DDI_WEP Wep;
    DDI_INQUIRE Inquire;
    DDI_SETCURSOR SetCursor;
    DDI_MOVECURSOR MoveCursor;
    DDI_CHECKCURSOR CheckCursor;
};

// The built-in drivers (platform/gdi/display, platform/gdi/printer).
const DRIVERENTRIES* DisplayDriverEntries();
const DRIVERENTRIES* PrinterDriverEntries();

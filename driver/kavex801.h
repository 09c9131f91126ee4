// KAVEX801, the 640 x 480 x 256-colour display driver: what its source files
// share. One source, two builds: QV381 (KAVEX_PROTECTED_MODE=1, video memory
// reached through the kernel's selectors) and QV281 (real mode, segment
// 0xA000 addressed directly).
#pragma once

#include "ddi.h"

#include <cstdint>

#ifndef KAVEX_PROTECTED_MODE
#error "KAVEX_PROTECTED_MODE must be defined (1: QV381, 0: QV281)"
#endif

namespace kavex {

// ---------------------------------------------------------------------------
// The screen: 640 x 480 pixels of one byte in a linear space of 1024 bytes a
// scan line, seen through a 64 KB window, so 64 scan lines to a bank.

const int kScreenWidth = 640;
const int kScreenHeight = 480;
const int kScreenLineBytes = 1024;
const long kBankBytes = 0x10000;
const int kBankLines = static_cast<int>(kBankBytes / kScreenLineBytes);
const BYTE kNoBank = 255;

// The driver's data segment.
struct DriverState {
    BYTE screenEnabled = 0;      // 0 or 255
    BYTE currentBank = kNoBank;  // the bank the window shows, kNoBank: unknown
    WORD scratchSelector = 0;    // protected-mode build only
    WORD capabilityMask = 0xFFBF;
    BYTE* window = nullptr;      // the 64 KB window, set by ENABLE
};
extern DriverState gState;

// Bank (0-7) and window offset of screen pixel (x, y).
int BankOfPixel(int x, int y);
long WindowOffsetOfPixel(int x, int y);
// Shows `bank` in the window; no port I/O when it is shown already.
void SelectBank(int bank);
// Selects bank 0 and forgets it, so the next request programs the board.
void ForgetBank();
// The video-memory segment as ENABLE records it: its selector (0xA000 in
// real mode) and the window it names. False when the window is missing.
bool VideoSegment(WORD* selector, BYTE** window);

// ---------------------------------------------------------------------------
// Colour table and physical colours

struct ColourEntry {
    BYTE red;
    BYTE green;
    BYTE blue;
    BYTE flags;
};
const int kColourEntries = 256;
const int kColourTableBytes = kColourEntries * 4;
extern ColourEntry gColourTable[kColourEntries];

// The table as the driver starts with it.
void DefaultColourTable(ColourEntry* table);

struct ColourMatch {
    BYTE index;
    bool exact;
};
ColourMatch MatchColour(COLORREF rgb);
// byte 0 index, byte 1 0x80 when exact, byte 2 0, byte 3 0xFF.
DWORD MakePhysicalColour(BYTE index, bool exact);
inline BYTE PhysicalIndex(DWORD physical)
{
    return static_cast<BYTE>(physical);
}
// The logical colour as a physical one: an index colour (bit 31) as it is,
// anything else matched.
DWORD PhysicalOfLogical(DWORD logical);
COLORREF EntryRgb(BYTE index);
// What a colour-table index draws on a monochrome surface: 0 black, 255
// white, the others by their lightness.
BYTE MonoBitOfIndex(BYTE index);

// Palette translation (SETPALETTETRANSLATE).
struct PaletteTranslation {
    BYTE forward[256];
    BYTE inverse[256];
    BYTE active;  // 0 identity, 255 set
};
extern PaletteTranslation gTranslation;
void ResetTranslation();

// ---------------------------------------------------------------------------
// Surfaces: the screen, 8-bit colour and 1-bit monochrome memory bitmaps
// (segmented above 64 KB).

enum class SurfaceKind { Screen, Colour, Mono };

struct Surface {
    SurfaceKind kind = SurfaceKind::Colour;
    int width = 0;
    int height = 0;
    BYTE* bits = nullptr;   // scan line 0; the window for the screen
    long stride = 0;        // bytes from one scan line to the next
    int scanSegment = 0;    // scan lines a segment holds; 0: one block
    long segmentBytes = 0;  // from one segment to the next
};

// False for a null device, a disabled screen or a bitmap the driver does not
// draw on.
bool ResolveSurface(LPPDEVICE device, Surface* surface);
// The screen as a surface, whatever the enabled byte says.
Surface ScreenSurface();
inline bool IsMono(const Surface& s)
{
    return s.kind == SurfaceKind::Mono;
}
inline bool Contains(const Surface& s, int x, int y)
{
    return x >= 0 && y >= 0 && x < s.width && y < s.height;
}
// The surface cut by a clip rectangle (right and bottom exclusive; none:
// the whole surface); may be empty.
RECT SurfaceClip(const Surface& s, const RECT* clip);
inline bool InRect(const RECT& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}
// Start of scan line y; for the screen this selects the line's bank, so a
// pointer into one screen line is good until another bank is selected.
BYTE* ScanLine(const Surface& s, int y);
// A pixel's value (index, or 0/1 on a monochrome surface) and its change.
BYTE GetPixelValue(const Surface& s, int x, int y);
void SetPixelValue(const Surface& s, int x, int y, BYTE value);
// The value a physical colour has on a surface: its index, or its bit.
BYTE SurfaceValue(const Surface& s, DWORD physical);

// ---------------------------------------------------------------------------
// Physical objects (REALIZEOBJECT)

#pragma pack(push, 1)
struct PhysicalPen {
    DWORD colour;  // physical colour
    WORD style;    // PS_SOLID .. PS_NULL
};
static_assert(sizeof(PhysicalPen) == 6, "a physical pen is 6 bytes");

// Brush flags (byte 74).
const BYTE kBrushHollow = 0x01;  // draws nothing
const BYTE kBrushSolid = 0x02;   // one colour over the whole pattern

struct PhysicalBrush {
    BYTE colour[8][8];  // colour-table indices, aligned to the brush origin
    BYTE mono[8];       // one byte a row, most significant bit leftmost
    WORD style;         // bytes 72-73: the style the brush was built by
    BYTE flags;         // byte 74
    DWORD foreground;   // physical colours the brush was built from
    DWORD background;
};
#pragma pack(pop)
static_assert(sizeof(PhysicalBrush) == 83, "a physical brush is 83 bytes");

// The brush pattern for a run of pixels from x on row y: byte j of the word
// is pixel x + j on a colour surface; on a monochrome one every byte is the
// row's eight bits (for runs that start on a byte).
uint64_t PatternWord(const PhysicalBrush& brush, bool mono, int y, long x);

// Byte b replicated over a machine word.
inline uint64_t Replicate(BYTE b)
{
    return 0x0101010101010101ULL * b;
}

// Runs apply(first byte, byte count) over the bytes of a monochrome scan
// line that hold pixels [x, x + w), then restores the bits outside them.
template <typename Apply>
void ApplyMonoBytes(BYTE* line, long x, long w, Apply apply)
{
    long first = x >> 3, last = (x + w - 1) >> 3;
    BYTE firstMask = static_cast<BYTE>(0xFF >> (x & 7));
    BYTE lastMask = static_cast<BYTE>(0xFF << (7 - ((x + w - 1) & 7)));
    BYTE oldFirst = line[first], oldLast = line[last];
    apply(line + first, last - first + 1);
    line[first] = static_cast<BYTE>((line[first] & firstMask) | (oldFirst & ~firstMask));
    line[last] = static_cast<BYTE>((line[last] & lastMask) | (oldLast & ~lastMask));
}

// ---------------------------------------------------------------------------
// Two-operand drawing modes (pens, scanlines, pixels), R2_BLACK 1 .. R2_WHITE 16.

enum Rop2Kind : BYTE { kRop2Set, kRop2And, kRop2Or, kRop2Xor };

struct Rop2 {
    BYTE kind;
    BYTE invert;   // the result is inverted
    BYTE andMask;  // applied to the pen first
    BYTE xorMask;  // then this
};
// False for a mode outside 1-16.
bool LookupRop2(int mode, Rop2* rop);
// `pen` replicated over a word, combined into `dst` (n bytes) under the mode.
void ApplyRop2Span(BYTE* dst, uint64_t pen, long n, const Rop2& rop);
BYTE ApplyRop2(BYTE dst, BYTE pen, const Rop2& rop);
// Combines a pixel value into (x, y) under the mode; a monochrome pixel is
// combined as its bit alone.
void CombinePixel(const Surface& s, int x, int y, BYTE value, const Rop2& rop);

// Fills [x1, x2) of row y with the brush pattern (or, without a brush, the
// pen colour) under the mode; the span is already inside the surface.
void FillSpan(const Surface& s, int y, int x1, int x2, const PhysicalBrush* brush, DWORD penColour,
              const Rop2& rop);

// ---------------------------------------------------------------------------
// Entry points

int BITBLT(LPPDEVICE lpDestDev, int DestX, int DestY, LPPDEVICE lpSrcDev, int SrcX, int SrcY, int XExt, int YExt,
           DWORD Rop3, LPPBRUSH lpPBrush, DRAWMODE* lpDrawMode);
DWORD COLORINFO(LPPDEVICE lpDestDev, DWORD dwColorIn, DWORD* lpPColor);
int CONTROL(LPPDEVICE lpDestDev, int nFunction, const void* lpInData, void* lpOutData);
int DISABLE(LPPDEVICE lpDestDev);
int ENABLE(void* lpDevInfo, WORD wStyle, LPCSTR lpDestDevType, LPCSTR lpOutputFile, const void* lpData);
int ENUMDFONTS(LPPDEVICE lpDestDev, LPCSTR lpFaceName, DDI_ENUMFONTSPROC lpCallback, void* lpClientData);
int ENUMOBJ(LPPDEVICE lpDestDev, int nStyle, DDI_ENUMOBJPROC lpCallback, void* lpClientData);
int OUTPUT(LPPDEVICE lpDestDev, int nStyle, int nCount, POINT* lpPoints, LPPPEN lpPPen, LPPBRUSH lpPBrush,
           DRAWMODE* lpDrawMode, const RECT* lpClipRect);
DWORD PIXEL(LPPDEVICE lpDestDev, int X, int Y, DWORD dwPhysColor, DRAWMODE* lpDrawMode);
DWORD REALIZEOBJECT(LPPDEVICE lpDestDev, int nStyle, const void* lpInObj, void* lpOutObj, const void* lpInfo);
DWORD STRBLT(LPPDEVICE lpDestDev, int X, int Y, const RECT* lpClipRect, LPCSTR lpString, int nCount,
             const FONTINFO* lpFont, DRAWMODE* lpDrawMode, const TEXTXFORM* lpXform);
int SCANLR(LPPDEVICE lpDestDev, int X, int Y, DWORD dwPhysColor, int nStyle);
int DEVICEMODE(HWND hWnd, HINSTANCE hInstance, LPCSTR lpDestDevType, LPCSTR lpOutputFile);
DWORD EXTTEXTOUT(LPPDEVICE lpDestDev, int X, int Y, const RECT* lpClipRect, LPCSTR lpString, int nCount,
                 const FONTINFO* lpFont, DRAWMODE* lpDrawMode, const TEXTXFORM* lpXform, const SHORT* lpCharWidths,
                 const RECT* lpOpaqueRect, WORD wOptions);
int GETCHARWIDTH(LPPDEVICE lpDestDev, SHORT* lpBuffer, int nFirstChar, int nLastChar, const FONTINFO* lpFont,
                 DRAWMODE* lpDrawMode, const TEXTXFORM* lpXform);
int DEVICEBITMAP(LPPDEVICE lpDestDev, int nCommand, PBITMAP* lpBitmap, BYTE* lpBits);
int FASTBORDER(const RECT* lpRect, int nHorizBorder, int nVertBorder, DWORD Rop3, LPPDEVICE lpDestDev,
               LPPBRUSH lpPBrush, DRAWMODE* lpDrawMode, const RECT* lpClipRect);
int SETATTRIBUTE(LPPDEVICE lpDestDev, int nStateNum, int nIndex, int nAttribute);
int DEVICEBITMAPBITS(LPPDEVICE lpBitmap, int fGet, int iStart, int cScans, void* lpDIBits, BITMAPINFO* lpBitmapInfo,
                     DRAWMODE* lpDrawMode, const WORD* lpTranslate);
int CREATEBITMAP(LPPDEVICE lpDestDev, PBITMAP* lpBitmap, const void* lpInfo);
int DIBSCREENBLT(LPPDEVICE lpDestDev, int X, int Y, int iScan, int cScans, const RECT* lpClipRect,
                 DRAWMODE* lpDrawMode, const void* lpDIBits, const BITMAPINFO* lpBitmapInfo, const WORD* lpTranslate);
int SETPALETTE(int nStartIndex, int nNumEntries, const PALETTEENTRY* lpPalette);
int GETPALETTE(int nStartIndex, int nNumEntries, PALETTEENTRY* lpPalette);
int SETPALETTETRANSLATE(const WORD* lpTranslate);
int GETPALETTETRANSLATE(WORD* lpTranslate);
int UPDATECOLORS(int X, int Y, int nWidth, int nHeight, const WORD* lpTranslate);
int STRETCHBLT(LPPDEVICE lpDestDev, int DestX, int DestY, int DestXExt, int DestYExt, LPPDEVICE lpSrcDev, int SrcX,
               int SrcY, int SrcXExt, int SrcYExt, DWORD Rop3, LPPBRUSH lpPBrush, DRAWMODE* lpDrawMode,
               const RECT* lpClipRect);
int WEP(int nParameter);
int END_SCANLINE(LPPDEVICE lpDestDev, int nStyle, int nCount, POINT* lpPoints, LPPPEN lpPPen, LPPBRUSH lpPBrush,
                 DRAWMODE* lpDrawMode, const RECT* lpClipRect);
int INQUIRE(void* lpCursorInfo);
void SETCURSOR(const void* lpCursorShape);
void MOVECURSOR(int X, int Y);
void CHECKCURSOR();
void USERREPAINTDISABLE(BOOL bDisable);

}  // namespace kavex

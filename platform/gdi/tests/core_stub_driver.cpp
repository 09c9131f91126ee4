// CORESTUB.DRV: a tiny driver module for the GDI core tests. An 8-bit grey
// device (colour index = grey level) of 64 x 48 pixels that implements
// ENABLE, DISABLE, COLORINFO, REALIZEOBJECT (solid pens and brushes),
// BITBLT (SRCCOPY, PATCOPY, BLACKNESS, WHITENESS on 8-bit surfaces), OUTPUT
// (scanlines only: every shape is declined), PIXEL and CONTROL, and declines
// STRETCHBLT. It records what GDI asked of it in a log the tests read
// through the export "STUBLOG".
#include "core_stub_driver.h"

#include "ddi.h"
#include "module.h"

#include <cstring>

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// Shared by the entry points below, which add to it as they run. Nothing in this module resets it,
// so counts accumulate while the module stays loaded. StubLog hands out its address, not a copy,
// so a reader sees later calls through the same pointer.
StubDriverLog g_log;
BYTE g_screen[kWidth * kHeight];

// The PBITMAP has to stay the first member: Surface casts any device pointer straight to PBITMAP*,
// which lets the screen and memory bitmaps share one code path.
struct StubPDevice {
    PBITMAP screen;
};

// Weighted sum with red in the low byte. The weights add up to 100, so white gives 25500 / 100 =
// 255 and the result fits a byte. The division truncates: pure red gives 7650 / 100 = 76.
BYTE GreyOf(DWORD rgb)
{
    return static_cast<BYTE>((30 * (rgb & 0xFF) + 59 * ((rgb >> 8) & 0xFF) + 11 * ((rgb >> 16) & 0xFF)) / 100);
}

DWORD RgbOfIndex(BYTE i)
{
    return RGB(i, i, i);
}

// Null here means a surface this driver cannot draw on, and callers must test for it. The device
// pointer itself is read at once, so it must not be null; BitBlt checks its optional source before
// calling.
PBITMAP* Surface(LPPDEVICE device)
{
    auto* bitmap = static_cast<PBITMAP*>(device);
    return bitmap->bmBitsPixel == 8 && bitmap->bmPlanes == 1 ? bitmap : nullptr;
}

// Adding x as a byte offset is right because Surface admits just 8-bit, single-plane bitmaps.
BYTE* PixelAt(PBITMAP* s, int x, int y)
{
    return DdiScanLine(s, y) + x;
}

bool Inside(PBITMAP* s, int x, int y)
{
    return x >= 0 && y >= 0 && x < s->bmWidth && y < s->bmHeight;
}

// One entry point with two uses of lpDevInfo. With ENABLE_INQUIRE it receives a GDIINFO and the
// size of that is returned; without it the same pointer is a StubPDevice to be built. The inquiry
// reports the size of StubPDevice in dpDEVICEsize, so a caller can allocate the block before the
// second call.
int Enable(void* lpDevInfo, WORD wStyle, LPCSTR, LPCSTR, const void* lpData)
{
    if (wStyle & ENABLE_INQUIRE) {
        ++g_log.inquiries;
        GDIINFO info{};
        info.dpVersion = 0x300;
        info.dpTechnology = DT_RASDISPLAY;
        info.dpHorzSize = 17;
        info.dpVertSize = 13;
        info.dpHorzRes = kWidth;
        info.dpVertRes = kHeight;
        info.dpBitsPixel = 8;
        info.dpPlanes = 1;
        info.dpNumBrushes = -1;
        info.dpNumPens = 1;
        info.dpNumColors = 256;
        info.dpDEVICEsize = sizeof(StubPDevice);
        info.dpLines = LC_POLYLINE;
        info.dpPolygonals = PC_SCANLINE;
        info.dpClip = CP_RECTANGLE;
        // Stretching is announced although StretchBlt below declines each call and counts it.
        info.dpRaster = RC_BITBLT | RC_STRETCHBLT;
        info.dpAspectX = info.dpAspectY = 10;
        info.dpAspectXY = 14;
        info.dpMLoWin = {10, 10};
        info.dpMLoVpt = {4, -4};
        info.dpLogPixelsX = info.dpLogPixelsY = 96;
        std::memcpy(lpDevInfo, &info, sizeof info);
        return sizeof info;
    }
    ++g_log.initialisations;
    // Without data the log holds -1, which no byte value can equal.
    g_log.initDataFirstByte = lpData ? *static_cast<const BYTE*>(lpData) : -1;
    auto* pdevice = static_cast<StubPDevice*>(lpDevInfo);
    pdevice->screen = PBITMAP{};
    pdevice->screen.bmType = 1;
    pdevice->screen.bmWidth = kWidth;
    pdevice->screen.bmHeight = kHeight;
    pdevice->screen.bmWidthBytes = kWidth;
    pdevice->screen.bmPlanes = 1;
    pdevice->screen.bmBitsPixel = 8;
    pdevice->screen.bmBits = g_screen;
    pdevice->screen.bmWidthPlanes = kWidth;
    pdevice->screen.bmScanSegment = kHeight;
    return 1;
}

int Disable(LPPDEVICE)
{
    ++g_log.disables;
    return -1;
}

// Works in both directions. With a null lpPColor the input is a physical index and its grey comes
// back as RGB. Otherwise the input is a logical colour: an index colour keeps its low byte, any
// other goes through GreyOf. RGB(255, 0, 0) stores 76 and returns RGB(76, 76, 76).
DWORD ColorInfo(LPPDEVICE, DWORD dwColorIn, DWORD* lpPColor)
{
    if (!lpPColor)
        return RgbOfIndex(static_cast<BYTE>(dwColorIn));
    BYTE index = DDI_ISINDEXCOLOR(dwColorIn) ? static_cast<BYTE>(dwColorIn) : GreyOf(dwColorIn);
    *lpPColor = index;
    return RgbOfIndex(index);
}

// A null lpOutObj asks for the size alone. Pens and brushes are both realised as one DWORD holding
// the grey index, the form in which BitBlt and Output read them back. A result of 0 means the
// object cannot be realised, as for hatched or pattern brushes.
DWORD RealizeObject(LPPDEVICE device, int nStyle, const void* lpInObj, void* lpOutObj, const void*)
{
    // A negative style is a request to delete a realised object. Realising allocates nothing, so
    // there is nothing to release.
    if (nStyle < 0)
        return 1;
    if (nStyle == OBJ_PEN) {
        if (lpOutObj)
            *static_cast<DWORD*>(lpOutObj) = GreyOf(static_cast<const LOGPEN*>(lpInObj)->lopnColor);
        return sizeof(DWORD);
    }
    if (nStyle == OBJ_BRUSH) {
        const auto* brush = static_cast<const DDILOGBRUSH*>(lpInObj);
        if (brush->lbStyle != BS_SOLID)
            return 0;
        if (lpOutObj) {
            DWORD physical;
            ColorInfo(device, brush->lbColor, &physical);
            *static_cast<DWORD*>(lpOutObj) = physical;
        }
        return sizeof(DWORD);
    }
    return 0;
}

int BitBlt(LPPDEVICE lpDestDev, int DestX, int DestY, LPPDEVICE lpSrcDev, int SrcX, int SrcY, int XExt, int YExt,
           DWORD Rop3, LPPBRUSH lpPBrush, DRAWMODE*)
{
    ++g_log.bitblts;
    PBITMAP* dest = Surface(lpDestDev);
    PBITMAP* src = lpSrcDev ? Surface(lpSrcDev) : nullptr;
    // The operation code sits in bits 16 to 23: SRCCOPY, 0x00CC0020, gives 0xCC.
    BYTE code = static_cast<BYTE>(Rop3 >> 16);
    // Operands are checked per operation before the loop, since the switch dereferences them
    // without looking.
    if (!dest || (code == 0xCC && !src) || (code == 0xF0 && !lpPBrush))
        return 0;
    for (int y = 0; y < YExt; ++y)
        for (int x = 0; x < XExt; ++x) {
            // Clipping is done pixel by pixel against the destination, so with DestX = -2 and XExt
            // = 5 the columns 0 to 2 are painted, from SrcX + 2 onwards.
            if (!Inside(dest, DestX + x, DestY + y))
                continue;
            BYTE* d = PixelAt(dest, DestX + x, DestY + y);
            switch (code) {
            case 0xCC: *d = *PixelAt(src, SrcX + x, SrcY + y); break;
            case 0xF0: *d = static_cast<BYTE>(*static_cast<DWORD*>(lpPBrush)); break;
            case 0x00: *d = 0; break;
            case 0xFF: *d = 255; break;
            // The code is the same for the whole call, so an unsupported one leaves here before
            // any pixel has been written.
            default: return 0;
            }
        }
    return 1;
}

int Output(LPPDEVICE lpDestDev, int nStyle, int nCount, POINT* lpPoints, LPPPEN lpPPen, LPPBRUSH lpPBrush,
           DRAWMODE*, const RECT* lpClipRect)
{
    PBITMAP* dest = Surface(lpDestDev);
    if (nStyle != OS_SCANLINES || !dest) {
        ++g_log.declinedOutputs;
        g_log.lastDeclinedStyle = nStyle;
        return 0;
    }
    ++g_log.scanlines;
    BYTE colour = static_cast<BYTE>(lpPBrush ? *static_cast<DWORD*>(lpPBrush) : *static_cast<DWORD*>(lpPPen));
    // The first point carries the row in y. Each later point is a span whose x and y are its left
    // edge and its exclusive right edge, so {1, 4} paints columns 1 to 3.
    int y = lpPoints[0].y;
    for (int i = 1; i < nCount; ++i)
        for (int x = lpPoints[i].x; x < lpPoints[i].y; ++x)
            if (Inside(dest, x, y) && x >= lpClipRect->left && x < lpClipRect->right)
                *PixelAt(dest, x, y) = colour;
    return 1;
}

// The draw mode pointer selects the action: with one the pixel is written, without one it is just
// read. Both return the value now in the bitmap. Coordinates outside it return before the call is
// counted.
DWORD Pixel(LPPDEVICE lpDestDev, int X, int Y, DWORD dwPhysColor, DRAWMODE* lpDrawMode)
{
    PBITMAP* dest = Surface(lpDestDev);
    if (!dest || !Inside(dest, X, Y))
        return DDI_OUT_OF_RANGE;
    ++g_log.pixels;
    BYTE* p = PixelAt(dest, X, Y);
    if (lpDrawMode)
        *p = static_cast<BYTE>(dwPhysColor);
    return *p;
}

int StretchBlt(LPPDEVICE, int, int, int, int, LPPDEVICE, int, int, int, int, DWORD, LPPBRUSH, DRAWMODE*, const RECT*)
{
    ++g_log.declinedStretches;
    return DDI_DECLINED;
}

int Control(LPPDEVICE, int nFunction, const void* lpInData, void* lpOutData)
{
    // Logged before the function is examined, so support queries and unknown escapes count as well
    // and replace lastControl.
    ++g_log.controls;
    g_log.lastControl = nFunction;
    if (nFunction == QUERYESCSUPPORT) {
        SHORT asked = *static_cast<const SHORT*>(lpInData);
        return asked == QUERYESCSUPPORT || asked == GETCOLORTABLE;
    }
    if (nFunction == GETCOLORTABLE && lpInData && lpOutData) {
        DWORD rgb = RgbOfIndex(static_cast<BYTE>(*static_cast<const SHORT*>(lpInData)));
        // Copied bytewise, so the caller's buffer needs no DWORD alignment.
        std::memcpy(lpOutData, &rgb, sizeof rgb);
        return 1;
    }
    return 0;
}

int Wep(int)
{
    ++g_log.weps;
    return 1;
}

StubDriverLog* StubLog()
{
    return &g_log;
}

// Through void (*)(), which GCC accepts as carrying any function type.
template <typename F>
FARPROC Export(F* function)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

const MODULEEXPORT kExports[] = {
    {"BITBLT", ORD_BITBLT, Export(BitBlt)},
    {"COLORINFO", ORD_COLORINFO, Export(ColorInfo)},
    {"CONTROL", ORD_CONTROL, Export(Control)},
    {"DISABLE", ORD_DISABLE, Export(Disable)},
    // Only by ordinal, so that GDI's lookup by ordinal is exercised.
    {"", ORD_ENABLE, Export(Enable)},
    {"OUTPUT", ORD_OUTPUT, Export(Output)},
    {"PIXEL", ORD_PIXEL, Export(Pixel)},
    {"REALIZEOBJECT", ORD_REALIZEOBJECT, Export(RealizeObject)},
    {"STRETCHBLT", ORD_STRETCHBLT, Export(StretchBlt)},
    {"WEP", ORD_WEP, Export(Wep)},
    {"STUBLOG", 0, Export(StubLog)},
};

}  // namespace

// The linkage specification gives the constant an unmangled name and external linkage; a plain
// const at namespace scope would be local to this file. The export count is derived from the
// table, so a new entry needs no other change.
extern "C" const MODULEDEFINITION QvModuleDefinition = {
    "CORESTUB", "Core test driver: 64x48 grey", kExports, static_cast<int>(sizeof kExports / sizeof kExports[0]),
    nullptr};

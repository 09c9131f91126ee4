// The device: its description (GDIINFO), ENABLE and DISABLE, the escapes,
// and the entry points that have nothing to do on this device.
#include "kavex801.h"
#include "kernel_memory.h"

#include <cstring>

namespace kavex {

namespace {

const WORD kEscapeSetColorTable = 4;
const WORD kEscapeGetColorTable = 5;
const WORD kEscapeQuerySupport = 8;

const GDIINFO kDeviceInfo = {
    0x0300,                     // dpVersion
    1,                          // dpTechnology: raster display
    240, 180,                   // millimetres
    kScreenWidth, kScreenHeight,
    8, 1,                       // bits per pixel, planes
    -1, 100, 0, 0,              // brushes, pens, reserved, fonts
    20,                         // dpNumColors: the reserved colours
    sizeof(PBITMAP),            // dpDEVICEsize: the PDEVICE is a bitmap header
    CC_NONE,
    LC_POLYLINE | LC_STYLED,
    PC_SCANLINE,
    TC_CP_STROKE | TC_RA_ABLE,
    CP_RECTANGLE,
    0x0099,                     // RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP
    36, 36, 51,                 // aspect X, Y, XY
    102,                        // dpStyleLen
    {15, 15}, {4, -4},          // metric low
    {150, 150}, {4, -4},        // metric high
    {375, 375}, {254, -254},    // English low
    {3750, 3750}, {254, -254},  // English high
    {5400, 5400}, {254, -254},  // twips
    96, 96,                     // logical pixels per inch
    4,                          // dpDCManage
    0, 0, 0, 0, 0,
    256, 2, 24,                 // palette colours, reserved, resolution
};

// The PDEVICE of the screen: a bitmap header whose type word is the video
// segment's selector with its low byte set to 3.
PBITMAP ScreenDevice(WORD selector, BYTE* window)
{
    PBITMAP d{};
    d.bmType = static_cast<SHORT>((selector & 0xFF00) | 3);
    d.bmWidth = kScreenWidth;
    d.bmHeight = kScreenHeight;
    d.bmWidthBytes = kScreenLineBytes;
    d.bmPlanes = 1;
    d.bmBitsPixel = 8;
    d.bmBits = window;
    d.bmScanSegment = kBankLines;
    return d;
}

bool AllocateScratchSelector()
{
#if KAVEX_PROTECTED_MODE
    if (gState.scratchSelector == 0)
        gState.scratchSelector = AllocSelector(0);
    return gState.scratchSelector != 0;
#else
    return true;
#endif
}

void FreeScratchSelector()
{
#if KAVEX_PROTECTED_MODE
    if (gState.scratchSelector != 0)
        FreeSelector(gState.scratchSelector);
    gState.scratchSelector = 0;
#endif
}

}  // namespace

int ENABLE(void* lpDevInfo, WORD wStyle, LPCSTR, LPCSTR, const void* lpData)
{
    if (!lpDevInfo)
        return 0;
    if (lpData)
        std::memcpy(gColourTable, lpData, kColourTableBytes);
    if (wStyle & ENABLE_INQUIRE) {
        GDIINFO info = kDeviceInfo;
        info.dpRaster &= gState.capabilityMask;
        std::memcpy(lpDevInfo, &info, sizeof info);
        return sizeof info;
    }
    WORD selector;
    BYTE* window;
    if (!VideoSegment(&selector, &window) || !AllocateScratchSelector())
        return 0;
    PBITMAP device = ScreenDevice(selector, window);
    std::memcpy(lpDevInfo, &device, sizeof device);
    gState.window = window;
    ForgetBank();
    gState.screenEnabled = 255;
    return 1;
}

int DISABLE(LPPDEVICE)
{
    FreeScratchSelector();
    gState.screenEnabled = 0;
    return -1;
}

int CONTROL(LPPDEVICE, int nFunction, const void* lpInData, void* lpOutData)
{
    if (!lpInData)
        return 0;
    WORD in = *static_cast<const WORD*>(lpInData);
    switch (nFunction) {
    case kEscapeGetColorTable: {
        if (in >= kColourEntries)
            return 0;
        if (lpOutData) {
            COLORREF rgb = EntryRgb(static_cast<BYTE>(in));
            std::memcpy(lpOutData, &rgb, sizeof rgb);
        }
        return 1;
    }
    case kEscapeQuerySupport:
        // The colour table is set by the paint program itself, so escape 4
        // is answered but does nothing.
        return in == kEscapeSetColorTable || in == kEscapeGetColorTable || in == kEscapeQuerySupport;
    default:
        return 0;
    }
}

int INQUIRE(void* lpCursorInfo)
{
    if (!lpCursorInfo)
        return 0;
    const WORD info[2] = {1, 2};
    std::memcpy(lpCursorInfo, info, sizeof info);
    return sizeof info;
}

// The device has no cursor, no device fonts, no modes and no device bitmaps
// of its own.
void SETCURSOR(const void*) {}
void MOVECURSOR(int, int) {}
void CHECKCURSOR() {}
void USERREPAINTDISABLE(BOOL) {}

int ENUMDFONTS(LPPDEVICE, LPCSTR, DDI_ENUMFONTSPROC, void*)
{
    return 1;
}

int DEVICEMODE(HWND, HINSTANCE, LPCSTR, LPCSTR)
{
    return -1;
}

int SETATTRIBUTE(LPPDEVICE, int, int, int)
{
    return 0;
}

int DEVICEBITMAP(LPPDEVICE, int, PBITMAP*, BYTE*)
{
    return 0;
}

int CREATEBITMAP(LPPDEVICE, PBITMAP*, const void*)
{
    return 0;
}

int WEP(int)
{
    return 1;
}

}  // namespace kavex

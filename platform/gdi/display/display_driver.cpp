// The built-in DISPLAY driver: the emulated screen of the back-end at 8, 4
// or 1 bits per pixel ("ScreenBits"), its hardware palette on the VGA DAC,
// and the entry table GDI calls.
#include "device_surface.h"
#include "drawing.h"
#include "hardware_palette.h"
#include "physical_objects.h"

#include "backend.h"

#include <algorithm>
#include <cstring>

namespace display {
namespace {

// Describes the back-end's screen to GDI and routes palette and escape calls to the hardware
// palette. Enable serves two requests: with ENABLE_INQUIRE it fills a GDIINFO, whose dpDEVICEsize
// tells how large a device record is, and without it it fills that record. The record carries the
// display type word, by which the drawing entries later find the screen. The translation table set
// by SetPaletteTranslate is only kept and handed back here; UpdateColors works with the table
// passed to it.
const int kLogPixels = 96;

// The palette translation GDI last set (identity until then).
WORD gTranslate[256];
// The array starts as zeros, not as the identity, so GetPaletteTranslate needs this flag to know
// whether its contents count.
bool gTranslateSet = false;

// One inch is 25.4 mm, kept in integers as 254 / 10. Multiplying before dividing saves precision:
// 640 pixels give 162560 / 960 = 169.
SHORT Millimetres(int pixels) {
    return SHORT(pixels * 254 / (kLogPixels * 10));
}

// Window and viewport extents of a mapping mode of `unitsPerInch` logical
// units (the y axis points up).
void Mapping(POINT16& window, POINT16& viewport, int unitsPerInch) {
    // The window spans one inch in logical units and the viewport the same inch in pixels. With
    // 254 units per inch, 127 units up become 48 pixels towards the top, as the viewport's y
    // extent is negative.
    window = POINT16{SHORT(unitsPerInch), SHORT(unitsPerInch)};
    viewport = POINT16{SHORT(kLogPixels), SHORT(-kLogPixels)};
}

void DescribeDisplay(const Screen& screen, GDIINFO& info) {
    std::memset(&info, 0, sizeof info);
    const int bits = screen.bitsPerPixel;
    info.dpVersion = 0x0300;
    info.dpTechnology = DT_RASDISPLAY;
    info.dpHorzSize = Millimetres(screen.width);
    info.dpVertSize = Millimetres(screen.height);
    info.dpHorzRes = SHORT(screen.width);
    info.dpVertRes = SHORT(screen.height);
    info.dpBitsPixel = SHORT(bits);
    info.dpPlanes = 1;
    info.dpNumBrushes = -1;
    // Five pens for each counted colour: 100 at 8 bits, 80 at 4 bits and 10 at 1 bit.
    info.dpNumPens = SHORT((bits == 8 ? 20 : 1 << bits) * 5);
    info.dpNumFonts = 0;
    info.dpNumColors = SHORT(bits == 8 ? 20 : 1 << bits);  // a palette device counts its static colours
    info.dpDEVICEsize = sizeof(BuiltinPDevice);
    info.dpCurves = CC_NONE;
    // Keep these bits in step with Polyline in the drawing code, which draws dashes itself but
    // declines pens wider than one pixel.
    info.dpLines = LC_POLYLINE | LC_STYLED;
    info.dpPolygonals = PC_SCANLINE;
    info.dpText = TC_CP_STROKE | TC_RA_ABLE;
    info.dpClip = CP_RECTANGLE;
    // RC_PALETTE is claimed only at 8 bits, the depth at which Enable resets the hardware palette
    // and UpdateColors changes pixels.
    info.dpRaster = RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | (bits == 8 ? RC_PALETTE : 0);
    info.dpAspectX = 36;
    info.dpAspectY = 36;
    info.dpAspectXY = 51;
    info.dpStyleLen = 102;
    Mapping(info.dpMLoWin, info.dpMLoVpt, 254);
    Mapping(info.dpMHiWin, info.dpMHiVpt, 2540);
    Mapping(info.dpELoWin, info.dpELoVpt, 100);
    Mapping(info.dpEHiWin, info.dpEHiVpt, 1000);
    Mapping(info.dpTwpWin, info.dpTwpVpt, 1440);
    info.dpLogPixelsX = kLogPixels;
    info.dpLogPixelsY = kLogPixels;
    info.dpDCManage = 0;
    if (bits == 8) {
        info.dpPalColors = 256;
        info.dpPalReserved = 20;
        info.dpPalResolution = 18;  // 6 bits per DAC component
    }
}

int Enable(void* devInfo, WORD style, LPCSTR, LPCSTR, const void*) {
    const Screen* screen = BackendScreen();
    if (devInfo == nullptr || screen == nullptr) return 0;
    if (style & ENABLE_INQUIRE) {
        DescribeDisplay(*screen, *static_cast<GDIINFO*>(devInfo));
        return sizeof(GDIINFO);
    }
    BuiltinPDevice& pdev = *static_cast<BuiltinPDevice*>(devInfo);
    // Clearing the record leaves the job pointer and bmBits null. The screen needs no bits pointer
    // here, since ResolveTarget takes the pixels from the back-end once it sees the display type.
    std::memset(&pdev, 0, sizeof pdev);
    PBITMAP& h = pdev.header;
    h.bmType = kDisplayType;
    h.bmWidth = WORD(screen->width);
    h.bmHeight = WORD(screen->height);
    h.bmWidthBytes = WORD(screen->stride);
    h.bmPlanes = 1;
    h.bmBitsPixel = BYTE(screen->bitsPerPixel);
    h.bmWidthPlanes = DWORD(screen->stride);
    h.bmScanSegment = WORD(screen->height);
    if (screen->bitsPerPixel == 8) ResetHardwarePalette();
    return 1;
}

int Disable(LPPDEVICE) {
    return 1;
}

bool EightBitScreen() {
    const Screen* screen = BackendScreen();
    return screen && screen->bitsPerPixel == 8;
}

const ColourTable& ScreenColours() {
    const Screen* screen = BackendScreen();
    // With no screen the depth counts as 8, so the answer is the hardware palette.
    const int bits = screen ? screen->bitsPerPixel : 8;
    return bits == 8 ? HardwarePalette() : bits == 4 ? StandardColourTable() : MonoColourTable();
}

// SETCOLORTABLE's input in its published 16-bit layout: WORD index, then
// DWORD colour, unpadded. Index 0xFFFF closes a run of changes, which are
// shown at once here, so it only succeeds.
int SetColorTable(const void* in, void* out) {
    if (in == nullptr || !EightBitScreen()) return 0;
    WORD index;
    DWORD rgb;
    // The colour starts at byte 2, which is not aligned for a DWORD, so both fields are copied out
    // bytewise.
    std::memcpy(&index, in, sizeof index);
    std::memcpy(&rgb, static_cast<const BYTE*>(in) + sizeof index, sizeof rgb);
    // This test has to come before the range check, which would otherwise turn the closing call
    // into a failure.
    if (index == 0xFFFF) return 1;
    if (index > 255) return 0;
    const PALETTEENTRY e{GetRValue(rgb), GetGValue(rgb), GetBValue(rgb), 0};
    SetHardwarePalette(index, 1, &e);
    if (out) {
        const COLORREF set = RGB(e.peRed, e.peGreen, e.peBlue);
        std::memcpy(out, &set, sizeof set);
    }
    return 1;
}

int GetColorTable(const void* in, void* out) {
    if (in == nullptr || out == nullptr) return 0;
    WORD index;
    std::memcpy(&index, in, sizeof index);
    const ColourTable& colours = ScreenColours();
    // The limit follows the depth: index 16 fails on a 16-colour screen but works on a 256-colour
    // one.
    if (index >= colours.count) return 0;
    const COLORREF c = ColourOf(colours, index);
    std::memcpy(out, &c, sizeof c);
    return 1;
}

int Control(LPPDEVICE, int function, const void* in, void* out) {
    switch (function) {
        case QUERYESCSUPPORT: {
            if (in == nullptr) return 0;
            SHORT escape;
            std::memcpy(&escape, in, sizeof escape);
            // SETCOLORTABLE is reported under the same condition that SetColorTable checks, so a
            // program that asks first is not told of a call that would fail.
            return escape == QUERYESCSUPPORT || escape == GETCOLORTABLE || (escape == SETCOLORTABLE && EightBitScreen());
        }
        case SETCOLORTABLE:
            return SetColorTable(in, out);
        case GETCOLORTABLE:
            return GetColorTable(in, out);
        default:
            return 0;
    }
}

int SetPalette(int start, int count, const PALETTEENTRY* entries) {
    // Bit 15 of the count is not part of the number: 0x8010 sets 16 entries. GetPalette masks it
    // in the same way.
    SetHardwarePalette(start, count & 0x7FFF, entries);
    return 0;
}

int GetPalette(int start, int count, PALETTEENTRY* entries) {
    if (entries == nullptr || start < 0) return 0;
    const ColourTable& colours = HardwarePalette();
    // The copy stops at the end of the palette: start 250 with count 10 fills 6 entries and leaves
    // the other 4 as they were.
    for (int i = 0; i < (count & 0x7FFF) && start + i < 256; ++i) {
        entries[i] = colours.entries[start + i];
        entries[i].peFlags = 0;
    }
    return 0;
}

// A table must hold 256 words, as all of them are copied; null goes back to the identity.
int SetPaletteTranslate(const WORD* table) {
    for (int i = 0; i < 256; ++i) gTranslate[i] = table ? table[i] : WORD(i);
    gTranslateSet = table != nullptr;
    return 0;
}

int GetPaletteTranslate(WORD* table) {
    if (table == nullptr) return -1;
    for (int i = 0; i < 256; ++i) table[i] = gTranslateSet ? gTranslate[i] : WORD(i);
    return 0;
}

// Rewrites the pixels of a rectangle in place, each old index replaced by table[index]. An 8-bit
// pixel can be any value up to 255, so the table needs 256 words. A second call with the same
// table would map the pixels again.
int UpdateColors(int x, int y, int width, int height, const WORD* table) {
    Target t;
    BuiltinPDevice screen{};
    screen.header.bmType = kDisplayType;
    if (table == nullptr || !ResolveTarget(&screen, &t) || t.surface.bitsPixel != 8) return 0;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(t.surface.width, x + width), y1 = std::min(t.surface.height, y + height);
    for (int row = y0; row < y1; ++row) {
        BYTE* line = rop::ScanLine(t.surface, row);
        for (int col = x0; col < x1; ++col) line[col] = BYTE(table[line[col]]);
    }
    return 0;
}

DRIVERENTRIES MakeEntries() {
    // Entries not assigned below stay null, and a caller can test for that, as DcStretchBlt does
    // with StretchBlt.
    DRIVERENTRIES e{};
    e.BitBlt = BitBlt;
    e.ColorInfo = ColorInfo;
    e.Control = Control;
    e.Disable = Disable;
    e.Enable = Enable;
    e.EnumDFonts = display::EnumDFonts;
    e.EnumObj = EnumObj;
    e.Output = Output;
    e.Pixel = Pixel;
    e.RealizeObject = RealizeObject;
    e.StrBlt = display::StrBlt;
    e.ScanLR = ScanLR;
    e.ExtTextOut = display::ExtTextOut;
    e.StretchBlt = StretchBlt;
    e.SetPalette = SetPalette;
    e.GetPalette = GetPalette;
    e.SetPaletteTranslate = SetPaletteTranslate;
    e.GetPaletteTranslate = GetPaletteTranslate;
    e.UpdateColors = UpdateColors;
    return e;
}

}  // namespace
}  // namespace display

const DRIVERENTRIES* DisplayDriverEntries() {
    // Built on the first call and kept for the life of the program, so the returned pointer stays
    // valid.
    static const DRIVERENTRIES entries = display::MakeEntries();
    return &entries;
}

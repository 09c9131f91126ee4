// GDI's own records, shared by the GDI sources (core, draw, text): the
// object table with its 16-bit handles, devices and their drivers, device
// contexts, and the helpers that call a driver with the device context's
// clipping applied.
//
// Coordinates: "logical" are the application's; "device" are pixels of the
// DC's surface (the screen for window DCs, the bitmap for memory DCs), that
// is after the mapping mode AND the DC origin. Every helper named Dc... that
// draws takes device coordinates.
#pragma once

#include "ddi.h"

#include <memory>
#include <string>
#include <vector>

namespace gdi {

// ---------------------------------------------------------------------------
// Objects

enum class ObjKind : BYTE { Pen, Brush, Font, Bitmap, Palette, Region, DC };

struct GdiObject {
    explicit GdiObject(ObjKind k) : kind(k) {}
    virtual ~GdiObject() = default;
    ObjKind kind;
    bool stock = false;          // never deleted
    int selections = 0;          // selected in a DC or a saved DC state
    bool deletePending = false;  // DeleteObject while selected: freed when released
};

struct PenObject : GdiObject {
    PenObject() : GdiObject(ObjKind::Pen) {}
    LOGPEN logPen{};  // width in logical units
};

struct BitmapObject : GdiObject {
    BitmapObject() : GdiObject(ObjKind::Bitmap) {}
    PBITMAP header{};          // bmBits points into bits
    std::vector<BYTE> bits;    // segmented layout for bitmaps over 64 KB
    SIZE dimension{0, 0};      // SetBitmapDimension, 0.1 mm
    HDC selectedInto = 0;      // the one memory DC holding it
};

struct BrushObject : GdiObject {
    BrushObject() : GdiObject(ObjKind::Brush) {}
    LOGBRUSH logBrush{};
    // BS_PATTERN: a private copy of the pattern bitmap (its top-left 8 x 8
    // pixels are the pattern). BS_DIBPATTERN: the packed DIB.
    std::unique_ptr<BitmapObject> pattern;
    std::vector<BYTE> packedDib;
    UINT dibUsage = DIB_RGB_COLORS;
};

struct FontObject : GdiObject {
    FontObject() : GdiObject(ObjKind::Font) {}
    LOGFONT logFont{};
    int stockIndex = -1;                // a stock font's GetStockObject index
    const FONTINFO* fontInfo = nullptr; // the raster font matched by the text code
};

struct PaletteObject : GdiObject {
    PaletteObject() : GdiObject(ObjKind::Palette) {}
    std::vector<PALETTEENTRY> entries;
    // Device colour index of each entry after RealizePalette (empty before).
    std::vector<BYTE> mapping;
};

struct RegionObject : GdiObject {
    RegionObject() : GdiObject(ObjKind::Region) {}
    std::vector<RECT> rects;  // disjoint, non-empty, sorted by top then left
};

struct DeviceContext;

// Enters an object in the table; 0 when the table is full.
HANDLE AddObject(std::unique_ptr<GdiObject> object);
GdiObject* LookupObject(HANDLE h);
// The object when h names one of that kind, else null.
PenObject* LookupPen(HANDLE h);
BrushObject* LookupBrush(HANDLE h);
FontObject* LookupFont(HANDLE h);
BitmapObject* LookupBitmap(HANDLE h);
PaletteObject* LookupPalette(HANDLE h);
RegionObject* LookupRegion(HANDLE h);
DeviceContext* LookupDC(HDC h);
// Removes and frees the object (no checks).
void RemoveObject(HANDLE h);

// A new font object for the text code's CreateFont; 0 when the table is full.
HFONT AddFontObject(const LOGFONT& logFont);

// Provided by the text code: the LOGFONT of a stock font (SYSTEM_FONT,
// SYSTEM_FIXED_FONT, OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT,
// DEVICE_DEFAULT_FONT).
void StockFontLogFont(int nIndex, LOGFONT* lpLogFont);

// ---------------------------------------------------------------------------
// Bitmaps

// Fills a header and sizes the storage for a bitmap of that format (rows
// padded to 16 bits; segmented above 64 KB). False for an impossible size.
bool LayoutBitmap(BitmapObject& bitmap, int width, int height, int planes, int bitsPixel);
// A new zero-filled bitmap object (not in the table); null on failure.
std::unique_ptr<BitmapObject> MakeBitmap(int width, int height, int planes, int bitsPixel);

// ---------------------------------------------------------------------------
// Devices

// One enabled device: its driver, its description and its PDEVICE. Shared
// by the device contexts made on it and every memory DC compatible with
// them; the driver is disabled (and a driver module freed) when the last
// one goes.
struct Device {
    ~Device();
    std::string name;            // "DISPLAY", the printer's or the module's name
    DRIVERENTRIES entries{};     // null members: declined
    HINSTANCE module = 0;        // a driver module's instance, else 0
    GDIINFO info{};
    std::vector<std::max_align_t> pdevice;  // the driver's PDEVICE
    bool enabled = false;
    bool isDisplay = false;      // the built-in display (the system palette's device)
    bool isPrinter = false;

    LPPDEVICE pdev() { return pdevice.data(); }
    bool hasPalette() const { return (info.dpRaster & RC_PALETTE) != 0 && info.dpPalColors > 0; }
};

// The built-in display device (enabled once, kept for the process).
std::shared_ptr<Device> DisplayDevice();

// ---------------------------------------------------------------------------
// Device contexts

enum class DcType : BYTE { Device, Info, Memory };

// What SaveDC saves.
struct DcState {
    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;
    HBITMAP bitmap = 0;
    HPALETTE palette = 0;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    int polyFillMode = ALTERNATE;
    UINT textAlign = 0;
    int charExtra = 0;    // SetTextCharacterExtra, logical units
    int breakExtra = 0;   // SetTextJustification
    int breakCount = 0;
    POINT currentPos{0, 0};  // logical
    POINT brushOrg{0, 0};    // device, relative to the DC origin
    int mapMode = MM_TEXT;
    POINT windowOrg{0, 0};
    POINT windowExt{1, 1};
    POINT viewportOrg{0, 0};
    POINT viewportExt{1, 1};
    bool hasClip = false;
    std::vector<RECT> clip;  // application clip, device coordinates relative to the DC origin
};

struct DeviceContext : GdiObject {
    DeviceContext() : GdiObject(ObjKind::DC) {}
    DcType type = DcType::Device;
    std::shared_ptr<Device> device;
    DcState s;
    std::vector<DcState> saved;  // SaveDC stack
    bool windowDC = false;
    POINT origin{0, 0};          // DC origin on the surface
    bool hasVisRgn = false;
    std::vector<RECT> visRgn;    // surface coordinates
    bool paletteBackground = false;
    FARPROC abortProc = nullptr;  // Escape SETABORTPROC: BOOL (*)(HDC, int)

    // Realised forms, rebuilt on demand (see the Dc... accessors).
    std::vector<BYTE> physPen;
    bool penValid = false;
    std::vector<BYTE> physBrush;
    bool brushValid = false;
    DRAWMODE drawMode{};
    bool drawModeValid = false;
    std::vector<RECT> clipRects;  // surface coordinates
    bool clipValid = false;
    // For the text code: the font realised for this DC by the driver.
    std::vector<BYTE> physFont;
    bool fontValid = false;
    TEXTXFORM textXform{};

    // Marks every realised form stale (after a selection or attribute change).
    void invalidateRealised()
    {
        penValid = brushValid = drawModeValid = fontValid = false;
    }
};

// The surface the driver draws on: the selected bitmap's header for a
// memory DC, else the device's PDEVICE.
LPPDEVICE DcSurface(DeviceContext& dc);
// Width and height of the surface in pixels.
SIZE DcSurfaceSize(DeviceContext& dc);
// Bits per pixel and planes of the surface.
int DcSurfaceBits(DeviceContext& dc);
int DcSurfacePlanes(DeviceContext& dc);

// ---------------------------------------------------------------------------
// Coordinates

POINT DcToDevice(const DeviceContext& dc, POINT logical);  // includes the DC origin
POINT DcToLogical(const DeviceContext& dc, POINT device);
// Lengths (pen widths, text extents), without origins; signs kept.
int DcScaleX(const DeviceContext& dc, int logicalLength);
int DcScaleY(const DeviceContext& dc, int logicalLength);
int DcUnscaleX(const DeviceContext& dc, int deviceLength);
int DcUnscaleY(const DeviceContext& dc, int deviceLength);
// A logical rectangle as device coordinates, normalised (left <= right).
RECT DcRectToDevice(const DeviceContext& dc, const RECT& logical);

// ---------------------------------------------------------------------------
// Colours and realised objects

// A logical colour as a driver receives it: PALETTEINDEX and PALETTERGB
// resolved through the DC's palette (DDI_INDEXCOLOR on palette devices).
DWORD DcLogicalColor(DeviceContext& dc, COLORREF color);
// The driver's physical colour for a logical colour.
DWORD DcPhysicalColor(DeviceContext& dc, COLORREF color);
// The RGB a physical colour shows.
COLORREF DcColorOfPhysical(DeviceContext& dc, DWORD physical);
// The selected pen and brush realised by the driver for the current colours
// and brush origin; null for a null pen or brush, or when the driver refuses.
LPPPEN DcPhysicalPen(DeviceContext& dc);
LPPBRUSH DcPhysicalBrush(DeviceContext& dc);
// The DRAWMODE of the DC's current attributes.
DRAWMODE* DcDrawMode(DeviceContext& dc);
// Realises a logical brush (any style) for the DC into `out`; false when the
// driver refuses it.
bool DcRealizeBrush(DeviceContext& dc, const LOGBRUSH& logBrush, const BitmapObject* pattern,
                    std::vector<BYTE>& out);

// ---------------------------------------------------------------------------
// Clipping

// The rectangles drawing may touch, in surface coordinates: the surface, the
// visible region and the application clip intersected. Empty: draw nothing.
const std::vector<RECT>& DcClipRects(DeviceContext& dc);
void DcInvalidateClip(DeviceContext& dc);

// ---------------------------------------------------------------------------
// Calls into the driver, clipped. Coordinates are device coordinates.

enum class DdiResult { Done, Declined, Failed };

// OUTPUT once per clip rectangle. Declined when the driver lacks OUTPUT or
// declines the style (nothing is drawn then).
DdiResult DcOutput(DeviceContext& dc, int style, int count, POINT* points, bool withPen, bool withBrush);
// One scan line of spans {x left, x right exclusive}, clipped by GDI and
// handed to OUTPUT OS_SCANLINES; filled with the brush (withBrush) or the
// pen's colour. Declined as above.
DdiResult DcScanline(DeviceContext& dc, int y, const std::vector<POINT>& spans, bool withBrush);
// PIXEL: combines a physical colour into the pixel under Rop2 when inside
// the clip; Done also when clipped away.
DdiResult DcSetPixel(DeviceContext& dc, int x, int y, DWORD physColor);
// Reads a pixel's physical colour; false outside the surface.
bool DcGetPixel(DeviceContext& dc, int x, int y, DWORD* physColor);
// SCANLR; DDI_OUT_OF_RANGE when the driver has none.
int DcScanLR(DeviceContext& dc, int x, int y, DWORD physColor, int style);
// Which operands a ternary raster operation reads.
bool RopUsesSource(DWORD rop);
bool RopUsesPattern(DWORD rop);
// BITBLT of a device rectangle, once per clip rectangle. src may be null for
// operations without a source. The brush is the DC's, or `brush` when given.
DdiResult DcBitBlt(DeviceContext& dc, int x, int y, int width, int height, DeviceContext* src, int sx, int sy,
                   DWORD rop, LPPBRUSH brush = nullptr);
// EXTTEXTOUT once per clip rectangle (clip = the rectangle itself, further
// limited by lpClipRect when given).
DWORD DcExtTextOut(DeviceContext& dc, int x, int y, const RECT* lpClipRect, LPCSTR text, int count,
                   const FONTINFO* font, const SHORT* widths, const RECT* lpOpaqueRect, WORD options);

// The DRAWMODE a blit from src to dc uses: the destination's, with the
// background colour of the source DC (as the destination driver reads it)
// when a colour source is converted to a monochrome destination.
DRAWMODE BlitDrawMode(DeviceContext& dc, DeviceContext* src);

}  // namespace gdi

// Helpers shared by the GDI core sources only.
#pragma once

#include "../gdi_internal.h"

namespace gdi {

// Selection counts: an object selected in a DC (or a saved DC state) is
// retained; DeleteObject of a retained object is carried out at the last
// release.
void RetainObject(HANDLE h);
void ReleaseObject(HANDLE h);
// Whether one of the DC's saved states still holds the object.
bool DcStateHolds(const DeviceContext& dc, HANDLE h);

// The 20 entries of DEFAULT_PALETTE.
const PALETTEENTRY* DefaultPaletteEntries();
// The 1 x 1 monochrome bitmap of a new memory DC.
HBITMAP DefaultBitmap();

// Rectangle helpers (right and bottom exclusive).
bool IntersectRects(const RECT& a, const RECT& b, RECT* out);
bool RectIsEmpty(const RECT& r);
RECT NormalizedRect(int x1, int y1, int x2, int y2);

// Region algebra on rectangle lists (disjoint, sorted by top then left).
std::vector<RECT> CombineRects(const std::vector<RECT>& a, const std::vector<RECT>& b, int mode);
int RegionType(const std::vector<RECT>& rects);
std::vector<RECT> RectList(const RECT& r);  // empty for an empty rectangle
RECT BoundingBox(const std::vector<RECT>& rects);
void OffsetRects(std::vector<RECT>& rects, int dx, int dy);
bool RectsContain(const std::vector<RECT>& rects, int x, int y);

// Opens a device: the built-in display or printer, or a driver module by
// file name. Null on failure.
std::shared_ptr<Device> OpenDevice(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);

// The system palette (the display's hardware palette as GDI manages it).
// Device colour index nearest to an RGB among the system palette entries.
BYTE NearestSystemIndex(COLORREF color);
// Palette device colour index of entry `index` of the DC's palette.
bool PaletteIndexToDevice(DeviceContext& dc, UINT index, BYTE* deviceIndex);

// The physical pen and brush handed back to the driver (DeleteDC).
void DcFreeRealised(DeviceContext& dc);
// A DIB pattern brush's packed DIB as a bitmap of the DC's surface format;
// null when it cannot be converted.
std::unique_ptr<BitmapObject> DibPatternBitmap(DeviceContext& dc, const std::vector<BYTE>& packedDib, UINT usage);

// A private memory DC on a device with a new bitmap of the given format
// selected, for GDI's own intermediate steps (never subject to fault
// injection). ok() is false when it could not be made.
class ScratchDC {
public:
    ScratchDC(const std::shared_ptr<Device>& device, int width, int height, int planes, int bitsPixel);
    ~ScratchDC();
    ScratchDC(const ScratchDC&) = delete;
    ScratchDC& operator=(const ScratchDC&) = delete;
    bool ok() const { return dc_ != nullptr; }
    DeviceContext& dc() { return *dc_; }
    HDC handle() const { return hdc_; }
    PBITMAP& bitmap() { return LookupBitmap(bitmap_)->header; }

private:
    HDC hdc_ = 0;
    HBITMAP bitmap_ = 0;
    DeviceContext* dc_ = nullptr;
};

// Pixel values of a memory bitmap (1-bit planes combined: bit p from plane
// p; 24 and 32 bits as RGB); no bounds checks.
DWORD GetBitmapValue(const PBITMAP& bitmap, int x, int y);
void SetBitmapValue(const PBITMAP& bitmap, int x, int y, DWORD value);

// Stretches (device coordinates, signed extents) with the driver's
// STRETCHBLT or, when it declines, GDI's own row and column copies.
DdiResult DcStretchBlt(DeviceContext& dc, int x, int y, int width, int height, DeviceContext* src, int sx, int sy,
                       int srcWidth, int srcHeight, DWORD rop);

// Windows 2 stores multi-plane bitmap bits interleaved row by row.
bool Windows2PlaneLayout();

}  // namespace gdi

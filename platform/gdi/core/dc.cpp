// Device contexts: creation on a device, memory and information contexts,
// window DCs for the window system, SaveDC/RestoreDC, deletion.
#include "dc_internal.h"
#include "platform.h"

#include <algorithm>

namespace gdi {

namespace {

// Lets RetainState and ReleaseState walk the selected objects by index, so both cover the same
// handles. A new kind of object needs an entry here, a larger kSlots and a test in DcStateHolds,
// which names the handles itself.
HANDLE* Slots(DcState& s, int i)
{
    HANDLE* slots[] = {&s.pen, &s.brush, &s.font, &s.bitmap, &s.palette};
    return slots[i];
}
constexpr int kSlots = 5;

// The live state and each saved state hold their own counts, so every copy that is kept needs this
// call and a matching ReleaseState.
void RetainState(DcState& s)
{
    for (int i = 0; i < kSlots; ++i)
        RetainObject(*Slots(s, i));
}

void ReleaseState(DcState& s)
{
    for (int i = 0; i < kSlots; ++i)
        ReleaseObject(*Slots(s, i));
}

// Takes no counts; the caller must call RetainState once the state is in place. A memory DC starts
// with the default bitmap, while other types have no bitmap.
DcState DefaultState(DcType type)
{
    DcState s;
    s.pen = GetStockObject(BLACK_PEN);
    s.brush = GetStockObject(WHITE_BRUSH);
    s.font = GetStockObject(SYSTEM_FONT);
    s.palette = GetStockObject(DEFAULT_PALETTE);
    s.bitmap = type == DcType::Memory ? DefaultBitmap() : 0;
    return s;
}

HDC AddDC(std::shared_ptr<Device> device, DcType type)
{
    if (!device)
        return 0;
    auto dc = std::make_unique<DeviceContext>();
    dc->type = type;
    dc->device = std::move(device);
    dc->s = DefaultState(type);
    HDC h = AddObject(std::move(dc));
    // Counts are taken only once the DC has a handle, so a failed AddObject leaves nothing to
    // release. The DC was moved into the object table and is reached through that handle.
    if (h)
        RetainState(LookupDC(h)->s);
    return h;
}

// Clears the bitmap's owner once no state of the DC holds it any more.
void DropBitmapOwner(HDC hdc, DeviceContext& dc, HBITMAP h)
{
    // The lookup can fail when the release just before this call was the last one and carried out
    // a pending deletion.
    BitmapObject* bitmap = LookupBitmap(h);
    if (bitmap && bitmap->selectedInto == hdc && dc.s.bitmap != h && !DcStateHolds(dc, h))
        bitmap->selectedInto = 0;
}

HDC CreateDeviceDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData, DcType type)
{
    // The fault hook sits here and in CreateCompatibleDC, not in AddDC, which keeps ScratchDC free
    // of injected failures.
    if (PlatformFaultHit(FAULT_CREATEDC))
        return 0;
    return AddDC(OpenDevice(driver, device, output, initData), type);
}

}  // namespace

// Looks at the saved states and not at the live one; DropBitmapOwner tests the live bitmap
// separately.
bool DcStateHolds(const DeviceContext& dc, HANDLE h)
{
    return std::any_of(dc.saved.begin(), dc.saved.end(), [h](const DcState& s) {
        return s.pen == h || s.brush == h || s.font == h || s.bitmap == h || s.palette == h;
    });
}

// A memory DC draws on the header of its selected bitmap, any other DC on the device's own
// PDEVICE. The result is null when a memory DC's bitmap cannot be found.
LPPDEVICE DcSurface(DeviceContext& dc)
{
    if (dc.type == DcType::Memory) {
        BitmapObject* bitmap = LookupBitmap(dc.s.bitmap);
        return bitmap ? &bitmap->header : nullptr;
    }
    return dc.device->pdev();
}

SIZE DcSurfaceSize(DeviceContext& dc)
{
    if (dc.type == DcType::Memory) {
        BitmapObject* bitmap = LookupBitmap(dc.s.bitmap);
        return bitmap ? SIZE{bitmap->header.bmWidth, bitmap->header.bmHeight} : SIZE{0, 0};
    }
    return {dc.device->info.dpHorzRes, dc.device->info.dpVertRes};
}

int DcSurfaceBits(DeviceContext& dc)
{
    if (dc.type == DcType::Memory) {
        BitmapObject* bitmap = LookupBitmap(dc.s.bitmap);
        return bitmap ? bitmap->header.bmBitsPixel : 1;
    }
    return dc.device->info.dpBitsPixel;
}

int DcSurfacePlanes(DeviceContext& dc)
{
    if (dc.type == DcType::Memory) {
        BitmapObject* bitmap = LookupBitmap(dc.s.bitmap);
        return bitmap ? bitmap->header.bmPlanes : 1;
    }
    return dc.device->info.dpPlanes;
}

// Each failure leaves dc_ null, so ok() is false, and the destructor removes whatever had been
// made by then.
ScratchDC::ScratchDC(const std::shared_ptr<Device>& device, int width, int height, int planes, int bitsPixel)
{
    std::unique_ptr<BitmapObject> bitmap = MakeBitmap(width, height, planes, bitsPixel);
    if (!bitmap)
        return;
    bitmap_ = AddObject(std::move(bitmap));
    hdc_ = AddDC(device, DcType::Memory);
    if (!bitmap_ || !hdc_ || !SelectObject(hdc_, bitmap_))
        return;
    dc_ = LookupDC(hdc_);
}

ScratchDC::~ScratchDC()
{
    // The DC goes first and gives up its count on the bitmap, so the deletion below does not have
    // to wait for a release.
    if (hdc_)
        DeleteDC(hdc_);
    if (bitmap_)
        DeleteObject(bitmap_);
}

}  // namespace gdi

using namespace gdi;

HDC CreateDC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const void* lpInitData)
{
    return CreateDeviceDC(lpszDriver, lpszDevice, lpszOutput, lpInitData, DcType::Device);
}

HDC CreateIC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const void* lpInitData)
{
    return CreateDeviceDC(lpszDriver, lpszDevice, lpszOutput, lpInitData, DcType::Info);
}

HDC CreateCompatibleDC(HDC hdc)
{
    if (PlatformFaultHit(FAULT_CREATEDC))
        return 0;
    if (!hdc)
        return AddDC(DisplayDevice(), DcType::Memory);
    DeviceContext* dc = LookupDC(hdc);
    // The new DC shares the device through the shared_ptr, so the device stays enabled until the
    // last DC on it is gone.
    return dc ? AddDC(dc->device, DcType::Memory) : 0;
}

BOOL DeleteDC(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    // The realised pen and brush go back to the driver while the DC still holds its device.
    DcFreeRealised(*dc);
    HBITMAP bitmap = dc->s.bitmap;
    ReleaseState(dc->s);
    for (DcState& s : dc->saved)
        ReleaseState(s);
    dc->saved.clear();
    // DropBitmapOwner clears the owner only if no state holds the bitmap, so the saved states and
    // the live handle are emptied before it runs.
    dc->s.bitmap = 0;
    DropBitmapOwner(hdc, *dc, bitmap);
    RemoveObject(hdc);
    return TRUE;
}

int SaveDC(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return 0;
    dc->saved.push_back(dc->s);
    // The copy on the stack takes its own counts. The returned level starts at 1, the number
    // RestoreDC expects.
    RetainState(dc->saved.back());
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int nSavedDC)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    int depth = static_cast<int>(dc->saved.size());
    // Negative numbers count back from the newest level: with three saved states, -1 gives 3 and
    // -3 gives 1, while -4 gives 0 and is refused below.
    int target = nSavedDC < 0 ? depth + 1 + nSavedDC : nSavedDC;
    if (target < 1 || target > depth)
        return FALSE;
    HBITMAP oldBitmap = dc->s.bitmap;
    // States above the one restored are dropped.
    while (static_cast<int>(dc->saved.size()) > target) {
        ReleaseState(dc->saved.back());
        dc->saved.pop_back();
    }
    ReleaseState(dc->s);
    // The counts held by the saved state pass to the live one, so nothing is retained here and the
    // emptied entry is popped without a release.
    dc->s = std::move(dc->saved.back());
    dc->saved.pop_back();
    DropBitmapOwner(hdc, *dc, oldBitmap);
    // The bitmap coming back may differ from the one just dropped, so its owner is set again.
    // Stock bitmaps are not given an owner.
    if (BitmapObject* bitmap = LookupBitmap(dc->s.bitmap); bitmap && !bitmap->stock)
        bitmap->selectedInto = hdc;
    dc->invalidateRealised();
    DcInvalidateClip(*dc);
    return TRUE;
}

HDC GdiCreateWindowDC()
{
    HDC h = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    if (DeviceContext* dc = LookupDC(h)) {
        dc->windowDC = true;
        // With a visible region that is still empty, nothing can be drawn until
        // GdiSetWindowDCState supplies rectangles.
        dc->hasVisRgn = true;
    }
    return h;
}

BOOL GdiSetWindowDCState(HDC hdc, int xOrigin, int yOrigin, const RECT* lpVisibleRects, int nRects)
{
    DeviceContext* dc = LookupDC(hdc);
    // Zero rectangles with a null pointer is accepted and describes a window that is wholly
    // hidden.
    if (!dc || nRects < 0 || (nRects > 0 && !lpVisibleRects))
        return FALSE;
    std::vector<RECT> given;
    for (int i = 0; i < nRects; ++i) {
        const RECT& r = lpVisibleRects[i];
        if (r.left < r.right && r.top < r.bottom)
            given.push_back(r);
    }
    dc->origin = {xOrigin, yOrigin};
    dc->hasVisRgn = true;
    // Made disjoint, so that no pixel is drawn twice.
    dc->visRgn = CombineRects(given, {}, RGN_OR);
    dc->invalidateRealised();
    DcInvalidateClip(*dc);
    return TRUE;
}

BOOL GdiResetDC(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    // Level 1 is the oldest state, so restoring it also drops the ones above it and leaves the
    // stack empty.
    if (!dc->saved.empty())
        RestoreDC(hdc, 1);
    HBITMAP oldBitmap = dc->s.bitmap;
    DcState fresh = DefaultState(dc->type);
    // The fresh state is retained before the old one is released, so an object in both does not
    // fall to zero in between.
    RetainState(fresh);
    ReleaseState(dc->s);
    dc->s = fresh;
    DropBitmapOwner(hdc, *dc, oldBitmap);
    dc->paletteBackground = false;
    dc->invalidateRealised();
    DcInvalidateClip(*dc);
    return TRUE;
}

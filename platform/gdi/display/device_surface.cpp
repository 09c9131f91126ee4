// Surfaces and colour tables behind the devices of the built-in drivers.
#include "device_surface.h"

#include "backend.h"
#include "hardware_palette.h"

namespace display {
namespace {

// Turns the device pointer of a driver call into a surface to draw on and the colour table its
// pixel values index. ResolveTarget reads the type word first: the display goes to ResolveScreen,
// which asks the back-end for the pixels on each call, while printer pages and memory bitmaps are
// described by their header through SurfaceOfBitmap. The target is meant for use only when the
// result is true.
const ColourTable& ColoursOfDepth(int bits, bool printer) {
    if (bits == 1) return MonoColourTable();
    if (bits <= 4) return StandardColourTable();
    return printer ? DefaultColourTable() : HardwarePalette();
}

bool ResolveScreen(Target* target) {
    const Screen* screen = BackendScreen();
    if (screen == nullptr || screen->pixels == nullptr) return false;
    rop::Surface& s = target->surface;
    s = rop::Surface{};
    s.bits = screen->pixels;
    s.width = screen->width;
    s.height = screen->height;
    s.widthBytes = screen->stride;
    s.bitsPixel = screen->bitsPerPixel;
    target->colours = &ColoursOfDepth(screen->bitsPerPixel, false);
    return rop::ValidSurface(s);
}

}  // namespace

rop::Surface SurfaceOfBitmap(const PBITMAP& bitmap) {
    rop::Surface s;
    s.bits = bitmap.bmBits;
    s.width = bitmap.bmWidth;
    s.height = bitmap.bmHeight;
    s.bitsPixel = bitmap.bmBitsPixel;
    s.planes = bitmap.bmPlanes;
    s.planeBytes = bitmap.bmWidthBytes;
    // Without a stated total, a scan line takes the bytes of all its planes: 80 bytes a plane and
    // 4 planes give 320.
    s.widthBytes = bitmap.bmWidthPlanes != 0 ? long(bitmap.bmWidthPlanes) : long(bitmap.bmWidthBytes) * bitmap.bmPlanes;
    if (bitmap.bmSegmentIndex != 0 && bitmap.bmScanSegment != 0) {
        s.scanSegment = bitmap.bmScanSegment;
        s.segmentBytes = long(bitmap.bmSegmentIndex) * DDI_SEGMENT_BYTES;
    }
    return s;
}

bool ResolveTarget(LPPDEVICE device, Target* target) {
    if (device == nullptr || target == nullptr) return false;
    const SHORT type = DdiDeviceType(device);
    if (type == kDisplayType) return ResolveScreen(target);
    const PBITMAP& header = *static_cast<const PBITMAP*>(device);
    if (type != 0 && type != kPrinterType) return false;
    bool printer = type == kPrinterType;
    // A memory bitmap that points to a printer device takes the printer's fixed 256 colours, not
    // the screen's changeable palette.
    if (type == 0 && header.bmlpPDevice != nullptr) printer = DdiDeviceType(header.bmlpPDevice) == kPrinterType;
    target->surface = SurfaceOfBitmap(header);
    target->colours = &ColoursOfDepth(header.bmBitsPixel * header.bmPlanes, printer);
    return rop::ValidSurface(target->surface);
}

}  // namespace display

// What a driver call draws on: the screen, a printer page or a memory
// bitmap, found from the PDEVICE or bitmap header GDI passes.
#pragma once

#include "colour_table.h"
#include "ddi.h"
#include "rop_engine.h"

namespace display {

// Type words of the built-in drivers' PDEVICEs (a bitmap header has 0).
const SHORT kDisplayType = 0x5344;
const SHORT kPrinterType = 0x5250;

// The PDEVICE of a built-in driver: a bitmap header with a non-zero type
// (describing the page for the printer), then the printer's job record.
struct BuiltinPDevice {
    PBITMAP header;
    void* job;  // the printer's PrinterJob; null for the display
};

struct Target {
    rop::Surface surface;
    const ColourTable* colours;  // what each pixel value shows
};

// False for a null device, an unknown type or a header the engine cannot
// draw on.
bool ResolveTarget(LPPDEVICE device, Target* target);

// A bitmap header of a built-in format as an engine surface.
rop::Surface SurfaceOfBitmap(const PBITMAP& bitmap);

}  // namespace display

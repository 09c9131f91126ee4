// Physical pens and brushes of the built-in drivers, colour matching, and
// the REALIZEOBJECT, COLORINFO and ENUMOBJ entry points they share.
#pragma once

#include "device_surface.h"

namespace display {

struct PhysicalPen {
    DWORD colour;  // pixel value
    WORD style;    // PS_*
    WORD width;    // device pixels
};

// A brush ready for the raster-operation engine: its pattern is already
// aligned to the brush origin (pattern origin 0, 0).
struct PhysicalBrush {
    WORD style;  // BS_SOLID, BS_NULL, BS_HATCHED or BS_PATTERN
    WORD reserved;
    rop::Pattern pattern;
};

// The pixel value a logical colour draws with on a target (index colours
// are taken as they are); `exact` tells whether it is the colour itself.
int MatchColour(const Target& target, DWORD logical, bool* exact = nullptr);

DWORD RealizeObject(LPPDEVICE device, int style, const void* in, void* out, const void* info);
DWORD ColorInfo(LPPDEVICE device, DWORD colour, DWORD* physical);
int EnumObj(LPPDEVICE device, int style, DDI_ENUMOBJPROC callback, void* data);

}  // namespace display

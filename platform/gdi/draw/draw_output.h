// How GDI hands lines and shapes to a driver, and what it does itself when
// the driver declines: interiors go to OUTPUT as scanlines, then to BITBLT
// span by span; thin outlines go to OUTPUT as polylines, then to PIXEL
// pixel by pixel; wide outlines are filled shapes.
#pragma once

#include "../gdi_internal.h"
#include "span_list.h"

namespace gdraw {

// The selected pen as the rasterisers need it: width in device pixels (at
// least 1), styled pens wider than one pixel drawn solid.
struct PenInfo {
    bool null;
    int style;
    int width;
    COLORREF color;
};

PenInfo PenOf(gdi::DeviceContext& dc);
bool HasBrush(gdi::DeviceContext& dc);

// The ternary operation (pattern and destination only) of a ROP2 mode.
DWORD Rop3FromRop2(int rop2);

enum class Paint { Brush, Pen };

// The spans, or the parts of them, inside the bounds of the DC's clip: a
// shape drawn band by band only costs the driver the band's rows.
SpanList WithinClipBounds(gdi::DeviceContext& dc, const SpanList& spans);

// Fills device spans with the DC's brush or its pen's colour under the
// DC's ROP2 mode. False when the device cannot draw them.
bool FillSpans(gdi::DeviceContext& dc, const SpanList& spans, Paint paint);
// Draws a polyline of device points with the DC's pen.
bool StrokePolyline(gdi::DeviceContext& dc, const POINT* points, int count);
// Plots pixels in order with a thin pen through PIXEL: dashes in the pen's
// colour, gaps in the background colour in opaque mode.
bool PlotStyled(gdi::DeviceContext& dc, const PenInfo& pen, const std::vector<POINT>& pixels);
// The pixels a thin polyline covers, dashes and gaps alike.
SpanList PolylinePixels(const POINT* points, int count);

}  // namespace gdraw

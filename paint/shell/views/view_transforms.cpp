// Coordinate transforms between window, image and drawing-buffer pixels.
#include "views.h"

// Converts points and rectangles between window, image and buffer pixels. Window and image differ
// by the view's origin and by the ratio zoomIn / zoomOut; image and buffer differ only by the
// buffer's position. Conversions between window and buffer therefore go through image pixels.
// Every scaling uses FloorDivide, so that coordinates left of or above the origin follow the same
// grid as those inside.
int FloorDivide(int numerator, int denominator)
{
    int quotient = numerator / denominator;
    // C++ division truncates towards zero, so an inexact negative quotient is one too high: -1 / 4
    // gives 0 and is corrected to -1.
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) {
        --quotient;
    }
    return quotient;
}

static POINT BufferOffset(const ViewRecord& view)
{
    const DrawingBuffer* buffer = ViewBuffer(view);
    // Without a buffer the offset is zero, and buffer coordinates equal image coordinates.
    return buffer ? POINT{buffer->x, buffer->y} : POINT{0, 0};
}

// Serves both axes, with the matching origin passed in. With origin 10, window pixel 9 is image
// pixel 12 at zoomIn 4, and window pixel 2 is image pixel 16 at zoomOut 3.
static int WindowToImageX(const ViewRecord& view, int x, int origin)
{
    return origin + FloorDivide(x * view.zoomOut, view.zoomIn);
}

// Gives the first window pixel of an image pixel: with origin 10 and zoomIn 4, image pixel 12
// starts at window pixel 8.
static int ImageToWindowX(const ViewRecord& view, int x, int origin)
{
    return FloorDivide((x - origin) * view.zoomIn, view.zoomOut);
}

POINT WindowToImage(const ViewRecord& view, POINT point)
{
    return POINT{WindowToImageX(view, point.x, view.originX), WindowToImageX(view, point.y, view.originY)};
}

POINT ImageToWindow(const ViewRecord& view, POINT point)
{
    return POINT{ImageToWindowX(view, point.x, view.originX), ImageToWindowX(view, point.y, view.originY)};
}

// The right and bottom edges cover whole pixels: where a window pixel
// stands for d image pixels (zoomed out), the image edge is the last of
// them; where an image pixel covers m window pixels, the window edge is
// the last of those.
RECT WindowRectToImage(const ViewRecord& view, RECT rect)
{
    NormalizeRect(&rect);
    RECT out;
    out.left = WindowToImageX(view, rect.left, view.originX);
    out.top = WindowToImageX(view, rect.top, view.originY);
    // At zoomOut 3 and origin 0, window pixel 2 stands for image pixels 6 .. 8, so the edge is 6 +
    // 3 - 1 = 8.
    out.right = WindowToImageX(view, rect.right, view.originX) + view.zoomOut - 1;
    out.bottom = WindowToImageX(view, rect.bottom, view.originY) + view.zoomOut - 1;
    return out;
}

RECT ImageRectToWindow(const ViewRecord& view, RECT rect)
{
    NormalizeRect(&rect);
    RECT out;
    out.left = ImageToWindowX(view, rect.left, view.originX);
    out.top = ImageToWindowX(view, rect.top, view.originY);
    // At zoomIn 4 and origin 0, image pixel 2 covers window pixels 8 .. 11, so the edge is 8 + 4 -
    // 1 = 11.
    out.right = ImageToWindowX(view, rect.right, view.originX) + view.zoomIn - 1;
    out.bottom = ImageToWindowX(view, rect.bottom, view.originY) + view.zoomIn - 1;
    return out;
}

POINT ImageToBuffer(const ViewRecord& view, POINT point)
{
    POINT offset = BufferOffset(view);
    return POINT{point.x - offset.x, point.y - offset.y};
}

POINT BufferToImage(const ViewRecord& view, POINT point)
{
    POINT offset = BufferOffset(view);
    return POINT{point.x + offset.x, point.y + offset.y};
}

POINT WindowToBuffer(const ViewRecord& view, POINT point)
{
    return ImageToBuffer(view, WindowToImage(view, point));
}

POINT BufferToWindow(const ViewRecord& view, POINT point)
{
    return ImageToWindow(view, BufferToImage(view, point));
}

RECT WindowRectToBuffer(const ViewRecord& view, RECT rect)
{
    RECT image = WindowRectToImage(view, rect);
    POINT offset = BufferOffset(view);
    OffsetRect(&image, -offset.x, -offset.y);
    return image;
}

RECT BufferRectToWindow(const ViewRecord& view, RECT rect)
{
    NormalizeRect(&rect);
    POINT offset = BufferOffset(view);
    // The shift to image pixels comes before the scaling, because the view's origin is an image
    // coordinate.
    OffsetRect(&rect, offset.x, offset.y);
    return ImageRectToWindow(view, rect);
}

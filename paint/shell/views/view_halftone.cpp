// The halftoned rendering of a view: its window rows (zoomed, with the
// grid) are the source rows of HalftoneToScreen.
#include "view_halftone.h"
#include "../../print/halftone/halftone.h"

#include <algorithm>

namespace {

// Output row i of the halftoning is window row top + i.
struct WindowRowFetch {
    ViewRows* rows;
    int top;
};

BOOL FetchWindowRow(void* context, int row, BYTE* indexes, int width)
{
    WindowRowFetch* fetch = static_cast<WindowRowFetch*>(context);
    return width == fetch->rows->width && ViewWindowRow(fetch->rows, fetch->top + row, indexes);
}

// The window position of the picture's top-left pixel, negated: adding it
// to a window position gives the position in the whole zoomed picture.
POINT PictureAnchor(const ViewRecord& view)
{
    POINT corner = ImageToWindow(view, POINT{0, 0});
    return POINT{-corner.x, -corner.y};
}

// What a diffusion renders to draw `draw`: the covered pixels from the
// window's top-left corner down to the last row drawn. Pixels left of or
// above the window and right of the display (no window is larger) cannot
// be shown and are not worked.
RECT DiffusionRect(HDC dc, const RECT& covered, const RECT& draw)
{
    const int left = std::min((int)draw.left, std::max((int)covered.left, 0));
    const int top = std::min((int)draw.top, std::max((int)covered.top, 0));
    const int right = std::max((int)draw.right, std::min((int)covered.right, GetDeviceCaps(dc, HORZRES) - 1));
    return RECT{left, top, right, draw.bottom};
}

}  // namespace

BOOL ViewIsHalftoned(HDC dc, int bitsPerPixel) { return bitsPerPixel == 8 && ScreenNeedsHalftone(dc, 256); }

BOOL ViewRenderingDiffuses(const ViewRecord& view)
{
    const ImageSlot* image = ViewImage(view);
    if (!image || !view.window || !ScreenRenderingDiffuses()) {
        return FALSE;
    }
    HDC dc = GetDC(view.window);
    BOOL halftoned = dc && ViewIsHalftoned(dc, image->bitsPerPixel);
    if (dc) {
        ReleaseDC(view.window, dc);
    }
    return halftoned;
}

void WidenToRepaintedRect(const ViewRecord& view, RECT* windowRect)
{
    if (ViewRenderingDiffuses(view)) {
        RECT client;
        GetClientRect(view.window, &client);
        *windowRect = RECT{client.left, windowRect->top, client.right, client.bottom};
    }
}

BOOL HalftoneView(HDC dc, const ViewRecord& view, const DrawingBuffer& buffer, const RECT& covered,
                  const RECT& draw, const GridIndexes* grid, HANDLE palette)
{
    const RECT render = ScreenRenderingDiffuses() ? DiffusionRect(dc, covered, draw) : draw;
    ViewRows rows;
    OpenViewRows(&rows, view, buffer, render.left, render.right, grid);
    WindowRowFetch fetch{&rows, render.top};
    HalftoneRowSource source{FetchWindowRow, &fetch};
    const POINT anchor = PictureAnchor(view);
    const int saved = SaveDC(dc);
    if (!saved) {
        return FALSE;
    }
    IntersectClipRect(dc, draw.left, draw.top, draw.right + 1, draw.bottom + 1);
    OffsetWindowOrg(dc, anchor.x, anchor.y);
    BOOL ok = HalftoneToScreen(dc, render.left + anchor.x, render.top + anchor.y, render.right - render.left + 1,
                               render.bottom - render.top + 1, source, palette);
    RestoreDC(dc, saved);
    return ok;
}

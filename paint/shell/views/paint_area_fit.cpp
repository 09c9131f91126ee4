// Fitting the paint-area window to its view, and scrolling the view.
#include "views.h"

namespace {

// Size of the whole image in window pixels; a view without an image gets a nominal 25 by 25.
// Multiplying before dividing keeps precision: 640 wide at zoomIn 1, zoomOut 4 gives 160.
SIZE ZoomedImageSize(const ViewRecord& view)
{
    const ImageSlot* image = ViewImage(view);
    if (!image || !image->pixels) {
        return SIZE{25, 25};
    }
    return SIZE{image->width * view.zoomIn / view.zoomOut, image->height * view.zoomIn / view.zoomOut};
}

void SetBarStyles(HWND window, const PaintAreaFit& fit)
{
    // Both bars are cleared first, so one that is no longer needed disappears.
    LONG style = GetWindowLong(window, GWL_STYLE) & ~(WS_HSCROLL | WS_VSCROLL);
    if (fit.horizontalBar) {
        style |= WS_HSCROLL;
    }
    if (fit.verticalBar) {
        style |= WS_VSCROLL;
    }
    SetWindowLong(window, GWL_STYLE, style);
}

SIZE ClientSize(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    return SIZE{client.right - client.left, client.bottom - client.top};
}

// The origin is in image pixels. The window must exist, which FitPaintArea has checked.
void ClampViewOrigin(ViewRecord& view)
{
    const ImageSlot* image = ViewImage(view);
    if (!image) {
        view.originX = 0;
        view.originY = 0;
        return;
    }
    SIZE client = ClientSize(view.window);
    view.originX = ClampOrigin(view.originX, image->width, VisibleExtent(view, client.cx));
    view.originY = ClampOrigin(view.originY, image->height, VisibleExtent(view, client.cy));
}

void SetBar(HWND window, int bar, int imageSize, int visible, int position)
{
    // The last useful origin: 640 image pixels with 200 visible give a range of 0 to 440. An image
    // that fits entirely gives 0.
    int maximum = imageSize - visible;
    if (maximum < 0) {
        maximum = 0;
    }
    SetScrollRange(window, bar, 0, maximum, FALSE);
    SetScrollPos(window, bar, position, TRUE);
}

}  // namespace

void SetViewScrollRanges(ViewRecord& view)
{
    const ImageSlot* image = ViewImage(view);
    if (!image || !view.window) {
        return;
    }
    LONG style = GetWindowLong(view.window, GWL_STYLE);
    SIZE client = ClientSize(view.window);
    if (style & WS_VSCROLL) {
        SetBar(view.window, SB_VERT, image->height, VisibleExtent(view, client.cy), view.originY);
    }
    if (style & WS_HSCROLL) {
        SetBar(view.window, SB_HORZ, image->width, VisibleExtent(view, client.cx), view.originX);
    }
}

// The order matters. Bars and size come first because they decide the client area, the origin is
// then clamped to it, and the scroll ranges and the buffer follow from both. Callers commit edits
// beforehand, as the rebuild copies the image over them.
void FitPaintArea(ViewRecord& view)
{
    if (!view.window) {
        return;
    }
    SIZE zoomed = ZoomedImageSize(view);
    PaintAreaFitInputs in{};
    in.place = ChildPlace(kChildPaintArea);
    in.zoomedWidth = zoomed.cx;
    in.zoomedHeight = zoomed.cy;
    in.scrollBars = (ModeWordA & kLayoutScrollBars) != 0;
    in.cxBorder = GetSystemMetrics(SM_CXBORDER);
    in.cyBorder = GetSystemMetrics(SM_CYBORDER);
    in.cxVScroll = GetSystemMetrics(SM_CXVSCROLL);
    in.cyHScroll = GetSystemMetrics(SM_CYHSCROLL);
    PaintAreaFit fit = ComputePaintAreaFit(in);
    SetBarStyles(view.window, fit);
    MoveWindow(view.window, in.place.x, in.place.y, fit.width, fit.height, TRUE);
    // A window that has grown shows more of the image, so the old origin may now lie too far right
    // or down.
    ClampViewOrigin(view);
    SetViewScrollRanges(view);
    UpdateZoomMenuTexts(view);
    RebuildDrawingBuffer(view);
    InvalidateRect(view.window, nullptr, FALSE);
}

void ScrollPaintArea(ViewRecord& view, int bar, int code, int thumb)
{
    if (!ViewImage(view)) {
        return;
    }
    // The rebuild below would otherwise drop what was just painted.
    CommitEdits();
    HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
    int minimum = 0;
    int maximum = 0;
    GetScrollRange(view.window, bar, &minimum, &maximum);
    int position = GetScrollPos(view.window, bar);
    SIZE client = ClientSize(view.window);
    int clientSize = bar == SB_HORZ ? client.cx : client.cy;
    // A page is half the visible extent in image pixels: 400 client pixels at zoomIn 2, zoomOut 1
    // show 200, so the page is 100.
    int page = clientSize * view.zoomOut / (2 * view.zoomIn);
    int target = ScrollTarget(code, thumb, position, minimum, maximum, page);
    if (target != position) {
        SetScrollPos(view.window, bar, target, TRUE);
    }
    if (ScrollMovesView(code, Startup.winMajor)) {
        int& origin = bar == SB_HORZ ? view.originX : view.originY;
        // Measured from the origin, not from the bar's old position, because a code that moves
        // just the bar leaves the view behind; the next one that moves the view then covers the
        // whole distance.
        int moved = origin - target;
        if (moved != 0) {
            // From origin 100 to 140, moved is -40, and at zoomIn 2 the contents shift by -80
            // window pixels, to the left or up.
            int shift = moved * view.zoomIn / view.zoomOut;
            ScrollWindow(view.window, bar == SB_HORZ ? shift : 0, bar == SB_VERT ? shift : 0, nullptr, nullptr);
            // The origin has to change before the rebuild, which takes the visible rectangle from
            // the view.
            origin = target;
            RebuildDrawingBuffer(view);
            // Reduced views sample every d-th pixel: a move by other than a
            // multiple of d changes every pixel shown; so does a move of a
            // view halftoned by error diffusion.
            if (moved % view.zoomOut != 0 || ViewRenderingDiffuses(view)) {
                InvalidateRect(view.window, nullptr, FALSE);
            }
        }
    }
    SetCursor(previous);
}

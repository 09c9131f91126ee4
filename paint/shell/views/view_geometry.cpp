// The arithmetic of fitting the paint area to a view and of scrolling.
#include "views.h"

#include <algorithm>

// Each scroll bar takes room from the other direction, so the order of the tests matters: the
// height is compared after a horizontal bar has been taken off it.
PaintAreaFit ComputePaintAreaFit(const PaintAreaFitInputs& in)
{
    PaintAreaFit fit{};
    int available_width = in.place.width - 2 * in.cxBorder;
    int available_height = in.place.height - 2 * in.cyBorder;
    if (in.scrollBars) {
        if (in.zoomedWidth > available_width) {
            fit.horizontalBar = TRUE;
            available_height -= in.cyHScroll;
        }
        if (in.zoomedHeight > available_height) {
            fit.verticalBar = TRUE;
            available_width -= in.cxVScroll;
            // A vertical bar can make a horizontal one necessary: with 600 available, a picture
            // 590 wide fits, but not beside a bar 17 wide, which leaves 583.
            if (!fit.horizontalBar && in.zoomedWidth > available_width) {
                fit.horizontalBar = TRUE;
            }
        }
    }
    int across_width = fit.verticalBar ? in.cxVScroll : 0;
    int across_height = fit.horizontalBar ? in.cyHScroll : 0;
    // A direction that scrolls uses the whole place; otherwise the window shrinks to the picture
    // plus borders and the other bar.
    fit.width = fit.horizontalBar ? in.place.width
                                  : std::min(in.place.width, in.zoomedWidth + 2 * in.cxBorder + across_width);
    fit.height = fit.verticalBar ? in.place.height
                                 : std::min(in.place.height, in.zoomedHeight + 2 * in.cyBorder + across_height);
    // A place smaller than its borders and bar would give a negative size, hence the 0.
    fit.clientWidth = std::max(fit.width - 2 * in.cxBorder - across_width, 0);
    fit.clientHeight = std::max(fit.height - 2 * in.cyBorder - across_height, 0);
    return fit;
}

int ClampOrigin(int origin, int imageSize, int visibleExtent)
{
    origin = std::min(origin, imageSize - visibleExtent);
    // Applied last so that 0 wins when the image is smaller than the view: 100 - 160 gives -60,
    // which becomes 0.
    return std::max(origin, 0);
}

// The result is in image pixels, rounded down: 10 window pixels show 2 at rate 4 and 30 at
// reduction 3. zoomIn must not be 0.
int VisibleExtent(const ViewRecord& view, int clientSize) { return clientSize * view.zoomOut / view.zoomIn; }

int ScrollTarget(int code, int thumb, int position, int minimum, int maximum, int page)
{
    int target = position;
    switch (code) {
    case SB_LINEUP:
        target = position - 1;
        break;
    case SB_LINEDOWN:
        target = position + 1;
        break;
    case SB_PAGEUP:
        target = position - page;
        break;
    case SB_PAGEDOWN:
        target = position + page;
        break;
    case SB_TOP:
        target = minimum;
        break;
    case SB_BOTTOM:
        target = maximum;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        target = thumb;
        break;
    default:
        break;
    }
    // Codes not handled above keep the position, but it is still brought into range.
    return std::max(minimum, std::min(target, maximum));
}

// Line, page and tracking codes give FALSE; the view moves when the scrolling ends, or below major
// version 3 also when the thumb is released.
BOOL ScrollMovesView(int code, int windowsMajor)
{
    return code == SB_ENDSCROLL || (code == SB_THUMBPOSITION && windowsMajor < 3);
}

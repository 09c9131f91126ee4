// The snapping helpers of the line, polygon, scissors and box tools.
#include "tools.h"

#include "settings.h"

#include <cstdlib>

void SnapTo45Degrees(POINT start, POINT* end)
{
    int dx = end->x - start.x;
    int dy = end->y - start.y;
    int ax = std::abs(dx);
    int ay = std::abs(dy);
    // The end snaps to the diagonal when ax lies between ay / 2 and 3 * ay / 2, and the shorter
    // side wins: (100, 80) becomes (80, 80). Outside that band, (30, 80) turns vertical and (130,
    // 80) horizontal.
    if (ay / 2 <= ax && ax <= (3 * ay) / 2) {
        if (ay < ax) {
            dx = dx < 0 ? -ay : ay;
            end->x = start.x + dx;
        }
        int length = std::abs(dx);
        end->y = start.y + (dy < 0 ? -length : length);
    } else if (ay >= ax) {
        end->x = start.x;
    } else {
        end->y = start.y;
    }
}

void SnapToAspectSquare(POINT start, POINT* end)
{
    LONG aspect = Settings.aspectRatio;
    LONG dx = end->x - start.x;
    LONG dy = end->y - start.y;
    // The aspect is in thousandths and must not be 0, as it divides below. The longer side is cut
    // to fit: at 1200, a dy of 50 allows a dx of 60.
    LONG d = (std::labs(dy) * aspect + 500) / 1000;
    if (std::labs(dx) > d) {
        end->x = (int)(start.x + (dx < 0 ? -d : d));
    } else {
        LONG h = (std::labs(dx) * 1000 + 500) / aspect;
        end->y = (int)(start.y + (dy < 0 ? -h : h));
    }
}

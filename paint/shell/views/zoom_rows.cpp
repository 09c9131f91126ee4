// Window rows of a view as palette indexes: each image pixel magnified to an
// m x m block (with the grid in its last column and row), or every d-th
// pixel of every d-th row when reduced.
#include "views.h"

BOOL ViewShowsGrid(const ViewRecord& view) { return view.zoomIn > 3 && (view.flags & kViewGrid) != 0; }

static BOOL IsGridLine(const ViewRecord& view, int windowCoordinate)
{
    // Blocks start at window pixel 0, since the origin is a whole image pixel.
    return FloorDivide(windowCoordinate + 1, view.zoomIn) * view.zoomIn == windowCoordinate + 1;
}

void ZoomIndexRow(const ViewRecord& view, int y, int x0, int count, const BYTE* source, int sourceLeft,
                  const GridIndexes* grid, BYTE* out)
{
    BOOL gridRow = grid && IsGridLine(view, y);
    for (int i = 0; i < count; ++i) {
        int x = x0 + i;
        if (grid && IsGridLine(view, x)) {
            out[i] = gridRow ? grid->crossing : grid->line;
        } else if (gridRow) {
            out[i] = grid->line;
        } else {
            int image_x = view.originX + FloorDivide(x * view.zoomOut, view.zoomIn);
            out[i] = source[image_x - sourceLeft];
        }
    }
}

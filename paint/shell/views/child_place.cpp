// Placement of the main window's five children from its client size, the
// display and the system metrics.
#include "views.h"

#include <algorithm>

// Works out where each of the five children lies as plain arithmetic on a ChildPlaceInputs, so
// nothing here touches a window. The border b and the palette strip at the bottom are settled
// first. What is left above the strip, l, picks the toolbox cell size, whose width in turn sets
// the left edge of the paint area and the palette. Positions are computed whether or not a child
// is shown; the layout bits change just the paint area's place and, through the help line, the
// palette height.
int LayoutBorder(int verticalResolution)
{
    if (verticalResolution <= 200) {
        return 1;
    }
    return verticalResolution <= 640 ? 2 : 4;
}

static BOOL HelpLineOn(const ChildPlaceInputs& in)
{
    return (in.layout & (kContextHelp | kInfoLineHelp)) != 0;
}

// Palette height e.
static int PaletteHeight(const ChildPlaceInputs& in, int b)
{
    int c = in.clientHeight;
    if (HelpLineOn(in)) {
        c -= b + in.cyMenu;
    }
    // With c = 400 this gives 400 / 8 = 50, then 55 / 6 = 9 rows; the result is held between 3 and
    // 10.
    int rows = std::max(((c / 8) + 5) / 6, 3);
    return 6 * std::min(rows, 10) + 2 * in.cyBorder + 1;
}

// Palette top g.
static int PaletteTop(const ChildPlaceInputs& in, int b)
{
    int g = in.clientHeight - in.cyBorder - PaletteHeight(in, b);
    if (in.infoLineShown) {
        g -= b + in.cyMenu;
    }
    return g;
}

// l: the height of the paint area and the limit of the toolbox.
static int WorkHeight(const ChildPlaceInputs& in, int b) { return PaletteTop(in, b) - 2 * b; }

ToolboxCell ToolboxCellSize(const ChildPlaceInputs& in)
{
    int l = WorkHeight(in, LayoutBorder(in.verticalResolution));
    // Each limit is eight cell heights, as the toolbox is 8 * height + 3 tall. At l = 321 that is
    // 323, so ComputeChildPlace cuts it to l.
    if (l > 320) {
        return ToolboxCell{40, 40};
    }
    if (l > 232) {
        return ToolboxCell{29, 29};
    }
    if (l > 184) {
        return ToolboxCell{24, 23};
    }
    return ToolboxCell{15, 14};
}

static ChildPlacement PaintAreaPlace(const ChildPlaceInputs& in, int b, int u, int l)
{
    BOOL toolbox = (in.layout & kLayoutToolbox) != 0;
    BOOL palette = (in.layout & kLayoutPalette) != 0;
    ChildPlacement p;
    p.x = toolbox ? u : b;
    p.y = b;
    p.width = in.clientWidth - p.x - b + 1;
    if (palette) {
        p.height = l;
    } else if (in.infoLineShown) {
        p.height = in.clientHeight - b - in.cyMenu - 2 * b;
    } else {
        p.height = in.clientHeight - 2 * b;
    }
    // With both gone the area loses its margin: x and y become 0 and the width equals clientWidth.
    if (!toolbox && !palette) {
        p.x -= b;
        p.y -= b;
        p.width += 2 * b - 1;
        p.height += 2 * b - 1;
    }
    return p;
}

ChildPlacement ComputeChildPlace(int kind, const ChildPlaceInputs& in)
{
    int b = LayoutBorder(in.verticalResolution);
    int e = PaletteHeight(in, b);
    int g = PaletteTop(in, b);
    int l = g - 2 * b;
    ToolboxCell cell = ToolboxCellSize(in);
    int t = 2 * cell.width + 1;
    int u = t + 2 * b;
    switch (kind) {
    case kChildToolbox:
        return ChildPlacement{b, b, t, std::min(8 * cell.height + 3, l)};
    case kChildPaintArea:
        return PaintAreaPlace(in, b, u, l);
    case kChildWidthBox:
        return ChildPlacement{b, g, t, e};
    case kChildPalette:
        return ChildPlacement{u, g, in.clientWidth - 2 * cell.width - 3 * b, e};
    case kChildInfoLine: {
        int y = in.clientHeight - in.cyMenu - 1;
        return ChildPlacement{b, y, in.clientWidth - 2 * b + 1, in.clientHeight - y};
    }
    default:
        return ChildPlacement{0, 0, 0, 0};
    }
}

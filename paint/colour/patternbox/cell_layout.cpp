// Layout of the ColorBox and the cells: the cells run down the columns of
// the area right of the ColorBox; level cells are grouped by gaps.
#include "pattern_box.h"

namespace {

bool LevelGaps()
{
    const PaintEffect effect = CurrentPaintEffect();
    return !PaletteDialogOpen && (effect == kPaintBrightness || effect == kPaintContrast);
}

}  // namespace

void LayoutCells(int width, int height)
{
    if (PatternBox.cellCount <= 0 || PatternBox.rowCount <= 0)
        return;
    const int n = CurrentPaintEffect() == kPaintTile ? 3 : 12;
    const int box = width / n;
    PatternBox.colorBox = RECT{0, 0, box, height - 1};
    const bool gaps = LevelGaps();
    if (gaps)
        width -= 8;
    const int area = width - box - 3;
    const int rows = PatternBox.rowCount;
    const int columns = (PatternBox.cellCount + rows - 1) / rows;
    for (int i = 0; i < PatternBox.cellCount; i++) {
        const int r = i % rows;
        const int k = i / rows;
        RECT& cell = PatternBox.cells[i].rect;
        cell.top = r * (height - 1) / rows + (rows == 2 && r > 0 ? 1 : 0);
        cell.bottom = (r + 1) * (height - 1) / rows;
        cell.left = box + k * area / columns + 2;
        cell.right = box + (k + 1) * area / columns + 2 - (rows <= 2 && k != columns - 1 ? 1 : 0);
        if (gaps) {
            // One pixel after every 5 cells and another after 20.
            const int shift = i / 5 + i / 20;
            cell.left += shift;
            cell.right += shift;
        }
    }
}

int CellAt(POINT point)
{
    for (int i = 0; i < PatternBox.cellCount; i++) {
        if (PtInRect(&PatternBox.cells[i].rect, point))
            return i;
    }
    return -1;
}

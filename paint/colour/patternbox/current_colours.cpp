// The four current colours and their brushes, owned by the pattern box.
#include "colour_model.h"
#include "globals.h"
#include "pattern_box.h"

namespace {

// Keeps the four current colours, each paired with a solid brush that is deleted when it is
// replaced or freed. Identifiers from CELL_PRIMARY to CELL_EFFECT map to PatternBox.current by
// subtracting CELL_PRIMARY, and Current does so without a check, so callers test IsCurrentCell
// first. SetCellFromBrush also accepts plain cell indexes, which stay below 256 and cannot collide
// with identifiers starting at 1000.
bool IsCurrentCell(int cell) { return cell >= CELL_PRIMARY && cell <= CELL_EFFECT; }

CurrentCell& Current(int cell) { return PatternBox.current[cell - CELL_PRIMARY]; }

void InvalidateCell(int cell)
{
    if (!PatternBox.window)
        return;
    RECT rect = IsCurrentCell(cell) ? PatternBox.colorBox : PatternBox.cells[cell].rect;
    // Cells are drawn inclusive of right and bottom.
    rect.right++;
    rect.bottom++;
    InvalidateRect(PatternBox.window, &rect, FALSE);
}

}  // namespace

COLORREF CurrentColour(int cell) { return IsCurrentCell(cell) ? Current(cell).colour : 0; }

HBRUSH CurrentBrush(int cell) { return IsCurrentCell(cell) ? Current(cell).brush : 0; }

void SetCurrentColour(int cell, COLORREF colour)
{
    if (!IsCurrentCell(cell)) {
        ErrorBox("Internal Error - Please save then quit");
        return;
    }
    CurrentCell& current = Current(cell);
    if (current.brush)
        DeleteObject(current.brush);
    // A brush that cannot be made leaves none: drawing then uses whatever
    // brush is selected.
    current.brush = CreateSolidBrush(colour);
    current.colour = colour;
}

void FreeCurrentBrushes()
{
    for (CurrentCell& current : PatternBox.current) {
        if (current.brush)
            DeleteObject(current.brush);
        current.brush = 0;
    }
    PatternBox.hoverIndex = 0;
    PatternBox.pressedIndex = 0;
}

// The result tells the caller which brush it now holds. For a pattern cell or the effect colour
// only the colour is read and the same brush comes back; for the other three the box keeps the
// given brush and returns the previous one, which may be 0. A null brush or unknown cell also
// gives 0.
HBRUSH SetCellFromBrush(int cell, HBRUSH brush)
{
    if (!brush)
        return 0;
    const bool patternCell = cell >= 0 && cell < PatternBox.cellCount;
    if (!patternCell && !IsCurrentCell(cell)) {
        MessageBox(PatternBox.window, "Pattern index not found", "Internal Error - SELECT COLOR",
                   MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    const COLORREF colour = BrushColour(brush);
    HBRUSH result = brush;
    if (patternCell) {
        // With 48 cells the grey set keeps the colour's grey level.
        const BOOL stored = WritePatternColour(PatternBox.cellCount, cell, colour);
        // With 2 or 40 cells no set takes the colour, so it lives only in the cell until the next
        // rebuild.
        PatternBox.cells[cell].colour = stored ? ReadPatternColour(PatternBox.cellCount, cell) : colour;
    } else if (cell == CELL_EFFECT) {
        SetCurrentColour(CELL_EFFECT, colour);
    } else {
        CurrentCell& current = Current(cell);
        // Swapped without deleting, since the old brush passes to the caller.
        result = current.brush;
        current.brush = brush;
        current.colour = colour;
        if (cell == CELL_PRIMARY)
            PatternBox.lastPrimaryIndex = 0;
    }
    InvalidateCell(cell);
    return result;
}

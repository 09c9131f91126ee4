// The pattern box: the child window (class "KXArtPatternbox") that shows
// the colour cells and, at its left, the ColorBox with the current colours.
// It owns the four current colours and their brushes; everyone else only
// selects those brushes and changes them through the PATBOX_* messages
// posted or sent to PatternBox.window.
#pragma once

#include "windows.h"

// Identifiers of the four current colours (PATBOX_SETCELL's wParam).
enum {
    CELL_PRIMARY = 1000,
    CELL_BACKGROUND = 1001,
    CELL_SECONDARY = 1002,
    CELL_EFFECT = 1003
};

enum { kMaxPatternCells = 256, kCurrentCellCount = 4 };

// Which set the cells were last built from.
enum CellMode {
    kCellModeForce = -1,
    kCellModeColourSet = 1,
    kCellModeImagePalette = 2,
    kCellModeBrightness = 3,
    kCellModeContrast = 4,
    kCellModeGreySet = 5,
    kCellModeTint = 7
};

struct ColorCell {
    COLORREF colour;
    RECT rect;  // client pixels, drawn inclusive of right and bottom
};

struct CurrentCell {
    COLORREF colour;
    HBRUSH brush;  // 0 = none
};

struct PatternBoxState {
    HWND window;
    ColorCell cells[kMaxPatternCells];
    int cellCount;  // 2, 40, 48 or 256
    int rowCount;   // 1, 2 or 6
    CurrentCell current[kCurrentCellCount];  // CELL_PRIMARY + i
    RECT colorBox;  // the rectangle all four current colours share
    int lastPrimaryIndex;
    int hoverIndex;    // cell index + 1, 0 = none
    int pressedIndex;  // cell index + 1, 0 = none
    int cellMode;      // CellMode
};

extern PatternBoxState PatternBox;
// Set while Set Palette or Set Entire Palette runs: the cells show the
// image palette and the current colours are left alone.
extern BOOL PaletteDialogOpen;

// The current colour and brush of CELL_PRIMARY .. CELL_EFFECT (0 for
// another identifier). Callers select the brush and never delete it.
COLORREF CurrentColour(int cell);
HBRUSH CurrentBrush(int cell);

LRESULT PATTERNBOXWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------------------
// The parts of the window procedure, for the pattern box's own files.

// The painting effect the box follows, from the mode words.
enum PaintEffect {
    kPaintStandard,
    kPaintGradient,
    kPaintBrightness,
    kPaintContrast,
    kPaintTint,
    kPaintBlend,
    kPaintSmudge,
    kPaintTile
};
PaintEffect CurrentPaintEffect();

// Fills the pattern sets with their defaults, deletes any current brushes
// and builds the cells with force (WM_CREATE).
void InitPatternBox(HWND window);
// PATBOX_REBUILD: chooses and builds the cell set; TRUE when the layout
// changed (the box then posts itself WM_MOVE).
BOOL RebuildCells(BOOL force);
// Layout of the ColorBox and the cells in a client area of width x height.
void LayoutCells(int width, int height);
// A new solid brush of the colour for CELL_PRIMARY .. CELL_EFFECT; another
// identifier shows "Internal Error - Please save then quit".
void SetCurrentColour(int cell, COLORREF colour);
// PATBOX_SETCELL and PATBOX_FREEBRUSHES.
HBRUSH SetCellFromBrush(int cell, HBRUSH brush);
void FreeCurrentBrushes();
// WM_PAINT.
void PaintPatternBox(HWND window);
// The cell under a client point, -1 for none.
int CellAt(POINT point);
// The help text of the box on the information line (or the line cleared).
void ShowPatternBoxHelp();

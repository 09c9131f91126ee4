// The window rows of a view, built from its drawing buffer as palette
// indexes: each buffer row is read once for the window rows it covers and
// magnified (with the grid) or reduced by ZoomIndexRow. Shared by the
// direct rendering and the halftoned one.
#pragma once

#include "views.h"

#include <vector>

struct ViewRows {
    const ViewRecord* view;
    HANDLE bandBitmap;       // the drawing buffer's
    int bufferX, bufferY;    // the buffer's place in the image
    int left, width;         // window columns left .. left + width - 1
    int imageLeft;           // image column under window column left
    const GridIndexes* grid; // 0 without grid
    int bufferRow;           // buffer row held in source, -1 for none
    std::vector<BYTE> source;
};

// Prepares the rows of window columns left .. right; grid (or 0) must
// outlive the rows.
void OpenViewRows(ViewRows* rows, const ViewRecord& view, const DrawingBuffer& buffer, int left, int right,
                  const GridIndexes* grid);
// Writes window row y as `width` indexes; FALSE when the buffer row cannot
// be read.
BOOL ViewWindowRow(ViewRows* rows, int y, BYTE* out);

// The toolbox layout: button size from the client height, two columns,
// half buttons over the right part of the button before them.
#include "tools.h"

ButtonSize ToolboxButtonSize(int clientHeight)
{
    if (clientHeight <= 182)
        return ButtonSize{15, 14};
    if (clientHeight <= 230)
        return ButtonSize{24, 23};
    if (clientHeight <= 318)
        return ButtonSize{29, 29};
    return ButtonSize{40, 40};
}

void LayOutToolbox(int clientHeight, int labelHeight)
{
    ButtonSize size = ToolboxButtonSize(clientHeight);
    const int w = size.width;
    const int b = size.height;
    // The walk starts as if a right-column button stood above the first row.
    int y = 1 - b;
    BOOL rightColumn = TRUE;
    const RECT* previousFull = nullptr;
    for (int slot = 1; slot <= kToolboxSlots; ++slot) {
        if (slot == 5)
            y += labelHeight;
        ToolboxRecord& record = ToolboxRecords[slot];
        if (!(record.flags & kSlotVisible)) {
            record.rect = RECT{0, 0, 0, 0};
            continue;
        }
        if (record.flags & kSlotHalf) {
            if (previousFull) {
                record.rect = *previousFull;
                record.rect.left += (w - 1) / 2;
            } else {
                record.rect = RECT{0, 0, 0, 0};
            }
            continue;
        }
        if (rightColumn) {
            y += b;
            record.rect = RECT{1, y, w - 1, y + b - 1};
        } else {
            record.rect = RECT{w, y, 2 * w - 2, y + b - 1};
        }
        rightColumn = !rightColumn;
        previousFull = &record.rect;
    }
}

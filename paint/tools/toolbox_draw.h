// Drawing the toolbox: button faces, pictures, selection and the disabled
// dimming, and the effect label between the second and third row.
#pragma once

#include "windows.h"

// The label shown under an effect: a string id, 0 for none.
void SetToolboxLabel(int stringId);
// Lays the records out for the window's client height, with the label's
// band when a label is shown.
void LayOutToolboxWindow(HWND window);
void PaintToolbox(HWND window);
// The bitmap resource of a record's picture for a button width: the base id
// plus 300, 200, 100 or 0 by size, plus 1000 for the monochrome form.
int ToolboxBitmapId(int baseId, int buttonWidth, BOOL eightColourForm);

// The palette file dialog (PALFILEDLG: template 4 with the group "Items",
// template 20 without) and the Options commands that run it: Get Palette
// (711) and Save Palette (712).
#pragma once

#include "windows.h"

BOOL PALFILEDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The dialog of Save Palette (template 20) or Get Palette (template 4),
// from the last palette file name (the default name when none was chosen
// yet). 1 for OK with the full name in ChosenFileName (and, in template 4,
// the items chosen in ModeWordB's palette-file options); 0 for Cancel.
int RunPaletteFileDialog(BOOL forSaving);
// 711: template 4, then the palette file is loaded as its items say; the
// name is remembered when the load succeeds.
void GetPaletteCommand();
// 712: template 20, then the palette file is saved; the name is remembered
// when the save succeeds.
void SavePaletteCommand();

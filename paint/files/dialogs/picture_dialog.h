// The picture file dialogs (PCXFILEDLG, templates 12, 3 and 9) and the
// commands that run them: Open (102), Save As (104) and Get Tile Pattern
// (709).
#pragma once

#include "windows.h"

BOOL PCXFILEDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The format code the picture dialog's radio buttons give: 112 for "TIF
// &Uncompressed", 111 for the TIFF radio, 110 otherwise.
WORD SelectedPictureFormat(HWND dialog);
// Open through template 12; the picture goes into a new image and view.
void OpenPictureDialogCommand();
// Save As through template 3; the format is stored in the saved picture.
void SavePictureAsDialogCommand();
// Get Tile Pattern through template 9, from the last tile file name; the
// chosen name becomes the tile pattern's.
void GetTilePatternDialogCommand();

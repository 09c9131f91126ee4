// The picture file dialogs (PCXFILEDLG, templates 12 and 3) and the
// commands that run them: Open (102) and Save As (104).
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

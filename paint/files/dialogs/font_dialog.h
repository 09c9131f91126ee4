// The font file dialog (FONTFILEDLG, template 11): the file dialog with the
// font format, 117 "&Bitmap" (".XFR") or 116 "Out&line" (".OTL").
#pragma once

#include "windows.h"

BOOL FONTFILEDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Select Font File's dialog, starting from initialName (the last font file,
// may be empty). 1 for OK: the full name is in ChosenFileName and the
// bitmap-font option of ModeWordB says the kind chosen; 0 for Cancel.
int RunFontFileDialog(LPCSTR initialName);

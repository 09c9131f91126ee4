// The load questions: keep a black-and-white picture as it is (dialog 32),
// and how to take a picture of another colour count (dialog 33).
#pragma once

#include "windows.h"

enum { DLG_LOAD2COLOR = 32, DLG_LOADNCOLOR = 33, IDC_LOAD_FIRST = 102, IDC_LOAD_SECOND = 103,
       IDC_LOAD_HALFTONE = 120, HELP_LOAD2COLOR = 115, HELP_LOADNCOLOR = 116 };

// Run the dialogs over the progress box (or the main window); FALSE when
// the user cancelled or the dialog could not be made.
BOOL AskLoadBlackWhite();
BOOL AskLoadColourCount();

BOOL LOAD2COLORDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL LOADNCOLORDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

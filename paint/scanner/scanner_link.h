// File > Scan Image: starts the scanning application named in WIN.INI
// [Scanner] "QV Scanner" and takes the picture it hands back.
#pragma once

#include "windows.h"

// Command 107.
void StartScan(HWND owner);
// Looks for the scanning application's main window among all programs'
// top-level windows; the result is kept as the scanner window (0: none).
HWND FindScannerWindow();
BOOL SCANENUMWINCALLBACK(HWND window, LPARAM lParam);
// The registered "QV Scanner" message at the main window. Result 1. A
// message while no scan is under way is ignored.
LRESULT ScannerReturnMessage(HWND window, WPARAM wParam, LPARAM lParam);
// At the main window's end: forgets a scan under way and frees its name.
void CloseScannerLink();

// The windows a script works on, found as a person sees them: the
// program's main window, the dialog or message box in front, controls and
// the places to click them.
#pragma once

#include "types.h"

#include <string>

// The program's main window: its first top-level window with a caption
// that no other window owns; 0 when it has none (yet, or any more).
HWND MainWindow();
// The active dialog or message box: the active window when the dialog
// manager made it; 0 when none is in front.
HWND ActiveBox();
// Where dialog steps look for controls: the active box, else the main window.
HWND ControlParent();

std::string WindowText(HWND hwnd);
// The window's class name in lower case.
std::string ClassOf(HWND hwnd);
// The window's caption and the texts of all windows inside it, one a line.
std::string TextsInside(HWND hwnd);
// What a person calls the window in a message: its caption in quotes.
std::string Describe(HWND hwnd);

// Whether a pop-up menu is open on the screen.
bool PopupMenuShown();

// The items of `menu` before command `id` that the arrow keys stop at (all
// but separators): the Down presses from its first item to the command.
int ItemsBefore(HMENU menu, UINT id);

POINT Centre(const RECT& r);
POINT WindowCentre(HWND hwnd);
// The first part of the window that answers WM_NCHITTEST with `hit`
// (HTCAPTION, HTSYSMENU, HTVSCROLL, ...), in screen pixels, and its middle;
// false when there is none.
bool FindHitArea(HWND hwnd, int hit, RECT* area);
bool FindHitPoint(HWND hwnd, int hit, POINT* at);

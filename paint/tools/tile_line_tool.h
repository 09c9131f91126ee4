// The line tool (9) as far as the Tile Pattern effect uses it: a line of
// tiles. Under the other effects it takes no input yet.
#pragma once

#include "windows.h"

LRESULT LINEFUNCTION(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

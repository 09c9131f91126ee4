// Brushes of the system colours, kept by the window system for drawing
// frames and for class backgrounds given as COLOR_xxx + 1.
#pragma once

#include "types.h"

// The solid brush of a system colour; 0 for a bad index. Owned by USER.
HBRUSH SysColourBrush(int colourIndex);

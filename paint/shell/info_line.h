// The arithmetic behind the information line's texts, apart from windows.
#pragma once

#include "windows.h"

// Whether ShowProgress puts up a new percentage: always at 100 and above,
// below the last one shown, or more than 4 above it.
BOOL ProgressStepShown(int percent, int lastShown);

// The progress text of an operation kind (102 reading, 103 writing, 105
// printing, else the plain "%s %3d%%"); → the characters written.
int FormatProgressText(LPSTR out, int size, int percent, LPCSTR name, int kind);

// The angle of a line in degrees, counter-clockwise from the positive x
// direction, 0 <= angle < 360; dy grows upwards. A line of no length has
// the angle 0.
double LineAngle(double dx, double dy);

// The program's state at its start, as the unit tests of the image store and
// of what builds on it want it: no faults armed, 400,000,000 bytes of disk
// free, the program's instance on Windows 3 and a 640 x 480 display of 256
// colours.
#pragma once

void StartTestProgram();

// The script runner (--script FILE) and the start of the platform's
// services for a program: the window back-end and the runner.
// docs/script-steps.md describes the steps.
#pragma once

#include "platform_start.h"
#include "types.h"

// Maps a point in image pixels of the program's current view to the screen
// pixel that shows it; FALSE when no view shows an image now.
typedef BOOL (*ScriptImageMapper)(int x, int y, POINT* screen, void* context);

// A program that shows images registers its mapping for the `paint` steps
// (nullptr removes it); until then `paint` steps fail.
void ScriptSetImageMapper(ScriptImageMapper mapper, void* context);

// Starts the back-end the options ask for (the SDL2 window, or none with
// --headless, where timers run on a clock that only scripts move) and, with
// --script, the runner, which reads the whole script first. False, after
// saying why on stderr, when there is no display for a window or the script
// cannot be read; the program should then end with a non-zero status.
bool StartPlatformServices(const PlatformOptions& options);

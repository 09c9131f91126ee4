// The one settings text the program holds, for the engine's own files.
#pragma once

#include "kernel_file.h"
#include "windows.h"

// Writes the whole held text to an open file in one write; TRUE when every
// byte was written (also when no text is held).
BOOL WriteHeldSettingsText(HFILE file);
// TRUE when the held text has a section of that name (compared without case).
BOOL HasSettingsSection(LPCSTR section);

// Completing the file name given on the command line to a full DOS path.
#pragma once

#include "windows.h"

// commandLine: the name as typed (blanks around it are ignored);
// currentDirectory: the current drive and directory ending in a backslash,
// e.g. "C:\WORK\". A name without extension gets ".PCX"; *formatCode becomes
// 110 for ".PCX" (or no extension), 111 for ".TIF", and stays otherwise.
// FALSE, with out emptied, when the completed name does not fit in size
// characters (terminator included) or there is no name.
BOOL CompleteStartFileName(LPCSTR commandLine, LPCSTR currentDirectory, int* formatCode, LPSTR out, int size);

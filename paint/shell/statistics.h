// The statistics dialog's forms of numbers, apart from windows.
#pragma once

#include "windows.h"

// A size in kilobytes as "%ld KB", or from 9000 KB on in megabytes as
// "%ld MB" (whole megabytes, rounded down).
void FormatKilobytes(LPSTR out, int size, DWORD kilobytes);

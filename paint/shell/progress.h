// The progress box's file-name form, apart from windows.
#pragma once

#include "windows.h"

// The name as the progress box shows it: unchanged up to 30 characters,
// else its drive, "\...\" and its name and extension.
void ShortenProgressName(LPCSTR name, LPSTR out, int size);

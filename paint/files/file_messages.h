// The failure boxes of the picture readers and writers.
#pragma once

#include "windows.h"

// The file name as text, the error string as caption (MB_ICONEXCLAMATION).
void FileErrorBox(HWND owner, LPCSTR name, int textId);
// The warning box with string textId formatted with the name.
void NamedWarning(int textId, LPCSTR name);
// The beep of a cancelled read or write.
void CancelBeep();

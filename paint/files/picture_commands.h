// The File commands that read and write pictures: Open (102) and Save
// (103), and the entry points the picture dialogs call with the name and
// format the user chose.
#pragma once

#include "windows.h"

// Command 102. lParam 2 opens the current image's name (a file named at
// start-up) without a dialog; lParam 1 (start-up without a file) gives New.
// Other callers come with the picture-open dialog.
void OpenPictureCommand(LPARAM lParam);
// Opens name into the first free image slot and a new view; FALSE (shown)
// when no slot or view is free or the load fails.
BOOL OpenPictureFile(LPCSTR name, WORD formatCode);
// Command 103: saves the current image under its own name and format,
// without the overwrite question; an "Untitled" image goes to Save As.
void SavePictureCommand();
// Save As with a chosen name and format code, asking before overwriting.
BOOL SavePictureAs(LPCSTR name, WORD formatCode);

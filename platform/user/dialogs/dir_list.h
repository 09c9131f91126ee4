// Directory listing into a list box, shared by DlgDirList and LB_DIR.
#pragma once

#include "types.h"

// Adds the entries matching the DOS specification to the list box, as
// LB_ADDSTRING would (so a sorted list sorts them); returns the index of
// the last entry added, or LB_ERR when the specification's directory
// does not exist.
int AddDirectoryEntries(HWND listBox, LPCSTR spec, UINT attributes);

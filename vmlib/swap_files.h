// The swap files: up to four, one per "dwtemp" folder (or one in the
// system's temporary folder), from the first registration to the last exit.
//
// All clients of the library run in one process here, so each file stays
// open for its whole life instead of being reopened for every access.
#pragma once

#include "block_entry.h"

namespace vnx {

struct SwapFile {
    OFSTRUCT file;        // its full DOS path, for deleting it
    HFILE handle;         // HFILE_ERROR: no such file
    long long freeBytes;  // bytes that may still be appended (its drive's free space, counted once)
};

// Creates every swap file; false (and nothing left behind) when one cannot
// be made.
bool SwapFilesCreate();
void SwapFilesDelete();
int SwapFileCount();
SwapFile& SwapFileAt(int file);
// 1 = A:, as DosGetDiskFree counts drives.
BYTE SwapFileDrive(int file);
long long SwapFileSize(int file);

bool SwapFileWrite(int file, DWORD position, const void* bytes, DWORD count);
bool SwapFileRead(int file, DWORD position, void* bytes, DWORD count);
// The file ends at `end` afterwards.
void SwapFileTruncate(int file, DWORD end);

}  // namespace vnx

// The open files of the program: DOS-style handles over host descriptors.
#pragma once

#include "dos_path.h"
#include "kernel_file.h"

#include <ctime>
#include <sys/types.h>

enum class FileKind { Closed, File, Device };

struct FileEntry {
    FileKind kind = FileKind::Closed;
    int fd = -1;    // host descriptor of a file; -1 for a device
    int drive = 0;  // drive of a file, 0 = A:
};

// A new handle for the entry; HFILE_ERROR when every handle is taken.
HFILE AddFile(const FileEntry& entry);
// The open entry behind a handle; nullptr for a handle that is not open.
FileEntry* FindFile(HFILE handle);
// Closes the entry's descriptor and frees its handle.
bool RemoveFile(HFILE handle);

// True for the name of the expanded-memory manager's device, "EMMXXXX0",
// in any folder and with any extension.
bool IsEmsDeviceName(const char* path);

// Opens the host file of a DOS path with open(2) flags and mode and gives
// it a handle. On failure returns HFILE_ERROR and sets `error` to the DOS
// error; folders are refused. `modified` receives the file's time.
HFILE OpenHostFile(const DosPath& path, int flags, mode_t mode, int& error, time_t& modified);
// The open(2) access flags for the access bits of an OF_ style.
int OpenAccessFlags(int mode);
// A handle for the expanded-memory manager's device; HFILE_ERROR when it
// is not present or no handle is free.
HFILE OpenEmsDevice(int& error);

// Deletes the file a DOS path names (never a folder); 0 or a DOS error.
int DeleteDosFile(const DosPath& path);

// A host time in the DOS date and time fields.
void DosDateTime(time_t when, WORD& date, WORD& time);

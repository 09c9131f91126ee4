// Opening files behind handles: the shared core, _lopen and _lcreat.
#include "file_table.h"
#include "dos.h"
#include "ems.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Opens host files for DOS names and gives them handles in the file table. _lopen and _lcreat
// differ only in flags and mode and share OpenByName, which checks for the expanded-memory device
// before it parses a path. OpenHostFile finds the host name, opens it, refuses folders and only
// then takes a handle, closing the descriptor if a step after the open fails.
int OpenAccessFlags(int mode)
{
    switch (mode & 3) {
    case OF_WRITE:
        return O_WRONLY;
    case OF_READWRITE:
        return O_RDWR;
    default:
        return O_RDONLY;
    }
}

namespace {

// Opens a file by name as _lopen and _lcreat do: no search.
HFILE OpenByName(LPCSTR name, int flags, mode_t mode)
{
    int error = 0;
    if (name && IsEmsDeviceName(name) && EmsPresent())
        return OpenEmsDevice(error);
    DosPath path;
    // A null name skips the device test, which would read it, and is refused here by ParseDosPath.
    if (ParseDosPath(name, path) != 0)
        return HFILE_ERROR;
    time_t modified;
    return OpenHostFile(path, flags, mode, error, modified);
}

}  // namespace

HFILE OpenHostFile(const DosPath& path, int flags, mode_t mode, int& error, time_t& modified)
{
    // No names means the root of the drive, which is a folder.
    if (path.names.empty()) {
        error = DOSERR_ACCESS_DENIED;
        return HFILE_ERROR;
    }
    HostLookup lookup = LookUpHost(path);
    int fd = open(lookup.host.c_str(), flags | O_CLOEXEC, mode);
    if (fd < 0) {
        error = DosErrorFromErrno(errno, lookup, path);
        return HFILE_ERROR;
    }
    struct stat info;
    // open accepts a folder for reading, so folders have to be caught here.
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(fd);
        error = DOSERR_ACCESS_DENIED;
        return HFILE_ERROR;
    }
    modified = info.st_mtime;
    HFILE handle = AddFile(FileEntry{FileKind::File, fd, path.drive});
    if (handle == HFILE_ERROR) {
        close(fd);
        error = DOSERR_TOO_MANY_OPEN_FILES;
    }
    return handle;
}

HFILE OpenEmsDevice(int& error)
{
    if (!EmsPresent()) {
        error = DOSERR_FILE_NOT_FOUND;
        return HFILE_ERROR;
    }
    HFILE handle = AddFile(FileEntry{FileKind::Device, -1, 0});
    if (handle == HFILE_ERROR)
        error = DOSERR_TOO_MANY_OPEN_FILES;
    return handle;
}

void DosDateTime(time_t when, WORD& date, WORD& time)
{
    struct tm local;
    // The year field counts from 1980 and cannot hold earlier years.
    if (!localtime_r(&when, &local) || local.tm_year < 80) {
        date = (1 << 5) | 1;  // 1 January 1980, DOS's first day
        time = 0;
        return;
    }
    // 15 March 1995 gives (15 << 9) | (3 << 5) | 15 = 7791.
    date = static_cast<WORD>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    // Seconds are kept in steps of two to fit five bits: 13:45:31 stores 15, which reads back as
    // 30.
    time = static_cast<WORD>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
}

HFILE _lopen(LPCSTR lpPathName, int iReadWrite)
{
    return OpenByName(lpPathName, OpenAccessFlags(iReadWrite), 0);
}

HFILE _lcreat(LPCSTR lpPathName, int iAttribute)
{
    // The mode applies only when the file is newly made. Even with 0444, the handle returned here
    // can still write to it.
    mode_t mode = (iAttribute & DOSATTR_READONLY) ? 0444 : 0666;
    return OpenByName(lpPathName, O_RDWR | O_CREAT | O_TRUNC, mode);
}

// Renaming (56h) and deleting (41h) files by DOS name.
#include "dos.h"
#include "platform.h"
#include "../kernel/files/file_table.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

int DosRename(LPCSTR lpszOldName, LPCSTR lpszNewName)
{
    DosPath from, to;
    int error = ParseDosPath(lpszOldName, from);
    if (error == 0)
        error = ParseDosPath(lpszNewName, to);
    if (error != 0)
        return error;
    if (from.drive != to.drive)
        return DOSERR_NOT_SAME_DEVICE;
    if (from.names.empty() || to.names.empty())
        return DOSERR_ACCESS_DENIED;
    HostLookup source = LookUpHost(from);
    HostLookup target = LookUpHost(to);
    struct stat info;
    if (lstat(source.host.c_str(), &info) != 0)
        return DosErrorFromErrno(errno, source, from);
    // DOS never replaces a file by renaming; a new name differing only in
    // case from the old one names the same file and is allowed.
    if (lstat(target.host.c_str(), &info) == 0 && target.host != source.host)
        return DOSERR_ACCESS_DENIED;
    if (PlatformFaultHit(FAULT_RENAME))
        return DOSERR_ACCESS_DENIED;
    std::string newHost = target.host;
    if (target.host == source.host)
        newHost = newHost.substr(0, newHost.rfind('/') + 1) + to.names.back();
    if (rename(source.host.c_str(), newHost.c_str()) != 0)
        return DosErrorFromErrno(errno, target, to);
    return 0;
}

int DosDelete(LPCSTR lpszName)
{
    DosPath path;
    int error = ParseDosPath(lpszName, path);
    return error != 0 ? error : DeleteDosFile(path);
}

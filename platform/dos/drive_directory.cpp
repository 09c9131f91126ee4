// Drive and directory services: 19h, 0Eh, 47h and 3Bh.
#include "dos.h"
#include "../kernel/files/dos_path.h"

#include <cstring>
#include <sys/stat.h>

namespace {

// A drive number of the calls that count 0 as the current drive.
int DriveOf(BYTE drive) { return drive == 0 ? CurrentDrive() : drive - 1; }

}  // namespace

BYTE DosGetDrive()
{
    RefreshDriveMap();
    return static_cast<BYTE>(CurrentDrive());
}

BYTE DosSetDrive(BYTE drive)
{
    RefreshDriveMap();
    SelectCurrentDrive(drive);
    // The result is the same whether or not the drive could be selected; a caller that needs to
    // know asks DosGetDrive.
    return 26;
}

int DosGetCurrentDir(BYTE drive, LPSTR lpBuffer, UINT cbBuffer)
{
    RefreshDriveMap();
    int number = DriveOf(drive);
    if (DriveRoot(number).empty())
        return DOSERR_INVALID_DRIVE;
    if (!lpBuffer || cbBuffer == 0)
        return DOSERR_PATH_NOT_FOUND;
    DosPath path;
    path.drive = number;
    path.names = CurrentDirectory(number);
    // Drops the drive, colon and first backslash: C:\WORK gives WORK, and the root gives an empty
    // string.
    std::string text = DosPathText(path).substr(3);
    // An equal size is too long as well, since the terminating zero needs a byte.
    if (text.size() >= cbBuffer) {
        lpBuffer[0] = '\0';
        return DOSERR_PATH_NOT_FOUND;
    }
    strcpy(lpBuffer, text.c_str());
    return 0;
}

int DosChangeDir(LPCSTR lpszPath)
{
    DosPath path;
    int error = ParseDosPath(lpszPath, path);
    if (error != 0)
        return DOSERR_PATH_NOT_FOUND;
    HostLookup lookup = LookUpHost(path);
    struct stat info;
    // Every name of the path must exist on the host, and the last must be a folder.
    if (lookup.found != path.names.size() || stat(lookup.host.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return DOSERR_PATH_NOT_FOUND;
    // Sets the directory of the path's own drive; the current drive is not switched here.
    SetCurrentDirectory(path.drive, path.names);
    return 0;
}

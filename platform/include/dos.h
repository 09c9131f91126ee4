// The DOS services (interrupt 21h) and the BIOS memory size (interrupt 12h)
// that the programs call, over the DOS drive map of kernel_file.h.
#pragma once

#include "types.h"
#include "kernel_file.h"

// DOS error codes, as the calls below and OFSTRUCT.nErrCode report them.
#define DOSERR_INVALID_FUNCTION 0x01
#define DOSERR_FILE_NOT_FOUND 0x02
#define DOSERR_PATH_NOT_FOUND 0x03
#define DOSERR_TOO_MANY_OPEN_FILES 0x04
#define DOSERR_ACCESS_DENIED 0x05
#define DOSERR_INVALID_HANDLE 0x06
#define DOSERR_INVALID_DRIVE 0x0F
#define DOSERR_NOT_SAME_DEVICE 0x11
#define DOSERR_NO_MORE_FILES 0x12
#define DOSERR_GENERAL_FAILURE 0x1F
#define DOSERR_DISK_FULL 0x27
#define DOSERR_FILE_EXISTS 0x50

// Drive numbers: the calls that take a drive number count 0 as the current
// drive and 1 as A:; DosGetDrive and DosSetDrive count 0 as A:.

// 19h: the current drive, 0 = A:.
BYTE DosGetDrive();
// 0Eh: makes the drive (0 = A:) current when it is mapped; returns the
// number of drive letters (the current drive stays when it is not mapped).
BYTE DosSetDrive(BYTE drive);
// 47h: the current directory of a drive (0 current, 1 = A:) without the
// drive and the leading backslash, upper-cased ("" at the root). Takes
// the buffer's size, as our directories may be longer than DOS's 64
// characters. Returns 0 or a DOS error (DOSERR_INVALID_DRIVE; a buffer too
// small gives DOSERR_PATH_NOT_FOUND and an empty string).
int DosGetCurrentDir(BYTE drive, LPSTR lpBuffer, UINT cbBuffer);
// 3Bh: makes an existing directory current on its drive (the current drive
// stays). Returns 0 or DOSERR_PATH_NOT_FOUND.
int DosChangeDir(LPCSTR lpszPath);

// 56h: renames a file; the new name must not exist and must be on the
// same drive. 41h: deletes a file. Return 0 or a DOS error.
int DosRename(LPCSTR lpszOldName, LPCSTR lpszNewName);
int DosDelete(LPCSTR lpszName);

// 36h: free space of a drive (0 current, 1 = A:). The 16-bit figures
// saturate rather than wrap; a cluster never exceeds 32 KB, so the bytes
// they describe always fit a signed 32-bit value, as on DOS.
struct DOSDISKFREE {
    WORD wSectorsPerCluster;
    WORD wAvailableClusters;
    WORD wBytesPerSector;
    WORD wTotalClusters;
};
// FALSE for a drive that is not mapped.
BOOL DosGetDiskFree(BYTE drive, DOSDISKFREE* lpFree);

// File attributes of find first / find next.
#define DOSATTR_READONLY 0x01
#define DOSATTR_HIDDEN 0x02
#define DOSATTR_SYSTEM 0x04
#define DOSATTR_DIRECTORY 0x10
#define DOSATTR_ARCHIVE 0x20

// The disk transfer area of 4Eh/4Fh: 43 bytes in the classic layout. The
// reserved bytes carry the search for find next. Only names of the 8.3
// form are listed (upper-cased); "." and ".." come first in a
// subdirectory when directories are asked for.
#pragma pack(push, 1)
struct DOSFINDDATA {
    BYTE reserved[21];
    BYTE bAttribute;
    WORD wTime; // DOS time: hours << 11 | minutes << 5 | seconds / 2
    WORD wDate; // DOS date: (year - 1980) << 9 | month << 5 | day
    DWORD dwSize;
    char szName[13];
};
#pragma pack(pop)
static_assert(sizeof(DOSFINDDATA) == 43, "DOSFINDDATA keeps the classic layout");
// 4Eh: the first entry matching the specification (a path whose last name
// may hold * and ?, matched as DOS does in the 8.3 fields), with normal
// files always and hidden, system or directory entries when their bits are
// in the attributes. Returns 0, DOSERR_PATH_NOT_FOUND or
// DOSERR_NO_MORE_FILES. 4Fh: the next entry; 0 or DOSERR_NO_MORE_FILES.
int DosFindFirst(LPCSTR lpszSpec, WORD wAttributes, DOSFINDDATA* lpFind);
int DosFindNext(DOSFINDDATA* lpFind);

// 44h device control on an open handle: function 0 gets the device word
// (0x80 set for a device, else the file's drive, 0 = A:), function 7 the
// output status (0xFF: ready). The device "EMMXXXX0" can be opened exactly
// when the expanded-memory manager is present. Returns 0 or a DOS error.
#define DOSIOCTL_GET_DEVICE_INFO 0x00
#define DOSIOCTL_OUTPUT_STATUS 0x07
#define DOSDEVICE_IS_DEVICE 0x0080
int DosIoctl(HFILE hFile, BYTE function, LPWORD lpResult);

// 4B00h EXEC: the parameter block of the program loader. The command tail
// is a count byte, at most 126 characters and a carriage return; the show
// block is two words, 2 and the show command. The environment word is
// ignored: the program always gets this program's environment.
struct DOSEXECBLOCK {
    WORD wEnvironment;
    LPCSTR lpCommandTail;
    const WORD* lpShowBlock;
    DWORD dwReserved;
};
// Starts the program (a DOS path; a missing ".EXE" or ".COM" file is also
// looked for without its extension) with argv split from the tail at
// blanks, and the tail unchanged in the environment as QV_DOS_COMMAND_TAIL
// and the show command as QV_DOS_SHOW_COMMAND, in the current directory.
// Never through a shell. Returns 0 when it was started, -1 when not.
int DosExec(LPCSTR lpszProgram, const DOSEXECBLOCK* lpBlock);

// Interrupt 12h: conventional memory in kilobytes.
WORD BiosMemorySize();

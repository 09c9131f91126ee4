// KERNEL files: OpenFile and the _l calls, temporary file names, profile
// strings, and the DOS drive map through which the programs' DOS paths reach
// the host's files.
#pragma once

#include "types.h"

#include <string>

// A DOS file handle. Handles 0-4 belong to the standard devices, as on DOS,
// so a file handle is never 0.
typedef int HFILE;
#define HFILE_ERROR ((HFILE)-1)

// The longest DOS path the file layer accepts, in characters.
#define DOS_MAX_PATH 144

// What OpenFile fills in: the classic 136-byte record. reserved holds the
// file's DOS date and time; szPathName the full DOS path of the file.
#define OFS_MAXPATHNAME 128
struct OFSTRUCT {
    BYTE cBytes;     // sizeof(OFSTRUCT)
    BYTE fFixedDisk; // non-zero: the file is on a fixed disk
    WORD nErrCode;   // DOS error code of the last failure, 0 after success
    BYTE reserved[4];
    char szPathName[OFS_MAXPATHNAME];
};
typedef OFSTRUCT* LPOFSTRUCT;
static_assert(sizeof(OFSTRUCT) == 136, "OFSTRUCT keeps the classic layout");

// OpenFile styles; _lopen takes the access and sharing bits.
#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_SHARE_COMPAT 0x0000
#define OF_SHARE_EXCLUSIVE 0x0010
#define OF_SHARE_DENY_WRITE 0x0020
#define OF_SHARE_DENY_READ 0x0030
#define OF_SHARE_DENY_NONE 0x0040
#define OF_DELETE 0x0200
#define OF_CREATE 0x1000
#define OF_EXIST 0x4000
#define OF_REOPEN 0x8000

// Opens, creates, tests or deletes a file (see docs/platform-files.md for
// the search order of a plain name). Returns the handle; for OF_EXIST the
// handle the file was opened and closed under; for OF_DELETE 1;
// HFILE_ERROR on failure, with the DOS error code in nErrCode.
HFILE OpenFile(LPCSTR lpFileName, LPOFSTRUCT lpReOpenBuff, UINT wStyle);
// Opens an existing file (access and sharing bits of OF_*), no search.
HFILE _lopen(LPCSTR lpPathName, int iReadWrite);
// Creates or truncates a file, open for reading and writing; attribute 1
// makes it read-only once closed.
HFILE _lcreat(LPCSTR lpPathName, int iAttribute);
// Counts are 16 bits as the programs pass them; the result is the number
// of bytes moved, or (UINT)HFILE_ERROR. A short write means a full disk.
// A write of 0 bytes sets the end of the file at the current position.
UINT _lread(HFILE hFile, LPVOID lpBuffer, WORD wBytes);
UINT _lwrite(HFILE hFile, LPCSTR lpBuffer, WORD wBytes);
// Origin 0, 1 or 2: from the start, the current position or the end
// (SEEK_SET, SEEK_CUR, SEEK_END). Returns the new position, or HFILE_ERROR.
LONG _llseek(HFILE hFile, LONG lOffset, int iOrigin);
// Returns 0, or HFILE_ERROR for a handle that is not open.
HFILE _lclose(HFILE hFile);

// GetTempFileName: the drive letter may carry TF_FORCEDRIVE; without it
// the name is made in the temporary folder (TEMP, else TMPDIR, else /tmp).
// uUnique 0 creates a new unique file and returns its number; any other
// value only forms the name "~PPPXXXX.TMP" and returns uUnique. The buffer
// takes at least DOS_MAX_PATH + 1 characters. 0 on failure.
#define TF_FORCEDRIVE 0x80
UINT GetTempFileName(BYTE cDriveLetter, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName);

// Profile strings of WIN.INI (in the configuration folder) and of any named
// file; a file name without a drive or folder lives beside WIN.INI.
// Sections and keys are matched without regard to case. A null key lists
// the section's keys, each ended by a NUL, with one more NUL at the end.
int GetProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString, int nSize);
UINT GetProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault);
// A null value removes the key; a null key removes the whole section.
BOOL WriteProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString);
int GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                            int nSize, LPCSTR lpFileName);
UINT GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault, LPCSTR lpFileName);
BOOL WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName);

// The DOS drive map, for the rest of the platform (see docs/platform-files.md).
// A DOS path (drive letter optional, either separator, relative to the
// current directory of its drive) to the host path it names: existing names
// are found whatever their case, missing ones are kept as given. False when
// the path is refused (too long, invalid drive, ".." above a drive root).
bool DosPathToHost(const char* lpszDosPath, std::string& hostPath);
// A host path (relative to the host's working folder when not absolute) to
// its DOS form "D:\NAME\NAME", upper-cased. False when it lies outside every
// drive or its DOS form would be too long.
bool HostPathToDos(const char* lpszHostPath, std::string& dosPath);
// The full DOS form of a DOS path, upper-cased, as OpenFile reports it.
bool DosFullPathName(const char* lpszDosPath, std::string& fullPath);
// The drives the map defines: bit 0 for A:, bit 2 for C:, ...
DWORD DosDriveMask();

// File names as the file dialogs take them apart, check and complete them.
// Every part is sized to the whole 144-character limit, so a long name or
// directory never overflows a part.
#pragma once

#include "windows.h"

enum { kFileNameLimit = 144 };  // characters, terminator included

struct FileNameParts {
    char drive[4];                     // "C:" or ""
    char directory[kFileNameLimit];    // "\DIR\" or "SUB\" or ""
    char name[kFileNameLimit];         // "PIC" or "*"
    char extension[kFileNameLimit];    // ".PCX" or ""
};

// Splits path into drive, directory (up to its last backslash), name and
// extension (from the last dot of the last part). FALSE when a part
// would not fit (path longer than the limit).
BOOL SplitFileName(LPCSTR path, FileNameParts* parts);
// Non-empty and every character among those DOS names allow.
BOOL IsAllowedFileName(LPCSTR text);
BOOL HasWildcards(LPCSTR text);
// The current directory of drive ("C:"; "" for the current drive) with its
// drive and a closing backslash: "C:\PICS\". FALSE when it cannot be read
// or does not fit size.
BOOL CurrentDirectoryOf(LPCSTR drive, LPSTR out, int size);
// parts as one absolute name: a missing drive becomes the current one, a
// relative directory is put below that drive's current directory. FALSE
// when the directory cannot be read or the name passes the limit.
BOOL MakeAbsoluteName(const FileNameParts& parts, LPSTR out, int size);
// out = first + second + third + fourth (any may be 0); FALSE, with out
// left empty, when the whole does not fit size.
BOOL JoinFileName(LPSTR out, int size, LPCSTR first, LPCSTR second, LPCSTR third, LPCSTR fourth);
// The extension a picture format code gives: ".PCX" (110), ".TIF" (111,
// 112), ".EPS" (113), "" for any other code.
LPCSTR ExtensionOfFormat(WORD formatCode);

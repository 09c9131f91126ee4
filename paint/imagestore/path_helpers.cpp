// Path helpers: a trailing backslash, changing to a path's drive and
// directory, and copies into the local heap.
#include <cctype>
#include <cstring>

#include "dos.h"
#include "imagestore.h"

// These helpers report bad input and failed allocations through their return value. Appending a
// backslash keeps the text within the caller's buffer, and changing directory selects the drive
// first when the path names one.
BOOL AppendBackslash(char* path, size_t size)
{
    if (!path || size == 0)
        return FALSE;
    const size_t length = strnlen(path, size);
    if (length == size)
        return FALSE;  // not terminated within its buffer
    if (length > 0 && path[length - 1] == '\\')
        return TRUE;
    // The backslash and the terminator both need room: "abc" in a 4-byte buffer needs 5 and is
    // refused.
    if (length + 2 > size)
        return FALSE;
    path[length] = '\\';
    path[length + 1] = 0;
    return TRUE;
}

int ChangeToPath(const char* path)
{
    if (!path)
        return -1;
    if (std::isalpha((unsigned char)path[0]) && path[1] == ':')
        DosSetDrive((BYTE)(std::toupper((unsigned char)path[0]) - 'A'));
    return DosChangeDir(path) == 0 ? 0 : -1;
}

HLOCAL CopyToLocal(const char* text)
{
    if (!text)
        return 0;
    const size_t bytes = std::strlen(text) + 1;
    // The size, terminator included, must fit in 16 bits.
    if (bytes > 0xFFFF)
        return 0;
    HLOCAL copy = LocalAlloc(LMEM_MOVEABLE, (UINT)bytes);
    if (!copy)
        return 0;
    char* destination = static_cast<char*>(LocalLock(copy));
    if (!destination) {
        LocalFree(copy);
        return 0;
    }
    std::memcpy(destination, text, bytes);
    LocalUnlock(copy);
    return copy;
}

// The _l calls: reading, writing, seeking and closing open handles.
#include "file_table.h"
#include "platform.h"

#include <cerrno>
#include <climits>
#include <unistd.h>

namespace {

// Reads, writes, seeks and closes by looking up the handle's entry and calling the host on its
// descriptor. Transfers go on after short or interrupted calls and return the bytes moved, so
// callers must compare the count with what they asked for. The device entry has no descriptor, so
// reading, writing and seeking deal with it before they use fd.
constexpr UINT kError = static_cast<UINT>(HFILE_ERROR);

// Sets the end of the file at the current position, as DOS does for a
// write of 0 bytes.
UINT Truncate(int fd)
{
    // Moving by 0 from the current position only asks where it is. If that lies past the end,
    // ftruncate extends the file with zeros.
    off_t position = lseek(fd, 0, SEEK_CUR);
    return position >= 0 && ftruncate(fd, position) == 0 ? 0 : kError;
}

}  // namespace

UINT _lread(HFILE hFile, LPVOID lpBuffer, WORD wBytes)
{
    FileEntry* entry = FindFile(hFile);
    // A null buffer is accepted only when no bytes are wanted.
    if (!entry || (!lpBuffer && wBytes))
        return kError;
    if (entry->kind == FileKind::Device)
        return 0;
    char* buffer = static_cast<char*>(lpBuffer);
    UINT total = 0;
    while (total < wBytes) {
        ssize_t got = read(entry->fd, buffer + total, wBytes - total);
        if (got < 0 && errno == EINTR)
            continue;
        // An error after some bytes have arrived returns their count, so the data already in the
        // buffer is not lost to the caller.
        if (got < 0)
            return total ? total : kError;
        if (got == 0)
            break;
        total += static_cast<UINT>(got);
    }
    return total;
}

UINT _lwrite(HFILE hFile, LPCSTR lpBuffer, WORD wBytes)
{
    FileEntry* entry = FindFile(hFile);
    if (!entry || entry->kind == FileKind::Device || (!lpBuffer && wBytes))
        return kError;
    if (wBytes == 0)
        return Truncate(entry->fd);
    // The injected write limit makes the write short, as a full disk does.
    UINT allowed = static_cast<UINT>(PlatformFaultTakeWrite(wBytes));
    UINT total = 0;
    while (total < allowed) {
        ssize_t put = write(entry->fd, lpBuffer + total, allowed - total);
        if (put < 0 && errno == EINTR)
            continue;
        // A full disk is no error here but a short count, possibly 0. Other errors give kError
        // only if nothing was written before them.
        if (put < 0 && errno != ENOSPC && errno != EDQUOT && total == 0)
            return kError;
        if (put <= 0)
            break;
        total += static_cast<UINT>(put);
    }
    return total;
}

LONG _llseek(HFILE hFile, LONG lOffset, int iOrigin)
{
    static const int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    FileEntry* entry = FindFile(hFile);
    // The origin is used as an index into kWhence, so it has to be 0, 1 or 2.
    if (!entry || iOrigin < 0 || iOrigin > 2)
        return HFILE_ERROR;
    if (entry->kind == FileKind::Device)
        return 0;
    off_t position = lseek(entry->fd, lOffset, kWhence[iOrigin]);
    if (position < 0 || position > LONG_MAX)
        return HFILE_ERROR;
    return static_cast<LONG>(position);
}

HFILE _lclose(HFILE hFile)
{
    // RemoveFile frees the handle even when closing the descriptor fails, so a close that returned
    // HFILE_ERROR must not be repeated.
    return RemoveFile(hFile) ? 0 : HFILE_ERROR;
}

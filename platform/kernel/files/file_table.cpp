// The handle table of the file layer.
#include "file_table.h"

#include <cstring>
#include <strings.h>
#include <unistd.h>

namespace {

// Handles 0-4 are DOS's standard devices; a program's files come after.
constexpr HFILE kFirstHandle = 5;
// Handles run from 5 to 254, so 250 files can be open at once and the first five slots stay
// unused.
constexpr HFILE kHandleCount = 255;

FileEntry g_files[kHandleCount];

}  // namespace

HFILE AddFile(const FileEntry& entry)
{
    for (HFILE handle = kFirstHandle; handle < kHandleCount; ++handle) {
        // The lowest free handle is taken, so the number of a closed file soon stands for another
        // one.
        if (g_files[handle].kind == FileKind::Closed) {
            g_files[handle] = entry;
            return handle;
        }
    }
    return HFILE_ERROR;
}

FileEntry* FindFile(HFILE handle)
{
    if (handle < kFirstHandle || handle >= kHandleCount || g_files[handle].kind == FileKind::Closed)
        return nullptr;
    return &g_files[handle];
}

bool RemoveFile(HFILE handle)
{
    FileEntry* entry = FindFile(handle);
    if (!entry)
        return false;
    // A device has no descriptor to close. The slot is freed below even if close fails, so the
    // handle is gone either way.
    bool closed = entry->fd < 0 || close(entry->fd) == 0;
    *entry = FileEntry{};
    return closed;
}

bool IsEmsDeviceName(const char* path)
{
    const char* name = path;
    for (const char* c = path; *c; ++c) {
        if (*c == '\\' || *c == '/' || *c == ':')
            name = c + 1;
    }
    // For "C:\X\emmxxxx0.dat" the name starts after the last separator and counts 8 characters up
    // to the dot, so it matches.
    size_t length = strcspn(name, ".");
    return length == 8 && strncasecmp(name, "EMMXXXX0", 8) == 0;
}

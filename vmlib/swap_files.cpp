// Making, using and deleting the swap files.
#include "swap_files.h"

#include "dos.h"
#include "vnxlib_settings.h"

#include <cctype>
#include <string>

namespace vnx {
namespace {

constexpr const char* kPrefix = "VME";
constexpr UINT kLastUnique = 0xFFFF;

SwapFile g_files[kMaxSwapFiles];
int g_fileCount = 0;

// A new file in the system's temporary folder, under a number no other file has.
HFILE CreateInTempFolder(OFSTRUCT& file)
{
    char name[DOS_MAX_PATH + 1];
    if (GetTempFileName(0, kPrefix, 0, name) == 0)
        return HFILE_ERROR;
    return OpenFile(name, &file, OF_CREATE);
}

// A file in the folder whose name is the one GetTempFileName forms for the
// folder's drive, without the drive. The first number whose file does not
// exist yet is taken, so that a file of another user of the folder is never
// truncated.
HFILE CreateInFolder(const std::string& folder, OFSTRUCT& file)
{
    BYTE drive = static_cast<BYTE>(std::toupper(static_cast<unsigned char>(folder[0])));
    for (UINT unique = 1; unique <= kLastUnique; ++unique) {
        char name[DOS_MAX_PATH + 1];
        if (GetTempFileName(drive | TF_FORCEDRIVE, kPrefix, unique, name) == 0)
            return HFILE_ERROR;
        std::string path = folder + (name + 2);
        OFSTRUCT probe;
        if (OpenFile(path.c_str(), &probe, OF_EXIST) != HFILE_ERROR)
            continue;
        if (probe.nErrCode != DOSERR_FILE_NOT_FOUND)
            return HFILE_ERROR;  // no such folder, or it cannot be read
        return OpenFile(path.c_str(), &file, OF_CREATE);
    }
    return HFILE_ERROR;
}

}  // namespace

bool SwapFilesCreate()
{
    std::vector<std::string> folders = SwapFolders();
    int wanted = folders.empty() ? 1 : int(folders.size());
    g_fileCount = 0;
    for (int i = 0; i < wanted; ++i) {
        SwapFile& swap = g_files[i];
        swap = SwapFile{};
        swap.handle = folders.empty() ? CreateInTempFolder(swap.file) : CreateInFolder(folders[size_t(i)], swap.file);
        if (swap.handle == HFILE_ERROR) {
            SwapFilesDelete();
            return false;
        }
        ++g_fileCount;
    }
    return true;
}

void SwapFilesDelete()
{
    for (int i = 0; i < g_fileCount; ++i) {
        SwapFile& swap = g_files[i];
        _lclose(swap.handle);
        OFSTRUCT deleted;
        OpenFile(swap.file.szPathName, &deleted, OF_DELETE);
        swap.handle = HFILE_ERROR;
    }
    g_fileCount = 0;
}

int SwapFileCount() { return g_fileCount; }

SwapFile& SwapFileAt(int file) { return g_files[file]; }

BYTE SwapFileDrive(int file)
{
    return static_cast<BYTE>(std::toupper(static_cast<unsigned char>(g_files[file].file.szPathName[0])) - 'A' + 1);
}

long long SwapFileSize(int file)
{
    LONG size = _llseek(g_files[file].handle, 0, 2);
    return size < 0 ? 0 : size;
}

bool SwapFileWrite(int file, DWORD position, const void* bytes, DWORD count)
{
    HFILE handle = g_files[file].handle;
    if (count > kLargestStorable || _llseek(handle, LONG(position), 0) != LONG(position))
        return false;
    return _lwrite(handle, static_cast<LPCSTR>(bytes), WORD(count)) == count;
}

bool SwapFileRead(int file, DWORD position, void* bytes, DWORD count)
{
    HFILE handle = g_files[file].handle;
    if (count > kLargestStorable || _llseek(handle, LONG(position), 0) != LONG(position))
        return false;
    return _lread(handle, bytes, WORD(count)) == count;
}

void SwapFileTruncate(int file, DWORD end)
{
    HFILE handle = g_files[file].handle;
    if (_llseek(handle, LONG(end), 0) == LONG(end))
        _lwrite(handle, "", 0);
}

}  // namespace vnx

// OpenFile: opening, creating, testing and deleting files by DOS name, with
// the classic search for a plain name and the reopen record.
#include "dos.h"
#include "ems.h"
#include "file_table.h"
#include "platform.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsPlainName(const std::string& name) { return name.find_first_of(":\\/") == std::string::npos; }

bool ExistsAsFile(const DosPath& path)
{
    HostLookup lookup = LookUpHost(path);
    struct stat info;
    return lookup.found == path.names.size() && stat(lookup.host.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

void AddHostFolder(const std::string& host, std::vector<std::string>& folders)
{
    std::string dos;
    if (!host.empty() && HostPathToDos(host.c_str(), dos))
        folders.push_back(dos);
}

// Where a plain name is looked for after the current directory: the Windows
// directory (the configuration folder, beside WIN.INI), its SYSTEM folder,
// the folder of the executable (for the files bundled with the program),
// then the folders of PATH.
std::vector<std::string> SearchFolders()
{
    std::vector<std::string> folders;
    std::string windows;
    if (HostPathToDos(PlatformConfigDir().c_str(), windows)) {
        folders.push_back(windows);
        folders.push_back(windows + "\\SYSTEM");
    }
    char exe[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length > 0) {
        std::string path(exe, static_cast<size_t>(length));
        AddHostFolder(path.substr(0, path.rfind('/')), folders);
    }
    const char* searchPath = std::getenv("PATH");
    std::string list = searchPath ? searchPath : "";
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos)
            end = list.size();
        AddHostFolder(list.substr(start, end - start), folders);
        start = end + 1;
    }
    return folders;
}

// The DOS path a name stands for. A plain name that is not in the current
// directory is searched for, unless the file is to be created or deleted.
int Locate(const std::string& name, UINT style, DosPath& path)
{
    int error = ParseDosPath(name.c_str(), path);
    if (error != 0 || !IsPlainName(name) || (style & (OF_CREATE | OF_DELETE)) || ExistsAsFile(path))
        return error;
    for (const std::string& folder : SearchFolders()) {
        DosPath candidate;
        if (ParseDosPath((folder + "\\" + name).c_str(), candidate) == 0 && ExistsAsFile(candidate)) {
            path = candidate;
            break;
        }
    }
    return 0;
}

HFILE Fail(LPOFSTRUCT of, int error)
{
    of->nErrCode = static_cast<WORD>(error);
    return HFILE_ERROR;
}

HFILE OpenDevice(LPOFSTRUCT of, UINT style)
{
    if (style & (OF_CREATE | OF_DELETE))
        return Fail(of, DOSERR_ACCESS_DENIED);
    int error = 0;
    HFILE handle = OpenEmsDevice(error);
    if (handle == HFILE_ERROR)
        return Fail(of, error);
    strcpy(of->szPathName, "EMMXXXX0");
    of->fFixedDisk = 0;
    if (style & OF_EXIST)
        RemoveFile(handle);
    return handle;
}

}  // namespace

int DeleteDosFile(const DosPath& path)
{
    HostLookup lookup = LookUpHost(path);
    struct stat info;
    if (lstat(lookup.host.c_str(), &info) != 0)
        return DosErrorFromErrno(errno, lookup, path);
    if (S_ISDIR(info.st_mode))
        return DOSERR_ACCESS_DENIED;
    return unlink(lookup.host.c_str()) == 0 ? 0 : DosErrorFromErrno(errno, lookup, path);
}

HFILE OpenFile(LPCSTR lpFileName, LPOFSTRUCT lpReOpenBuff, UINT wStyle)
{
    if (!lpReOpenBuff)
        return HFILE_ERROR;
    OFSTRUCT* of = lpReOpenBuff;
    std::string name = (wStyle & OF_REOPEN) ? std::string(of->szPathName, strnlen(of->szPathName, OFS_MAXPATHNAME))
                                            : std::string(lpFileName ? lpFileName : "");
    of->cBytes = sizeof(OFSTRUCT);
    if (name.empty())
        return Fail(of, DOSERR_FILE_NOT_FOUND);
    if (IsEmsDeviceName(name.c_str()) && EmsPresent())
        return OpenDevice(of, wStyle);

    DosPath path;
    int error = Locate(name, wStyle, path);
    if (error != 0)
        return Fail(of, error);
    std::string full = DosPathText(path);
    if (full.size() >= OFS_MAXPATHNAME)
        return Fail(of, DOSERR_PATH_NOT_FOUND);
    strcpy(of->szPathName, full.c_str());
    of->fFixedDisk = 1;

    if (wStyle & OF_DELETE) {
        error = DeleteDosFile(path);
        if (error != 0)
            return Fail(of, error);
        of->nErrCode = 0;
        return 1;
    }
    int flags = (wStyle & OF_CREATE) ? O_RDWR | O_CREAT | O_TRUNC : OpenAccessFlags(static_cast<int>(wStyle));
    time_t modified = 0;
    HFILE handle = OpenHostFile(path, flags, 0666, error, modified);
    if (handle == HFILE_ERROR)
        return Fail(of, error);
    WORD date, time;
    DosDateTime(modified, date, time);
    memcpy(of->reserved, &date, 2);
    memcpy(of->reserved + 2, &time, 2);
    if (wStyle & OF_EXIST)
        RemoveFile(handle);
    of->nErrCode = 0;
    return handle;
}

// Module file search; see module_search.h.
#include "module_search.h"

#include "kernel_file.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <strings.h>
#include <vector>

namespace {

bool IsRegularFile(const std::string& path)
{
    // Because stat follows symbolic links, a link to a regular file passes; a folder that happens
    // to carry the wanted name does not.
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The entry of `folder` whose name equals `file` without regard to case.
std::string FindInFolder(const std::string& folder, const std::string& file)
{
    // The name as given is tried first, so a file in exactly that case wins over one that differs
    // only in case, and the folder is read only when this fails.
    std::string exact = folder + "/" + file;
    if (IsRegularFile(exact))
        return exact;
    // An empty folder is what remains when "/NAME.DLL" is cut at its only slash, so it stands for
    // the root; the joined path "/" + file above agrees with this.
    DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir)
        return "";
    std::string found;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, file.c_str()) == 0 && IsRegularFile(folder + "/" + entry->d_name)) {
            found = folder + "/" + entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

std::string ExecutableFolder()
{
    std::string exe = ExecutablePath();
    return exe.substr(0, exe.rfind('/'));
}

std::string CurrentFolder()
{
    char path[PATH_MAX];
    return getcwd(path, sizeof path) ? path : "";
}

std::vector<std::string> SearchFolders()
{
    std::vector<std::string> folders{ExecutableFolder(), CurrentFolder()};
    const char* path = std::getenv("PATH");
    std::string list = path ? path : "";
    // Empty elements are skipped, not taken as the current directory. "/a::/b" gives "/a" from 0
    // to 2, nothing at 3, then "/b" from 4 to the end at 6; start becomes 7, past the size, and
    // the loop ends.
    for (size_t start = 0; start <= list.size();) {
        size_t colon = list.find(':', start);
        if (colon == std::string::npos)
            colon = list.size();
        if (colon > start)
            folders.push_back(list.substr(start, colon - start));
        start = colon + 1;
    }
    return folders;
}

bool HasExtension(const std::string& file)
{
    return file.find('.') != std::string::npos;
}

// A name with a folder part: host paths contain '/', DOS paths '\' or a drive.
bool HasFolder(const std::string& name)
{
    return name.find_first_of("/\\:") != std::string::npos;
}

std::string SearchAt(const std::string& name)
{
    std::string host = name;
    // A name holding '/' is taken as a host path as it stands; any other goes through
    // DosPathToHost, and a failed conversion ends the search.
    if (name.find('/') == std::string::npos && !DosPathToHost(name.c_str(), host))
        return "";
    size_t slash = host.rfind('/');
    if (slash == std::string::npos)
        return FindInFolder(CurrentFolder(), host);
    return FindInFolder(host.substr(0, slash), host.substr(slash + 1));
}

}  // namespace

std::string ExecutablePath()
{
    char path[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length.
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : "";
}

std::string SearchModuleFile(const char* name)
{
    if (!name || !*name)
        return "";
    std::string wanted = name;
    size_t cut = wanted.find_last_of("/\\:");
    std::string file = cut == std::string::npos ? wanted : wanted.substr(cut + 1);
    if (file.empty())
        return "";
    // The test looks at the file part alone, so a dot in a folder name does not count as an
    // extension. Both strings get the ending because SearchAt takes the full name and the folder
    // loop takes the file part.
    if (!HasExtension(file)) {
        wanted += ".DLL";
        file += ".DLL";
    }
    if (HasFolder(wanted))
        return SearchAt(wanted);
    for (const std::string& folder : SearchFolders()) {
        std::string found = FindInFolder(folder, file);
        if (!found.empty())
            return found;
    }
    return "";
}

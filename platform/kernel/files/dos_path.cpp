// DOS paths taken apart, checked against the drive map and looked up on the
// host whatever the case of their names; host paths turned into DOS form.
#include "dos_path.h"
#include "dos.h"
#include "kernel_file.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace {

// Translates between DOS paths and host paths. ParseDosPath turns text into a drive and names, and
// LookUpHost walks those names down from the drive's root, asking FindHostEntry for the real
// spelling of each one. In the other direction, HostPathToDos makes a host path canonical, picks
// the drive whose root holds it and takes the remaining parts as names. Both directions refresh
// the drive map first, and the lookups share one static cache of matched names.
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string UpperCase(std::string text)
{
    // Bytes above 0x7F can be negative as plain char, and toupper is undefined for such values,
    // hence the cast to unsigned char.
    for (char& c : text)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string JoinHost(const std::string& folder, const std::string& name)
{
    // Joining to the root folder the plain way would give "//name".
    return folder == "/" ? "/" + name : folder + "/" + name;
}

constexpr size_t kMostCachedMatches = 1024;

// Host folder + "/" + upper-cased name -> the entry that matched it.
std::unordered_map<std::string, std::string>& MatchCache()
{
    static std::unordered_map<std::string, std::string> cache;
    return cache;
}

}  // namespace

bool FindHostEntry(const std::string& folder, const std::string& name, std::string& entry)
{
    struct stat info;
    // An exact spelling wins without a scan and is not cached. lstat does not follow links, so a
    // symbolic link counts as an entry even when its target is missing.
    if (lstat(JoinHost(folder, name).c_str(), &info) == 0) {
        entry = name;
        return true;
    }
    // Matches found before are checked with one lstat, so that reopening
    // a file (as the swap files are, for every block) scans no folder.
    std::unordered_map<std::string, std::string>& cache = MatchCache();
    std::string key = JoinHost(folder, UpperCase(name));
    auto cached = cache.find(key);
    if (cached != cache.end()) {
        if (lstat(JoinHost(folder, cached->second).c_str(), &info) == 0) {
            entry = cached->second;
            return true;
        }
        // The remembered entry no longer exists under that spelling, so it is dropped and the
        // folder is scanned again.
        cache.erase(cached);
    }
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return false;
    bool found = false;
    while (const dirent* item = readdir(dir)) {
        // readdir promises no order, so the smallest match in byte order is kept to make the
        // result repeatable: of "Data.txt" and "DATA.TXT" the second wins, as 'A' sorts before
        // 'a'. The found flag is tested first because entry may still hold the caller's old text.
        if (strcasecmp(item->d_name, name.c_str()) == 0 && (!found || entry.compare(item->d_name) > 0)) {
            entry = item->d_name;
            found = true;
        }
    }
    closedir(dir);
    if (found) {
        // A full cache is emptied as a whole; that costs only new scans, since each match can be
        // found again.
        if (cache.size() >= kMostCachedMatches)
            cache.clear();
        cache[key] = entry;
    }
    return found;
}

namespace {

// "." and ".." applied to an absolute host path, without touching the disk.
std::string LexicalHostPath(const std::string& path)
{
    std::vector<std::string> names;
    size_t start = 0;
    // "/a/./b//../c" becomes "/a/c": empty parts and "." are dropped, and ".." removes the name
    // before it. At the root ".." has nothing to remove and is ignored.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string name = path.substr(start, end - start);
        if (name == "..") {
            if (!names.empty())
                names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = end + 1;
    }
    std::string result;
    for (const std::string& name : names)
        result += "/" + name;
    return result.empty() ? "/" : result;
}

bool IsWithin(const std::string& path, const std::string& root)
{
    if (root == "/")
        return true;
    // The match must end at a slash or at the end of the path, or "/data2" would count as lying
    // inside "/data".
    return path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/');
}

// The mapped drive whose root holds the path most closely; -1 for none.
int DriveHolding(const std::string& path)
{
    int best = -1;
    size_t bestLength = 0;
    for (int drive = 0; drive < 26; ++drive) {
        const std::string& root = DriveRoot(drive);
        // With C: at "/" and D: at "/home", the path "/home/x" lies within both, and the longer
        // root gives D:. The strict comparison leaves equal roots to the lower drive letter.
        if (!root.empty() && IsWithin(path, root) && (best < 0 || root.size() > bestLength)) {
            best = drive;
            bestLength = root.size();
        }
    }
    return best;
}

}  // namespace

bool IsValidDosName(const std::string& name)
{
    // Names made only of dots are refused; ParseDosPath deals with "." and ".." before it asks
    // here.
    if (name.empty() || name.find_first_not_of('.') == std::string::npos)
        return false;
    for (char c : name) {
        // Without the cast, bytes from 0x80 up could be negative and be refused as control
        // characters.
        if (static_cast<unsigned char>(c) < 0x20 || strchr("*?:\"<>|\\/", c))
            return false;
    }
    return true;
}

// On an error, path may already hold the drive and some of the names, so its contents count only
// when the result is 0.
int ParseDosPath(const char* text, DosPath& path)
{
    if (!text || !*text)
        return DOSERR_PATH_NOT_FOUND;
    if (strlen(text) > DOS_MAX_PATH)
        return DOSERR_PATH_NOT_FOUND;
    // This must come before CurrentDrive, because a changed map also resets the current drive and
    // directories.
    RefreshDriveMap();
    const char* rest = text;
    int drive = CurrentDrive();
    if (isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':') {
        drive = toupper(static_cast<unsigned char>(text[0])) - 'A';
        rest += 2;
    }
    if (DriveRoot(drive).empty())
        return DOSERR_INVALID_DRIVE;
    path.drive = drive;
    // "D:NAME" starts from the current directory of D:, while "D:\NAME" starts from its root. The
    // names are a copy, so the changes below leave the stored directory alone.
    path.names = IsSeparator(*rest) ? std::vector<std::string>() : CurrentDirectory(drive);
    while (*rest) {
        while (IsSeparator(*rest))
            ++rest;
        const char* end = rest;
        while (*end && !IsSeparator(*end))
            ++end;
        std::string name(rest, end);
        rest = end;
        // An empty name comes from a trailing separator, so "D:\NAME\" means the same as
        // "D:\NAME".
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            // Climbing above the drive's root is an error here, whereas LexicalHostPath ignores it
            // for host paths.
            if (path.names.empty())
                return DOSERR_PATH_NOT_FOUND;
            path.names.pop_back();
            continue;
        }
        if (!IsValidDosName(name))
            return DOSERR_PATH_NOT_FOUND;
        path.names.push_back(name);
    }
    // The length is checked again on the full form, since a short relative path can grow too long
    // once the current directory is put before it.
    return DosPathText(path).size() > DOS_MAX_PATH ? DOSERR_PATH_NOT_FOUND : 0;
}

std::string DosPathText(const DosPath& path)
{
    std::string text(1, static_cast<char>('A' + path.drive));
    text += ":\\";
    for (size_t i = 0; i < path.names.size(); ++i) {
        if (i)
            text += '\\';
        text += UpperCase(path.names[i]);
    }
    return text;
}

// Once a name is missing, the ones after it are not looked up. For A, B and C with only A present,
// found is 1 and the host path ends in "/B/C" as given, which lets a new file be created under the
// caller's spelling.
HostLookup LookUpHost(const DosPath& path)
{
    HostLookup lookup;
    lookup.host = DriveRoot(path.drive);
    bool missing = false;
    for (const std::string& name : path.names) {
        std::string entry;
        if (!missing && FindHostEntry(lookup.host, name, entry)) {
            ++lookup.found;
        } else {
            missing = true;
            entry = name;
        }
        lookup.host = JoinHost(lookup.host, entry);
    }
    return lookup;
}

int DosErrorFromErrno(int error, const HostLookup& lookup, const DosPath& path)
{
    switch (error) {
    case ENOENT:
        // If only the last name is missing, the file was not found; if an earlier one is, the path
        // was not. Of three names, found 2 gives the file error (3 >= 3) and found 1 the path
        // error (2 < 3).
        return lookup.found + 1 >= path.names.size() ? DOSERR_FILE_NOT_FOUND : DOSERR_PATH_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return DOSERR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return DOSERR_ACCESS_DENIED;
    case EMFILE:
    case ENFILE:
        return DOSERR_TOO_MANY_OPEN_FILES;
    case EEXIST:
        return DOSERR_FILE_EXISTS;
    case ENOSPC:
    case EDQUOT:
        return DOSERR_DISK_FULL;
    default:
        return DOSERR_GENERAL_FAILURE;
    }
}

std::string CanonicalHostPath(const std::string& path)
{
    std::string absolute = path;
    if (absolute.empty() || absolute[0] != '/') {
        char cwd[PATH_MAX];
        absolute = std::string(getcwd(cwd, sizeof cwd) ? cwd : "/") + "/" + absolute;
    }
    // ".." is applied before links are resolved, so "/link/../x" becomes "/x" wherever the link
    // leads.
    absolute = LexicalHostPath(absolute);
    // Resolve the longest part that exists, keep the rest as written.
    std::string head = absolute;
    std::string tail;
    while (true) {
        char resolved[PATH_MAX];
        // Each failed round moves the last part of head to tail: for "/a/b/c" with only "/a"
        // present, tail grows to "/b/c" before realpath succeeds. If head shrinks to "/", the
        // joined text starts with two slashes, which LexicalHostPath reduces to one.
        if (realpath(head.c_str(), resolved))
            return LexicalHostPath(std::string(resolved) + tail);
        size_t slash = head.rfind('/');
        if (slash == std::string::npos || head == "/")
            return absolute;
        tail = head.substr(slash) + tail;
        head = slash == 0 ? "/" : head.substr(0, slash);
    }
}

bool DosPathToHost(const char* lpszDosPath, std::string& hostPath)
{
    DosPath path;
    if (ParseDosPath(lpszDosPath, path) != 0)
        return false;
    // This succeeds for files that do not exist as well, as missing names are appended by
    // LookUpHost.
    hostPath = LookUpHost(path).host;
    return true;
}

bool HostPathToDos(const char* lpszHostPath, std::string& dosPath)
{
    if (!lpszHostPath || !*lpszHostPath)
        return false;
    RefreshDriveMap();
    std::string host = CanonicalHostPath(lpszHostPath);
    int drive = DriveHolding(host);
    if (drive < 0)
        return false;
    const std::string& root = DriveRoot(drive);
    DosPath path;
    path.drive = drive;
    // For the root "/home" of 5 characters the names start at 6, past the slash. A path equal to
    // the root gives a start beyond its end, so no names are added and the result is "D:\".
    size_t start = root == "/" ? 1 : root.size() + 1;
    while (start < host.size()) {
        size_t end = host.find('/', start);
        if (end == std::string::npos)
            end = host.size();
        std::string name = host.substr(start, end - start);
        // One host name that a DOS path cannot carry, such as one with a colon, makes the whole
        // conversion fail and leaves dosPath untouched.
        if (!IsValidDosName(name))
            return false;
        path.names.push_back(name);
        start = end + 1;
    }
    std::string text = DosPathText(path);
    if (text.size() > DOS_MAX_PATH)
        return false;
    dosPath = text;
    return true;
}

bool DosFullPathName(const char* lpszDosPath, std::string& fullPath)
{
    DosPath path;
    if (ParseDosPath(lpszDosPath, path) != 0)
        return false;
    // Nothing is looked up on the host, so the file need not exist.
    fullPath = DosPathText(path);
    return true;
}

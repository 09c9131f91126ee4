// Find first (4Eh) and find next (4Fh): a folder's 8.3 entries matched
// against a DOS name pattern. The whole listing is taken at find first and
// handed out entry by entry; the DTA's reserved bytes carry the search.
#include "dos.h"
#include "../kernel/files/dos_path.h"
#include "../kernel/files/file_table.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <dirent.h>
#include <map>
#include <strings.h>
#include <sys/stat.h>

namespace {

// Answers DOS file searches from a listing taken once. DosFindFirst splits the spec into folder
// and pattern, has ListFolder collect the matching entries, returns the first and stores the rest
// under a new number. Fill writes that number into the caller's block, and DosFindNext reads it
// back to find the stored search, so the caller must pass the same block again. Files created or
// removed between the calls do not change the results.
struct FoundEntry {
    std::string name;  // 8.3, upper case
    BYTE attribute = 0;
    WORD date = 0;
    WORD time = 0;
    DWORD size = 0;
};

// A stored search has at least one entry left, so next is a valid index. DosFindFirst stores only
// lists longer than one, with next at 1, and DosFindNext removes a search once its last entry is
// handed out.
struct Search {
    std::vector<FoundEntry> entries;
    size_t next = 0;
};

// Searches a program left unfinished are dropped, oldest first, beyond this.
constexpr size_t kMostSearches = 64;

// Keyed by a rising number, so the first element of the map is the oldest search.
std::map<DWORD, Search>& Searches()
{
    static std::map<DWORD, Search> searches;
    return searches;
}

std::string UpperCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return text;
}

// A name of up to 8 characters with an extension of up to 3, no blanks.
bool IsShortName(const std::string& name)
{
    if (!IsValidDosName(name) || name.find(' ') != std::string::npos)
        return false;
    size_t dot = name.find('.');
    if (dot == std::string::npos)
        return name.size() <= 8;
    size_t extension = name.size() - dot - 1;
    // README.TXT passes with its dot at 6 and an extension of 3. A leading or trailing dot fails,
    // and so does a second one, as in A.TAR.GZ.
    return dot >= 1 && dot <= 8 && extension >= 1 && extension <= 3 && name.find('.', dot + 1) == std::string::npos;
}

// One 8.3 field padded with blanks; '*' fills the rest of it with '?'.
std::string FcbField(const std::string& text, size_t width)
{
    std::string field;
    for (char c : text) {
        if (field.size() == width)
            break;
        if (c == '*') {
            // AB* in a field of 8 becomes AB and six question marks; anything after the star is
            // ignored.
            field.resize(width, '?');
            break;
        }
        field += c;
    }
    field.resize(width, ' ');
    return field;
}

// The 11 characters of a name or pattern in the fields DOS compares.
std::string FcbForm(const std::string& text)
{
    // Split at the dot like other names, these two would lose their text and become blanks.
    if (text == "." || text == "..")
        return FcbField(text, 8) + "   ";
    size_t dot = text.find('.');
    std::string name = text.substr(0, dot);
    std::string extension = dot == std::string::npos ? "" : text.substr(dot + 1);
    // *.TXT becomes eight question marks and TXT. A plain * leaves the extension blank, so it
    // matches only names without one.
    return FcbField(UpperCase(name), 8) + FcbField(UpperCase(extension), 3);
}

// Both strings must be in the 11-character form of FcbForm, as positions are compared one by one.
// A question mark also matches a padding blank, so A?.C finds A.C.
bool Matches(const std::string& pattern, const std::string& name)
{
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '?' && pattern[i] != name[i])
            return false;
    }
    return true;
}

bool Describe(const std::string& host, const std::string& name, WORD wanted, FoundEntry& entry)
{
    struct stat info;
    if (stat(host.c_str(), &info) != 0)
        return false;
    if (S_ISDIR(info.st_mode)) {
        // Folders are listed only when asked for, while regular files are listed whatever
        // attributes were wanted.
        if (!(wanted & DOSATTR_DIRECTORY))
            return false;
        entry.attribute = DOSATTR_DIRECTORY;
    } else if (S_ISREG(info.st_mode)) {
        entry.attribute = DOSATTR_ARCHIVE;
        // Read-only means that no write bit is set for owner, group or others.
        if ((info.st_mode & 0222) == 0)
            entry.attribute |= DOSATTR_READONLY;
        // Sizes beyond 32 bits are reported as the largest value the field can hold.
        entry.size = info.st_size > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<DWORD>(info.st_size);
    } else {
        return false;
    }
    entry.name = name;
    DosDateTime(info.st_mtime, entry.date, entry.time);
    return true;
}

std::vector<FoundEntry> ListFolder(const HostLookup& folder, bool atRoot, const std::string& pattern, WORD wanted)
{
    std::vector<FoundEntry> entries;
    FoundEntry entry;
    // A drive's root has no . and .. entries.
    if (!atRoot) {
        for (const char* name : {".", ".."}) {
            if (Matches(pattern, FcbForm(name)) && Describe(folder.host + "/" + name, name, wanted, entry))
                entries.push_back(entry);
        }
    }
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.host.c_str())) {
        while (const dirent* item = readdir(dir)) {
            // Host names that do not fit the 8.3 form are left out, not shortened.
            if (IsShortName(item->d_name))
                names.push_back(item->d_name);
        }
        closedir(dir);
    }
    // In the order of their DOS names; of names differing only in case, the
    // one the file layer opens (the first in byte order) is listed.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Byte order breaks ties, so READ.ME comes before Read.me and is the first to be tried.
        int order = strcasecmp(a.c_str(), b.c_str());
        return order != 0 ? order < 0 : a < b;
    });
    std::vector<std::string> listed;
    // Avoids a double slash when the folder is the host's root.
    std::string separator = folder.host == "/" ? "" : "/";
    for (const std::string& name : names) {
        std::string upper = UpperCase(name);
        if (!Matches(pattern, FcbForm(upper)) || std::find(listed.begin(), listed.end(), upper) != listed.end())
            continue;
        if (Describe(folder.host + separator + name, upper, wanted, entry)) {
            entries.push_back(entry);
            listed.push_back(upper);
        }
    }
    return entries;
}

void Fill(DOSFINDDATA* find, DWORD id, const FoundEntry& entry)
{
    memset(find, 0, sizeof *find);
    // Must follow the memset, which clears the reserved bytes too.
    memcpy(find->reserved, &id, sizeof id);
    find->bAttribute = entry.attribute;
    find->wTime = entry.time;
    find->wDate = entry.date;
    find->dwSize = entry.size;
    // At most 12 characters and a zero: 8, the dot and 3, as IsShortName lets through.
    strcpy(find->szName, entry.name.c_str());
}

}  // namespace

int DosFindFirst(LPCSTR lpszSpec, WORD wAttributes, DOSFINDDATA* lpFind)
{
    if (!lpszSpec || !lpFind)
        return DOSERR_PATH_NOT_FOUND;
    std::string spec = lpszSpec;
    size_t cut = spec.find_last_of("\\/");
    if (cut == std::string::npos)
        cut = spec.size() >= 2 && spec[1] == ':' ? 1 : std::string::npos;
    std::string folderText = cut == std::string::npos ? "." : spec.substr(0, cut + 1);
    std::string pattern = cut == std::string::npos ? spec : spec.substr(cut + 1);
    DosPath folder;
    if (ParseDosPath(folderText.c_str(), folder) != 0)
        return DOSERR_PATH_NOT_FOUND;
    HostLookup lookup = LookUpHost(folder);
    struct stat info;
    if (lookup.found != folder.names.size() || stat(lookup.host.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return DOSERR_PATH_NOT_FOUND;
    if (pattern.empty())
        return DOSERR_NO_MORE_FILES;

    Search search;
    search.entries = ListFolder(lookup, folder.names.empty(), FcbForm(pattern), wAttributes);
    if (search.entries.empty())
        return DOSERR_NO_MORE_FILES;
    static DWORD lastId = 0;
    DWORD id = ++lastId;
    // Done before the search is moved into the map, which would empty its entries.
    Fill(lpFind, id, search.entries[0]);
    search.next = 1;
    std::map<DWORD, Search>& searches = Searches();
    // A single match needs no stored search: the next call finds no such number and reports no
    // more files.
    if (search.entries.size() > 1)
        searches[id] = std::move(search);
    // The new search has the highest number, so the one dropped is an older one. Its owner then
    // gets no more files from DosFindNext.
    if (searches.size() > kMostSearches)
        searches.erase(searches.begin());
    return 0;
}

int DosFindNext(DOSFINDDATA* lpFind)
{
    if (!lpFind)
        return DOSERR_NO_MORE_FILES;
    DWORD id;
    // Copied bytewise because the reserved bytes need not be aligned for a DWORD.
    memcpy(&id, lpFind->reserved, sizeof id);
    std::map<DWORD, Search>& searches = Searches();
    auto found = searches.find(id);
    if (found == searches.end())
        return DOSERR_NO_MORE_FILES;
    Search& search = found->second;
    // Fill clears the whole block, so the number is passed in again to keep the search going.
    Fill(lpFind, id, search.entries[search.next++]);
    // The reference above is invalid after this erase and must not be used below it.
    if (search.next == search.entries.size())
        searches.erase(found);
    return 0;
}

// DlgDirList, DlgDirSelect and the listing behind LB_DIR, over the DOS
// drive map: files by name, then "[DIRECTORY]" entries, then "[-x-]"
// drives.
#include "dir_list.h"
#include "dialog_internal.h"

#include "dos.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

// The flags that choose files by attribute, apart from those that add directories and drives or
// make the choice exclusive.
constexpr UINT kSpecialFiles = DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE;

bool HasWildcard(const std::string& s)
{
    return s.find_first_of("*?") != std::string::npos;
}

// Where the directory part of a specification ends (after its last
// separator or drive colon).
size_t NameStart(const std::string& spec)
{
    // "C:\DOS\*.TXT" gives 7, "A:" gives 2 with nothing after it, and "*.TXT" gives 0.
    size_t cut = spec.find_last_of("\\/:");
    return cut == std::string::npos ? 0 : cut + 1;
}

void Add(HWND list, const std::string& entry, int* last)
{
    *last = static_cast<int>(SendMessage(list, LB_ADDSTRING, 0, PointerToLParam(entry.c_str())));
}

// Whether a file of these attributes is listed under the list's attributes:
// plain, read-only and archived files always, hidden and system ones when
// asked for; with DDL_EXCLUSIVE only those of the asked attributes.
bool FileWanted(BYTE attribute, UINT wanted)
{
    // One shared attribute is enough, and a plain file has none, so it is left out.
    if (wanted & DDL_EXCLUSIVE)
        return (attribute & wanted & kSpecialFiles) != 0;
    return (attribute & (DOSATTR_HIDDEN | DOSATTR_SYSTEM) & ~wanted) == 0;
}

WORD FindAttributes(UINT wanted)
{
    // DOS finds read-only and archived files without being asked; hidden and system ones need
    // their bit in the search.
    return static_cast<WORD>(wanted & (DDL_HIDDEN | DDL_SYSTEM));
}

bool AddFiles(HWND list, const std::string& spec, UINT wanted, int* last)
{
    DOSFINDDATA fd{};
    int rc = DosFindFirst(spec.c_str(), FindAttributes(wanted), &fd);
    // Only a missing path counts as failure. A pattern without matches adds nothing and still
    // succeeds.
    if (rc == DOSERR_PATH_NOT_FOUND)
        return false;
    for (; rc == 0; rc = DosFindNext(&fd))
        if (!(fd.bAttribute & DOSATTR_DIRECTORY) && FileWanted(fd.bAttribute, wanted))
            Add(list, fd.szName, last);
    return true;
}

// Every subdirectory, whatever the file pattern.
bool AddDirectories(HWND list, const std::string& directory, UINT wanted, int* last)
{
    DOSFINDDATA fd{};
    std::string spec = directory + "*.*";
    int rc = DosFindFirst(spec.c_str(), static_cast<WORD>(DOSATTR_DIRECTORY | FindAttributes(wanted)), &fd);
    if (rc == DOSERR_PATH_NOT_FOUND)
        return false;
    // "." is dropped, but ".." stays as "[..]", the way up to the parent directory.
    for (; rc == 0; rc = DosFindNext(&fd))
        if ((fd.bAttribute & DOSATTR_DIRECTORY) && std::strcmp(fd.szName, ".") != 0)
            Add(list, "[" + std::string(fd.szName) + "]", last);
    return true;
}

void AddDrives(HWND list, int* last)
{
    DWORD mask = DosDriveMask();
    for (int d = 0; d < 26; ++d) {
        // Bit 0 stands for drive A, so bit 2 gives "[-c-]".
        if (mask & (1UL << d)) {
            char entry[6] = {'[', '-', static_cast<char>('a' + d), '-', ']', 0};
            Add(list, entry, last);
        }
    }
}

// Makes the drive and directory of `path` current; on failure nothing changes.
bool EnterDirectory(const std::string& path)
{
    BYTE oldDrive = DosGetDrive();
    std::string rest = path;
    if (rest.size() >= 2 && rest[1] == ':') {
        int drive = std::toupper(static_cast<unsigned char>(rest[0])) - 'A';
        if (drive < 0 || drive >= 26 || !(DosDriveMask() & (1UL << drive)))
            return false;
        DosSetDrive(static_cast<BYTE>(drive));
        rest = rest.substr(2);
    }
    // "\DOS\" becomes "\DOS" for the directory change, while a lone "\" must stay, as it names the
    // root.
    if (rest.size() > 1 && (rest.back() == '\\' || rest.back() == '/'))
        rest.pop_back();
    // For a bare "A:" nothing is left here, and the drive change alone does the work.
    if (!rest.empty() && DosChangeDir(rest.c_str()) != 0) {
        // The drive was switched first, so that the path applied to it; a failed change has to
        // switch it back.
        DosSetDrive(oldDrive);
        return false;
    }
    return true;
}

// Splits a specification into the directory to enter and the pattern: a
// name without wildcards that is a directory (or a bare drive) is entered
// and listed with "*.*".
void SplitSpec(const std::string& spec, std::string* directory, std::string* pattern)
{
    size_t cut = NameStart(spec);
    *directory = spec.substr(0, cut);
    *pattern = spec.substr(cut);
    // "A:" and "C:\DOS\" end in a separator, so all of it is the directory.
    if (pattern->empty()) {
        *pattern = "*.*";
        return;
    }
    if (HasWildcard(*pattern))
        return;
    DOSFINDDATA fd{};
    // "C:\DOS" may name a file or a directory, and only the disk can tell. Hidden and system
    // directories are included in the search; a name that isn't found stays a pattern.
    if (DosFindFirst(spec.c_str(), DOSATTR_DIRECTORY | DOSATTR_HIDDEN | DOSATTR_SYSTEM, &fd) == 0 &&
        (fd.bAttribute & DOSATTR_DIRECTORY)) {
        *directory = spec;
        *pattern = "*.*";
    }
}

std::string CurrentPath()
{
    char dir[DOS_MAX_PATH + 1];
    // If the directory can't be read, the path shows just the root, such as "C:\".
    if (DosGetCurrentDir(0, dir, sizeof dir) != 0)
        dir[0] = '\0';
    return std::string(1, static_cast<char>('A' + DosGetDrive())) + ":\\" + dir;
}

}  // namespace

int AddDirectoryEntries(HWND list, LPCSTR spec, UINT wanted)
{
    std::string s = spec && *spec ? spec : "*.*";
    int last = LB_ERR;
    // DDL_EXCLUSIVE without any file attribute asks for no files, just the directories or drives.
    if (!(wanted & DDL_EXCLUSIVE) || (wanted & kSpecialFiles)) {
        if (!AddFiles(list, s, wanted, &last))
            return LB_ERR;
    }
    if ((wanted & DDL_DIRECTORY) && !AddDirectories(list, s.substr(0, NameStart(s)), wanted, &last))
        return LB_ERR;
    if (wanted & DDL_DRIVES)
        AddDrives(list, &last);
    // Still LB_ERR if nothing was added, so an empty listing looks the same as a missing
    // directory.
    return last;
}

int DlgDirList(HWND hDlg, LPSTR spec, int listId, int staticId, UINT wanted)
{
    if (!IsWindow(hDlg))
        return FALSE;
    // A zero listId means there is no list to fill; the directory change and the static text still
    // happen.
    HWND list = listId ? GetDlgItem(hDlg, listId) : 0;
    if (listId != 0 && list == 0)
        return FALSE;
    std::string directory, pattern;
    SplitSpec(spec && *spec ? spec : "*.*", &directory, &pattern);
    // Must come before the listing, which gets the bare pattern and so works on the current
    // directory. The change stays in force after the call.
    if (!directory.empty() && !EnterDirectory(directory))
        return FALSE;
    if (list != 0) {
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        AddDirectoryEntries(list, pattern.c_str(), wanted);
    }
    // Read back after the change, so the text shows the full path even for a relative
    // specification.
    if (staticId != 0)
        SetDlgItemText(hDlg, staticId, CurrentPath().c_str());
    // The caller's string is overwritten with the pattern alone: "C:\DOS\*.TXT" comes back as
    // "*.TXT".
    if (spec != nullptr)
        std::strcpy(spec, pattern.c_str());
    return TRUE;
}

BOOL DlgDirSelect(HWND hDlg, LPSTR out, int listId)
{
    HWND list = GetDlgItem(hDlg, listId);
    if (list == 0 || out == nullptr)
        return FALSE;
    int sel = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    if (sel == LB_ERR)
        return FALSE;
    int length = static_cast<int>(SendMessage(list, LB_GETTEXTLEN, sel, 0));
    if (length <= 0)
        return FALSE;
    // One byte more than the text for the terminator that LB_GETTEXT writes; the resize below
    // drops it again.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, sel, PointerToLParam(&text[0]));
    text.resize(static_cast<size_t>(length));
    bool bracketed = text.size() >= 3 && text.front() == '[' && text.back() == ']';
    std::string name;
    // "[-c-]" becomes "C:", "[DOS]" becomes "DOS\" and "[..]" becomes "..\", so a pattern can be
    // appended directly and given to DlgDirList.
    if (bracketed && text.size() == 5 && text[1] == '-' && text[3] == '-')
        name = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(text[2])))) + ":";
    else if (bracketed)
        name = text.substr(1, text.size() - 2) + "\\";
    else
        name = text;
    std::strcpy(out, name.c_str());
    // FALSE with `out` filled means a file was selected; the FALSE returns above leave `out`
    // untouched.
    return bracketed ? TRUE : FALSE;
}

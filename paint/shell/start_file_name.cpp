// Completion of the command-line file name: drive, directory, name and
// extension, with the current drive and directory filling what is missing.
#include "start_file_name.h"
#include "imagestore.h"

#include <cstring>
#include <string>
#include <strings.h>

namespace {

// Joining the four parts in this order gives back the path that was split. CompleteStartFileName
// relies on that when it fills the gaps and puts the full name together.
struct PathParts {
    std::string drive;      // "C:" or empty
    std::string directory;  // up to and including the last separator
    std::string name;
    std::string extension;  // from the last "." of the name part
};

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// "C:\WORK.OLD\A.B.TIF" gives "C:", "\WORK.OLD\", "A.B" and ".TIF". The dot is looked for only
// behind the last separator, so a dot in a directory name never starts an extension.
PathParts SplitPath(const std::string& path)
{
    PathParts parts;
    std::string rest = path;
    if (rest.size() >= 2 && rest[1] == ':') {
        parts.drive = rest.substr(0, 2);
        rest = rest.substr(2);
    }
    size_t lastSeparator = rest.find_last_of("\\/");
    std::string file = rest;
    if (lastSeparator != std::string::npos) {
        parts.directory = rest.substr(0, lastSeparator + 1);
        file = rest.substr(lastSeparator + 1);
    }
    size_t dot = file.rfind('.');
    parts.name = dot == std::string::npos ? file : file.substr(0, dot);
    parts.extension = dot == std::string::npos ? "" : file.substr(dot);
    return parts;
}

std::string Trimmed(const char* text)
{
    std::string s = text ? text : "";
    size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    size_t last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// An extension other than .PCX or .TIF is kept and leaves the caller's code as it was. The
// comparison ignores case, so "pic.tif" also selects the TIFF code.
void ChooseFormat(PathParts& parts, int* formatCode)
{
    int code = formatCode ? *formatCode : FORMAT_PCX;
    if (parts.extension.empty() || parts.extension[0] != '.') {
        parts.extension = ".PCX";
        code = FORMAT_PCX;
    } else if (strcasecmp(parts.extension.c_str(), ".PCX") == 0) {
        code = FORMAT_PCX;
    } else if (strcasecmp(parts.extension.c_str(), ".TIF") == 0) {
        code = FORMAT_TIFF_COMPRESSED;
    }
    if (formatCode)
        *formatCode = code;
}

} // namespace

BOOL CompleteStartFileName(LPCSTR commandLine, LPCSTR currentDirectory, int* formatCode, LPSTR out, int size)
{
    if (!out || size <= 0)
        return FALSE;
    out[0] = 0;
    std::string line = Trimmed(commandLine);
    if (line.empty())
        return FALSE;
    PathParts parts = SplitPath(line);
    // A path that ends in a separator, such as "C:\ART\", names a directory and no file, so it is
    // refused.
    if (parts.name.empty() && parts.extension.empty())
        return FALSE;
    // Without a closing backslash, the last directory of "C:\WORK" lands in the name part. The
    // base below therefore joins directory, name and extension again and adds the backslash.
    PathParts current = SplitPath(currentDirectory ? currentDirectory : "");
    ChooseFormat(parts, formatCode);
    if (parts.drive.empty()) {
        // With "C:\WORK\" current, "ART\PIC" becomes "C:\WORK\ART\PIC.PCX", while "\PIC.TIF"
        // starts at the root and takes only the drive, giving "C:\PIC.TIF".
        if (parts.directory.empty() || !IsSeparator(parts.directory[0])) {
            std::string base = current.directory + current.name + current.extension;
            if (base.empty() || !IsSeparator(base.back()))
                base += '\\';
            parts.directory = base + parts.directory;
        }
        parts.drive = current.drive;
    }
    std::string full = parts.drive + parts.directory + parts.name + parts.extension;
    // The length must stay below size to leave room for the terminator. On refusal out is still
    // the empty text set at the start, but *formatCode may already have changed.
    if ((int)full.size() >= size)
        return FALSE;
    std::memcpy(out, full.c_str(), full.size() + 1);
    return TRUE;
}

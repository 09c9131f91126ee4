// GetTempFileName: names of the form "~PPPXXXX.TMP" in the temporary folder,
// or on a forced drive ("D:~PPPXXXX.TMP", in that drive's current
// directory); unique number 0 makes a new file under a free number.
#include "dos.h"
#include "dos_path.h"
#include "kernel_file.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsDosFolder(const std::string& dos)
{
    DosPath path;
    if (ParseDosPath(dos.c_str(), path) != 0)
        return false;
    HostLookup lookup = LookUpHost(path);
    struct stat info;
    return lookup.found == path.names.size() && stat(lookup.host.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The temporary folder as a DOS path ending in a backslash: TEMP (a DOS
// or a host path), else TMPDIR, else /tmp; the first that is a folder.
bool TempFolder(std::string& folder)
{
    const char* sources[] = {std::getenv("TEMP"), std::getenv("TMPDIR"), "/tmp"};
    for (const char* source : sources) {
        if (!source || !*source)
            continue;
        std::string dos;
        bool isDos = isalpha(static_cast<unsigned char>(source[0])) && source[1] == ':';
        if (!(isDos ? DosFullPathName(source, dos) : HostPathToDos(source, dos)) || !IsDosFolder(dos))
            continue;
        folder = dos.back() == '\\' ? dos : dos + "\\";
        return true;
    }
    return false;
}

std::string TempName(const std::string& folder, const std::string& prefix, unsigned number)
{
    char name[16];
    snprintf(name, sizeof name, "~%s%04X.TMP", prefix.c_str(), number & 0xFFFF);
    return folder + name;
}

// Creates the file under the first free number; 0 when none can be made.
unsigned CreateUnique(const std::string& folder, const std::string& prefix, std::string& text)
{
    static unsigned calls = 0;
    unsigned start = static_cast<unsigned>(time(nullptr)) ^ static_cast<unsigned>(getpid()) ^ (++calls * 7919u);
    for (unsigned step = 0; step < 0x10000; ++step) {
        unsigned number = (start + step) & 0xFFFF;
        if (number == 0)
            continue;
        text = TempName(folder, prefix, number);
        DosPath path;
        if (ParseDosPath(text.c_str(), path) != 0)
            return 0;
        int fd = open(LookUpHost(path).host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            close(fd);
            return number;
        }
        if (errno != EEXIST)
            return 0;
    }
    return 0;
}

}  // namespace

UINT GetTempFileName(BYTE cDriveLetter, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName)
{
    if (!lpTempFileName)
        return 0;
    std::string folder;
    if (cDriveLetter & TF_FORCEDRIVE) {
        RefreshDriveMap();
        int letter = toupper(cDriveLetter & 0x7F);
        if (letter < 'A' || letter > 'Z' || DriveRoot(letter - 'A').empty())
            return 0;
        folder = std::string(1, static_cast<char>(letter)) + ":";
    } else if (!TempFolder(folder)) {
        return 0;
    }
    std::string prefix = lpPrefixString ? std::string(lpPrefixString).substr(0, 3) : "";
    std::string text;
    UINT result = uUnique;
    if (uUnique != 0)
        text = TempName(folder, prefix, uUnique);
    else
        result = CreateUnique(folder, prefix, text);
    if (result == 0 || text.size() > DOS_MAX_PATH)
        return 0;
    strcpy(lpTempFileName, text.c_str());
    return result;
}

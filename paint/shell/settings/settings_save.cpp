// Saving the held settings text so that a failed save never costs the old
// file: the text goes to a temporary file beside the target, the old file
// is set aside under a second name, and only then does the new file take
// its place.
#include "settings.h"
#include "settings_held.h"
#include "dos.h"
#include "kernel_file.h"
#include "vnxlib.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

const char kTemporaryExtension[] = ".$$$";
const char kSetAsideExtension[] = ".$$B";

// The name beside path with the file name's base and another extension.
std::string SiblingName(const std::string& path, const char* extension)
{
    const size_t separator = path.find_last_of("\\/:");
    const size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const size_t dot = path.find('.', nameStart);
    return path.substr(0, dot == std::string::npos ? path.size() : dot) + extension;
}

BOOL SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return FALSE;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::toupper((unsigned char)a[i]) != std::toupper((unsigned char)b[i]))
            return FALSE;
    }
    return TRUE;
}

BOOL Exists(const std::string& name, std::string* fullPath)
{
    OFSTRUCT of;
    if (OpenFile(name.c_str(), &of, OF_EXIST) == HFILE_ERROR)
        return FALSE;
    if (fullPath)
        *fullPath = of.szPathName;
    return TRUE;
}

void Delete(const std::string& name)
{
    OFSTRUCT of;
    if (Exists(name, nullptr))
        OpenFile(name.c_str(), &of, OF_DELETE);
}

BOOL WriteTemporary(const std::string& name)
{
    OFSTRUCT of;
    HFILE file = OpenFile(name.c_str(), &of, OF_CREATE | OF_WRITE);
    if (file == HFILE_ERROR)
        return FALSE;
    const BOOL written = WriteHeldSettingsText(file);
    const BOOL closed = _lclose(file) == 0;
    return written && closed;
}

// The temporary file becomes the target; an old target is set aside first
// and given its name back when the exchange fails.
BOOL PutInPlace(const std::string& temporary, const std::string& target, BOOL targetExists)
{
    const std::string setAside = SiblingName(target, kSetAsideExtension);
    if (targetExists) {
        Delete(setAside);
        if (DosRename(target.c_str(), setAside.c_str()) != 0)
            return FALSE;
    }
    if (DosRename(temporary.c_str(), target.c_str()) != 0) {
        if (targetExists)
            DosRename(setAside.c_str(), target.c_str());
        return FALSE;
    }
    if (targetExists)
        Delete(setAside);
    return TRUE;
}

} // namespace

BOOL SaveSettingsText(LPCSTR fileName)
{
    if (!fileName || !*fileName || std::strlen(fileName) >= SETTINGS_NAME_SIZE)
        return FALSE;
    std::string target = fileName;
    const BOOL targetExists = Exists(target, &target);
    const std::string temporary = SiblingName(target, kTemporaryExtension);
    if (temporary.size() >= SETTINGS_NAME_SIZE || SameName(temporary, target) ||
        SameName(SiblingName(target, kSetAsideExtension), target))
        return FALSE;
    Delete(temporary);
    BOOL saved = WriteTemporary(temporary);
    if (saved)
        saved = PutInPlace(temporary, target, targetExists);
    if (!saved)
        Delete(temporary);
    VIRTRECALCDISKSPACE();
    return saved;
}

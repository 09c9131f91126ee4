// Profile strings: WIN.INI in the configuration folder and private profile
// files, read afresh on every call so that changes are seen at once.
#include "dos_path.h"
#include "ini_file.h"
#include "kernel_file.h"
#include "platform.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

const char kWinIni[] = "WIN.INI";

// A name without a drive or folder lives beside WIN.INI, found whatever its
// case; any other name is a DOS path.
bool ProfileHostPath(LPCSTR fileName, std::string& host)
{
    if (!fileName || !*fileName)
        return false;
    if (strpbrk(fileName, ":\\/"))
        return DosPathToHost(fileName, host);
    std::string folder = PlatformConfigDir();
    std::string entry;
    host = folder + "/" + (FindHostEntry(folder, fileName, entry) ? entry : std::string(fileName));
    return true;
}

// The value of a key; false when the file, section or key is missing.
bool ReadValue(LPCSTR section, LPCSTR key, LPCSTR fileName, std::string& value)
{
    std::string host;
    IniFile ini;
    if (!section || !key || !ProfileHostPath(fileName, host) || !ReadIniFile(host, ini))
        return false;
    size_t header = FindIniSection(ini, section);
    size_t line = header == std::string::npos ? header : FindIniKey(ini, header, key);
    std::string name;
    return line != std::string::npos && SplitIniLine(ini.lines[line], name, value);
}

std::vector<std::string> SectionKeys(LPCSTR section, LPCSTR fileName)
{
    std::vector<std::string> keys;
    std::string host, key, value;
    IniFile ini;
    if (!section || !ProfileHostPath(fileName, host) || !ReadIniFile(host, ini))
        return keys;
    size_t header = FindIniSection(ini, section);
    if (header == std::string::npos)
        return keys;
    for (size_t i = header + 1, end = IniSectionEnd(ini, header); i < end; ++i) {
        if (SplitIniLine(ini.lines[i], key, value))
            keys.push_back(key);
    }
    return keys;
}

int CopyValue(const std::string& value, LPSTR buffer, int size)
{
    size_t count = std::min(value.size(), static_cast<size_t>(size - 1));
    memcpy(buffer, value.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

// Keys one after another, each ended by a NUL, and a NUL after the last.
// When they do not fit, as much as fits and the result size - 2.
int CopyList(const std::vector<std::string>& keys, LPSTR buffer, int size)
{
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    size_t room = static_cast<size_t>(size) - 1;  // the last NUL always fits
    size_t used = 0;
    for (const std::string& key : keys) {
        if (used + key.size() + 1 > room) {
            size_t count = room - 1 > used ? room - 1 - used : 0;
            memcpy(buffer + used, key.data(), std::min(count, key.size()));
            buffer[size - 2] = '\0';
            buffer[size - 1] = '\0';
            return size - 2;
        }
        memcpy(buffer + used, key.c_str(), key.size() + 1);
        used += key.size() + 1;
    }
    buffer[used] = '\0';
    if (used == 0)
        buffer[1] = '\0';  // an empty list still ends in two NULs
    return static_cast<int>(used);
}

// Where a new key goes: after the section's last line that is not blank.
size_t InsertionLine(const IniFile& ini, size_t header)
{
    size_t line = IniSectionEnd(ini, header);
    while (line > header + 1 && ini.lines[line - 1].find_first_not_of(" \t") == std::string::npos)
        --line;
    return line;
}

// Applies the write to the lines; false when nothing changes.
bool ChangeLines(IniFile& ini, LPCSTR section, LPCSTR key, LPCSTR value)
{
    size_t header = FindIniSection(ini, section);
    if (!key) {
        if (header == std::string::npos)
            return false;
        ini.lines.erase(ini.lines.begin() + static_cast<long>(header),
                        ini.lines.begin() + static_cast<long>(IniSectionEnd(ini, header)));
        return true;
    }
    size_t line = header == std::string::npos ? header : FindIniKey(ini, header, key);
    if (!value) {
        if (line == std::string::npos)
            return false;
        ini.lines.erase(ini.lines.begin() + static_cast<long>(line));
        return true;
    }
    std::string text = std::string(key) + "=" + value;
    if (line != std::string::npos) {
        ini.lines[line] = text;
    } else if (header != std::string::npos) {
        ini.lines.insert(ini.lines.begin() + static_cast<long>(InsertionLine(ini, header)), text);
    } else {
        if (!ini.lines.empty() && !ini.lines.back().empty())
            ini.lines.push_back("");
        ini.lines.push_back("[" + std::string(section) + "]");
        ini.lines.push_back(text);
    }
    return true;
}

}  // namespace

int GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                            int nSize, LPCSTR lpFileName)
{
    if (!lpReturnedString || nSize <= 0)
        return 0;
    if (!lpKeyName)
        return CopyList(SectionKeys(lpAppName, lpFileName), lpReturnedString, nSize);
    std::string value;
    if (!ReadValue(lpAppName, lpKeyName, lpFileName, value))
        value = lpDefault ? lpDefault : "";
    return CopyValue(value, lpReturnedString, nSize);
}

UINT GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault, LPCSTR lpFileName)
{
    std::string value;
    if (!ReadValue(lpAppName, lpKeyName, lpFileName, value) || value.empty())
        return static_cast<UINT>(nDefault);
    // The leading digits count; a value that does not start with one is 0.
    if (!isdigit(static_cast<unsigned char>(value[0])))
        return 0;
    return static_cast<UINT>(strtoul(value.c_str(), nullptr, 10));
}

BOOL WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName)
{
    std::string host;
    IniFile ini;
    if (!lpAppName || !ProfileHostPath(lpFileName, host) || !ReadIniFile(host, ini))
        return FALSE;
    if (!ChangeLines(ini, lpAppName, lpKeyName, lpString))
        return TRUE;
    return WriteIniFile(host, ini) ? TRUE : FALSE;
}

int GetProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString, int nSize)
{
    return GetPrivateProfileString(lpAppName, lpKeyName, lpDefault, lpReturnedString, nSize, kWinIni);
}

UINT GetProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault)
{
    return GetPrivateProfileInt(lpAppName, lpKeyName, nDefault, kWinIni);
}

BOOL WriteProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString)
{
    return WritePrivateProfileString(lpAppName, lpKeyName, lpString, kWinIni);
}

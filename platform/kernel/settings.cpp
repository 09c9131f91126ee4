// The platform's own settings; see platform.h.
#include "platform.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <strings.h>
#include <sys/stat.h>

namespace {

// Answers setting lookups by key from three sources in turn: overrides set by the process, an
// environment variable with the QV_ prefix, then the [platform] section of PLATFORM.INI, with the
// caller's default last. Keys are upper-cased on entry, so the sources are all searched under the
// same form. The overrides and the parsed file sit in function-local statics that last as long as
// the process. Finding the configuration folder also creates it, so a lookup that gets as far as
// the file can make directories.
std::map<std::string, std::string>& Overrides()
{
    static std::map<std::string, std::string> overrides;
    return overrides;
}

std::string Trim(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t\r\n");
    // Text of blanks alone must stop here: substr with npos as its start would throw.
    if (first == std::string::npos)
        return "";
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The [platform] section of PLATFORM.INI, read again only when the file
// (its path, size or modification time) changes: settings are looked up often.
struct SettingsFile {
    std::string path;
    struct timespec modified = {0, 0};
    off_t size = 0;
    bool present = false;
    std::map<std::string, std::string> values;  // keys upper-cased
};

std::string UpperCase(const char* text);

// Replaces the whole cache. A null info records that the file is absent, so a missing file is not
// tried again on each lookup.
void LoadSettingsFile(SettingsFile& cache, const std::string& path, const struct stat* info)
{
    cache.path = path;
    cache.present = info != nullptr;
    cache.modified = info ? info->st_mtim : timespec{0, 0};
    cache.size = info ? info->st_size : 0;
    cache.values.clear();
    std::ifstream file(path);
    std::string line;
    bool inSection = false;
    while (std::getline(file, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            // The whole trimmed line has to match, and any other header ends the section.
            inSection = strcasecmp(line.c_str(), "[platform]") == 0;
            continue;
        }
        size_t equals = line.find('=');
        // The split is at the first '=', so "Drives=D=/x" gives DRIVES the value "D=/x". For a
        // repeated key, emplace keeps the first value.
        if (inSection && equals != std::string::npos)
            cache.values.emplace(UpperCase(Trim(line.substr(0, equals)).c_str()), Trim(line.substr(equals + 1)));
    }
}

// Reads KEY (upper-cased) from the settings file; false if absent.
bool ReadSettingsFile(const std::string& key, std::string& value)
{
    static SettingsFile cache;
    std::string path = PlatformConfigDir() + "/PLATFORM.INI";
    struct stat info;
    bool present = stat(path.c_str(), &info) == 0;
    // The path is compared too because the environment can move the folder while the process runs.
    // Nanoseconds catch a rewrite of equal length within the same second. Size and time are
    // skipped for an absent file, where stat filled in nothing.
    bool changed = path != cache.path || present != cache.present ||
                   (present && (info.st_size != cache.size || info.st_mtim.tv_sec != cache.modified.tv_sec ||
                                info.st_mtim.tv_nsec != cache.modified.tv_nsec));
    if (changed)
        LoadSettingsFile(cache, path, present ? &info : nullptr);
    auto found = cache.values.find(key);
    if (found == cache.values.end())
        return false;
    value = found->second;
    return true;
}

std::string UpperCase(const char* text)
{
    std::string name(text);
    // toupper is undefined for negative values, hence the cast to unsigned char.
    for (char& c : name)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return name;
}

void MakeFolders(const std::string& path)
{
    // The search starts at 1 to pass over the root slash: "/a/b/c" makes /a and /a/b here, and
    // /a/b/c after the loop.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
    mkdir(path.c_str(), 0755);
}

}  // namespace

std::string PlatformConfigDir()
{
    std::string dir;
    // An empty variable counts as unset and falls through to the next choice.
    if (const char* explicitDir = std::getenv("QV_CONFIG_DIR"); explicitDir && *explicitDir)
        dir = explicitDir;
    else if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        dir = std::string(xdg) + "/qvdaubwand";
    else if (const char* home = std::getenv("HOME"); home && *home)
        dir = std::string(home) + "/.config/qvdaubwand";
    else
        dir = "/tmp/qvdaubwand";
    // Remembers the last folder made, so mkdir runs again only when the answer changes.
    static std::string made;
    if (dir != made) {
        MakeFolders(dir);
        made = dir;
    }
    return dir;
}

void PlatformSettingOverride(const char* key, const char* value)
{
    std::string name = UpperCase(key);
    // Null removes the override and uncovers the environment and the file again; an empty string
    // is itself an override and ends the search.
    if (value)
        Overrides()[name] = value;
    else
        Overrides().erase(name);
}

std::string PlatformSettingString(const char* key, const char* defaultValue)
{
    std::string name = UpperCase(key);
    auto found = Overrides().find(name);
    if (found != Overrides().end())
        return found->second;
    if (const char* env = std::getenv(("QV_" + name).c_str()))
        return env;
    std::string value;
    if (ReadSettingsFile(name, value))
        return value;
    return defaultValue ? defaultValue : "";
}

long PlatformSettingInt(const char* key, long defaultValue)
{
    std::string text = PlatformSettingString(key, "");
    if (text.empty())
        return defaultValue;
    char* end = nullptr;
    // Base 0 reads "0x10" as 16 and "010" as 8. Trailing text, as in "12k", gives the default.
    long value = std::strtol(text.c_str(), &end, 0);
    return (end && *end == '\0') ? value : defaultValue;
}

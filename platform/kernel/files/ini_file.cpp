// Reading, searching and safely rewriting profile files.
#include "ini_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Holds a profile file in memory as lines, finds places in it by line number and writes it back
// whole. FindIniSection gives the header line from which IniSectionEnd and FindIniKey work, and
// these numbers go stale once lines are inserted or removed. Comments and unknown lines survive a
// rewrite, because reading strips only the line ends. WriteIniFile replaces the file by a rename,
// so that a failed write leaves the old one in place.
std::string Trim(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The name of a "[name]" line; false for any other line.
bool SectionName(const std::string& line, std::string& name)
{
    std::string text = Trim(line);
    if (text.empty() || text[0] != '[')
        return false;
    // A missing bracket is accepted, so "[fonts" names "fonts"; text after a closing bracket is
    // ignored.
    size_t close = text.find(']');
    name = Trim(text.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return true;
}

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t put = write(fd, text.data() + done, text.size() - done);
        if (put <= 0)
            return false;
        // write may take only part of the text, so the next round goes on from there.
        done += static_cast<size_t>(put);
    }
    return true;
}

}  // namespace

bool ReadIniFile(const std::string& host, IniFile& ini)
{
    ini = IniFile{};
    struct stat info;
    if (stat(host.c_str(), &info) != 0)
        return true;
    std::ifstream file(host, std::ios::binary);
    if (!file)
        return false;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            // A single line that ends this way is enough for the whole file to be written back
            // with "\r\n".
            ini.lineEnd = "\r\n";
        }
        ini.lines.push_back(line);
    }
    return true;
}

bool WriteIniFile(const std::string& host, const IniFile& ini)
{
    std::string text;
    for (const std::string& line : ini.lines)
        text += line + ini.lineEnd;
    // The temporary file shares the folder of the real one because rename cannot cross file
    // systems.
    std::string temp = host + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0)
        return false;
    struct stat info;
    // mkstemp makes the file private to its owner, so the old file's permissions are carried over,
    // or 0644 is used for a new file.
    mode_t mode = stat(host.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644;
    // The text is forced to disk before the rename, so that the name does not come to point at
    // data that could still be lost.
    bool written = fchmod(fd, mode) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
    // close stands first so that it runs even when an earlier step failed.
    written = close(fd) == 0 && written;
    if (written && rename(temp.c_str(), host.c_str()) == 0)
        return true;
    unlink(temp.c_str());
    return false;
}

size_t FindIniSection(const IniFile& ini, const char* section)
{
    std::string name;
    for (size_t i = 0; i < ini.lines.size(); ++i) {
        // If a section appears twice, the first one is used.
        if (SectionName(ini.lines[i], name) && strcasecmp(name.c_str(), section) == 0)
            return i;
    }
    return std::string::npos;
}

size_t IniSectionEnd(const IniFile& ini, size_t header)
{
    std::string name;
    size_t line = header + 1;
    while (line < ini.lines.size() && !SectionName(ini.lines[line], name))
        ++line;
    return line;
}

// The header must be a line that FindIniSection really found: npos plus one wraps to 0, and the
// search would cover the lines above the first header.
size_t FindIniKey(const IniFile& ini, size_t header, const char* key)
{
    std::string name, value;
    for (size_t i = header + 1, end = IniSectionEnd(ini, header); i < end; ++i) {
        if (SplitIniLine(ini.lines[i], name, value) && strcasecmp(name.c_str(), key) == 0)
            return i;
    }
    return std::string::npos;
}

bool SplitIniLine(const std::string& line, std::string& key, std::string& value)
{
    std::string text = Trim(line);
    // Only the first '=' divides the line, so "path=a=b" gives the key "path" and the value "a=b".
    size_t equals = text.find('=');
    if (text.empty() || text[0] == ';' || text[0] == '[' || equals == std::string::npos)
        return false;
    key = Trim(text.substr(0, equals));
    value = Trim(text.substr(equals + 1));
    return true;
}

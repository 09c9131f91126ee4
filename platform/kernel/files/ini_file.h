// The text of a profile file (WIN.INI and private profiles) as lines, with
// the lookups the profile calls need. Sections and keys match without
// regard to case; lines starting with ';' are comments.
#pragma once

#include <string>
#include <vector>

struct IniFile {
    std::vector<std::string> lines;  // without their line ends
    std::string lineEnd = "\n";      // "\r\n" when the file was written so
};

// Reads the file; a missing file reads as empty. False when it cannot be read.
bool ReadIniFile(const std::string& host, IniFile& ini);
// Writes a temporary file beside it and renames it over the old one.
bool WriteIniFile(const std::string& host, const IniFile& ini);

// The line of the section's header, or npos.
size_t FindIniSection(const IniFile& ini, const char* section);
// The line after the section's last line (the next header or the end).
size_t IniSectionEnd(const IniFile& ini, size_t header);
// The line of the key inside the section starting at `header`, or npos.
size_t FindIniKey(const IniFile& ini, size_t header, const char* key);
// The key and value of a "key=value" line; false for any other line.
bool SplitIniLine(const std::string& line, std::string& key, std::string& value);

// The texts of the scanner hand-off: the scan file's name, the command tail
// given to the scanning application and the WIN.INI entry that names it.
#pragma once

#include <functional>
#include <string>

// The longest command tail DOS hands to a program.
const size_t kScanTailLimit = 126;

// directory (with a closing backslash added when it has none), then base
// and ".TIF"; when that name exists, base followed by 1, 2, ... until one
// does not. Empty when every candidate exists.
std::string ScanFileName(const std::string& directory, const std::string& base,
                         const std::function<bool(const std::string&)>& exists);
// "%s /C%s /FTIFF 5.0 /M%s"; false when the tail would exceed the limit.
bool ScanCommandTail(const std::string& fileName, const std::string& windowClass,
                     const std::string& messageName, std::string& tail);
// The entry "program,class" (or "program;class"), blanks around each part
// dropped. The class is empty when the entry has no second part.
struct ScannerEntry {
    std::string program;
    std::string windowClass;
};
ScannerEntry SplitScannerEntry(const std::string& entry);

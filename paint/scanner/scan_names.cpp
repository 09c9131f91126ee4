/*
 * Builds the strings for a scan: an unused TIF name, a command tail carrying a file name, and the
 * two halves of a scanner entry.
 */
#include "scan_names.h"

namespace {

const int kMaxCandidates = 1000;

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string ScanFileName(const std::string& directory, const std::string& base,
                         const std::function<bool(const std::string&)>& exists)
{
    std::string folder = directory;
    // An empty directory turns into a lone backslash, the root.
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    for (int number = 0; number < kMaxCandidates; ++number) {
        // Number 0 adds no digits: base SCAN tries SCAN.TIF, then SCAN1.TIF to SCAN999.TIF; if all
        // exist, the result is empty.
        const std::string name = folder + base + (number ? std::to_string(number) : "") + ".TIF";
        if (!exists(name))
            return name;
    }
    return "";
}

bool ScanCommandTail(const std::string& fileName, const std::string& windowClass,
                     const std::string& messageName, std::string& tail)
{
    const std::string text = fileName + " /C" + windowClass + " /FTIFF 5.0 /M" + messageName;
    // A text of exactly the limit passes; on failure the caller's tail stays untouched.
    if (text.size() > kScanTailLimit)
        return false;
    tail = text;
    return true;
}

ScannerEntry SplitScannerEntry(const std::string& entry)
{
    // Only the first separator splits: "A, B;C" gives "A" and "B;C".
    const size_t separator = entry.find_first_of(",;");
    if (separator == std::string::npos)
        return {Trimmed(entry), ""};
    return {Trimmed(entry.substr(0, separator)), Trimmed(entry.substr(separator + 1))};
}

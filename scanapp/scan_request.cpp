/*
 * Splits a command tail at each " /" into a file name and options, whose first letter selects the
 * field to fill. The result is built in a local request and copied out only when it is complete,
 * so a refused tail leaves the caller's request unchanged.
 */
#include "scan_request.h"

#include <strings.h>

namespace {

// Options begin with " /"; their values may hold blanks ("QV Scanner").
std::string NextPart(const std::string& tail, size_t& position)
{
    const size_t end = tail.find(" /", position);
    const std::string part = tail.substr(position, end == std::string::npos ? std::string::npos : end - position);
    // Skips the blank and the slash, so the next part starts with its option letter.
    position = end == std::string::npos ? tail.size() : end + 2;
    return part;
}

}  // namespace

bool ParseScanRequest(const std::string& tail, ScanRequest& request)
{
    ScanRequest parsed;
    size_t position = tail.find_first_not_of(' ');
    if (position == std::string::npos)
        return false;
    parsed.fileName = NextPart(tail, position);
    while (position < tail.size()) {
        const std::string part = NextPart(tail, position);
        // A bare slash, as in "FILE / /CX", gives an empty part without a letter.
        if (part.empty())
            continue;
        const std::string value = part.substr(1);
        switch (part[0]) {
        case 'C': case 'c': parsed.windowClass = value; break;
        case 'F': case 'f': parsed.format = value; break;
        case 'M': case 'm': parsed.messageName = value; break;
        default: break;  // options of other callers are passed over
        }
    }
    // A missing format counts as TIFF; otherwise only the first four letters are compared.
    const bool tiff = parsed.format.empty() || strncasecmp(parsed.format.c_str(), "TIFF", 4) == 0;
    if (parsed.fileName.empty() || parsed.windowClass.empty() || parsed.messageName.empty() || !tiff)
        return false;
    request = parsed;
    return true;
}

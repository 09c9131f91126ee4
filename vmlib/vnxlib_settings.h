// The library's WIN.INI settings, section "vnxlib".
#pragma once

#include <string>
#include <vector>

namespace vnx {

// "dwtemp": the distinct folders of the list (full DOS paths ending in a
// backslash), at most four; items that are not paths are left out, so an
// empty answer means the system's temporary folder.
std::vector<std::string> SwapFolders();
// "MaxEMS" in bytes; 4 MB when it is 0, missing or not a number.
long long MaxEmsBytes();

}  // namespace vnx

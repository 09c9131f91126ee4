// The command tail the paint program gives the scanning application:
// "FILE /CCLASS /FTIFF 5.0 /MMESSAGE".
#pragma once

#include <string>

struct ScanRequest {
    std::string fileName;     // where the TIFF file goes (a DOS path)
    std::string windowClass;  // /C: the class of the window to answer
    std::string format;       // /F: "TIFF 5.0"
    std::string messageName;  // /M: the registered message to post back
};

// False when the file name, the class or the message is missing, or the
// format asked for is not TIFF.
bool ParseScanRequest(const std::string& tail, ScanRequest& request);

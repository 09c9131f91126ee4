// GetVersion and GetWinFlags, chosen by the platform settings
// "WindowsVersion" and "WinFlags".
#include "kernel_module.h"

#include "platform.h"

#include <cstdlib>
#include <string>

namespace {

struct WindowsVersion {
    int major;
    int minor;
};

constexpr WindowsVersion kDefaultVersion{3, 0};
constexpr int kDosMajor = 5;
constexpr int kDosMinor = 0;

constexpr DWORD kWindows3Flags = WF_PMODE | WF_CPU386 | WF_ENHANCED | WF_80x87;
// What the programs assume on Windows 2 without asking.
constexpr DWORD kWindows2Flags = WF_SMALLFRAME | WF_STANDARD | WF_CPU286;

bool AllDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// "3.0", "2.11", "3.1": the minor version is read as two decimal places,
// so "3.1" is 3.10 as the version is usually written.
WindowsVersion ReadWindowsVersion()
{
    std::string text = PlatformSettingString("WindowsVersion", "");
    size_t dot = text.find('.');
    std::string major = text.substr(0, dot);
    std::string minor = dot == std::string::npos ? "0" : text.substr(dot + 1);
    if (!AllDigits(major) || !AllDigits(minor) || major.size() > 2 || minor.size() > 2)
        return kDefaultVersion;
    if (minor.size() == 1)
        minor += '0';
    int majorNumber = std::atoi(major.c_str());
    if (majorNumber < 1)
        return kDefaultVersion;
    return {majorNumber, std::atoi(minor.c_str())};
}

}  // namespace

DWORD GetVersion()
{
    WindowsVersion version = ReadWindowsVersion();
    return static_cast<DWORD>(MAKELONG(MAKEWORD(version.major, version.minor), MAKEWORD(kDosMinor, kDosMajor)));
}

DWORD GetWinFlags()
{
    long flags = PlatformSettingInt("WinFlags", -1);
    if (flags >= 0)
        return static_cast<DWORD>(flags);
    return ReadWindowsVersion().major >= 3 ? kWindows3Flags : kWindows2Flags;
}

// GetVersion and GetWinFlags under the platform settings.
#include "platform.h"
#include "windows.h"

#include <gtest/gtest.h>

namespace {

// Sets the version and flag settings from each row of a table and compares what GetVersion and
// GetWinFlags then report. A null setting clears the override, so no row inherits the one before
// it. The test clears both at the end, because an override stays in force until it is replaced or
// cleared.
struct VersionCase {
    const char* windowsVersion;  // nullptr: not set
    const char* winFlags;
    WORD expectedVersion;        // low byte major, high byte minor
    DWORD expectedFlags;
};

// The version's minor part goes into the high byte: "2.11" gives 11 and so 0x0B02, while "3.1"
// counts as 3.10 and gives 0x0A03.
const VersionCase kCases[] = {
    {nullptr, nullptr, 0x0003, WF_PMODE | WF_CPU386 | WF_ENHANCED | WF_80x87},
    {"2.11", nullptr, 0x0B02, 0x0212},
    {"3.1", nullptr, 0x0A03, WF_PMODE | WF_CPU386 | WF_ENHANCED | WF_80x87},
    {"3.0", "0x0013", 0x0003, 0x0013},
    {"nonsense", nullptr, 0x0003, WF_PMODE | WF_CPU386 | WF_ENHANCED | WF_80x87},
    {"2", nullptr, 0x0002, 0x0212},
};

TEST(VersionTest, FollowsTheSettings)
{
    for (const VersionCase& c : kCases) {
        PlatformSettingOverride("WindowsVersion", c.windowsVersion);
        PlatformSettingOverride("WinFlags", c.winFlags);
        DWORD version = GetVersion();
        EXPECT_EQ(LOWORD(version), c.expectedVersion) << (c.windowsVersion ? c.windowsVersion : "default");
        EXPECT_EQ(HIWORD(version), 0x0500) << "DOS 5.0 in the high word";
        EXPECT_EQ(GetWinFlags(), c.expectedFlags) << (c.windowsVersion ? c.windowsVersion : "default");
    }
    PlatformSettingOverride("WindowsVersion", nullptr);
    PlatformSettingOverride("WinFlags", nullptr);
}

}  // namespace

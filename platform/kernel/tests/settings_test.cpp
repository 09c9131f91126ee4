// The platform's own settings: override, environment, PLATFORM.INI, default.
#include "platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

// Sets one key through several sources at once and takes them away again, to see which source wins
// and that the next one then shows through. Each call replaces the whole PLATFORM.INI, and closes
// it before the setting is read.
void WriteSettingsFile(const char* text)
{
    std::ofstream(PlatformConfigDir() + "/PLATFORM.INI") << text;
}

TEST(PlatformSettings, OverrideBeatsEnvironmentBeatsFileBeatsDefault)
{
    // The 9 under [other] must be passed over. Section and key match in any case, and the blanks
    // around them are dropped.
    WriteSettingsFile("[other]\nProbe=9\n[Platform]\n probe = 3 \n");
    EXPECT_EQ(PlatformSettingInt("Probe", 7), 3);
    setenv("QV_PROBE", "4", 1);
    EXPECT_EQ(PlatformSettingInt("probe", 7), 4);
    PlatformSettingOverride("PROBE", "5");
    EXPECT_EQ(PlatformSettingInt("Probe", 7), 5);
    PlatformSettingOverride("Probe", nullptr);
    unsetenv("QV_PROBE");
    EXPECT_EQ(PlatformSettingInt("Probe", 7), 3);
    EXPECT_EQ(PlatformSettingInt("Missing", 7), 7);
}

TEST(PlatformSettings, ChangedFileIsReadAgain)
{
    WriteSettingsFile("[platform]\nSize=1\n");
    EXPECT_EQ(PlatformSettingString("Size", ""), "1");
    // The new text is one byte longer, so the file differs in size even if both writes get the
    // same time.
    WriteSettingsFile("[platform]\nSize=22\n");
    EXPECT_EQ(PlatformSettingString("Size", ""), "22");
}

TEST(PlatformSettings, NonNumbersGiveTheDefault)
{
    PlatformSettingOverride("Number", "12x");
    EXPECT_EQ(PlatformSettingInt("Number", 8), 8);
    PlatformSettingOverride("Number", "0x10");
    EXPECT_EQ(PlatformSettingInt("Number", 8), 16);
    PlatformSettingOverride("Number", nullptr);
}

}  // namespace

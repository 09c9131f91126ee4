// Saving a workspace: the old file survives a full disk or a failed rename,
// and a save leaves no temporary files behind.
#include "settings_fixture.h"

#include "platform.h"

namespace {

using SettingsSave = SettingsTest;

const char kOldWorkspace[] = "[DISPLAY]\r\nMenu = 1\r\n";

TEST_F(SettingsSave, AFullDiskKeepsTheOldWorkspace)
{
    WriteFile("WORK.INI", kOldWorkspace);
    const std::string name = DosName("WORK.INI");
    PlatformFaultSetWriteLimit(40);
    boxAnswer_ = IDYES;
    EXPECT_FALSE(WriteSettings(&Settings, name.c_str()));
    EXPECT_EQ(ReadFile("WORK.INI"), kOldWorkspace);
    EXPECT_EQ(Files(), std::vector<std::string>{"WORK.INI"});
    ASSERT_EQ(boxes_.size(), 2u);  // the overwrite question, then the failure
    EXPECT_NE(boxes_[0].find("exists.  Overwrite it?"), std::string::npos) << boxes_[0];
    EXPECT_NE(boxes_[1].find("Out of disk space for " + name + "."), std::string::npos) << boxes_[1];
}

TEST_F(SettingsSave, AFailedRenameGivesTheOldFileItsNameBack)
{
    // The first rename sets the old file aside, the second puts the new one
    // in its place.
    for (int failing = 0; failing < 2; ++failing) {
        WriteFile("WORK.INI", kOldWorkspace);
        PutSetting("Tools", "LineWidth", "5");
        PlatformFaultArm(FAULT_RENAME, failing, 1);
        EXPECT_FALSE(SaveSettingsText(DosName("WORK.INI").c_str())) << failing;
        EXPECT_EQ(ReadFile("WORK.INI"), kOldWorkspace) << failing;
        EXPECT_EQ(Files(), std::vector<std::string>{"WORK.INI"}) << failing;
        PlatformFaultClearAll();
    }
}

TEST_F(SettingsSave, ASaveReplacesTheFileAndLeavesNothingElse)
{
    WriteFile("WORK.INI", kOldWorkspace);
    Hold("[Tools]\r\nLineWidth = 5\r\n");
    ASSERT_TRUE(SaveSettingsText(DosName("work.ini").c_str()));
    EXPECT_EQ(ReadFile("WORK.INI"), "[Tools]\r\nLineWidth = 5\r\n");
    ASSERT_TRUE(SaveSettingsText(DosName("NEW.INI").c_str()));
    EXPECT_EQ(Files(), (std::vector<std::string>{"NEW.INI", "WORK.INI"}));
}

TEST_F(SettingsSave, NoToTheOverwriteQuestionLeavesTheFile)
{
    WriteFile("WORK.INI", kOldWorkspace);
    boxAnswer_ = IDNO;
    EXPECT_FALSE(SaveWorkspaceAs(DosName("WORK.INI").c_str()));
    EXPECT_EQ(ReadFile("WORK.INI"), kOldWorkspace);
    EXPECT_STRNE(Settings.workspaceName, DosName("WORK.INI").c_str());
}

} // namespace

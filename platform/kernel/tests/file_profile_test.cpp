// Profile strings of WIN.INI and of private profile files.
#include "file_fixture.h"

namespace {

// Checks how profile strings and integers are read from and written to INI files, through both the
// returned values and the exact bytes left on disk. The derived SetUp runs the fixture's first
// because that points the configuration folder at the scratch area; the path of WIN.INI worked out
// before it would lie in the folder in force outside the test. Tests either write the file
// directly, to fix its line ends and layout, or build it through the calls being tested. Since the
// file is gone after each test, each one starts without a WIN.INI.
class ProfileTest : public ScratchDrive {
protected:
    void SetUp() override
    {
        ScratchDrive::SetUp();
        winIni_ = PlatformConfigDir() + "/WIN.INI";
    }

    std::string WinIniText() const { return ReadFile(winIni_); }

    std::string winIni_;
};

TEST_F(ProfileTest, WrittenValuesReadBackWithoutRegardToCase)
{
    ASSERT_TRUE(WriteProfileString("vnxlib", "dwtemp", "C:\\TEMP;D:\\SWAP"));
    ASSERT_TRUE(WriteProfileString("Scanner", "QV Scanner", "C:\\CAPTURO\\CAPTURO5.EXE,CapturoMain"));
    char value[128];
    // The count leaves out the terminator: 7 characters for each path and 1 for the semicolon make
    // 15.
    EXPECT_EQ(GetProfileString("VNXLIB", "DWTemp", "", value, sizeof value), 15);
    EXPECT_STREQ(value, "C:\\TEMP;D:\\SWAP");
    EXPECT_GT(GetProfileString("scanner", "qv scanner", "", value, sizeof value), 0);
    EXPECT_STREQ(value, "C:\\CAPTURO\\CAPTURO5.EXE,CapturoMain");

    ASSERT_TRUE(WriteProfileString("VNXLIB", "DWTEMP", "D:\\"));  // replaces, in place
    // The section keeps the spelling of its first write, but the replaced key takes the latest
    // one, DWTEMP. A blank line stands between sections.
    EXPECT_EQ(WinIniText(), "[vnxlib]\nDWTEMP=D:\\\n\n[Scanner]\nQV Scanner=C:\\CAPTURO\\CAPTURO5.EXE,CapturoMain\n");
    // Nothing is left behind by the rewrites.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(PlatformConfigDir()), {}), 1);
}

TEST_F(ProfileTest, MissingSectionsAndKeysGiveTheDefault)
{
    // The blanks around '=' and the carriage return are no part of the value, which is why 32
    // characters come back.
    std::ofstream(winIni_) << "[windows]\r\ndevice = PostScript Printer,PSCRIPT,LPT1:\r\n";
    char value[80];
    EXPECT_EQ(GetProfileString("windows", "device", "", value, sizeof value), 32);
    EXPECT_STREQ(value, "PostScript Printer,PSCRIPT,LPT1:");
    EXPECT_EQ(GetProfileString("vnxlib", "dwtemp", "none", value, sizeof value), 4);
    EXPECT_STREQ(value, "none");
    // A null default acts as an empty string.
    EXPECT_EQ(GetProfileString("windows", "spooler", nullptr, value, sizeof value), 0);
    EXPECT_STREQ(value, "");
    EXPECT_EQ(GetPrivateProfileString("windows", "device", "x", value, sizeof value, "NOSUCH.INI"), 1);
    EXPECT_STREQ(value, "x");
    EXPECT_EQ(GetProfileString(nullptr, "device", "x", value, sizeof value), 1);
    // With no buffer or no room there is nowhere to put even the default, so the result is 0; a
    // null section, just above, still gives the default.
    EXPECT_EQ(GetProfileString("windows", "device", "x", nullptr, 10), 0);
    EXPECT_EQ(GetProfileString("windows", "device", "x", value, 0), 0);
}

TEST_F(ProfileTest, NewKeysJoinTheirSectionAndNewSectionsGoAtTheEnd)
{
    // The file uses CR LF, and added lines have to follow it. A new key goes before the blank line
    // that closes its section, not after it.
    std::ofstream(winIni_) << "; settings\r\n[vnxlib]\r\nUseVGA=1\r\n\r\n[windows]\r\nload=\r\n";
    ASSERT_TRUE(WriteProfileString("VNXLib", "MaxEMS", "64"));
    ASSERT_TRUE(WriteProfileString("Scanner", "QV Scanner", "SCAN.EXE,ScanWnd"));
    EXPECT_EQ(WinIniText(), "; settings\r\n[vnxlib]\r\nUseVGA=1\r\nMaxEMS=64\r\n\r\n[windows]\r\nload=\r\n"
                            "\r\n[Scanner]\r\nQV Scanner=SCAN.EXE,ScanWnd\r\n");
    // A null value removes the key, and a null key removes the section with its header. Removing
    // what is not there still succeeds.
    ASSERT_TRUE(WriteProfileString("vnxlib", "usevga", nullptr));
    ASSERT_TRUE(WriteProfileString("windows", nullptr, nullptr));
    ASSERT_TRUE(WriteProfileString("gone", "key", nullptr));
    EXPECT_EQ(WinIniText(), "; settings\r\n[vnxlib]\r\nMaxEMS=64\r\n\r\n[Scanner]\r\nQV Scanner=SCAN.EXE,ScanWnd\r\n");
    EXPECT_FALSE(WriteProfileString(nullptr, "key", "value"));
}

TEST_F(ProfileTest, IntegersReadTheirLeadingDigits)
{
    std::ofstream(winIni_) << "[vnxlib]\nMaxEMS=64\nUseVGA=1 ; on\nDigits=12abc\nWord=abc\nEmpty=\nNegative=-5\n";
    struct Case {
        const char* key;
        UINT expected;
    };
    // Reading stops at the first character that is not a digit, so "12abc" gives 12, while "abc"
    // and "-5" give 0. The default of 99 is for a missing key or an empty value.
    const Case cases[] = {
        {"MaxEMS", 64}, {"usevga", 1}, {"Digits", 12}, {"Word", 0},
        {"Empty", 99},  {"Negative", 0}, {"Missing", 99},
    };
    for (const Case& item : cases)
        EXPECT_EQ(GetProfileInt("VNXLIB", item.key, 99), item.expected) << item.key;
}

TEST_F(ProfileTest, ValuesAndKeyListsAreCutToTheBuffer)
{
    std::ofstream(winIni_) << "[list]\nab=1\n; comment=no\ncd=2\nef=3\n[other]\nzz=4\n";
    char buffer[16];
    // A null key asks for the names of the section: three names of two letters, each with its
    // null, make 9, and one more null ends the list. The comment line is left out although it
    // contains '='.
    EXPECT_EQ(GetProfileString("list", nullptr, "", buffer, sizeof buffer), 9);
    // The length is given because the text has nulls inside it; a plain string comparison would
    // stop after "ab".
    EXPECT_EQ(std::string(buffer, 10), std::string("ab\0cd\0ef\0\0", 10));

    struct Case {
        int size;
        int result;
        std::string text;
    };
    // The full list needs 10 bytes. In a smaller buffer the last two bytes are nulls, so size 9
    // keeps 7 characters, "ab", null, "cd", null, "e". Size 1 has room for a single null.
    const Case cases[] = {
        {10, 9, std::string("ab\0cd\0ef\0\0", 10)},
        {9, 7, std::string("ab\0cd\0e\0\0", 9)},
        {7, 5, std::string("ab\0cd\0\0", 7)},
        {4, 2, std::string("ab\0\0", 4)},
        {1, 0, std::string("\0", 1)},
    };
    for (const Case& item : cases) {
        // Filling with 'x' makes a terminator that was not written show up in the comparison.
        memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(GetProfileString("LIST", nullptr, "", buffer, item.size), item.result) << item.size;
        EXPECT_EQ(std::string(buffer, static_cast<size_t>(item.size)), item.text) << item.size;
    }
    EXPECT_EQ(GetProfileString("missing", nullptr, "", buffer, sizeof buffer), 0);
    EXPECT_EQ(std::string(buffer, 2), std::string("\0\0", 2));

    std::ofstream(winIni_) << "[text]\nlong=abcdef\n";
    // A single value gives up one byte for its null, so size 4 holds three characters; a list of
    // that size holds two.
    EXPECT_EQ(GetProfileString("text", "long", "", buffer, 4), 3);
    EXPECT_STREQ(buffer, "abc");
}

TEST_F(ProfileTest, PrivateProfilesLiveBesideWinIniOrAtTheirDosPath)
{
    std::string beside = PlatformConfigDir() + "/qvwand.ini";
    std::ofstream(beside) << "[Settings]\nLineWidth=3\n";
    // A name without a path is looked for in the configuration folder regardless of case, and the
    // write below must change that same lower-case file.
    EXPECT_EQ(GetPrivateProfileInt("settings", "linewidth", 0, "QVWAND.INI"), 3u);
    ASSERT_TRUE(WritePrivateProfileString("Settings", "LineWidth", "4", "QVWAND.INI"));
    EXPECT_EQ(ReadFile(beside), "[Settings]\nLineWidth=4\n");

    // Writing creates a missing file under the spelling given, and the read below finds it in
    // another case.
    ASSERT_TRUE(WritePrivateProfileString("Work", "Image", "D:\\PICS\\A.PCX", "D:\\Saved.Ini"));
    EXPECT_EQ(ReadHost("Saved.Ini"), "[Work]\nImage=D:\\PICS\\A.PCX\n");
    char value[32];
    EXPECT_EQ(GetPrivateProfileString("WORK", "IMAGE", "", value, sizeof value, "d:\\saved.ini"), 13);
    // No drive Q: is mapped, so the file has no host path and the write reports failure.
    EXPECT_FALSE(WritePrivateProfileString("Work", "Image", "x", "Q:\\NONE.INI"));
    EXPECT_FALSE(WritePrivateProfileString("Work", "Image", "x", nullptr));
}

}  // namespace

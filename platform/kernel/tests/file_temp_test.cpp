// GetTempFileName: new unique files, names only, and forced drives.
#include "file_fixture.h"

#include <cctype>

namespace {

// True for folder + "~" + prefix + four hex digits + ".TMP".
bool IsTempName(const std::string& name, const std::string& folder, const std::string& prefix)
{
    std::string start = folder + "~" + prefix;
    // The 8 extra characters are the four digits and ".TMP". Checking the length first keeps the
    // later indexing inside the string.
    if (name.size() != start.size() + 8 || name.compare(0, start.size(), start) != 0 ||
        name.compare(name.size() - 4, 4, ".TMP") != 0)
        return false;
    for (size_t i = start.size(); i < start.size() + 4; ++i) {
        // Lower-case digits are rejected because the names are printed with upper-case ones.
        if (!isxdigit(static_cast<unsigned char>(name[i])) || islower(static_cast<unsigned char>(name[i])))
            return false;
    }
    return true;
}

// Points TEMP at a folder on the scratch drive during each test. Whether TEMP existed is kept
// apart from its value, so that a variable that was unset is unset again and not left empty.
class TempFileTest : public ScratchDrive {
protected:
    void SetUp() override
    {
        // The base goes first because Host and MakeFolder depend on the root folder it sets.
        ScratchDrive::SetUp();
        const char* temp = std::getenv("TEMP");
        hadTemp_ = temp != nullptr;
        oldTemp_ = temp ? temp : "";
        MakeFolder("Temp");
        setenv("TEMP", Host("Temp").c_str(), 1);
    }

    void TearDown() override
    {
        if (hadTemp_)
            setenv("TEMP", oldTemp_.c_str(), 1);
        else
            unsetenv("TEMP");
        ScratchDrive::TearDown();
    }

    bool hadTemp_ = false;
    std::string oldTemp_;
};

TEST_F(TempFileTest, UniqueZeroCreatesANewFileInTheTemporaryFolder)
{
    char first[DOS_MAX_PATH + 1], second[DOS_MAX_PATH + 1];
    UINT number = GetTempFileName(0, "VME", 0, first);
    ASSERT_NE(number, 0u);
    char expected[32];
    // The number returned is the one in the name, padded to four hex digits.
    snprintf(expected, sizeof expected, "D:\\TEMP\\~VME%04X.TMP", number);
    EXPECT_STREQ(first, expected);
    std::string host;
    ASSERT_TRUE(DosPathToHost(first, host));
    EXPECT_TRUE(std::filesystem::exists(host));

    // Three letters of the prefix are used, so LSTFILE becomes LST.
    ASSERT_NE(GetTempFileName('D', "LSTFILE", 0, second), 0u);  // no TF_FORCEDRIVE: still the temp folder
    EXPECT_TRUE(IsTempName(second, "D:\\TEMP\\", "LST")) << second;
    EXPECT_STRNE(first, second);
}

TEST_F(TempFileTest, ANonZeroNumberOnlyFormsTheName)
{
    setenv("TEMP", "D:\\Temp", 1);  // TEMP may also be a DOS path
    char name[DOS_MAX_PATH + 1];
    EXPECT_EQ(GetTempFileName(0, "LST", 1, name), 1u);
    EXPECT_STREQ(name, "D:\\TEMP\\~LST0001.TMP");
    // The name takes the low 16 bits, ABCD, while the return value is the whole number.
    EXPECT_EQ(GetTempFileName(0, "LST", 0x2ABCD, name), 0x2ABCDu);
    EXPECT_STREQ(name, "D:\\TEMP\\~LSTABCD.TMP");
    // A number given by the caller creates no file, unlike 0.
    EXPECT_TRUE(std::filesystem::is_empty(Host("Temp")));
}

TEST_F(TempFileTest, AForcedDriveNamesAFileInThatDrivesCurrentDirectory)
{
    MakeFolder("Swap");
    ASSERT_EQ(DosChangeDir("D:\\SWAP"), 0);
    char name[DOS_MAX_PATH + 1];
    EXPECT_EQ(GetTempFileName('d' | TF_FORCEDRIVE, "VME", 1, name), 1u);
    // There is no backslash after the colon, so DOS reads the name relative to the drive's current
    // directory.
    EXPECT_STREQ(name, "D:~VME0001.TMP");  // without its first two characters: "~VME0001.TMP"

    UINT number = GetTempFileName('D' | TF_FORCEDRIVE, "VME", 0, name);
    ASSERT_NE(number, 0u);
    char expected[32];
    snprintf(expected, sizeof expected, "~VME%04X.TMP", number);
    // With 0 the file is really made, and it must be in Swap, the current directory of D:, and not
    // in the TEMP folder.
    EXPECT_TRUE(HostExists(std::string("Swap/") + expected));

    // The return value 0 reports failure, here for a drive that is not mapped and for a missing
    // buffer.
    EXPECT_EQ(GetTempFileName('Q' | TF_FORCEDRIVE, "VME", 1, name), 0u);
    EXPECT_EQ(GetTempFileName(0, "VME", 1, nullptr), 0u);
}

TEST_F(TempFileTest, AMissingTempFolderFallsBackToTmpdir)
{
    setenv("TEMP", Host("Nowhere").c_str(), 1);
    const char* tmpdir = std::getenv("TMPDIR");
    std::string expected;
    // An empty TMPDIR is treated like an unset one and gives /tmp.
    ASSERT_TRUE(HostPathToDos(tmpdir && *tmpdir ? tmpdir : "/tmp", expected));
    char name[DOS_MAX_PATH + 1];
    ASSERT_EQ(GetTempFileName(0, "VME", 7, name), 7u);
    // A drive root already ends in a backslash; other folders need one added before the name.
    EXPECT_EQ(std::string(name), (expected.back() == '\\' ? expected : expected + "\\") + "~VME0007.TMP");
}

}  // namespace

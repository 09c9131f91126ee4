// The DOS drive map: conversions both ways, refusals, current directories.
#include "file_fixture.h"

#include <climits>
#include <unistd.h>

namespace {

// Checks the translation of paths between DOS drives and host folders, the refusal of paths that
// leave their drive, and the current directory kept for each drive. The map comes from the Drives
// setting, which the fixture overrides with D: as the scratch root and some tests override again.
// C: stands for the host's root unless the setting names another folder for it. The fixture drops
// the override after each test, so a changed map does not reach the next one.
class DriveMapTest : public ScratchDrive {};

TEST_F(DriveMapTest, DosPathsLeadIntoTheirDrive)
{
    MakeFile("Pics/Photo.pcx");
    std::string host;
    ASSERT_TRUE(DosPathToHost("D:\\PICS\\PHOTO.PCX", host));
    EXPECT_TRUE(std::filesystem::equivalent(host, Host("Pics/Photo.pcx")));
    // Names that do not exist yet are kept as the program gives them.
    ASSERT_TRUE(DosPathToHost("d:\\pics\\New Folder\\Untitled.TIF", host));
    // The last 28 characters are the part below the drive's root. "pics" exists and takes its host
    // spelling "Pics"; the names after it do not exist.
    EXPECT_EQ(host.substr(host.size() - 28), "Pics/New Folder/Untitled.TIF");
    ASSERT_TRUE(DosPathToHost("C:\\", host));
    EXPECT_EQ(host, "/");
    // Bit 0 is A:, so C: and D: are bits 2 and 3.
    EXPECT_EQ(DosDriveMask(), (1u << 2) | (1u << 3));
}

TEST_F(DriveMapTest, PathsOutsideTheDrivesAreRefused)
{
    MakeFolder("Sub");
    ASSERT_EQ(DosChangeDir("D:\\SUB"), 0);
    // The three characters of "D:\" come on top of DOS_MAX_PATH letters, so the whole is over the
    // limit.
    const std::string tooLong = "D:\\" + std::string(DOS_MAX_PATH, 'A');
    const char* refused[] = {
        "Q:\\FILE.TXT",         // no such drive
        "D:\\..\\FILE.TXT",     // above the root
        "D:\\SUB\\..\\..\\X",   // above the root, in steps
        "..\\..\\X",            // from the current directory
        "D:\\A*.TXT",           // wildcards name no file
        "D:\\A:B",
        "",
        tooLong.c_str(),
    };
    for (const char* path : refused) {
        std::string host;
        EXPECT_FALSE(DosPathToHost(path, host)) << path;
    }
    std::string host;
    EXPECT_FALSE(DosPathToHost(nullptr, host));
    // One step up from D:\SUB reaches the root, which is allowed; it is the second ".." in the
    // list above that is refused.
    EXPECT_TRUE(DosPathToHost("..\\X", host));
}

TEST_F(DriveMapTest, HostPathsTakeTheirDosForm)
{
    MakeFolder("Inner/Deep");
    // Semicolons separate the drives, and the letter may be written with or without its colon. E:
    // lies inside D:, so some host paths belong to both.
    PlatformSettingOverride("Drives", ("D=" + root_ + ";E:=" + Host("Inner")).c_str());
    struct Case {
        std::string host;
        const char* dos;
    };
    // Pics is not created in this test: the conversion does not need the path to exist. In the
    // third case ".." leaves Inner again, so D: is the answer and not E:.
    const Case cases[] = {
        {Host("Pics/photo.pcx"), "D:\\PICS\\PHOTO.PCX"},
        {Host("Inner/Deep/x.tif"), "E:\\DEEP\\X.TIF"},  // the closest drive wins
        {Host("Inner/../Pics/./a.pcx"), "D:\\PICS\\A.PCX"},
        {root_, "D:\\"},
        {"/usr/share", "C:\\USR\\SHARE"},
    };
    for (const Case& item : cases) {
        std::string dos;
        ASSERT_TRUE(HostPathToDos(item.host.c_str(), dos)) << item.host;
        EXPECT_EQ(dos, item.dos) << item.host;
    }
    // Relative host paths are taken from the host's working folder.
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    std::string fromCwd, relative;
    ASSERT_TRUE(HostPathToDos((std::string(cwd) + "/some.pcx").c_str(), fromCwd));
    ASSERT_TRUE(HostPathToDos("some.pcx", relative));
    EXPECT_EQ(relative, fromCwd);
}

TEST_F(DriveMapTest, HostPathsOutsideEveryDriveHaveNoDosForm)
{
    MakeFolder("Dos");
    // Naming C: takes the host's root out of the map, and this value has no D:, so paths outside
    // the Dos folder belong to no drive.
    PlatformSettingOverride("Drives", ("C=" + Host("Dos")).c_str());
    std::string dos;
    EXPECT_FALSE(HostPathToDos("/usr/share", dos));
    EXPECT_FALSE(HostPathToDos(Host("elsewhere").c_str(), dos));
    EXPECT_FALSE(HostPathToDos((Host("Dos/") + std::string(DOS_MAX_PATH, 'a')).c_str(), dos));
    EXPECT_FALSE(HostPathToDos("", dos));
    ASSERT_TRUE(HostPathToDos(Host("Dos/Work").c_str(), dos));
    EXPECT_EQ(dos, "C:\\WORK");
    EXPECT_EQ(DosDriveMask(), 1u << 2);
}

TEST_F(DriveMapTest, TheCurrentDirectoryStartsAtTheHostsWorkingFolder)
{
    // The last semicolon adds no drive; it makes the value differ from the fixture's, under which
    // SetUp had already changed to D:\.
    PlatformSettingOverride("Drives", ("D=" + root_ + ";").c_str());  // a new map starts afresh
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    std::string expected;
    ASSERT_TRUE(HostPathToDos(cwd, expected));
    char directory[DOS_MAX_PATH + 1];
    ASSERT_EQ(DosGetCurrentDir(0, directory, sizeof directory), 0);
    // DosGetCurrentDir leaves out the drive and the first backslash, so both are put back before
    // comparing.
    EXPECT_EQ(std::string(1, char('A' + DosGetDrive())) + ":\\" + directory, expected);
}

TEST_F(DriveMapTest, EachDriveKeepsItsCurrentDirectory)
{
    MakeFolder("Work/Pics");
    MakeFile("Work/Note.txt");
    EXPECT_EQ(DosChangeDir("\\work\\pics"), 0);
    EXPECT_EQ(DosChangeDir("C:\\USR"), 0);  // another drive: D: stays current
    EXPECT_EQ(DosGetDrive(), 3);
    char directory[DOS_MAX_PATH + 1];
    // This call counts drives from 1, with 0 for the current one, so 3 below means C:. DosSetDrive
    // and DosGetDrive count from 0, where 3 is D:.
    ASSERT_EQ(DosGetCurrentDir(0, directory, sizeof directory), 0);
    EXPECT_STREQ(directory, "WORK\\PICS");
    ASSERT_EQ(DosGetCurrentDir(3, directory, sizeof directory), 0);
    EXPECT_STREQ(directory, "USR");
    std::string full;
    // Without a backslash after the colon the name is relative to C:'s own directory, USR, though
    // D: is current.
    ASSERT_TRUE(DosFullPathName("C:BIN", full));
    EXPECT_EQ(full, "C:\\USR\\BIN");
    ASSERT_TRUE(DosFullPathName("..\\Note.txt", full));
    EXPECT_EQ(full, "D:\\WORK\\NOTE.TXT");

    EXPECT_EQ(DosChangeDir("D:\\WORK\\NOTE.TXT"), DOSERR_PATH_NOT_FOUND);
    EXPECT_EQ(DosChangeDir("D:\\MISSING"), DOSERR_PATH_NOT_FOUND);
    EXPECT_EQ(DosChangeDir(nullptr), DOSERR_PATH_NOT_FOUND);
    EXPECT_EQ(DosGetCurrentDir(17, directory, sizeof directory), DOSERR_INVALID_DRIVE);
    // Four bytes cannot hold "WORK\PICS"; the call fails and leaves an empty string, not a cut
    // one.
    EXPECT_EQ(DosGetCurrentDir(0, directory, 4), DOSERR_PATH_NOT_FOUND);
    EXPECT_STREQ(directory, "");

    // Counted from 0, 16 is Q:, the same drive as 17 in the call above that counts from 1.
    DosSetDrive(16);  // not mapped: the current drive stays
    EXPECT_EQ(DosGetDrive(), 3);
    DosSetDrive(2);
    EXPECT_EQ(DosGetDrive(), 2);
    ASSERT_EQ(DosGetCurrentDir(0, directory, sizeof directory), 0);
    EXPECT_STREQ(directory, "USR");
}

}  // namespace

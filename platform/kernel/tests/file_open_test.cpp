// OpenFile, its reopen record and search, and the _l calls.
#include "file_fixture.h"

#include <climits>
#include <cstring>
#include <unistd.h>

namespace {

// Exercises opening, creating, reading, writing, seeking, deleting and closing files through the
// DOS-style calls, and checks the outcome on the host's own file system. The tests run on a
// scratch drive D: that the fixture makes afresh, so one test's files are not there for the next.
// The OFSTRUCT that OpenFile fills carries the full path and the error code, and the reopen test
// hands it back as input. The constant is HFILE_ERROR in the unsigned form that _lread and _lwrite
// return, which differs from 0, a valid count.
constexpr UINT kError = static_cast<UINT>(HFILE_ERROR);

class OpenFileTest : public ScratchDrive {};

TEST_F(OpenFileTest, CreateWritesUnderTheGivenNameAndTheModesGovernAccess)
{
    OFSTRUCT of;
    HFILE file = OpenFile("D:\\New.Dat", &of, OF_CREATE | OF_WRITE);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(of.cBytes, sizeof(OFSTRUCT));
    EXPECT_EQ(of.nErrCode, 0);
    // The reported path is upper-cased, while the host file keeps the spelling given at creation,
    // as the ReadHost check below shows.
    EXPECT_STREQ(of.szPathName, "D:\\NEW.DAT");
    EXPECT_EQ(_lwrite(file, "hello", 5), 5u);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(ReadHost("New.Dat"), "hello");

    char buffer[16] = {};
    file = OpenFile("new.dat", &of, OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    // The refused write must leave the position at 0, or the read that follows would not get all
    // five bytes.
    EXPECT_EQ(_lwrite(file, "x", 1), kError);
    EXPECT_EQ(_lread(file, buffer, sizeof buffer), 5u);
    EXPECT_STREQ(buffer, "hello");
    _lclose(file);

    file = OpenFile("NEW.DAT", &of, OF_WRITE);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_lread(file, buffer, 1), kError);
    EXPECT_EQ(_lwrite(file, "J", 1), 1u);
    _lclose(file);

    file = OpenFile("NEW.DAT", &of, OF_READWRITE | OF_SHARE_DENY_WRITE);
    ASSERT_NE(file, HFILE_ERROR);
    // Reads and writes share one position: after two bytes are read, "L" lands on the third,
    // turning "Jello" into "JeLlo".
    EXPECT_EQ(_lread(file, buffer, 2), 2u);
    EXPECT_EQ(_lwrite(file, "L", 1), 1u);
    _lclose(file);
    EXPECT_EQ(ReadHost("New.Dat"), "JeLlo");
}

TEST_F(OpenFileTest, ReopenUsesTheSavedFullPath)
{
    MakeFile("Sub/Swap.Tmp", "0123456789");
    ASSERT_EQ(DosChangeDir("D:\\SUB"), 0);
    OFSTRUCT of;
    HFILE file = OpenFile("swap.tmp", &of, OF_READWRITE);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_STREQ(of.szPathName, "D:\\SUB\\SWAP.TMP");
    EXPECT_EQ(of.fFixedDisk, 1);
    _lclose(file);

    // Leaving the folder matters: "swap.tmp" is not in the root, so only the full path saved in
    // the record can lead back to the file.
    ASSERT_EQ(DosChangeDir("D:\\"), 0);
    file = OpenFile(nullptr, &of, OF_REOPEN | OF_READWRITE);
    ASSERT_NE(file, HFILE_ERROR);
    char buffer[4] = {};
    // Offset 6 of "0123456789" is the digit 6, so three bytes give "678"; the fourth, zeroed byte
    // of the buffer ends the string.
    EXPECT_EQ(_llseek(file, 6, 0), 6);
    EXPECT_EQ(_lread(file, buffer, 3), 3u);
    EXPECT_STREQ(buffer, "678");
    _lclose(file);
}

TEST_F(OpenFileTest, ExistReportsTheFullPathAndLeavesNothingOpen)
{
    MakeFile("Pics/Photo.pcx");
    ASSERT_EQ(DosChangeDir("D:\\PICS"), 0);
    OFSTRUCT of;
    HFILE file = OpenFile("PHOTO.PCX", &of, OF_EXIST);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_STREQ(of.szPathName, "D:\\PICS\\PHOTO.PCX");
    // OF_EXIST returns something other than HFILE_ERROR on success, but the file is closed again
    // by then, so closing that value fails.
    EXPECT_EQ(_lclose(file), HFILE_ERROR);

    struct Missing {
        const char* name;
        WORD error;
    };
    // The error tells which part of the path failed: the last name, a folder on the way, or the
    // drive.
    const Missing cases[] = {
        {"D:\\PICS\\NONE.PCX", DOSERR_FILE_NOT_FOUND},
        {"D:\\NOWHERE\\PHOTO.PCX", DOSERR_PATH_NOT_FOUND},
        {"D:\\PICS", DOSERR_ACCESS_DENIED},  // a folder is not a file
        {"Q:\\PHOTO.PCX", DOSERR_INVALID_DRIVE},
    };
    for (const Missing& item : cases) {
        EXPECT_EQ(OpenFile(item.name, &of, OF_EXIST), HFILE_ERROR) << item.name;
        EXPECT_EQ(of.nErrCode, item.error) << item.name;
    }
}

TEST_F(OpenFileTest, DeleteRemovesOnlyFiles)
{
    MakeFile("Old.Bak", "x");
    MakeFolder("Keep");
    OFSTRUCT of;
    EXPECT_NE(OpenFile("OLD.BAK", &of, OF_DELETE), HFILE_ERROR);
    EXPECT_FALSE(HostExists("Old.Bak"));
    EXPECT_EQ(OpenFile("OLD.BAK", &of, OF_DELETE), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, DOSERR_FILE_NOT_FOUND);
    // A folder is refused with access denied rather than file not found, and it must still be
    // there afterwards.
    EXPECT_EQ(OpenFile("KEEP", &of, OF_DELETE), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, DOSERR_ACCESS_DENIED);
    EXPECT_TRUE(HostExists("Keep"));
}

TEST_F(OpenFileTest, NamesAreFoundWhateverTheirCaseAndSeparators)
{
    MakeFile("Sub/Dir/File.Txt", "found");
    MakeFolder("Other");
    ASSERT_EQ(DosChangeDir("D:\\OTHER"), 0);
    // All six lead to one file from D:\OTHER: ".." climbs out of it, a leading separator starts at
    // the root of the current drive, and "." or a doubled separator adds nothing.
    const char* names[] = {
        "D:\\SUB\\DIR\\FILE.TXT", "d:/sub/dir/file.txt", "D:\\Sub/DIR\\file.TXT",
        "..\\SUB\\DIR\\FILE.TXT", "D:\\SUB\\.\\DIR\\\\FILE.TXT", "\\SUB\\DIR\\FILE.TXT",
    };
    for (const char* name : names) {
        HFILE file = _lopen(name, OF_READ);
        ASSERT_NE(file, HFILE_ERROR) << name;
        char buffer[8] = {};
        EXPECT_EQ(_lread(file, buffer, 5), 5u) << name;
        EXPECT_STREQ(buffer, "found") << name;
        _lclose(file);
    }
}

TEST_F(OpenFileTest, PlainNamesAreSearchedForAfterTheCurrentDirectory)
{
    // The Windows directory (the configuration folder) and the folder of
    // the executable are on the search path.
    std::string windows = PlatformConfigDir() + "/SEARCHED.DAT";
    // PlatformConfigDir, called just above, has made the folder, without which this stream could
    // not open. The temporary stream closes at the end of the statement, so the file is complete
    // before the search.
    std::ofstream(windows) << "windows";
    std::string windowsDos;
    ASSERT_TRUE(HostPathToDos(windows.c_str(), windowsDos));
    OFSTRUCT of;
    ASSERT_NE(OpenFile("searched.dat", &of, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(std::string(of.szPathName), windowsDos);

    char exe[PATH_MAX] = {};
    // readlink writes no terminator; the zeroed buffer with one byte held back supplies it.
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    std::string exeDos;
    ASSERT_TRUE(HostPathToDos(exe, exeDos));
    std::string exeName = exeDos.substr(exeDos.rfind('\\') + 1);
    ASSERT_NE(OpenFile(exeName.c_str(), &of, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(std::string(of.szPathName), exeDos);

    // The current directory comes first; creating never searches.
    MakeFile("Searched.dat", "here");
    ASSERT_NE(OpenFile("SEARCHED.DAT", &of, OF_EXIST), HFILE_ERROR);
    EXPECT_STREQ(of.szPathName, "D:\\SEARCHED.DAT");
    HFILE file = OpenFile(exeName.c_str(), &of, OF_CREATE);
    ASSERT_NE(file, HFILE_ERROR);
    _lclose(file);
    EXPECT_EQ(std::string(of.szPathName), "D:\\" + exeName);
}

TEST_F(OpenFileTest, WritesAreShortUnderTheWriteLimit)
{
    HFILE file = _lcreat("D:\\FULL.DAT", 0);
    ASSERT_NE(file, HFILE_ERROR);
    // The limit counts bytes across calls: 6 of 10 are used first, then 4 of the next 6 fit, then
    // none. Running out shows as a short count, not as an error.
    PlatformFaultSetWriteLimit(10);
    EXPECT_EQ(_lwrite(file, "abcdef", 6), 6u);
    EXPECT_EQ(_lwrite(file, "ghijkl", 6), 4u);
    EXPECT_EQ(_lwrite(file, "mnopqr", 6), 0u);
    _lclose(file);
    EXPECT_EQ(ReadHost("FULL.DAT"), "abcdefghij");
}

TEST_F(OpenFileTest, SeekingGivesSizesAndAnEmptyWriteSetsTheEnd)
{
    // 70000 does not fit in 16 bits: the cast to WORD leaves 4464, which is both the count written
    // and the size found by seeking to the end.
    std::string block(70000, 'b');
    HFILE file = _lcreat("D:\\SWAP.DAT", 0);
    ASSERT_NE(file, HFILE_ERROR);
    // Counts are 16 bits: a count of 64 KB or more is taken modulo 64 KB.
    EXPECT_EQ(_lwrite(file, block.data(), static_cast<WORD>(block.size())), 70000u - 65536u);
    EXPECT_EQ(_llseek(file, 0, 2), 70000 - 65536);
    EXPECT_EQ(_llseek(file, 40, 0), 40);
    // A write of zero bytes cuts the file at the current position, here from 4464 bytes to 40.
    EXPECT_EQ(_lwrite(file, block.data(), 0), 0u);
    EXPECT_EQ(_llseek(file, 0, 2), 40);
    EXPECT_EQ(_llseek(file, -10, 1), 30);
    // From position 30 this would land at -70, before the start of the file, so it is refused.
    EXPECT_EQ(_llseek(file, -100, 1), HFILE_ERROR);
    _lclose(file);
    EXPECT_EQ(ReadHost("SWAP.DAT").size(), 40u);
}

TEST_F(OpenFileTest, BadHandlesAndArgumentsFail)
{
    HFILE closed = _lcreat("D:\\GONE.DAT", 0);
    ASSERT_NE(closed, HFILE_ERROR);
    _lclose(closed);
    char buffer[4];
    // Nothing is opened until the loop is over, so the closed handle's number is still unused when
    // it is tried.
    for (HFILE handle : {HFILE(0), HFILE(-1), HFILE(4), HFILE(300), closed}) {
        EXPECT_EQ(_lread(handle, buffer, 4), kError) << handle;
        EXPECT_EQ(_lwrite(handle, buffer, 4), kError) << handle;
        EXPECT_EQ(_llseek(handle, 0, 0), HFILE_ERROR) << handle;
        EXPECT_EQ(_lclose(handle), HFILE_ERROR) << handle;
    }
    HFILE file = _lopen("D:\\GONE.DAT", OF_READWRITE);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_lread(file, nullptr, 4), kError);
    EXPECT_EQ(_lwrite(file, nullptr, 4), kError);
    // Origins are 0 for the start, 1 for the current position and 2 for the end; 3 is none of
    // them.
    EXPECT_EQ(_llseek(file, 0, 3), HFILE_ERROR);
    _lclose(file);

    OFSTRUCT of;
    EXPECT_EQ(OpenFile("D:\\GONE.DAT", nullptr, OF_READ), HFILE_ERROR);
    EXPECT_EQ(OpenFile(nullptr, &of, OF_READ), HFILE_ERROR);
    EXPECT_EQ(OpenFile("D:\\A*.DAT", &of, OF_CREATE), HFILE_ERROR);
    EXPECT_EQ(_lopen(nullptr, OF_READ), HFILE_ERROR);
    // The root of a drive is a folder and cannot be created as a file.
    EXPECT_EQ(_lcreat("D:\\", 0), HFILE_ERROR);
}

TEST_F(OpenFileTest, HandlesRunOutAndComeBack)
{
    MakeFile("Many.Dat");
    std::vector<HFILE> open;
    // Opens the same file until it is refused, so the test ends only because the supply of handles
    // is limited.
    for (HFILE file; (file = _lopen("D:\\MANY.DAT", OF_READ)) != HFILE_ERROR;)
        open.push_back(file);
    // Also guards open.front() below, which needs at least one element.
    ASSERT_FALSE(open.empty());
    OFSTRUCT of;
    EXPECT_EQ(OpenFile("D:\\MANY.DAT", &of, OF_READ), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, DOSERR_TOO_MANY_OPEN_FILES);
    for (HFILE file : open)
        EXPECT_EQ(_lclose(file), 0);
    // With all of them closed, the next open must get the first number handed out before, which
    // shows that handles are reused.
    HFILE again = _lopen("D:\\MANY.DAT", OF_READ);
    EXPECT_EQ(again, open.front());
    _lclose(again);
}

}  // namespace

// DlgDirList and DlgDirSelect over a temporary directory tree mapped as
// drive D: (C: stays the host's root).
#include "dialog_test_support.h"

#include "dos.h"
#include "platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Checks how DlgDirList fills a list box, a path label and the caller's pattern buffer, and how
// DlgDirSelect turns the selected entry back into a name. SetUp builds a small directory tree,
// maps it as drive D:, makes its root current and then creates the controls, which the tests
// address by id. The current drive and directory live outside the fixture and DlgDirList changes
// them, so SetUp puts them back to the root of D: before each test.
class DirListTest : public UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/dirlistXXXXXX";
        root = mkdtemp(pattern);
        // PICS has to come before PICS/OLD, since create_directory makes one level only.
        for (const char* d : {"PICS", "PICS/OLD", "WORK"})
            fs::create_directory(root / d);
        for (const char* f : {"B.PCX", "A.PCX", "NOTES.TXT", "PICS/SUN.PCX", "PICS/SEA.TIF"})
            std::ofstream(root / f) << "x";
        std::string drives = "D=" + root.string();
        PlatformSettingOverride("Drives", drives.c_str());
        // Drives count from 0 for A, so 3 is D. The mapping must already be in place when the
        // drive is selected.
        DosSetDrive(3);
        DosChangeDir("\\");
        dialog = TopLevel();
        files = List(105, 0);
        dirs = List(162, 0);
        sorted = List(302, LBS_SORT);
        path = CreateWindow("STATIC", "", WS_CHILD | WS_VISIBLE, 10, 250, 300, 20, dialog,
                            static_cast<HMENU>(107), 1, nullptr);
    }
    // Takes the drive mapping away before deleting the tree, so that D: does not point at a
    // removed directory.
    void TearDown() override
    {
        PlatformSettingOverride("Drives", nullptr);
        fs::remove_all(root);
        UserTest::TearDown();
    }
    // The id serves as the control id, passed in the menu argument, and also shifts the box to the
    // right. The dialog window must exist already.
    HWND List(int id, DWORD style)
    {
        return CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | style, 10 + id, 10, 100, 200,
                            dialog, static_cast<HMENU>(id), 1, nullptr);
    }
    // Reads the entries back in list order. LB_GETTEXT is given no buffer size, so entries must
    // fit 64 characters with their terminator.
    static std::vector<std::string> Items(HWND list)
    {
        std::vector<std::string> out;
        int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[64];
            SendMessage(list, LB_GETTEXT, i, PointerToLParam(text));
            out.push_back(text);
        }
        return out;
    }
    static std::string CurrentDir()
    {
        char dir[DOS_MAX_PATH + 1];
        // Drive 0 means the current one here. The directory comes without a leading backslash,
        // which is why the return line adds it: "PICS" becomes "D:\PICS" and the root "D:\".
        DosGetCurrentDir(0, dir, sizeof dir);
        return std::string(1, static_cast<char>('A' + DosGetDrive())) + ":\\" + dir;
    }
    // The drive entries the map gives, in letter order.
    static std::vector<std::string> DriveEntries()
    {
        std::vector<std::string> out;
        // Bit 0 of the mask is drive A, so bit 3 gives "[-d-]".
        for (int d = 0; d < 26; ++d)
            if (DosDriveMask() & (1UL << d))
                out.push_back(std::string("[-") + static_cast<char>('a' + d) + "-]");
        return out;
    }
    fs::path root;
    HWND dialog = 0, files = 0, dirs = 0, sorted = 0, path = 0;
};

TEST_F(DirListTest, ListsFilesThenDirectoriesThenDrivesAndEntersTheDirectory)
{
    char spec[DOS_MAX_PATH + 1] = "D:\\PICS\\*.*";
    ASSERT_TRUE(DlgDirList(dialog, spec, 105, 107, DDL_DIRECTORY | DDL_DRIVES));
    // The box is unsorted, so this is the order of insertion. SEA.TIF comes before SUN.PCX
    // although it was created later, so the files are put in by name.
    std::vector<std::string> expected{"SEA.TIF", "SUN.PCX", "[..]", "[OLD]"};
    for (const std::string& d : DriveEntries())
        expected.push_back(d);
    EXPECT_EQ(Items(files), expected);
    // The buffer is cut down to the pattern once the directory has been entered.
    EXPECT_STREQ(spec, "*.*");
    EXPECT_EQ(CurrentDir(), "D:\\PICS");
    EXPECT_EQ(TextOf(path), "D:\\PICS");
}

TEST_F(DirListTest, FilesByPatternAndDirectoriesOnlyAsTheFileDialogsAskThem)
{
    char spec[DOS_MAX_PATH + 1] = "D:\\*.PCX";
    ASSERT_TRUE(DlgDirList(dialog, spec, 105, 107, 0));
    EXPECT_EQ(Items(files), (std::vector<std::string>{"A.PCX", "B.PCX"}));
    EXPECT_STREQ(spec, "*.PCX");
    // The buffer still holds "*.PCX" from the call before, yet PICS and WORK are listed: the
    // pattern filters files, not directories. These flags leave the files out, and the root has no
    // "[..]".
    ASSERT_TRUE(DlgDirList(dialog, spec, 162, 107, 0xC010));
    std::vector<std::string> expected{"[PICS]", "[WORK]"};
    for (const std::string& d : DriveEntries())
        expected.push_back(d);
    EXPECT_EQ(Items(dirs), expected);
    EXPECT_EQ(TextOf(path), "D:\\");
}

TEST_F(DirListTest, SortedListSortsTheEntriesAndANamedDirectoryIsEntered)
{
    // A name without wildcards that matches a directory is entered and the pattern becomes "*.*".
    // The label id of 0 below means that no path is shown.
    char spec[DOS_MAX_PATH + 1] = "pics";
    ASSERT_TRUE(DlgDirList(dialog, spec, 302, 0, DDL_DIRECTORY));
    EXPECT_STREQ(spec, "*.*");
    EXPECT_EQ(CurrentDir(), "D:\\PICS");
    // Compared without case, "[" sorts before the letters.
    EXPECT_EQ(Items(sorted), (std::vector<std::string>{"[..]", "[OLD]", "SEA.TIF", "SUN.PCX"}));
}

TEST_F(DirListTest, MissingDirectoryChangesNothing)
{
    char spec[DOS_MAX_PATH + 1] = "D:\\PICS\\*.*";
    // A successful call first sets the directory and the list, so that the failing one has
    // something it could spoil.
    ASSERT_TRUE(DlgDirList(dialog, spec, 105, 107, 0));
    char bad[DOS_MAX_PATH + 1] = "D:\\NOWHERE\\*.PCX";
    EXPECT_FALSE(DlgDirList(dialog, bad, 105, 107, 0));
    EXPECT_STREQ(bad, "D:\\NOWHERE\\*.PCX");
    EXPECT_EQ(CurrentDir(), "D:\\PICS");
    EXPECT_EQ(Items(files).size(), 2u);
    char noDrive[DOS_MAX_PATH + 1] = "Q:*.*";
    EXPECT_FALSE(DlgDirList(dialog, noDrive, 105, 107, 0));
    EXPECT_FALSE(DlgDirList(dialog, spec, 999, 107, 0));
}

TEST_F(DirListTest, SelectGivesDirectoriesDrivesAndFilesAsNames)
{
    char spec[DOS_MAX_PATH + 1] = "*.*";
    ASSERT_TRUE(DlgDirList(dialog, spec, 105, 0, DDL_DIRECTORY | DDL_DRIVES));
    char out[DOS_MAX_PATH + 1] = "unchanged";
    // Nothing is selected yet. A selected file also gives FALSE, so the untouched buffer is what
    // tells the two apart.
    EXPECT_FALSE(DlgDirSelect(dialog, out, 105));
    EXPECT_STREQ(out, "unchanged");
    struct Case {
        const char* entry;
        const char* name;
        BOOL isDirectory;
    };
    for (const Case& c : {Case{"[PICS]", "PICS\\", TRUE}, Case{"[-d-]", "D:", TRUE},
                          Case{"NOTES.TXT", "NOTES.TXT", FALSE}}) {
        // Starting from -1 searches the list from its first entry, whatever the previous case
        // selected.
        SendMessage(files, LB_SELECTSTRING, static_cast<WPARAM>(-1), PointerToLParam(c.entry));
        EXPECT_EQ(DlgDirSelect(dialog, out, 105), c.isDirectory) << c.entry;
        // A directory gets a trailing backslash and a drive its colon, so a pattern can be
        // appended directly to either.
        EXPECT_STREQ(out, c.name);
    }
}

}  // namespace

// The dispatch's choices and its guards of the files on disk: a failed save
// leaves the file as it was, and no save touches an unrelated file.
#include "picture_fixture.h"

#include "picture_files.h"
#include "platform.h"

#include <dirent.h>
#include <sys/stat.h>

namespace {

// The reader goes by a known ending first, in either letter case, and rewrites the code to match:
// A.tif with FORMAT_PCX settles on FORMAT_TIFF_COMPRESSED, while a TIFF code already given is
// kept. An unknown ending falls back on the code, and FORMAT_EPS then finds no reader and stays as
// it was.
TEST(PictureDispatch, ReaderByEndingAndFormatCode)
{
    const struct {
        const char* name;
        WORD code;
        PictureReader reader;
        WORD settled;
    } kCases[] = {
        {"C:\\P\\A.PCX", FORMAT_TIFF_COMPRESSED, READER_PCX, FORMAT_PCX},
        {"C:\\P\\A.tif", FORMAT_PCX, READER_TIFF, FORMAT_TIFF_COMPRESSED},
        {"C:\\P\\A.TIF", FORMAT_TIFF_UNCOMPRESSED, READER_TIFF, FORMAT_TIFF_UNCOMPRESSED},
        {"C:\\P\\A.QDV", FORMAT_PCX, READER_QDV, FORMAT_PCX},
        {"C:\\P\\A.RAW", FORMAT_PCX, READER_RAW, FORMAT_PCX},
        {"C:\\X.Y\\clipbrd.tmp", FORMAT_PCX, READER_CLIPBOARD, FORMAT_PCX},
        {"C:\\P\\A.DAT", FORMAT_TIFF_UNCOMPRESSED, READER_TIFF, FORMAT_TIFF_UNCOMPRESSED},
        {"C:\\P\\A.DAT", FORMAT_PCX, READER_PCX, FORMAT_PCX},
        {"C:\\P\\A.DAT", FORMAT_EPS, READER_NONE, FORMAT_EPS},
    };
    for (const auto& c : kCases) {
        WORD code = c.code;
        EXPECT_EQ(ChooseReader(c.name, &code), c.reader) << c.name;
        EXPECT_EQ(code, c.settled) << c.name;
    }
    EXPECT_EQ(ChooseWriter("C:\\A.BMP", FORMAT_PCX), WRITER_BMP);
    EXPECT_EQ(ChooseWriter("C:\\A.EPS", FORMAT_PCX), WRITER_EPS);
    EXPECT_EQ(ChooseWriter("C:\\A.XYZ", FORMAT_PCX), WRITER_PCX);
    // Unlike the reader's choice, a TIFF code here wins over the PCX ending.
    EXPECT_EQ(ChooseWriter("C:\\A.PCX", FORMAT_TIFF_UNCOMPRESSED), WRITER_TIFF);
}

// The ending is looked for after the last backslash, from the last dot on. PIC in folder A.B has
// no dot of its own, so .BAK is appended instead of the path being cut to C:\A.BAK.
TEST(PictureDispatch, BackupLivesBesideTheFile)
{
    const struct {
        const char* name;
        const char* backup;
    } kCases[] = {
        {"C:\\A.B\\PIC.PCX", "C:\\A.B\\PIC.BAK"},
        {"C:\\A.B\\PIC", "C:\\A.B\\PIC.BAK"},
        {"C:\\DIR\\PIC.X.TIF", "C:\\DIR\\PIC.X.BAK"},
        {"PIC.PCX", "PIC.BAK"},
    };
    for (const auto& c : kCases) {
        char backup[IMAGE_NAME_SIZE];
        ASSERT_TRUE(MakeBackupName(c.name, backup, sizeof backup));
        EXPECT_STREQ(backup, c.backup);
    }
}

class SaveGuard : public PictureTest {
protected:
    // The names in the folder, sorted.
    std::vector<std::string> Names(const std::string& folder)
    {
        // A folder that can't be opened gives an empty list, as an empty one does. Sorting is
        // needed because readdir promises no order; skipping dot names also drops the . and ..
        // entries.
        std::vector<std::string> names;
        if (DIR* d = opendir(HostPath(folder).c_str())) {
            while (dirent* e = readdir(d)) {
                if (e->d_name[0] != '.')
                    names.push_back(e->d_name);
            }
            closedir(d);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SaveGuard, SavingInADottedFolderLeavesOtherFilesAlone)
{
    mkdir(HostPath("A.B").c_str(), 0755);
    // A.BAK is the name that cutting at the folder's dot would produce, and PIC.BAK is the
    // ordinary backup name already taken; the first save may change neither.
    WriteFile(HostPath("A.BAK"), "unrelated");
    WriteFile(HostPath("A.B/PIC.BAK"), "the user's own");
    WriteFile(HostPath("A.B/PIC.PCX"), "old picture");
    Place(0, ColourPicture(9, 4));
    ASSERT_TRUE(Save(0, DosPath("A.B/PIC.PCX"), FORMAT_PCX));
    EXPECT_EQ(ReadFile(HostPath("A.BAK")), "unrelated");
    EXPECT_EQ(ReadFile(HostPath("A.B/PIC.BAK")), "the user's own");
    EXPECT_EQ(Names("A.B"), (std::vector<std::string>{"PIC.BAK", "PIC.PCX"}));
    EXPECT_EQ(ReadFile(HostPath("A.B/PIC.PCX")).substr(0, 2), "\x0a\x05");
    // Here the target itself bears the backup name, and the save has to replace it without leaving
    // a further file.
    ASSERT_TRUE(Save(0, DosPath("A.B/PIC.BAK"), FORMAT_PCX));
    EXPECT_EQ(Names("A.B"), (std::vector<std::string>{"PIC.BAK", "PIC.PCX"}));
}

TEST_F(SaveGuard, FailedSavesLeaveTheFileAsItWas)
{
    mkdir(HostPath("D").c_str(), 0755);
    Place(0, ColourPicture(300, 200));
    const struct {
        const char* name;
        WORD code;
        long long writeLimit;  // -1: none
        bool failRename;
        const char* text;
    } kCases[] = {
        {"D/P.PCX", FORMAT_PCX, 2000, false, "Out of disk space."},
        {"D/P.PCX", FORMAT_PCX, 20, false, "Out of disk space for"},
        {"D/P.TIF", FORMAT_TIFF_COMPRESSED, 3000, false, "Disk full writing TIFF strip"},
        {"D/P.TIF", FORMAT_TIFF_UNCOMPRESSED, 4, false, "Disk full writing TIFF header"},
        {"D/P.TIF", FORMAT_TIFF_UNCOMPRESSED, -1, true, "Can't rename file"},
        {"D/P.BMP", FORMAT_PCX, -1, false, "cannot be saved in BMP format"},
        {"D/P.EPS", FORMAT_PCX, 20000, false, "Out of disk space."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.text);
        // The BMP case starts with no file, so it checks that a refused save creates none; the
        // others start with one that must survive.
        const bool existed = std::string(c.name).find(".BMP") == std::string::npos;
        if (existed)
            WriteFile(HostPath(c.name), "the old file");
        if (c.writeLimit >= 0)
            PlatformFaultSetWriteLimit(c.writeLimit);
        if (c.failRename)
            PlatformFaultArm(FAULT_RENAME, 0, 100);
        TearDownBoxes();
        EXPECT_FALSE(Save(0, DosPath(c.name), c.code));
        // Cleared at once so that no fault reaches the next case.
        PlatformFaultClearAll();
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_NE(Boxes()[0].find(c.text), std::string::npos) << Boxes()[0];
        if (existed) {
            EXPECT_EQ(ReadFile(HostPath(c.name)), "the old file");
            // A single name shows that no temporary or backup file was left behind. Removing the
            // file then gives the next case an empty folder.
            EXPECT_EQ(Names("D").size(), 1u) << Names("D").back();
            std::remove(HostPath(c.name).c_str());
        } else {
            EXPECT_TRUE(Names("D").empty());
        }
    }
}

// Calls SaveImageFile directly because Save passes FALSE as the last argument. Boxes are answered
// with OK, which isn't Yes, so the save must refuse; ok starts TRUE so that an untouched value
// would fail.
TEST_F(SaveGuard, OverwriteNeedsYes)
{
    WriteFile(HostPath("Q.PCX"), "keep me");
    Place(0, GreyRampPicture(5, 5));
    BOOL ok = TRUE;
    AnsweringBoxes([&] { ok = SaveImageFile(0, &ImageSlots[0], DosPath("Q.PCX").c_str(), nullptr, FORMAT_PCX, TRUE); });
    EXPECT_FALSE(ok);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("exists.  Overwrite it?"), std::string::npos);
    EXPECT_EQ(ReadFile(HostPath("Q.PCX")), "keep me");
}

}  // namespace

namespace {

// Stands in for the main window: the progress report number CancelAt
// presses Cancel.
int ProgressReports = 0;
// 0 never cancels, since the count is raised before the comparison and so starts at 1.
int CancelAt = 0;
// WM_NULL is what counts as a report; other messages skip the increment. The cancel request is a
// bit in the shared ModeWordB, which the tests zero between operations.
LRESULT CancellingWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NULL && ++ProgressReports == CancelAt)
        ModeWordB |= kCancelRequested;
    return DefWindowProc(window, message, wParam, lParam);
}

int Beeps = 0;
void CountBeep(UINT, void*) { Beeps++; }

class CancelTest : public SaveGuard {
protected:
    // The base SetUp comes first because the window uses Startup.instance and the base also zeroes
    // ModeWordB. CancelAt isn't reset here, so each test sets its own.
    void SetUp() override
    {
        SaveGuard::SetUp();
        WNDCLASS wc = {};
        wc.lpfnWndProc = CancellingWindow;
        wc.hInstance = Startup.instance;
        wc.lpszClassName = "CancelTest";
        RegisterClass(&wc);
        Startup.mainWindow = CreateWindow("CancelTest", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, Startup.instance, nullptr);
        ModeWordA |= kInfoLineHelp;
        ProgressReports = 0;
        Beeps = 0;
        UserSetBeepHook(CountBeep, nullptr);
    }
    void TearDown() override
    {
        UserSetBeepHook(nullptr, nullptr);
        ModeWordA &= ~kInfoLineHelp;
        ModeWordB = 0;
        SaveGuard::TearDown();
    }
};

TEST_F(CancelTest, CancelledLoadLeavesNoImageAndCancelledSaveNoFile)
{
    for (WORD code : {FORMAT_PCX, FORMAT_TIFF_COMPRESSED}) {
        const std::string name = code == FORMAT_PCX ? "C.PCX" : "C.TIF";
        // Lets this first save finish; after one round CancelAt is still 3.
        CancelAt = 0;
        Place(0, ColourPicture(40, 4000));
        ASSERT_TRUE(Save(0, DosPath(name), code));
        const std::string saved = ReadFile(HostPath(name));

        ProgressReports = 0;
        CancelAt = 3;
        WORD loaded = code;
        EXPECT_FALSE(Load(1, DosPath(name), &loaded));
        EXPECT_EQ(ImageSlots[1].pixels, 0);
        EXPECT_EQ(Beeps, 1);
        // A request left over from the load would otherwise stand when the save begins.
        ModeWordB = 0;

        ProgressReports = 0;
        // A different picture from the one on disk, so a file overwritten by the cancelled save
        // would no longer equal the saved bytes.
        Place(0, GreyRampPicture(40, 4000));
        EXPECT_FALSE(Save(0, DosPath(name), code));
        EXPECT_EQ(Beeps, 2);
        // Comparing inside EXPECT_TRUE keeps a failure from printing both files, each made from
        // 160000 pixels.
        EXPECT_TRUE(ReadFile(HostPath(name)) == saved);
        EXPECT_EQ(Names("").size(), 1u);
        EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
        ModeWordB = 0;
        Beeps = 0;
        std::remove(HostPath(name).c_str());
    }
}

TEST_F(CancelTest, CancelledEpsSaveLeavesTheFileAsItWas)
{
    WriteFile(HostPath("C.EPS"), "the old file");
    Place(0, GreyRampPicture(40, 4000));
    // ProgressReports is 0 from SetUp, so the third report of this save cancels it. A cancel shows
    // as one beep and no box, whereas the failed saves above show one box.
    CancelAt = 3;
    EXPECT_FALSE(Save(0, DosPath("C.EPS"), FORMAT_PCX));
    EXPECT_EQ(Beeps, 1);
    EXPECT_EQ(ReadFile(HostPath("C.EPS")), "the old file");
    EXPECT_EQ(Names("").size(), 1u);
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
}

}  // namespace

// Registration, the swap files' life, the settings and the export table.
#include "vnxlib_fixture.h"

#include <fstream>

using namespace vnxtest;

namespace {

// Drives registration, the swap files' lifetime, the dwtemp setting, the free-space totals and the
// export table through the public calls. Each fixture test starts with no client and with dwtemp
// naming one fresh folder. A test that needs other folders sets dwtemp before it registers,
// because the first registration creates the swap files. Register records its clients so that
// TearDown can exit those still left.
class VnxClients : public VnxTest {};

TEST_F(VnxClients, FifteenClientsRegisterAndTheSixteenthIsRefused)
{
    // Slots are filled from the lowest number up, so the client number equals i.
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(Register(HINSTANCE(kInstance + i)), i);
    EXPECT_EQ(VNXVIRTUALINIT(HINSTANCE(kInstance + 15)), -1);
    // A slot given back is taken again by the next client.
    Exit(3);
    EXPECT_EQ(Register(HINSTANCE(kInstance + 20)), 3);
}

TEST_F(VnxClients, InitSubFindsTheRegisteredInstance)
{
    // With no client registered, the lookup ends before any instance is compared.
    EXPECT_EQ(VNXVIRTUALINITSUB(kInstance), -1);  // no client yet
    int first = Register(kInstance);
    int second = Register(HINSTANCE(kInstance + 1));
    EXPECT_EQ(VNXVIRTUALINITSUB(HINSTANCE(kInstance + 1)), second);
    EXPECT_EQ(VNXVIRTUALINITSUB(kInstance), first);
    EXPECT_EQ(VNXVIRTUALINITSUB(HINSTANCE(kInstance + 9)), -1);
    EXPECT_EQ(VNXVIRTUALINIT(0), -1);
}

TEST_F(VnxClients, SwapFilesLastUntilTheLastClientLeavesEvenWithBlocksLeft)
{
    int first = Register(kInstance);
    int second = Register(HINSTANCE(kInstance + 1));
    ASSERT_EQ(folder.SwapFiles().size(), 1u);
    HANDLE kept = Written(first, 5000, 1);
    HANDLE forgotten = Written(second, 3000, 2);  // never freed
    // Both blocks are dirty, so each is stored before its global memory goes. The later read of
    // the kept block has to come from a store.
    VNXVIRTUALDISCARD(first, kept);
    VNXVIRTUALDISCARD(second, forgotten);
    Exit(second);
    EXPECT_EQ(folder.SwapFiles().size(), 1u);
    EXPECT_TRUE(ReadsBack(first, kept, 5000, 1));
    // This exit also frees the kept block, which is still allocated, before the files are deleted.
    Exit(first);
    EXPECT_TRUE(folder.SwapFiles().empty());
    // A new first client starts afresh.
    int again = Register();
    EXPECT_EQ(again, 0);
    EXPECT_EQ(folder.SwapFiles().size(), 1u);
}

TEST_F(VnxClients, SwapFoldersThatCannotHoldFilesMakeRegistrationFail)
{
    TempFolder other;
    std::ofstream(other.host + "/PLAIN") << "x";
    const std::string cases[] = {
        folder.dos + "\\MISSING",             // no such folder
        other.dos + "\\PLAIN",                // a file, not a folder
        folder.dos + ";" + folder.dos + "\\MISSING",  // the second one fails
    };
    // In the third case a file may already exist in the good folder when the second folder fails,
    // so the check for leftovers matters most there.
    for (const std::string& dwtemp : cases) {
        SetVnxlib("dwtemp", dwtemp.c_str());
        EXPECT_EQ(VNXVIRTUALINIT(kInstance), -1) << dwtemp;
        EXPECT_TRUE(folder.SwapFiles().empty()) << dwtemp;  // nothing left behind
    }
    SetVnxlib("dwtemp", folder.dos.c_str());
    EXPECT_EQ(Register(), 0);  // the library is in a clean state again
}

TEST_F(VnxClients, EachFolderGetsOneSwapFileOfItsOwn)
{
    TempFolder second;
    // Named twice (also in another spelling): still one file there.
    std::string list = folder.dos + ";" + second.dos + "\\;" + folder.dos + "\\";
    SetVnxlib("dwtemp", list.c_str());
    // A file of another user of the folder under the first name is left alone.
    std::ofstream(folder.host + "/~VME0001.TMP") << "not ours";
    ASSERT_EQ(Register(), 0);
    // SwapFiles goes by the ~VME prefix, so the count is the foreign file plus the library's own.
    EXPECT_EQ(folder.SwapFiles().size(), 2u);
    EXPECT_EQ(second.SwapFiles().size(), 1u);
    std::ifstream kept(folder.host + "/~VME0001.TMP");
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "not ours");
}

TEST_F(VnxClients, DwtempValuesThatAreNoPathsMeanTheTemporaryFolder)
{
    TempFolder temp;
    setenv("TEMP", temp.host.c_str(), 1);
    // Exit removes the only client in each round, so the next Register starts the library anew
    // with the next value and again answers 0.
    for (const char* value : {"", "<>|", "  ;  "}) {
        SetVnxlib("dwtemp", value);
        ASSERT_EQ(Register(), 0) << value;
        EXPECT_EQ(temp.SwapFiles().size(), 1u) << value;
        Exit(0);
        EXPECT_TRUE(temp.SwapFiles().empty()) << value;
    }
    unsetenv("TEMP");
}

TEST_F(VnxClients, TwoFoldersOnOneDriveCountItsFreeSpaceOnce)
{
    TempFolder second;
    SetVnxlib("dwtemp", (folder.dos + ";" + second.dos).c_str());
    // Both folders report 4,194,304 free bytes. Adding them per folder instead of per drive would
    // give 8,388,608.
    PlatformFaultSetDiskFree(4 << 20);
    int c = Register();
    EXPECT_EQ(VIRTTOTALSIZE(), DWORD(4 << 20));
    EXPECT_EQ(VNXVIRTUALCOMPACT(c, 0), DWORD(4 << 20));
}

TEST_F(VnxClients, FreeSpaceOfManyLargeDrivesIsHeldAtTheLargestCount)
{
    TempFolder d, e, f, g;
    std::string drives = "D=" + d.host + ";E=" + e.host + ";F=" + f.host + ";G=" + g.host;
    PlatformSettingOverride("Drives", drives.c_str());
    SetVnxlib("dwtemp", "D:\\;E:\\;F:\\;G:\\");
    // Four drives of 2,147,418,112 bytes make 8,589,672,448, more than a DWORD holds. Both queries
    // must answer the limit, not a wrapped sum.
    PlatformFaultSetDiskFree(0x7FFF0000LL);  // each drive as large as DOS can tell
    int c = Register();
    ASSERT_EQ(c, 0);
    EXPECT_EQ(VIRTTOTALSIZE(), 0xFFFFFFFFu);
    EXPECT_EQ(VNXVIRTUALCOMPACT(c, 0), 0xFFFFFFFFu);
    // More than one drive can take, less than all of them.
    EXPECT_NE(VNXVIRTUALALLOC(c, 0, 0xC0000000u), 0);
}

struct ExportCase {
    const char* name;
    WORD ordinal;
    FARPROC function;
};

TEST(VnxModule, ExportsAreFoundByNameAndFixedOrdinal)
{
    // The list repeats the module's table on purpose: renumbering a row there fails here.
    const ExportCase cases[] = {
        {"VNXVIRTUALNOTIFY", 1, ExportProc(&VNXVIRTUALNOTIFY)},
        {"VNXVIRTUALINIT", 2, ExportProc(&VNXVIRTUALINIT)},
        {"VNXVIRTUALEXIT", 3, ExportProc(&VNXVIRTUALEXIT)},
        {"VNXVIRTUALALLOC", 4, ExportProc(&VNXVIRTUALALLOC)},
        {"VNXVIRTUALFREE", 5, ExportProc(&VNXVIRTUALFREE)},
        {"VNXVIRTUALLOCK", 6, ExportProc(&VNXVIRTUALLOCK)},
        {"VNXVIRTUALUNLOCK", 7, ExportProc(&VNXVIRTUALUNLOCK)},
        {"VNXVIRTUALDIRTY", 8, ExportProc(&VNXVIRTUALDIRTY)},
        {"VNXVIRTUALCOMPACT", 9, ExportProc(&VNXVIRTUALCOMPACT)},
        {"VNXVIRTUALDISCARD", 10, ExportProc(&VNXVIRTUALDISCARD)},
        {"VNXVIRTUALINITSUB", 11, ExportProc(&VNXVIRTUALINITSUB)},
        {"VIRTRECALCDISKSPACE", 12, ExportProc(&VIRTRECALCDISKSPACE)},
        {"VIRTTOTALSIZE", 13, ExportProc(&VIRTTOTALSIZE)},
        {"VNXVIRTUALSIZE", 14, ExportProc(&VNXVIRTUALSIZE)},
        {"VNXVIRTUALREALLOC", 15, ExportProc(&VNXVIRTUALREALLOC)},
        {"VIRTUALDUMP", 16, ExportProc(&VIRTUALDUMP)},
    };
    HINSTANCE library = LoadLibrary("VNXLIB.DLL");
    // LoadLibrary reports errors as values below 32.
    ASSERT_GE(library, 32);
    for (const ExportCase& c : cases) {
        // MAKEINTRESOURCE puts the ordinal where the name pointer goes, so this lookup is by
        // number.
        EXPECT_EQ(GetProcAddress(library, MAKEINTRESOURCE(c.ordinal)), c.function) << c.name;
        EXPECT_EQ(GetProcAddress(library, c.name), c.function) << c.name;
    }
    FreeLibrary(library);
}

}  // namespace

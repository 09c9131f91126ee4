// Disk free space, find first / find next, rename and delete, device control.
#include "../../kernel/tests/file_fixture.h"
#include "ems.h"

#include <cstring>
#include <sys/stat.h>

namespace {

// Checks the DOS file services on a scratch drive by calling them with DOS paths and comparing
// return codes, records and the host files left behind. Tables of cases drive the injected
// disk-space, search and refused-rename checks, each case carrying its own expected result. Disk
// size and rename failure can be injected through the platform's fault hooks; one test reads the
// real disk instead and so checks limits, not exact figures. The searches use a second fixture
// with a fixed set of files.
class DosServicesTest : public ScratchDrive {};

TEST_F(DosServicesTest, DiskFreeReportsTheInjectedFigureIn16BitFields)
{
    struct Case {
        long long bytes;
        WORD sectorsPerCluster;
        WORD clusters;
    };
    // 1000000 / 512 gives 1953 whole sectors. 100 MB is 204800 sectors, too many for 16 bits until
    // four share a cluster: 204800 / 4 = 51200. 10 GB would still need 327680 clusters at 64
    // sectors each, so the count stops at 65535.
    const Case cases[] = {
        {0, 1, 0},
        {1000000, 1, 1953},
        {100LL << 20, 4, 51200},
        {10LL << 30, 64, 0xFFFF},  // saturates rather than wraps
    };
    for (const Case& item : cases) {
        PlatformFaultSetDiskFree(item.bytes);
        DOSDISKFREE free;
        ASSERT_TRUE(DosGetDiskFree(0, &free)) << item.bytes;
        EXPECT_EQ(free.wSectorsPerCluster, item.sectorsPerCluster) << item.bytes;
        EXPECT_EQ(free.wBytesPerSector, 512) << item.bytes;
        EXPECT_EQ(free.wAvailableClusters, item.clusters) << item.bytes;
        EXPECT_EQ(free.wTotalClusters, item.clusters) << item.bytes;
    }
}

TEST_F(DosServicesTest, RealDiskFreeFitsASigned32BitByteCount)
{
    DOSDISKFREE free;
    ASSERT_TRUE(DosGetDiskFree(4, &free));  // D:
    EXPECT_EQ(free.wBytesPerSector, 512);
    EXPECT_LE(free.wAvailableClusters, free.wTotalClusters);
    // 1LL makes the product 64-bit. The largest figures of the table above, 64 * 512 * 65535 =
    // 2147450880, stay just under the limit of 2147483647.
    long long clusterBytes = 1LL * free.wSectorsPerCluster * free.wBytesPerSector;
    EXPECT_LE(clusterBytes * free.wTotalClusters, 0x7FFFFFFFLL);
    EXPECT_FALSE(DosGetDiskFree(17, &free));  // Q: is not mapped
    EXPECT_FALSE(DosGetDiskFree(0, nullptr));
}

// Fills the drive with names that try the matching: mixed case, no extension, names too long for
// 8.3, and two that differ only in case and must be listed once.
class FindFileTest : public ScratchDrive {
protected:
    void SetUp() override
    {
        ScratchDrive::SetUp();
        MakeFile("A.PCX", "12345");
        MakeFile("b.pcx");
        MakeFile("dup.txt");
        MakeFile("DUP.TXT");
        MakeFile("readme");
        MakeFile("Long name.pcx");   // not an 8.3 name: never listed
        MakeFile("TOOLONGNAME.PCX");
        MakeFile("photo.tiff");
        MakeFile("Sub/C.PCX");
        chmod(Host("b.pcx").c_str(), 0444);
    }

    // Every name find first / find next give, as "NAME:attribute".
    std::vector<std::string> List(const char* spec, WORD attributes)
    {
        std::vector<std::string> found;
        DOSFINDDATA find;
        // The record carries the search from call to call; any error ends the loop, so a failed
        // first call yields an empty list.
        for (int error = DosFindFirst(spec, attributes, &find); error == 0; error = DosFindNext(&find))
            found.push_back(std::string(find.szName) + ":" + std::to_string(find.bAttribute));
        return found;
    }
};

TEST_F(FindFileTest, ListsMatchingShortNamesInOrder)
{
    using Names = std::vector<std::string>;
    struct Case {
        const char* spec;
        WORD attributes;
        Names expected;
    };
    const Case cases[] = {
        {"D:\\*.PCX", 0, {"A.PCX:32", "B.PCX:33"}},
        {"*.*", DOSATTR_DIRECTORY, {"A.PCX:32", "B.PCX:33", "DUP.TXT:32", "README:32", "SUB:16"}},
        {"D:*", DOSATTR_DIRECTORY, {"README:32", "SUB:16"}},
        {"D:/*", 0, {"README:32"}},
        {"D:\\SUB\\*.*", DOSATTR_DIRECTORY, {".:16", "..:16", "C.PCX:32"}},
        {"\\sub\\??.pcx", 0, {"C.PCX:32"}},
        {"D:\\SUB\\C.PCX", DOSATTR_DIRECTORY, {"C.PCX:32"}},
        {"D:\\*.BMP", DOSATTR_DIRECTORY, {}},
        {"D:\\", DOSATTR_DIRECTORY, {}},
    };
    for (const Case& item : cases)
        EXPECT_EQ(List(item.spec, item.attributes), item.expected) << item.spec;
}

TEST_F(FindFileTest, FillsTheTransferAreaAndReportsErrors)
{
    DOSFINDDATA find;
    ASSERT_EQ(DosFindFirst("D:\\A.PCX", 0, &find), 0);
    EXPECT_EQ(DWORD{find.dwSize}, 5u);  // copied: the record is packed
    // The top seven bits hold years since 1980, so 40 stands for 2020.
    EXPECT_GE(find.wDate >> 9, 40);  // made after 2020
    EXPECT_EQ(DosFindNext(&find), DOSERR_NO_MORE_FILES);

    EXPECT_EQ(DosFindFirst("D:\\NONE\\*.*", 0, &find), DOSERR_PATH_NOT_FOUND);
    EXPECT_EQ(DosFindFirst("D:\\A.PCX\\*.*", 0, &find), DOSERR_PATH_NOT_FOUND);
    EXPECT_EQ(DosFindFirst("D:\\*.BMP", 0, &find), DOSERR_NO_MORE_FILES);
    EXPECT_EQ(DosFindFirst(nullptr, 0, &find), DOSERR_PATH_NOT_FOUND);
    EXPECT_EQ(DosFindFirst("*.*", 0, nullptr), DOSERR_PATH_NOT_FOUND);
    memset(&find, 0, sizeof find);
    EXPECT_EQ(DosFindNext(&find), DOSERR_NO_MORE_FILES);
    EXPECT_EQ(DosFindNext(nullptr), DOSERR_NO_MORE_FILES);

    // A search left unfinished does not disturb the next one.
    DOSFINDDATA first, second;
    ASSERT_EQ(DosFindFirst("D:\\*.PCX", 0, &first), 0);
    ASSERT_EQ(DosFindFirst("D:\\*.TXT", 0, &second), 0);
    ASSERT_EQ(DosFindNext(&first), 0);
    EXPECT_STREQ(first.szName, "B.PCX");
    EXPECT_EQ(DosFindNext(&second), DOSERR_NO_MORE_FILES);
}

TEST_F(DosServicesTest, RenameNeverReplacesAndHonoursTheFault)
{
    MakeFile("Photo.pcx", "image");
    MakeFile("Photo.bak", "old");
    struct Case {
        const char* from;
        const char* to;
        int error;
    };
    // The drives are compared before either name is looked up on the host, so it does not matter
    // whether C:\PHOTO.BAK exists.
    const Case refused[] = {
        {"D:\\PHOTO.PCX", "D:\\PHOTO.BAK", DOSERR_ACCESS_DENIED},
        {"D:\\PHOTO.PCX", "C:\\PHOTO.BAK", DOSERR_NOT_SAME_DEVICE},
        {"D:\\NONE.PCX", "D:\\NONE.BAK", DOSERR_FILE_NOT_FOUND},
        {"D:\\PHOTO.PCX", "D:\\NOWHERE\\PHOTO.BAK", DOSERR_PATH_NOT_FOUND},
        {"D:\\PHOTO.PCX", "D:\\..\\PHOTO.BAK", DOSERR_PATH_NOT_FOUND},
    };
    for (const Case& item : refused)
        EXPECT_EQ(DosRename(item.from, item.to), item.error) << item.to;
    EXPECT_EQ(DosRename(nullptr, "D:\\X"), DOSERR_PATH_NOT_FOUND);

    PlatformFaultArm(FAULT_RENAME, 0, 1);
    // The source exists and the new name is free, so this refusal comes from the fault, which is
    // tested ahead of the host rename.
    EXPECT_EQ(DosRename("D:\\PHOTO.PCX", "D:\\NEW.PCX"), DOSERR_ACCESS_DENIED);
    EXPECT_EQ(ReadHost("Photo.pcx"), "image");

    ASSERT_EQ(DosDelete("d:\\photo.BAK"), 0);
    EXPECT_FALSE(HostExists("Photo.bak"));
    ASSERT_EQ(DosRename("D:\\PHOTO.PCX", "D:\\Photo.Bak"), 0);
    EXPECT_EQ(ReadHost("Photo.Bak"), "image");
    ASSERT_EQ(DosRename("D:\\PHOTO.BAK", "D:\\PHOTO.BAK"), 0);  // a change of case only
    EXPECT_EQ(ReadHost("PHOTO.BAK"), "image");

    MakeFolder("Folder");
    EXPECT_EQ(DosDelete("D:\\FOLDER"), DOSERR_ACCESS_DENIED);
    EXPECT_EQ(DosDelete("D:\\NONE.PCX"), DOSERR_FILE_NOT_FOUND);
    EXPECT_EQ(DosDelete(nullptr), DOSERR_PATH_NOT_FOUND);
}

TEST_F(DosServicesTest, TheEmsDeviceOpensExactlyWhenTheManagerIsPresent)
{
    OFSTRUCT of;
    HFILE device = OpenFile("EMMXXXX0", &of, OF_READ);
    // Comparing the two, rather than expecting a device, lets the test pass with or without a
    // manager.
    EXPECT_EQ(device != HFILE_ERROR, EmsPresent() != FALSE);
    WORD word = 0;
    if (device != HFILE_ERROR) {
        ASSERT_EQ(DosIoctl(device, DOSIOCTL_GET_DEVICE_INFO, &word), 0);
        EXPECT_TRUE(word & DOSDEVICE_IS_DEVICE);
        ASSERT_EQ(DosIoctl(device, DOSIOCTL_OUTPUT_STATUS, &word), 0);
        EXPECT_EQ(word, 0xFF);
        EXPECT_EQ(_lclose(device), 0);
    }

    MakeFile("Plain.dat");
    HFILE file = _lopen("D:\\PLAIN.DAT", OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    ASSERT_EQ(DosIoctl(file, DOSIOCTL_GET_DEVICE_INFO, &word), 0);
    // Drives count from 0 in this answer, so D: is 3, where DosGetDiskFree takes 4.
    EXPECT_EQ(word, 3);  // drive D:, not a device
    EXPECT_EQ(DosIoctl(file, 0x55, &word), DOSERR_INVALID_FUNCTION);
    EXPECT_EQ(DosIoctl(file, DOSIOCTL_GET_DEVICE_INFO, nullptr), DOSERR_INVALID_FUNCTION);
    _lclose(file);
    EXPECT_EQ(DosIoctl(file, DOSIOCTL_GET_DEVICE_INFO, &word), DOSERR_INVALID_HANDLE);
}

}  // namespace

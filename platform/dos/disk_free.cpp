// Disk free space (36h), from the host file system of the drive's root or
// from the figure a test injects.
#include "dos.h"
#include "platform.h"
#include "../kernel/files/dos_path.h"

#include <sys/statvfs.h>

namespace {

constexpr unsigned long long kBytesPerSector = 512;
// 64 sectors of 512 bytes: the largest cluster of DOS's 2 GB disks, which
// keeps clusters x cluster size within a signed 32-bit value.
constexpr unsigned kMostSectorsPerCluster = 64;

WORD Saturate(unsigned long long value) { return value > 0xFFFF ? 0xFFFF : static_cast<WORD>(value); }

// The smallest cluster that counts the whole disk in 16 bits, if any does.
DOSDISKFREE Geometry(unsigned long long freeBytes, unsigned long long totalBytes)
{
    unsigned sectors = 1;
    while (sectors < kMostSectorsPerCluster && totalBytes / (kBytesPerSector * sectors) > 0xFFFF)
        sectors *= 2;
    unsigned long long cluster = kBytesPerSector * sectors;
    DOSDISKFREE result;
    result.wSectorsPerCluster = static_cast<WORD>(sectors);
    result.wAvailableClusters = Saturate(freeBytes / cluster);
    result.wBytesPerSector = static_cast<WORD>(kBytesPerSector);
    result.wTotalClusters = Saturate(totalBytes / cluster);
    return result;
}

}  // namespace

BOOL DosGetDiskFree(BYTE drive, DOSDISKFREE* lpFree)
{
    RefreshDriveMap();
    int number = drive == 0 ? CurrentDrive() : drive - 1;
    const std::string& root = DriveRoot(number);
    if (!lpFree || root.empty())
        return FALSE;
    // An injected figure stands for a disk of exactly that size, all free,
    // so that its figures do not depend on the host's disk.
    long long injected = PlatformFaultDiskFree();
    if (injected >= 0) {
        *lpFree = Geometry(static_cast<unsigned long long>(injected), static_cast<unsigned long long>(injected));
        return TRUE;
    }
    struct statvfs info;
    if (statvfs(root.c_str(), &info) != 0)
        return FALSE;
    unsigned long long unit = info.f_frsize ? info.f_frsize : info.f_bsize;
    *lpFree = Geometry(info.f_bavail * unit, info.f_blocks * unit);
    return TRUE;
}

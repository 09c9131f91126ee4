// Measuring free space.
#include "free_space.h"

#include "block_table.h"
#include "dos.h"
#include "swap_chain.h"
#include "swap_files.h"

namespace vnx {
namespace {

// Starts set, so the first MeasureIfMarked call measures.
bool g_marked = true;
long long g_available = 0;
long long g_total = 0;

long long DriveFreeBytes(BYTE drive)
{
    DOSDISKFREE free;
    if (!DosGetDiskFree(drive, &free))
        return 0;
    // Widened before multiplying, since a large drive's byte count does not fit in 32 bits.
    return (long long)free.wSectorsPerCluster * free.wBytesPerSector * free.wAvailableClusters;
}

}  // namespace

void MarkForMeasure() { g_marked = true; }

void MeasureIfMarked()
{
    if (g_marked)
        MeasureFreeSpace();
}

void MeasureFreeSpace()
{
    long long available = 0;
    long long total = 0;
    // Indexed by drive number, 1 for A: to 26 for Z:. When two files share a drive, the first gets
    // all its free bytes and the second 0.
    bool counted[27] = {};
    for (int file = 0; file < SwapFileCount(); ++file) {
        BYTE drive = SwapFileDrive(file);
        long long free = 0;
        if (drive < sizeof counted && !counted[drive]) {
            counted[drive] = true;
            free = DriveFreeBytes(drive);
        }
        SwapFileAt(file).freeBytes = free;
        available += free;
        total += free;
    }
    for (unsigned index = 0; index < TableCapacity(); ++index) {
        const BlockEntry& entry = Entry(WORD(index));
        if (!(entry.owner & kInUse))
            continue;
        // A block without a file copy may still need its size on disk, so the result can fall
        // below 0.
        if (!(entry.place & kInSwapFile)) {
            available -= entry.size;
        } else if (IsLastOfFile(WORD(index))) {
            // File bytes past the last block can be reused: a 5000-byte file whose last block ends
            // at 3000 adds 2000. A head entry stands in for an empty file, so each file's size is
            // counted once.
            long long size = SwapFileSize(FileOf(entry));
            long long trailing = size > EndOf(entry) ? size - EndOf(entry) : 0;
            available += trailing;
            SwapFileAt(FileOf(entry)).freeBytes += trailing;
            total += size;
        } else {
            available += (long long)Entry(entry.next).position - EndOf(entry);
        }
    }
    g_available = available;
    g_total = total;
    g_marked = false;
}

long long BytesAvailable() { return g_available; }

void ChangeBytesAvailable(long long change) { g_available += change; }

long long TotalBytes() { return g_total; }

DWORD Saturated(long long bytes)
{
    if (bytes <= 0)
        return 0;
    return bytes >= 0xFFFFFFFFLL ? 0xFFFFFFFFu : DWORD(bytes);
}

}  // namespace vnx

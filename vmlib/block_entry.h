// The block table's entry and the limits every part of the library shares.
#pragma once

#include "windows.h"

namespace vnx {

// "No entry" in the swap-file chain. The table never reaches 65 536 entries,
// so this index is never an entry.
constexpr WORD kNoEntry = 0xFFFF;

constexpr int kClientSlots = 16;
constexpr int kMaxClients = 15;  // slot 15 stays free: owner 15 marks swap heads
constexpr BYTE kSwapHeadOwner = 15;

constexpr unsigned kTableStep = 16;
constexpr unsigned kMinCapacity = 16;
constexpr unsigned kMaxCapacity = 65535;  // the 16-bit handle space

constexpr int kMaxSwapFiles = 4;
// The file calls move at most 65 535 bytes at once: larger blocks cannot be stored.
constexpr DWORD kLargestStorable = 65535;
constexpr DWORD kSmallBlockLimit = 1024;  // blocks up to this size go to the small-block store
constexpr DWORD kEmsBlockMin = 8192;      // band-sized blocks go to an EMS page first
constexpr DWORD kEmsBlockMax = 16383;

// Owner flags.
constexpr BYTE kOwnerMask = 0x0F;
constexpr BYTE kFileMask = 0x30;
constexpr int kFileShift = 4;
constexpr BYTE kInUse = 0x40;
constexpr BYTE kDirty = 0x80;  // the copy in memory differs from the stored copy

// Place flags.
constexpr BYTE kDirtyOnLock = 0x01;
constexpr BYTE kInGlobal = 0x02;
constexpr BYTE kInSwapFile = 0x04;
constexpr BYTE kInSmallStore = 0x08;
constexpr BYTE kInEms = 0x20;

struct BlockEntry {
    WORD next;      // swap-file chain
    WORD previous;
    WORD memory;    // global handle, or EMS page + 1; 0: not in memory
    BYTE owner;     // owner flags
    BYTE place;     // place flags
    DWORD position; // of the copy in its swap file
    DWORD size;
};
static_assert(sizeof(BlockEntry) == 16, "entries keep their 16-byte layout");

inline int OwnerOf(const BlockEntry& entry) { return entry.owner & kOwnerMask; }
inline int FileOf(const BlockEntry& entry) { return (entry.owner & kFileMask) >> kFileShift; }
inline void SetFile(BlockEntry& entry, int file)
{
    entry.owner = static_cast<BYTE>((entry.owner & ~kFileMask) | ((file << kFileShift) & kFileMask));
}
inline bool IsDirty(const BlockEntry& entry) { return (entry.owner & kDirty) != 0; }
inline bool HasStoredCopy(const BlockEntry& entry) { return (entry.place & (kInSwapFile | kInSmallStore)) != 0; }
inline DWORD EndOf(const BlockEntry& entry) { return entry.position + entry.size; }

}  // namespace vnx

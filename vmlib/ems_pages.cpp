// Expanded memory: set-up, the page table, mapping slots and reclaiming.
#include "ems_pages.h"

#include "block_table.h"
#include "dos.h"
#include "ems.h"
#include "extension_call.h"
#include "store_out.h"
#include "vnxlib_settings.h"

#include <algorithm>
#include <vector>

namespace vnx {
namespace {

constexpr BYTE kLim32 = 0x32;
// From this version on the pool starts with one page and is resized as needed; an older manager
// gets its pages once, at set-up.
constexpr BYTE kLim40 = 0x40;
constexpr unsigned kGrowPages = 7;
// One more than the growth step, so a page freed right after growing does not undo it: 8 full
// pages grow to 15, and when the ninth is freed 15 < 8 + 8 keeps them.
constexpr unsigned kShrinkSpare = 8;
constexpr int kReclaimTries = 5;
constexpr UINT kTableFlags = GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE | GMEM_NOT_BANKED;
constexpr DWORD kFrameFlags = WF_LARGEFRAME | WF_SMALLFRAME;

struct PageRecord {
    DWORD stamp;  // last use
    WORD owner;   // table entry
    WORD inUse;
};

// A slot with count 0 may still name a page: that page remains mapped there and can be used again
// without asking the manager, until the slot is given to another.
struct MappingSlot {
    LPBYTE address;
    WORD count;
    WORD pagePlusOne;  // 0: none
};

struct EmsState {
    bool inUse = false;
    WORD handle = 0;
    BYTE version = 0;
    unsigned pageBudget = 0;
    unsigned pages = 0;
    HGLOBAL table = 0;
    PageRecord* records = nullptr;
    DWORD useCounter = 0;
    MappingSlot slots[EMS_PHYSICAL_PAGES] = {};
};

EmsState g_ems;

// Windows 3 tells its mode through the Windows 3 extension library.
DWORD WindowsFlags()
{
    HINSTANCE library = LoadLibrary("QV3.DLL");
    // Values below 32 are LoadLibrary's error codes, not handles.
    if (library < 32)
        return 0;
    DWORD flags = 0;
    FARPROC entry = GetProcAddress(library, EXTENSION_ENTRY_NAME);
    if (entry)
        flags = WORD(reinterpret_cast<EXTENSIONPROC>(reinterpret_cast<void (*)()>(entry))(0, EXT_WINDOWS_FLAGS, 0, nullptr));
    FreeLibrary(library);
    return flags;
}

// The low byte is the major version. Before 3 no flags are asked for; from 3 on a large or small
// page frame must be reported.
bool WindowsOffersEms() { return LOBYTE(LOWORD(GetVersion())) < 3 || (WindowsFlags() & kFrameFlags) != 0; }

bool DriverPresent()
{
    HFILE device = _lopen("EMMXXXX0", OF_READ);
    if (device == HFILE_ERROR)
        return false;
    WORD info = 0;
    // An ordinary file could bear the driver's name, so the handle must also prove to be a device.
    bool isDevice = DosIoctl(device, DOSIOCTL_GET_DEVICE_INFO, &info) == 0 && (info & DOSDEVICE_IS_DEVICE);
    _lclose(device);
    return isDevice && EmsGetStatus() == EMS_OK;
}

// The table is unlocked so that it can move, and records is fetched anew. If resizing an existing
// table fails, the old one is locked again and keeps serving at its old size.
bool ResizeTable(unsigned pages)
{
    if (g_ems.table)
        GlobalUnlock(g_ems.table);
    HGLOBAL table = g_ems.table ? GlobalReAlloc(g_ems.table, pages * sizeof(PageRecord), kTableFlags)
                                : GlobalAlloc(kTableFlags, pages * sizeof(PageRecord));
    if (!g_ems.table)
        g_ems.table = table;
    g_ems.records = g_ems.table ? static_cast<PageRecord*>(GlobalLock(g_ems.table)) : nullptr;
    return table != 0;
}

void ForgetMappingsFrom(unsigned page)
{
    for (MappingSlot& slot : g_ems.slots)
        if (slot.pagePlusOne > page) {
            slot.count = 0;
            slot.pagePlusOne = 0;
        }
}

// Gives the manager pages back down to `pages`, and the table with them.
void ShrinkTo(unsigned pages)
{
    WORD count = WORD(pages);
    EmsReallocatePages(g_ems.handle, &count);
    g_ems.pages = count;
    ForgetMappingsFrom(count);
    ResizeTable(count);
}

void Grow()
{
    WORD unallocated = 0, total = 0;
    if (EmsGetPageCounts(&unallocated, &total) != EMS_OK)
        return;
    // With 1 page, a budget of 64 and 20 unallocated, this is min(8, 64, 21) = 8; with 3
    // unallocated it is 4.
    unsigned wanted = std::min({g_ems.pages + kGrowPages, g_ems.pageBudget, g_ems.pages + unallocated});
    if (wanted <= g_ems.pages)
        return;
    unsigned old = g_ems.pages;
    WORD count = WORD(wanted);
    if (EmsReallocatePages(g_ems.handle, &count) != EMS_OK || count <= old)
        return;
    g_ems.pages = count;
    // Each page needs a record, so pages the table cannot cover are given back.
    if (!ResizeTable(count))
        ShrinkTo(old);
}

int FirstFreePage()
{
    for (unsigned page = 0; page < g_ems.pages; ++page)
        if (!g_ems.records[page].inUse)
            return int(page);
    return -1;
}

bool Mapped(unsigned page)
{
    for (const MappingSlot& slot : g_ems.slots)
        if (slot.pagePlusOne == page + 1 && slot.count > 0)
            return true;
    return false;
}

// The least recently used page in use, unmapped and not tried yet; -1 for none.
int OldestUnmapped(const std::vector<bool>& tried)
{
    int oldest = -1;
    for (unsigned page = 0; page < g_ems.pages; ++page) {
        const PageRecord& record = g_ems.records[page];
        // A mapped page is passed over because a client may hold its address.
        if (record.inUse && !tried[page] && !Mapped(page) &&
            (oldest < 0 || record.stamp < g_ems.records[oldest].stamp))
            oldest = int(page);
    }
    return oldest;
}

// Moves the page's block to the other stores; false when it cannot be stored.
bool EvictPage(int page)
{
    WORD owner = g_ems.records[page].owner;
    BlockEntry& entry = Entry(owner);
    // A clean block has a stored copy to come back from, so its page is simply dropped. A dirty
    // one must be stored first, and until that succeeds its entry is untouched.
    if (IsDirty(entry)) {
        LPVOID bytes = EmsMap(page);
        bool stored = bytes && StoreOut(owner, bytes);
        if (bytes)
            EmsUnmap(page);
        if (!stored)
            return false;
    }
    entry.place &= static_cast<BYTE>(~kInEms);
    entry.memory = 0;
    g_ems.records[page] = PageRecord{};
    return true;
}

// A page whose block could be stored elsewhere, or -1. A page whose block
// cannot be stored (a full disk) keeps it, and the next is tried.
int ReclaimPage()
{
    std::vector<bool> tried(g_ems.pages, false);
    for (int attempt = 0; attempt < kReclaimTries; ++attempt) {
        int page = OldestUnmapped(tried);
        if (page < 0)
            return -1;
        tried[size_t(page)] = true;
        if (EvictPage(page))
            return page;
    }
    return -1;
}

}  // namespace

void EmsSetUp()
{
    g_ems = EmsState{};
    if (!WindowsOffersEms() || !DriverPresent())
        return;
    WORD unallocated = 0, total = 0;
    BYTE version = 0;
    if (EmsGetPageCounts(&unallocated, &total) != EMS_OK || EmsGetVersion(&version) != EMS_OK || version < kLim32)
        return;
    long long bytes = std::min<long long>(MaxEmsBytes(), (long long)total * EMS_PAGE_BYTES);
    // Rounded up to whole pages: 100 000 bytes make 7 pages of 16 KB.
    g_ems.pageBudget = unsigned((bytes + EMS_PAGE_BYTES - 1) / EMS_PAGE_BYTES);
    g_ems.version = version;
    unsigned first = std::min<unsigned>(version >= kLim40 ? 1 : g_ems.pageBudget, unallocated);
    LPBYTE frame = nullptr;
    if (first == 0 || EmsGetPageFrame(nullptr, &frame) != EMS_OK || !frame)
        return;
    if (EmsAllocatePages(WORD(first), &g_ems.handle) != EMS_OK)
        return;
    // Set before the table is made, because EmsRelease gives the pages back only when this is not
    // 0.
    g_ems.pages = first;
    if (!ResizeTable(first)) {
        EmsRelease();
        return;
    }
    for (int slot = 0; slot < EMS_PHYSICAL_PAGES; ++slot)
        g_ems.slots[slot].address = frame + slot * EMS_PAGE_BYTES;
    g_ems.inUse = true;
}

void EmsRelease()
{
    if (g_ems.pages)
        EmsDeallocatePages(g_ems.handle);
    if (g_ems.table) {
        GlobalUnlock(g_ems.table);
        GlobalFree(g_ems.table);
    }
    g_ems = EmsState{};
}

bool EmsInUse() { return g_ems.inUse; }

bool EmsSlotFree()
{
    for (const MappingSlot& slot : g_ems.slots)
        if (slot.count == 0)
            return true;
    return false;
}

// Tries the cheapest source first: a free page, then growth, and only then eviction of another
// block. The page comes back recorded for the entry but not mapped.
int EmsTakePage(WORD index)
{
    if (!g_ems.inUse)
        return -1;
    int page = FirstFreePage();
    if (page < 0 && g_ems.version >= kLim40 && g_ems.pages < g_ems.pageBudget) {
        Grow();
        page = FirstFreePage();
    }
    if (page < 0)
        page = ReclaimPage();
    if (page < 0)
        return -1;
    g_ems.records[page] = PageRecord{++g_ems.useCounter, index, 1};
    return page;
}

void EmsFreePage(int page)
{
    // A page of -1 is accepted, so BringIntoEms can call this even when it got none.
    if (!g_ems.inUse || page < 0 || unsigned(page) >= g_ems.pages)
        return;
    g_ems.records[page] = PageRecord{};
    for (MappingSlot& slot : g_ems.slots)
        if (slot.pagePlusOne == page + 1)
            slot.count = 0;
    if (g_ems.version < kLim40)
        return;
    unsigned highest = g_ems.pages;  // one past the highest page in use
    while (highest > 0 && !g_ems.records[highest - 1].inUse)
        --highest;
    // Only the tail can be given back. With 15 pages, a highest use of 7 shrinks the pool to 7,
    // while 8 keeps all 15. One page is kept even when none is in use.
    if (g_ems.pages >= highest + kShrinkSpare)
        ShrinkTo(std::max(highest, 1u));
}

bool EmsPageMapped(int page) { return page >= 0 && Mapped(unsigned(page)); }

LPVOID EmsMap(int page)
{
    WORD pagePlusOne = WORD(page + 1);
    for (MappingSlot& slot : g_ems.slots) {
        // Matches even at count 0, as the page is still in the frame; a second mapping of a page
        // shares the address and raises the count.
        if (slot.pagePlusOne == pagePlusOne) {
            ++slot.count;
            return slot.address;
        }
    }
    for (int physical = 0; physical < EMS_PHYSICAL_PAGES; ++physical) {
        MappingSlot& slot = g_ems.slots[physical];
        // An idle slot may be taken over, whatever page it showed before.
        if (slot.count != 0)
            continue;
        if (EmsMapPage(g_ems.handle, BYTE(physical), WORD(page)) != EMS_OK)
            return nullptr;
        slot.count = 1;
        slot.pagePlusOne = pagePlusOne;
        g_ems.records[page].stamp = ++g_ems.useCounter;
        return slot.address;
    }
    return nullptr;
}

// Only lowers the count and leaves the page in its slot. The new stamp makes its age run from the
// last release, which is what eviction goes by.
void EmsUnmap(int page)
{
    for (MappingSlot& slot : g_ems.slots) {
        if (slot.pagePlusOne == page + 1 && slot.count > 0) {
            --slot.count;
            g_ems.records[page].stamp = ++g_ems.useCounter;
            return;
        }
    }
}

}  // namespace vnx

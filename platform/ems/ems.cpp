// The expanded-memory manager: logical pages live in a memfd store and are
// mapped into the 64 KB page frame, so the frame aliases the pages.
#include "ems.h"

#include "mapped_store.h"
#include "platform.h"

#include <vector>

namespace {

// Keeps the expanded-memory state in one global record and shows pages by remapping memory, with
// nothing copied. A handle lists its store pages in logical order, and a slot notes which handle
// and logical page it shows. Apart from EmsReinitialize, the public calls go through Manager,
// which starts everything on first use. Pages must leave the frame before their store pages are
// freed, so deallocating and shrinking unmap first. EmsReinitialize clears the state, and the next
// call reads the settings again.
const WORD kPageFrameSegment = 0xD000;
const int kMaxHandles = 255;        // handles 1-255, as a byte in DX
const long kMaxSizeKB = 32768;      // the most a LIM 4.0 manager addresses
const BYTE kDefaultVersion = 0x40;

struct EmsHandle {
    bool open = false;
    std::vector<WORD> storePages;   // store page behind each logical page
};

struct EmsSlot {
    WORD handle = 0;                // 0: nothing mapped
    WORD logicalPage = 0;
};

struct EmsManager {
    bool initialised = false;
    bool present = false;
    BYTE version = kDefaultVersion;
    WORD totalPages = 0;
    std::vector<bool> storePageUsed;
    // Entry 0 stays closed, since handle 0 marks an empty slot; hence the extra element.
    EmsHandle handles[kMaxHandles + 1];
    EmsSlot slots[EMS_PHYSICAL_PAGES];
    MappedStore store;
};

EmsManager g_ems;
// Reserved once and kept, so that the frame address never changes.
BYTE* g_frame = nullptr;

BYTE* SlotAddress(int slot) { return g_frame + slot * EMS_PAGE_BYTES; }

// "EmsVersion" as decimal digits (32, 40) turned into the BCD the manager reports.
BYTE VersionFromSetting()
{
    long setting = PlatformSettingInt("EmsVersion", 40);
    if (setting < 10 || setting > 99)
        return kDefaultVersion;
    // 32 gives 3 << 4 | 2 = 0x32, and versions in this form still compare in order.
    return static_cast<BYTE>((setting / 10) << 4 | (setting % 10));
}

bool IsVersion4() { return g_ems.version >= 0x40; }

bool StartManager()
{
    if (PlatformSettingInt("Ems", 1) == 0)
        return false;
    long sizeKB = PlatformSettingInt("EmsSizeKB", 1024);
    if (sizeKB > kMaxSizeKB)
        sizeKB = kMaxSizeKB;
    // Part of a page is dropped: with 16 KB pages, 1024 KB makes 64 pages and 15 KB none, which
    // means no manager.
    long pages = sizeKB > 0 ? sizeKB * 1024 / EMS_PAGE_BYTES : 0;
    if (pages == 0 || !WindowGranuleFits(EMS_PAGE_BYTES))
        return false;
    if (!g_frame)
        g_frame = static_cast<BYTE*>(WindowReserve(EMS_PHYSICAL_PAGES * EMS_PAGE_BYTES));
    // The reserved range is inaccessible, so zero pages go in before a program can touch the
    // frame.
    if (!g_frame || !WindowMapEmpty(g_frame, EMS_PHYSICAL_PAGES * EMS_PAGE_BYTES))
        return false;
    if (!MappedStoreCreate(g_ems.store, "ems-pages", static_cast<size_t>(pages) * EMS_PAGE_BYTES))
        return false;
    g_ems.totalPages = static_cast<WORD>(pages);
    g_ems.storePageUsed.assign(static_cast<size_t>(pages), false);
    g_ems.version = VersionFromSetting();
    return true;
}

// Reads the settings at the first call; false when no manager is installed.
bool Manager()
{
    if (!g_ems.initialised) {
        // Set before starting, so a failed start is remembered and not tried again on each call.
        g_ems.initialised = true;
        g_ems.present = StartManager();
    }
    return g_ems.present;
}

WORD UnallocatedPages()
{
    WORD count = 0;
    for (bool used : g_ems.storePageUsed)
        count += used ? 0 : 1;
    return count;
}

// Turns a caller's number into its record, checking the range before the array is indexed; null
// for a closed handle.
EmsHandle* OpenHandle(WORD handle)
{
    if (handle == 0 || handle > kMaxHandles || !g_ems.handles[handle].open)
        return nullptr;
    return &g_ems.handles[handle];
}

void UnmapSlot(int slot)
{
    WindowMapEmpty(SlotAddress(slot), EMS_PAGE_BYTES);
    g_ems.slots[slot] = EmsSlot{};
}

// The handle must be open and the logical page in range, as the callers check. The slot record
// changes only once the mapping has succeeded.
bool MapSlot(int slot, WORD handle, WORD logicalPage)
{
    size_t offset = static_cast<size_t>(g_ems.handles[handle].storePages[logicalPage]) * EMS_PAGE_BYTES;
    if (!MappedStoreMapAt(g_ems.store, SlotAddress(slot), offset, EMS_PAGE_BYTES))
        return false;
    g_ems.slots[slot] = EmsSlot{handle, logicalPage};
    return true;
}

// Unmaps the physical pages that show logical pages `firstPage` and up of the handle.
void UnmapHandlePages(WORD handle, WORD firstPage)
{
    for (int slot = 0; slot < EMS_PHYSICAL_PAGES; ++slot)
        if (g_ems.slots[slot].handle == handle && g_ems.slots[slot].logicalPage >= firstPage)
            UnmapSlot(slot);
}

// Adds `count` store pages to the handle; the caller has checked that they exist.
void GrowHandle(EmsHandle& handle, WORD count)
{
    // The lowest free pages are taken, so a handle's pages may be scattered. If handle 1 holds
    // store pages 0 and 1 and handle 2 holds 2, growing handle 1 by one makes store page 3, if
    // free, its logical page 2.
    for (size_t page = 0; count > 0 && page < g_ems.storePageUsed.size(); ++page) {
        if (g_ems.storePageUsed[page])
            continue;
        g_ems.storePageUsed[page] = true;
        handle.storePages.push_back(static_cast<WORD>(page));
        --count;
    }
}

// Gives the handle's pages from `keep` on back; their contents are dropped.
void ShrinkHandle(EmsHandle& handle, size_t keep)
{
    // Working from the end leaves the numbers of the kept logical pages unchanged.
    while (handle.storePages.size() > keep) {
        WORD page = handle.storePages.back();
        MappedStoreDiscard(g_ems.store, static_cast<size_t>(page) * EMS_PAGE_BYTES, EMS_PAGE_BYTES);
        g_ems.storePageUsed[page] = false;
        handle.storePages.pop_back();
    }
}

BYTE CheckPageRequest(WORD wanted, WORD alreadyHeld)
{
    if (wanted > g_ems.totalPages)
        return EMS_ERR_TOTAL_PAGES;
    // Only growth needs free pages: going from 4 to 6 needs 2, and shrinking needs none.
    if (wanted > alreadyHeld && wanted - alreadyHeld > UnallocatedPages())
        return EMS_ERR_FREE_PAGES;
    return EMS_OK;
}

// A map saved earlier may name a handle since closed or a page since given back, so both are
// checked again; empty slots pass.
bool PageMapValid(const EmsPageMap& map)
{
    for (int slot = 0; slot < EMS_PHYSICAL_PAGES; ++slot) {
        if (map.handle[slot] == 0)
            continue;
        const EmsHandle* handle = OpenHandle(map.handle[slot]);
        if (!handle || map.logicalPage[slot] >= handle->storePages.size())
            return false;
    }
    return true;
}

}  // namespace

BOOL EmsPresent() { return Manager() ? TRUE : FALSE; }

BYTE EmsGetStatus() { return Manager() ? EMS_OK : EMS_ERR_INTERNAL; }

BYTE EmsGetPageFrame(WORD* segment, LPBYTE* frame)
{
    if (!Manager())
        return EMS_ERR_INTERNAL;
    if (segment)
        *segment = kPageFrameSegment;
    if (frame)
        *frame = g_frame;
    return EMS_OK;
}

BYTE EmsGetPageCounts(WORD* unallocated, WORD* total)
{
    if (!Manager() || !unallocated || !total)
        return EMS_ERR_INTERNAL;
    *unallocated = UnallocatedPages();
    *total = g_ems.totalPages;
    return EMS_OK;
}

BYTE EmsAllocatePages(WORD pages, WORD* handle)
{
    if (!Manager() || !handle)
        return EMS_ERR_INTERNAL;
    if (pages == 0)
        return EMS_ERR_ZERO_PAGES;
    if (BYTE status = CheckPageRequest(pages, 0); status != EMS_OK)
        return status;
    // The lowest closed number is reused. The page check has already passed, so GrowHandle finds
    // all it needs.
    for (WORD number = 1; number <= kMaxHandles; ++number) {
        if (g_ems.handles[number].open)
            continue;
        g_ems.handles[number].open = true;
        GrowHandle(g_ems.handles[number], pages);
        *handle = number;
        return EMS_OK;
    }
    return EMS_ERR_NO_HANDLES;
}

BYTE EmsMapPage(WORD handle, BYTE physicalPage, WORD logicalPage)
{
    if (!Manager())
        return EMS_ERR_INTERNAL;
    const EmsHandle* record = OpenHandle(handle);
    if (!record)
        return EMS_ERR_HANDLE;
    if (physicalPage >= EMS_PHYSICAL_PAGES)
        return EMS_ERR_PHYSICAL_PAGE;
    // Before 4.0 this value is an ordinary page number and goes on to the range check.
    if (logicalPage == EMS_UNMAP_PAGE && IsVersion4()) {
        UnmapSlot(physicalPage);
        return EMS_OK;
    }
    if (logicalPage >= record->storePages.size())
        return EMS_ERR_LOGICAL_PAGE;
    return MapSlot(physicalPage, handle, logicalPage) ? EMS_OK : EMS_ERR_INTERNAL;
}

BYTE EmsDeallocatePages(WORD handle)
{
    if (!Manager())
        return EMS_ERR_INTERNAL;
    EmsHandle* record = OpenHandle(handle);
    if (!record)
        return EMS_ERR_HANDLE;
    // The frame aliases the store, so a page left mapped could later show, and let this program
    // overwrite, another handle's data.
    UnmapHandlePages(handle, 0);
    ShrinkHandle(*record, 0);
    record->open = false;
    return EMS_OK;
}

BYTE EmsGetVersion(BYTE* version)
{
    if (!Manager() || !version)
        return EMS_ERR_INTERNAL;
    *version = g_ems.version;
    return EMS_OK;
}

BYTE EmsGetHandleCount(WORD* count)
{
    if (!Manager() || !count)
        return EMS_ERR_INTERNAL;
    *count = 0;
    for (const EmsHandle& handle : g_ems.handles)
        *count += handle.open ? 1 : 0;
    return EMS_OK;
}

BYTE EmsGetHandlePages(WORD handle, WORD* pages)
{
    if (!Manager() || !pages)
        return EMS_ERR_INTERNAL;
    const EmsHandle* record = OpenHandle(handle);
    if (!record)
        return EMS_ERR_HANDLE;
    *pages = static_cast<WORD>(record->storePages.size());
    return EMS_OK;
}

BYTE EmsGetPageMap(EmsPageMap* map)
{
    if (!Manager() || !map)
        return EMS_ERR_INTERNAL;
    for (int slot = 0; slot < EMS_PHYSICAL_PAGES; ++slot) {
        map->handle[slot] = g_ems.slots[slot].handle;
        map->logicalPage[slot] = g_ems.slots[slot].logicalPage;
    }
    return EMS_OK;
}

BYTE EmsSetPageMap(const EmsPageMap* map)
{
    if (!Manager() || !map)
        return EMS_ERR_INTERNAL;
    // The whole map is checked before the first slot changes, so a bad entry leaves the frame as
    // it was.
    if (!PageMapValid(*map))
        return EMS_ERR_PAGE_MAP;
    for (int slot = 0; slot < EMS_PHYSICAL_PAGES; ++slot) {
        if (map->handle[slot] == 0)
            UnmapSlot(slot);
        else if (!MapSlot(slot, map->handle[slot], map->logicalPage[slot]))
            return EMS_ERR_INTERNAL;
    }
    return EMS_OK;
}

BYTE EmsReallocatePages(WORD handle, WORD* pages)
{
    if (!Manager() || !pages)
        return EMS_ERR_INTERNAL;
    if (!IsVersion4())
        return EMS_ERR_FUNCTION;
    EmsHandle* record = OpenHandle(handle);
    if (!record)
        return EMS_ERR_HANDLE;
    WORD held = static_cast<WORD>(record->storePages.size());
    // The argument is both input and output: the request must be read before the held count
    // overwrites it, and that count is what the caller gets on refusal.
    WORD wanted = *pages;
    *pages = held;
    if (BYTE status = CheckPageRequest(wanted, held); status != EMS_OK)
        return status;
    if (wanted > held) {
        GrowHandle(*record, static_cast<WORD>(wanted - held));
    } else {
        UnmapHandlePages(handle, wanted);
        ShrinkHandle(*record, wanted);
    }
    *pages = wanted;
    return EMS_OK;
}

void EmsReinitialize()
{
    if (g_frame)
        WindowMapEmpty(g_frame, EMS_PHYSICAL_PAGES * EMS_PAGE_BYTES);
    // The store has no destructor to close its descriptor, so this must come before the record is
    // overwritten. g_frame stays, and the next start reuses the same range.
    MappedStoreDestroy(g_ems.store);
    g_ems = EmsManager{};
}

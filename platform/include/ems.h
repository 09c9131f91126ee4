// The expanded-memory manager (interrupt 67h services).
//
// Each function stands for one int 67h function (its number in the comment)
// and returns the status the manager gives in AH: EMS_OK or an EMS_ERR_ code.
// Results that the manager returns in registers come back through pointers.
//
// Logical pages are 16 KB. The page frame is 64 KB: four physical pages
// (0-3) at the page-frame segment; a logical page mapped into a physical
// page is the same memory seen through the frame, so what is written there
// stays in the logical page after it is unmapped.
//
// Settings (PlatformSettingInt): "Ems" (1, 0 = no manager), "EmsSizeKB"
// (1024, 0 = no manager; whole 16 KB pages), "EmsVersion" (40; 32 for a LIM
// 3.2 manager, which lacks the LIM 4.0 functions and unmapping). The settings
// are read at the first call and again after EmsReinitialize.
#pragma once

#include "types.h"

enum EmsStatus : BYTE {
    EMS_OK = 0x00,
    EMS_ERR_INTERNAL = 0x80,        // also: no manager installed, null result pointer
    EMS_ERR_HANDLE = 0x83,          // no such handle
    EMS_ERR_FUNCTION = 0x84,        // function not defined in this version
    EMS_ERR_NO_HANDLES = 0x85,      // every handle in use
    EMS_ERR_TOTAL_PAGES = 0x87,     // more pages than the manager has at all
    EMS_ERR_FREE_PAGES = 0x88,      // more pages than are unallocated
    EMS_ERR_ZERO_PAGES = 0x89,      // an allocation of zero pages
    EMS_ERR_LOGICAL_PAGE = 0x8A,    // logical page outside the handle's pages
    EMS_ERR_PHYSICAL_PAGE = 0x8B,   // physical page not 0-3
    EMS_ERR_PAGE_MAP = 0xA3,        // a page map that does not describe valid pages
};

const int EMS_PAGE_BYTES = 16384;
const int EMS_PHYSICAL_PAGES = 4;
const WORD EMS_UNMAP_PAGE = 0xFFFF;  // logical page that unmaps (LIM 4.0)

// The mapping of the four physical pages (function 4Eh): handle 0 marks an
// unmapped physical page.
struct EmsPageMap {
    WORD handle[EMS_PHYSICAL_PAGES];
    WORD logicalPage[EMS_PHYSICAL_PAGES];
};

// True when an expanded-memory manager is installed (device "EMMXXXX0").
BOOL EmsPresent();

// 40h: manager status.
BYTE EmsGetStatus();
// 41h: page-frame segment, and where the frame is in this process's memory.
// Either pointer may be null.
BYTE EmsGetPageFrame(WORD* segment, LPBYTE* frame);
// 42h: unallocated and total logical pages.
BYTE EmsGetPageCounts(WORD* unallocated, WORD* total);
// 43h: allocates `pages` logical pages under a new handle.
BYTE EmsAllocatePages(WORD pages, WORD* handle);
// 44h: maps a logical page of the handle into physical page 0-3;
// EMS_UNMAP_PAGE unmaps the physical page (LIM 4.0 only).
BYTE EmsMapPage(WORD handle, BYTE physicalPage, WORD logicalPage);
// 45h: frees the handle and its pages; physical pages showing them are unmapped.
BYTE EmsDeallocatePages(WORD handle);
// 46h: version in BCD (0x32, 0x40).
BYTE EmsGetVersion(BYTE* version);
// 4Bh: number of open handles.
BYTE EmsGetHandleCount(WORD* count);
// 4Ch: pages held by a handle.
BYTE EmsGetHandlePages(WORD handle, WORD* pages);
// 4E00h / 4E01h: gets or sets the mapping of the four physical pages.
BYTE EmsGetPageMap(EmsPageMap* map);
BYTE EmsSetPageMap(const EmsPageMap* map);
// 51h (LIM 4.0): changes the handle's page count to *pages (0 allowed),
// keeping the contents of the pages it keeps; *pages is the handle's page
// count afterwards, also on failure.
BYTE EmsReallocatePages(WORD handle, WORD* pages);

// Frees every handle and drops the manager; the next call reads the settings
// again. For tests and for a platform restart.
void EmsReinitialize();

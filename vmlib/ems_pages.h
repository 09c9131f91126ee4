// The EMS tier: 16 KB pages of expanded memory for band-sized blocks, one
// block per page, seen through the four physical pages of the page frame.
#pragma once

#include "block_entry.h"

namespace vnx {

// Takes expanded memory when the platform has a usable manager (Windows 2,
// or Windows 3 in real mode with a page frame): all of the "MaxEMS" budget
// at once from a LIM 3.2 manager, one page at first from LIM 4.0.
void EmsSetUp();
void EmsRelease();
bool EmsInUse();
// True while one of the four mapping slots is free.
bool EmsSlotFree();
// A page for the block: a free one, a new one (LIM 4.0, within the budget),
// or one taken back from the least recently used unmapped block that could
// be stored. -1 when none can be had.
int EmsTakePage(WORD index);
void EmsFreePage(int page);
// True while a lock holds the page in a mapping slot.
bool EmsPageMapped(int page);
// The page's address in the frame; null when every slot is mapped.
LPVOID EmsMap(int page);
void EmsUnmap(int page);

}  // namespace vnx

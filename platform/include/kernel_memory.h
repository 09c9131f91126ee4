// KERNEL memory: the global heap (16-bit handles, lock counts, moveable and
// discardable blocks, discard notification), the local heap of the program's
// data segment, selectors for the protected-mode display driver, and the
// calls that are no-ops on flat memory.
//
// Pointers are native: GlobalLock and LocalLock return plain pointers, and a
// selector's base is a plain pointer. The platform runs one task at a time on
// one thread; none of these calls may be made from another thread.
#pragma once

#include <cstddef>

#include "types.h"

// --- Global heap -----------------------------------------------------------

// Allocation flags (GlobalAlloc, GlobalReAlloc).
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_NOT_BANKED 0x1000
#define GMEM_LOWER GMEM_NOT_BANKED
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GMEM_NOTIFY 0x4000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// Bits of the GlobalFlags answer (beside GMEM_DISCARDABLE and GMEM_DDESHARE).
#define GMEM_DISCARDED 0x4000
#define GMEM_LOCKCOUNT 0x00FF

// The callback that GlobalNotify installs: called with the handle of a
// GMEM_NOTIFY block before the heap discards it; 0 keeps the block.
typedef BOOL (*GNOTIFYPROC)(HGLOBAL hBlock);

// Blocks are never larger than the heap's budget. GMEM_MOVEABLE with size 0
// makes a handle of a discarded block. Failure: 0.
HGLOBAL GlobalAlloc(UINT fuAlloc, DWORD cbAlloc);
// GMEM_MODIFY: changes GMEM_DISCARDABLE (and makes a fixed block moveable
// with GMEM_MOVEABLE), size ignored. Size 0 with GMEM_MOVEABLE: discards an
// unlocked moveable block (offering it to the notify callback first).
// Otherwise resizes keeping the contents (GMEM_ZEROINIT zeroes added bytes);
// a locked block never moves, so it grows only within the memory it holds; a
// fixed block moves only when GMEM_MOVEABLE is given. Failure: 0.
HGLOBAL GlobalReAlloc(HGLOBAL hMem, DWORD cbNewSize, UINT fuAlloc);
// GlobalReAlloc(hMem, 0, GMEM_MOVEABLE).
HGLOBAL GlobalDiscard(HGLOBAL hMem);
// Adds a lock and marks the block most recently used; null for a discarded
// block or a bad handle.
LPVOID GlobalLock(HGLOBAL hMem);
// Non-zero while the block stays locked; 0 when the count reached 0 (or the
// block was not locked, or the handle is bad).
BOOL GlobalUnlock(HGLOBAL hMem);
// 0 on success (also for a discarded block); the handle when it is bad.
HGLOBAL GlobalFree(HGLOBAL hMem);
// Bytes of the block; 0 for a discarded block or a bad handle.
DWORD GlobalSize(HGLOBAL hMem);
// GMEM_DISCARDABLE, GMEM_DISCARDED, GMEM_DDESHARE and the lock count in the
// low byte; 0 for a bad handle.
UINT GlobalFlags(HGLOBAL hMem);
// For a valid handle (the form in which the programs hold a block, also the
// argument the notify callback receives): the handle in the low word and, when
// the block holds memory, the handle again in the high word (where a segmented
// heap puts the selector); 0 when the handle is bad.
DWORD GlobalHandle(UINT wMem);
// The block whose memory holds the address (anywhere inside it); 0 for none.
HGLOBAL GlobalPtrHandle(LPCVOID lpMem);
// Moves a discardable block to the end of the order in which blocks are
// discarded (oldest: discarded first; newest: last). Answer: the handle, or 0.
HGLOBAL GlobalLRUOldest(HGLOBAL hMem);
HGLOBAL GlobalLRUNewest(HGLOBAL hMem);
// When fewer than dwMinFree bytes are free under the budget, discards least
// recently used unlocked discardable blocks (with notification) until they are
// or none is left; (DWORD)-1 therefore discards every one. Answer: the largest
// free block, the bytes still free under the budget.
DWORD GlobalCompact(DWORD dwMinFree);
// Installs the notify callback of this process (null removes it). The
// argument is a GNOTIFYPROC given as a FARPROC.
void GlobalNotify(FARPROC lpNotifyProc);
// Bytes free under the budget.
DWORD GetFreeSpace(UINT fuFlags);

// --- Local heap ------------------------------------------------------------

#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_NOCOMPACT 0x0010
#define LMEM_NODISCARD 0x0020
#define LMEM_ZEROINIT 0x0040
#define LMEM_MODIFY 0x0080
#define LMEM_DISCARDABLE 0x0F00
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
#define NONZEROLHND LMEM_MOVEABLE
#define NONZEROLPTR LMEM_FIXED

#define LMEM_DISCARDED 0x4000
#define LMEM_LOCKCOUNT 0x00FF

// The local heap has room for 64 KB as the data segment of a 16-bit program
// had; every block costs its size plus LOCAL_BLOCK_OVERHEAD bytes of it. The
// calls behave as their global counterparts (without notification).
#define LOCAL_HEAP_BYTES 65536
#define LOCAL_BLOCK_OVERHEAD 4

HLOCAL LocalAlloc(UINT fuFlags, UINT cbBytes);
HLOCAL LocalReAlloc(HLOCAL hMem, UINT cbNewSize, UINT fuFlags);
HLOCAL LocalDiscard(HLOCAL hMem);
LPVOID LocalLock(HLOCAL hMem);
BOOL LocalUnlock(HLOCAL hMem);
HLOCAL LocalFree(HLOCAL hMem);
UINT LocalSize(HLOCAL hMem);
// LMEM_DISCARDABLE, LMEM_DISCARDED and the lock count in the low byte.
UINT LocalFlags(HLOCAL hMem);
HLOCAL LocalPtrHandle(LPCVOID lpMem);

// --- Flat-memory no-ops ----------------------------------------------------

// Segments never move here; the answer is the argument (non-zero for -1).
HANDLE LockSegment(UINT wSegment);
void UnlockSegment(UINT wSegment);
// Procedure instances are the procedures themselves on flat code.
FARPROC MakeProcInstance(FARPROC lpProc, HINSTANCE hInstance);
void FreeProcInstance(FARPROC lpProc);

// --- Selectors -------------------------------------------------------------
//
// A selector names a base address and a limit (the largest valid offset).
// Selector values are (index << 3) | 7 as in a local descriptor table, so the
// selectors of one huge block follow each other by KernelAHIncr().

// A new selector with the base and limit of wSelector (0: base null, limit 0).
WORD AllocSelector(WORD wSelector);
// 0 on success, the selector when it is bad or cannot be freed. Freeing the
// first selector of a huge block frees all of its selectors.
WORD FreeSelector(WORD wSelector);
// A data selector for the memory of a code selector.
WORD AllocCStoDSAlias(WORD wCodeSelector);
// Gives wDestSelector the base and limit of wSourceSelector (switching between
// code and data); answers wDestSelector, or 0.
WORD PrestoChangoSelector(WORD wSourceSelector, WORD wDestSelector);
// The base is a native pointer here. Set: answers the selector, or 0.
UINT SetSelectorBase(UINT wSelector, LPVOID lpBase);
LPVOID GetSelectorBase(UINT wSelector);
UINT SetSelectorLimit(UINT wSelector, DWORD dwLimit);
DWORD GetSelectorLimit(UINT wSelector);

// selector:offset as a pointer; null for a bad selector or an offset past the
// limit.
LPVOID KernelSelectorPointer(WORD wSelector, DWORD dwOffset);
// Consecutive selectors for a block of more than 64 KB: selector i (the first
// plus i * KernelAHIncr()) covers bytes [i * 65536, min(size, (i+1) * 65536)).
// Failure: 0.
WORD KernelAllocHugeSelector(LPVOID lpBase, DWORD dwSize);
// The step between the selectors of a huge block (the kernel's __AHINCR).
WORD KernelAHIncr();
// The selector of the 64 KB video window at segment 0xA000 (the kernel's
// __A000h); its base is VgaWindowBase() of the VGA services.
WORD KernelA000Selector();

// --- Figures for tests and benchmarks ---------------------------------------

struct HEAPSTATS {
    unsigned long long cbBudget;   // bytes the live blocks may take
    unsigned long long cbLive;     // bytes held by blocks that are not discarded
    unsigned long long cbPeak;     // largest cbLive since the last reset
    unsigned long long nDiscards;  // blocks discarded (by the budget or on request)
    unsigned nBlocks;              // handles in use (discarded blocks included)
};

void KernelGlobalHeapStats(HEAPSTATS* lpStats);
void KernelLocalHeapStats(HEAPSTATS* lpStats);
// Sets the peak to the present figure and the discard count to 0.
void KernelGlobalHeapResetStats();
// Reads the "HeapBudgetKB" setting again (it is read once, at first use).
void KernelGlobalHeapReadBudget();

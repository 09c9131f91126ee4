// VNXLIB: numbered memory blocks that need not all fit in memory at once.
//
// A client registers once (VNXVIRTUALINIT), allocates blocks by size, and
// holds only their 16-bit handles. It locks a block to get its bytes, marks it
// dirty after changing them, unlocks it at once, and frees it. The library
// moves unlocked blocks between global memory, expanded memory, its
// small-block store and its swap files behind the client's back.
//
// Client numbers and handles are taken as int so that any value a caller
// passes (0, negative, beyond the table) can be refused; handles the library
// gives out are 1-65534 and fit a HANDLE.
#pragma once

#include "windows.h"

// Allocation flag: the block counts as changed whenever it is locked.
#define VNX_DIRTY_ON_LOCK 0x0001

// 1: called by the global heap before it discards one of the library's
// blocks; answers 1 to allow the discard, 0 to refuse it.
BOOL VNXVIRTUALNOTIFY(HGLOBAL hMem);
// 2: registers a client; its number 0-14, or -1.
int VNXVIRTUALINIT(HINSTANCE hInstance);
// 3: frees what the client still holds and unregisters it.
void VNXVIRTUALEXIT(int client);
// 4: a new block of `size` bytes; 0 on failure.
HANDLE VNXVIRTUALALLOC(int client, WORD flags, DWORD size);
// 5: frees the block; the answer means nothing.
WORD VNXVIRTUALFREE(int client, int handle);
// 6: the block's bytes, valid until VNXVIRTUALUNLOCK; null on failure.
LPVOID VNXVIRTUALLOCK(int client, int handle);
// 7
void VNXVIRTUALUNLOCK(int client, int handle);
// 8: bit 0 of `dirty` set: the bytes were changed while locked.
void VNXVIRTUALDIRTY(int client, int handle, WORD dirty);
// 9: size 0: the bytes available; otherwise size when a place that large
// exists in the swap files, else the largest place after compacting.
DWORD VNXVIRTUALCOMPACT(int client, DWORD size);
// 10: gives up the block's global memory (storing it first when dirty).
void VNXVIRTUALDISCARD(int client, int handle);
// 11: the client number of an instance registered before, or -1.
int VNXVIRTUALINITSUB(HINSTANCE hInstance);
// 12: measure free disk space again before the next allocation or query.
void VIRTRECALCDISKSPACE();
// 13: total bytes of the backing stores.
DWORD VIRTTOTALSIZE();
// 14: size of the block; 0 for a handle that is not the client's.
DWORD VNXVIRTUALSIZE(int client, int handle);
// 15: resizes the block keeping its contents; the handle, or 0.
HANDLE VNXVIRTUALREALLOC(int client, int handle, DWORD size, WORD flags);
// 16: does nothing.
void VIRTUALDUMP(WORD wReserved);

// Memory that can be seen through movable windows: a memfd-backed store whose
// pieces are mapped (MAP_SHARED | MAP_FIXED) into reserved address ranges, so
// that a window and the store alias each other without any copying. Used by
// the expanded-memory page frame and by the video board's bank window.
#pragma once

#include <cstddef>

struct MappedStore {
    int fd = -1;
    size_t size = 0;
};

// Creates an empty (zero-filled, not yet committed) store of `bytes` bytes.
bool MappedStoreCreate(MappedStore& store, const char* name, size_t bytes);
void MappedStoreDestroy(MappedStore& store);
// Maps store bytes [offset, offset + length) at `address`, replacing whatever
// was mapped there. Offset, length and address must be page multiples.
bool MappedStoreMapAt(const MappedStore& store, void* address, size_t offset, size_t length);
// Maps the whole store at an address of the system's choice; nullptr on failure.
void* MappedStoreMapWhole(const MappedStore& store);
// Gives the memory of the range back to the system; it reads as zeros after.
bool MappedStoreDiscard(const MappedStore& store, size_t offset, size_t length);

// Reserves `length` bytes of address space for a window (inaccessible until
// something is mapped there); nullptr on failure. Stays reserved for good.
void* WindowReserve(size_t length);
// Puts private zero pages at `address`: what a window slot shows when no
// store piece is mapped there. Writes to it reach nothing else.
bool WindowMapEmpty(void* address, size_t length);
// True when windows of `granule` bytes can be mapped on this system's pages.
bool WindowGranuleFits(size_t granule);

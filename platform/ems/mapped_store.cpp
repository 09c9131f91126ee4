// Aliased memory windows over a memfd store; see mapped_store.h.
#include "mapped_store.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

// Wraps Linux memfd and mmap calls so that a store can show through fixed address windows. A range
// is reserved first, then store pieces or empty pages are mapped over it with MAP_FIXED, which
// replaces what was there. A store without a descriptor holds -1, and mapping or discarding then
// fails. Creating a store closes its old descriptor first.
bool MappedStoreCreate(MappedStore& store, const char* name, size_t bytes)
{
    MappedStoreDestroy(store);
    int fd = memfd_create(name, MFD_CLOEXEC);
    if (fd < 0)
        return false;
    if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
        close(fd);
        return false;
    }
    store.fd = fd;
    store.size = bytes;
    return true;
}

void MappedStoreDestroy(MappedStore& store)
{
    // Existing windows outlive the descriptor and keep the memory until they are replaced.
    if (store.fd >= 0)
        close(store.fd);
    store.fd = -1;
    store.size = 0;
}

bool MappedStoreMapAt(const MappedStore& store, void* address, size_t offset, size_t length)
{
    // Touching a mapped page beyond the end of the file raises SIGBUS, so such ranges are refused.
    if (store.fd < 0 || offset + length > store.size)
        return false;
    void* mapped = mmap(address, length, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, store.fd,
                        static_cast<off_t>(offset));
    return mapped == address;
}

void* MappedStoreMapWhole(const MappedStore& store)
{
    if (store.fd < 0)
        return nullptr;
    void* mapped = mmap(nullptr, store.size, PROT_READ | PROT_WRITE, MAP_SHARED, store.fd, 0);
    return mapped == MAP_FAILED ? nullptr : mapped;
}

bool MappedStoreDiscard(const MappedStore& store, size_t offset, size_t length)
{
    if (store.fd < 0 || offset + length > store.size)
        return false;
    return fallocate(store.fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, static_cast<off_t>(offset),
                     static_cast<off_t>(length)) == 0;
}

void* WindowReserve(size_t length)
{
    void* reserved = mmap(nullptr, length, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return reserved == MAP_FAILED ? nullptr : reserved;
}

bool WindowMapEmpty(void* address, size_t length)
{
    void* mapped = mmap(address, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    return mapped == address;
}

bool WindowGranuleFits(size_t granule)
{
    // 16 KB windows fit 4 KB system pages (16384 % 4096 = 0) but not 64 KB ones.
    long page = sysconf(_SC_PAGESIZE);
    return page > 0 && granule % static_cast<size_t>(page) == 0;
}

// The small-block store.
#include "small_store.h"

#include "block_table.h"
#include "swap_store.h"

#include <cstring>

namespace vnx {
namespace {

constexpr unsigned kStoreBytes = 2048;
constexpr unsigned kHeaderBytes = 6;  // size, handle, valid: 16 bits each

struct RecordHeader {
    WORD size;  // 0 ends the store
    WORD handle;
    WORD valid;
};
static_assert(sizeof(RecordHeader) == kHeaderBytes, "records keep their layout");

HLOCAL g_store = 0;
BYTE* g_bytes = nullptr;
// Records lie packed from offset 0 up to here, where the ending size 0 stands.
unsigned g_used = 0;

// Copied out rather than read through a pointer, because odd block sizes put later headers at odd
// offsets.
RecordHeader HeaderAt(unsigned offset)
{
    RecordHeader header;
    std::memcpy(&header, g_bytes + offset, sizeof header);
    return header;
}

void SetHeaderAt(unsigned offset, const RecordHeader& header) { std::memcpy(g_bytes + offset, &header, sizeof header); }

void EndAt(unsigned offset)
{
    const WORD end = 0;
    std::memcpy(g_bytes + offset, &end, sizeof end);
}

// Offset of the valid record of the entry, or kStoreBytes.
unsigned FindRecord(WORD index)
{
    for (unsigned offset = 0; offset < g_used; offset += kHeaderBytes + HeaderAt(offset).size) {
        RecordHeader header = HeaderAt(offset);
        if (header.valid && header.handle == index)
            return offset;
    }
    return kStoreBytes;
}

// The record keeps its size so that walks can still step over it; its bytes are regained at the
// next flush.
void Invalidate(unsigned offset, WORD index)
{
    RecordHeader header = HeaderAt(offset);
    header.valid = 0;
    SetHeaderAt(offset, header);
    Entry(index).place &= static_cast<BYTE>(~kInSmallStore);
}

}  // namespace

bool SmallStoreOpen()
{
    // Two more bytes for the size 0 that ends a full store.
    g_store = LocalAlloc(LMEM_MOVEABLE, kStoreBytes + sizeof(WORD));
    g_bytes = g_store ? static_cast<BYTE*>(LocalLock(g_store)) : nullptr;
    if (!g_bytes) {
        SmallStoreClose();
        return false;
    }
    g_used = 0;
    EndAt(0);
    return true;
}

void SmallStoreClose()
{
    if (g_store) {
        LocalUnlock(g_store);
        LocalFree(g_store);
    }
    g_store = 0;
    g_bytes = nullptr;
    g_used = 0;
}

bool SmallStorePut(WORD index, const void* bytes)
{
    BlockEntry& entry = Entry(index);
    // A 1000-byte block needs 1006 bytes. Two of them fill 2012 of the 2048, so a third forces a
    // flush.
    unsigned need = kHeaderBytes + entry.size;
    if (g_used + need > kStoreBytes)
        SmallStoreFlush();
    // Tested again because a failed flush leaves records behind, and a block over 2042 bytes does
    // not fit even in an empty store.
    if (g_used + need > kStoreBytes)
        return false;
    SetHeaderAt(g_used, RecordHeader{WORD(entry.size), index, 1});
    std::memcpy(g_bytes + g_used + kHeaderBytes, bytes, entry.size);
    g_used += need;
    EndAt(g_used);
    entry.place |= kInSmallStore;
    entry.owner &= static_cast<BYTE>(~kDirty);
    return true;
}

// The buffer must hold the whole recorded size. Afterwards the store no longer counts as having a
// copy, so the caller's bytes must be kept or stored again.
bool SmallStoreTakeBack(WORD index, void* bytes)
{
    unsigned offset = FindRecord(index);
    if (offset == kStoreBytes)
        return false;
    std::memcpy(bytes, g_bytes + offset + kHeaderBytes, HeaderAt(offset).size);
    Invalidate(offset, index);
    return true;
}

void SmallStoreDrop(WORD index)
{
    unsigned offset = FindRecord(index);
    if (offset != kStoreBytes)
        Invalidate(offset, index);
}

// Compacts in the same pass: invalid and written records vanish, and after the first failed write
// the remaining valid ones are kept without being tried. With two 1000-byte records and a failure
// on the second, that one moves from offset 1006 to 0 and g_used becomes 1006.
bool SmallStoreFlush()
{
    bool written = true;
    unsigned kept = 0;  // records not written move to the front
    for (unsigned offset = 0; offset < g_used;) {
        RecordHeader header = HeaderAt(offset);
        unsigned length = kHeaderBytes + header.size;
        if (header.valid && written) {
            written = WriteToSwap(header.handle, g_bytes + offset + kHeaderBytes);
            if (written)
                Entry(header.handle).place &= static_cast<BYTE>(~kInSmallStore);
        }
        if (header.valid && !written) {
            // The kept end never passes the read offset, so no unread record is overwritten, but
            // the two ranges can overlap. The length was taken beforehand because the move may
            // overwrite this header.
            std::memmove(g_bytes + kept, g_bytes + offset, length);
            kept += length;
        }
        offset += length;
    }
    g_used = kept;
    EndAt(g_used);
    return written;
}

}  // namespace vnx

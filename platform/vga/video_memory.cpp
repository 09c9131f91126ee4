// The board's video memory: a memfd store seen whole by the platform and,
// one bank at a time, through the 64 KB window at segment 0xA000.
#include "vga.h"
#include "vga_internal.h"

#include "../ems/mapped_store.h"

namespace {

struct VideoMemory {
    bool tried = false;
    MappedStore store;
    BYTE* whole = nullptr;
    BYTE* window = nullptr;
    int bank = 0;
};

VideoMemory g_video;

// Sets the memory up at first use; false when the system cannot map it.
bool Ready()
{
    if (!g_video.tried) {
        g_video.tried = true;
        if (!WindowGranuleFits(VGA_WINDOW_BYTES) ||
            !MappedStoreCreate(g_video.store, "video-memory", VGA_VIDEO_MEMORY_BYTES))
            return false;
        g_video.whole = static_cast<BYTE*>(MappedStoreMapWhole(g_video.store));
        g_video.window = static_cast<BYTE*>(WindowReserve(VGA_WINDOW_BYTES));
        if (!g_video.window || !MappedStoreMapAt(g_video.store, g_video.window, 0, VGA_WINDOW_BYTES))
            g_video.window = nullptr;
    }
    return g_video.whole && g_video.window;
}

}  // namespace

void VideoMemoryShowBank(int bank)
{
    if (bank == g_video.bank || !Ready())
        return;
    if (MappedStoreMapAt(g_video.store, g_video.window, static_cast<size_t>(bank) * VGA_WINDOW_BYTES,
                         VGA_WINDOW_BYTES))
        g_video.bank = bank;
}

void VideoMemoryClear()
{
    if (Ready())
        MappedStoreDiscard(g_video.store, 0, VGA_VIDEO_MEMORY_BYTES);
}

void* VgaWindowBase() { return Ready() ? g_video.window : nullptr; }

BYTE* VgaVideoMemory() { return Ready() ? g_video.whole : nullptr; }

// Registration: the library is set up for its first client and released
// with its last.
#include "vnxlib.h"

#include "block_memory.h"
#include "block_table.h"
#include "client_registry.h"
#include "ems_pages.h"
#include "free_space.h"
#include "small_store.h"
#include "swap_chain.h"
#include "swap_files.h"

using namespace vnx;

namespace {

// Ties the library's life to its clients: the first registration builds the stores, the block
// table and the notify callback, and the last exit takes them down. The callback is made once,
// from the first client's instance, and installed again at each registration or instance lookup.
FARPROC g_notify = nullptr;

void StopLibrary()
{
    SmallStoreClose();
    TableClose();
    SwapFilesDelete();
    // The heap must let go of the callback before it is freed.
    GlobalNotify(nullptr);
    FreeProcInstance(g_notify);
    g_notify = nullptr;
    EmsRelease();
}

// Everything the first client needs; on failure nothing is left behind.
bool StartLibrary(HINSTANCE instance)
{
    EmsSetUp();
    if (!SwapFilesCreate()) {
        EmsRelease();
        return false;
    }
    if (!TableOpen() || !SmallStoreOpen()) {
        StopLibrary();
        return false;
    }
    WriteHeadEntries();
    MarkForMeasure();
    g_notify = MakeProcInstance(ExportProc(&VNXVIRTUALNOTIFY), instance);
    return true;
}

}  // namespace

int VNXVIRTUALINIT(HINSTANCE hInstance)
{
    if (hInstance == 0)
        return -1;
    if (RegisteredClients() == 0 && !StartLibrary(hInstance))
        return -1;
    GlobalNotify(g_notify);
    return RegisterClient(hInstance);
}

int VNXVIRTUALINITSUB(HINSTANCE hInstance)
{
    if (RegisteredClients() == 0)
        return -1;
    GlobalNotify(g_notify);
    return ClientOfInstance(hInstance);
}

void VNXVIRTUALEXIT(int client)
{
    if (!ClientRegistered(client))
        return;
    for (unsigned index = 0; index < TableCapacity(); ++index) {
        // The owner byte also holds the client number, so without the kInUse test a free entry
        // could pass for client 0's.
        const BlockEntry& entry = Entry(WORD(index));
        if ((entry.owner & kInUse) && OwnerOf(entry) == client)
            FreeBlock(WORD(index));
    }
    UnregisterClient(client);
    if (RegisteredClients() == 0)
        StopLibrary();
}

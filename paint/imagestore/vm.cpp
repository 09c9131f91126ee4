// The paint program's one way into VNXLIB: every call passes the program's
// client number, -1 until it registered.
#include "imagestore.h"
#include "vnxlib.h"

static int Client = -1;

int VmClientNumber()
{
    return Client;
}

BOOL VmInit(HINSTANCE instance)
{
    // Repeated calls keep the number already held, so a single VmExit ends the registration
    // however often this was called.
    if (Client >= 0)
        return TRUE;
    const int client = VNXVIRTUALINIT(instance);
    if (client < 0)
        return FALSE;
    // The number is stored only after success; a failed attempt leaves -1 and may be tried again.
    Client = client;
    return TRUE;
}

void VmExit()
{
    if (Client < 0)
        return;
    VNXVIRTUALEXIT(Client);
    // Back at -1 the other wrappers do nothing or answer 0, and a later VmInit registers anew.
    Client = -1;
}

HANDLE VmAlloc(WORD flags, DWORD size)
{
    if (Client < 0)
        return 0;
    return VNXVIRTUALALLOC(Client, flags, size);
}

void VmFree(HANDLE handle)
{
    if (Client < 0 || !handle)
        return;
    VNXVIRTUALFREE(Client, handle);
}

void* VmLock(HANDLE handle)
{
    if (Client < 0 || !handle)
        return nullptr;
    return VNXVIRTUALLOCK(Client, handle);
}

void VmUnlock(HANDLE handle)
{
    if (Client < 0 || !handle)
        return;
    VNXVIRTUALUNLOCK(Client, handle);
}

void VmDirty(HANDLE handle, BOOL dirty)
{
    if (Client < 0 || !handle)
        return;
    // A BOOL may be any nonzero value, so it is reduced to 1 or 0 for the library.
    VNXVIRTUALDIRTY(Client, handle, dirty ? 1 : 0);
}

HANDLE VmDiscard(HANDLE handle)
{
    if (Client >= 0 && handle)
        VNXVIRTUALDISCARD(Client, handle);
    // The handle comes back whether or not anything was discarded, so the result says nothing
    // about success.
    return handle;
}

DWORD VmCompact(DWORD size)
{
    if (Client < 0)
        return 0;
    return VNXVIRTUALCOMPACT(Client, size);
}

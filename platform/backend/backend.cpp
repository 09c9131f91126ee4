// The back-end in use, and the calls that go to it.
#include "backend.h"

namespace {

// Remembers the installed operations table, null standing for the headless one, and forwards
// present and poll calls to it; a new back-end is opened before the old one is closed, so a failed
// open leaves the old one installed.
const BackendOperations* g_current = nullptr;

}  // namespace

const BackendOperations* BackendGetOperations() { return g_current ? g_current : BackendHeadless(); }

BOOL BackendSetOperations(const BackendOperations* operations)
{
    const BackendOperations* next = operations ? operations : BackendHeadless();
    if (!next->open || !next->close || !next->present || !next->pollEvent)
        return FALSE;
    // Installing the current table again neither reopens nor closes it.
    if (next == BackendGetOperations())
        return TRUE;
    if (!next->open())
        return FALSE;
    BackendGetOperations()->close();
    g_current = next;
    return TRUE;
}

void BackendPresent() { BackendGetOperations()->present(BackendScreen()); }

BOOL BackendPollEvent(BackendEvent* event)
{
    if (!event)
        return FALSE;
    return BackendGetOperations()->pollEvent(event);
}

// The client registry.
#include "client_registry.h"

namespace vnx {
namespace {

HINSTANCE g_clients[kClientSlots];
int g_registered = 0;

}  // namespace

bool ClientRegistered(int client) { return client >= 0 && client < kClientSlots && g_clients[client] != 0; }

int RegisteredClients() { return g_registered; }

// Takes the lowest free slot with at most 15 in use, so slot 15 is never handed out. An instance
// registered twice gets two slots.
int RegisterClient(HINSTANCE instance)
{
    if (instance == 0 || g_registered >= kMaxClients)
        return -1;
    for (int slot = 0; slot < kClientSlots; ++slot) {
        if (g_clients[slot] == 0) {
            g_clients[slot] = instance;
            ++g_registered;
            return slot;
        }
    }
    return -1;
}

void UnregisterClient(int client)
{
    // Keeps a repeated call from lowering the count twice.
    if (!ClientRegistered(client))
        return;
    g_clients[client] = 0;
    --g_registered;
}

int ClientOfInstance(HINSTANCE instance)
{
    // Zero marks a free slot, so looking it up must find nothing.
    for (int slot = 0; instance != 0 && slot < kClientSlots; ++slot)
        if (g_clients[slot] == instance)
            return slot;
    return -1;
}

}  // namespace vnx

// The client registry: 16 slots of instance handles; the slot is the
// client number, and at most 15 clients are registered at once.
#pragma once

#include "block_entry.h"

namespace vnx {

bool ClientRegistered(int client);
int RegisteredClients();
// The first free slot for the instance, or -1.
int RegisterClient(HINSTANCE instance);
void UnregisterClient(int client);
// The slot holding the instance, or -1.
int ClientOfInstance(HINSTANCE instance);

}  // namespace vnx

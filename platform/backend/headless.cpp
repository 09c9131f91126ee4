// The headless back-end: the screen lives only in memory and no input
// arrives from a host; scripts and tests drive the program instead.
#include "backend.h"

namespace {

BOOL HeadlessOpen() { return TRUE; }

void HeadlessClose() {}

void HeadlessPresent(const Screen*) {}

BOOL HeadlessPollEvent(BackendEvent*) { return FALSE; }

const BackendOperations kHeadless = {"headless", HeadlessOpen, HeadlessClose, HeadlessPresent, HeadlessPollEvent};

}  // namespace

const BackendOperations* BackendHeadless() { return &kHeadless; }

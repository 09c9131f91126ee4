// Services that only mattered to a segmented memory manager: on flat memory
// segments never move and a procedure needs no instance thunk.
#include "kernel_memory.h"

HANDLE LockSegment(UINT wSegment) { return HANDLE(wSegment); }

void UnlockSegment(UINT) {}

FARPROC MakeProcInstance(FARPROC lpProc, HINSTANCE) { return lpProc; }

void FreeProcInstance(FARPROC) {}

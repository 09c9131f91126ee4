// The accounting of free space: how many more bytes the backing stores can
// take (every block must be storable on disk when memory runs out) and how
// large they are in all. Counted in 64 bits; answers to callers are held at
// 0xFFFFFFFF rather than wrapped.
#pragma once

#include "block_entry.h"

namespace vnx {

void MarkForMeasure();
void MeasureIfMarked();
// Asks DOS for every swap drive's free space (each drive counted once) and
// walks the table; sets the swap files' free counters.
void MeasureFreeSpace();
long long BytesAvailable();
void ChangeBytesAvailable(long long change);
long long TotalBytes();
// A 64-bit count as a 32-bit answer.
DWORD Saturated(long long bytes);

}  // namespace vnx

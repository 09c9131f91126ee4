// Parsing binary accelerator tables: entries of a flags byte, a key word
// and an id word; the flags of the last entry carry 0x80.
#include "kernel_resource.h"

#include "byte_reader.h"

namespace {

constexpr BYTE kLastEntry = 0x80;

}  // namespace

bool ParseAcceleratorTable(const BYTE* data, DWORD size, std::vector<ParsedAccelerator>& table)
{
    ByteReader reader(data, size);
    std::vector<ParsedAccelerator> parsed;
    for (;;) {
        ParsedAccelerator entry;
        BYTE flags;
        if (!reader.Byte(flags) || !reader.Word(entry.key) || !reader.Word(entry.id))
            return false;
        entry.flags = flags & ~kLastEntry;
        parsed.push_back(entry);
        if (flags & kLastEntry)
            break;
    }
    table = std::move(parsed);
    return true;
}

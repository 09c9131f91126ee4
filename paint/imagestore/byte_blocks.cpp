// Byte-block helpers on plain pointers with 16-bit counts.
#include <cstring>

#include "imagestore.h"

// Copies, compares, fills, inverts, XORs and translates raw memory, with every helper testing its
// pointers first, so that a null makes the call do nothing, or return FALSE in the comparison.
void CopyBytes(void* dest, const void* src, WORD count)
{
    if (dest && src)
        std::memmove(dest, src, count);
}

BOOL BytesEqual(const void* a, const void* b, WORD count)
{
    if (!a || !b)
        return FALSE;
    return std::memcmp(a, b, count) == 0;
}

void FillBytes(void* dest, BYTE value, WORD count)
{
    if (dest)
        std::memset(dest, value, count);
}

void FillWords(void* dest, WORD value, WORD count)
{
    BYTE* bytes = static_cast<BYTE*>(dest);
    if (!bytes)
        return;
    // The index is widened to size_t before it scales the offset, and memcpy allows dest to be an
    // odd address.
    for (WORD i = 0; i < count; i++)
        std::memcpy(bytes + 2 * (size_t)i, &value, 2);
}

void InvertBytes(void* dest, WORD count)
{
    BYTE* bytes = static_cast<BYTE*>(dest);
    if (!bytes)
        return;
    for (WORD i = 0; i < count; i++)
        bytes[i] = (BYTE)~bytes[i];
}

void XorBytes(void* dest, const void* src, WORD count)
{
    BYTE* to = static_cast<BYTE*>(dest);
    const BYTE* from = static_cast<const BYTE*>(src);
    if (!to || !from)
        return;
    for (WORD i = 0; i < count; i++)
        to[i] ^= from[i];
}

void TranslateBytes(void* dest, const BYTE* table, WORD count)
{
    BYTE* bytes = static_cast<BYTE*>(dest);
    if (!bytes || !table)
        return;
    // Each byte is its own index, so table needs an entry for every value the block can hold, up
    // to 256.
    for (WORD i = 0; i < count; i++)
        bytes[i] = table[bytes[i]];
}

// PackBits: a header byte h of 0..127 copies the next h + 1 bytes, -127..-1
// repeats the next byte 1 - h times, -128 is skipped.
#include "packbits.h"

#include <cstring>

long PackBitsDecode(uint8_t* dest, size_t wanted, const uint8_t* src, size_t available)
{
    size_t in = 0;
    size_t out = 0;
    while (out < wanted) {
        if (in >= available)
            return -1;
        const int header = (int8_t)src[in++];
        if (header == -128)
            continue;
        if (header >= 0) {
            const size_t count = (size_t)header + 1;
            if (count > available - in || count > wanted - out)
                return -1;
            std::memcpy(dest + out, src + in, count);
            in += count;
            out += count;
        } else {
            const size_t count = (size_t)(1 - header);
            if (in >= available || count > wanted - out)
                return -1;
            std::memset(dest + out, src[in++], count);
            out += count;
        }
    }
    return (long)in;
}

namespace {

// The length of the run of equal bytes at src[i], at most limit.
size_t RunLength(const uint8_t* src, size_t i, size_t count, size_t limit)
{
    size_t n = 1;
    while (i + n < count && n < limit && src[i + n] == src[i])
        n++;
    return n;
}

}  // namespace

// Repeats of two or more equal bytes (at most 128); literals run up to the
// next three equal bytes (a pair stays inside a literal), at most 128.
size_t PackBitsEncodeRow(uint8_t* dest, const uint8_t* src, size_t count)
{
    size_t out = 0;
    size_t i = 0;
    while (i < count) {
        const size_t run = RunLength(src, i, count, 128);
        if (run >= 2) {
            dest[out++] = (uint8_t)(1 - (int)run);
            dest[out++] = src[i];
            i += run;
            continue;
        }
        size_t start = i;
        size_t length = 0;
        while (i < count && length < 128 && RunLength(src, i, count, 3) < 3) {
            i++;
            length++;
        }
        dest[out++] = (uint8_t)(length - 1);
        std::memcpy(dest + out, src + start, length);
        out += length;
    }
    return out;
}

// PCX run-length decoding and encoding.
#include "pcx_codec.h"

#include <cstring>

namespace {

// Decodes and encodes PCX runs, where a byte with both top bits set holds a count in its low six
// bits and the next byte holds the value. PcxDecodeSpan keeps unfinished runs and counts still
// waiting for their value in the caller's state, so both can carry over into the next call.
// PcxEncodeBand codes each row plane by plane through PcxEncodeLine, so no run crosses a line.
const uint8_t kCountFlag = 0xC0;
const unsigned kLongestRun = 63;

size_t TakeRun(PcxRunState* state, uint8_t* dest, size_t room)
{
    const size_t n = state->left < room ? state->left : room;
    std::memset(dest, state->value, n);
    state->left -= (unsigned)n;
    return n;
}

}  // namespace

size_t PcxDecodeSpan(PcxRunState* state, uint8_t* dest, size_t wanted, const uint8_t* src, size_t available,
                     size_t* consumed)
{
    size_t in = 0;
    size_t out = 0;
    while (out < wanted) {
        if (state->left) {
            out += TakeRun(state, dest + out, wanted - out);
            continue;
        }
        if (in >= available)
            break;
        const uint8_t byte = src[in++];
        if (state->countPending) {
            state->countPending = false;
            state->value = byte;
            // A count of 0 leaves nothing to write, and the loop goes on to the next byte.
            state->left = state->pendingCount;
        } else if ((byte & kCountFlag) == kCountFlag) {
            state->countPending = true;
            state->pendingCount = byte & 0x3F;
        } else {
            dest[out++] = byte;
        }
    }
    *consumed = in;
    return out;
}

size_t PcxEncodeLine(uint8_t* dest, const uint8_t* src, size_t count)
{
    size_t out = 0;
    size_t i = 0;
    while (i < count) {
        const uint8_t value = src[i];
        size_t run = 1;
        while (i + run < count && run < kLongestRun && src[i + run] == value)
            run++;
        // A lone byte with both top bits set would read as a count, so 0xC5 is written as 0xC1
        // 0xC5; dest may need twice count bytes.
        if (run == 1 && (value & kCountFlag) != kCountFlag) {
            dest[out++] = value;
        } else {
            dest[out++] = (uint8_t)(kCountFlag | run);
            dest[out++] = value;
        }
        i += run;
    }
    return out;
}

size_t PcxEncodeBand(uint8_t* dest, const uint8_t* src, int rows, int bytesPerLine, int rowStride, int planes,
                     int planeStride)
{
    size_t out = 0;
    for (int r = 0; r < rows; r++) {
        for (int p = 0; p < planes; p++) {
            const uint8_t* line = src + (size_t)r * rowStride + (size_t)p * planeStride;
            out += PcxEncodeLine(dest + out, line, (size_t)bytesPerLine);
        }
    }
    return out;
}

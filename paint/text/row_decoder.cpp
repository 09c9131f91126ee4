// Decoding glyph bodies, bounded by the body, the row and the glyph.
#include "row_codec.h"

#include <algorithm>
#include <cstring>

namespace {

// A cursor over the body. `at` does not pass `size`, which lets callers subtract the two without
// wrapping.
struct Reader {
    const BYTE* data;
    size_t size;
    size_t at;

    bool Next(BYTE* b)
    {
        if (at >= size)
            return false;
        *b = data[at++];
        return true;
    }
};

// Byte runs under mask m: a byte b with (b AND m) = m starts a run of
// b AND 0x3F copies of the next byte, any other byte stands for itself.
bool ByteRuns(Reader& in, BYTE mask, BYTE* row, int rowBytes)
{
    int out = 0;
    while (out < rowBytes) {
        BYTE b;
        if (!in.Next(&b))
            return false;
        // Under mask 0x00 this is false for any byte, so the whole row is made of runs. Under
        // 0x40, both 0x45 and 0xC5 start a run of 5.
        if ((b & mask) != mask) {
            row[out++] = b;
            continue;
        }
        BYTE value;
        if (!in.Next(&value))
            return false;
        // A run is cut at the row's end. A length of 0 uses up its two bytes and writes nothing.
        int length = std::min(b & 0x3F, rowBytes - out);
        std::memset(row + out, value, static_cast<size_t>(length));
        out += length;
    }
    return true;
}

// Adds bytes up to and including the first that is not 0xFF: FF 2D is 255 + 45 = 300, and a run of
// exactly 255 must be written FF 00.
bool RunLength(Reader& in, long* length)
{
    *length = 0;
    BYTE b;
    do {
        if (!in.Next(&b))
            return false;
        *length += b;
    } while (b == 0xFF);
    return true;
}

// Bit runs of alternating colours, the first of colour `ink`.
bool BitRuns(Reader& in, bool ink, BYTE* row, int rowBytes)
{
    // Only ink runs set bits below, so the row has to start out clear.
    std::memset(row, 0, static_cast<size_t>(rowBytes));
    const long total = 8L * rowBytes;
    long bit = 0;
    while (bit < total) {
        long length;
        if (!RunLength(in, &length))
            return false;
        // Cuts the last run to the row. A run of length 0 is allowed and merely switches the
        // colour.
        length = std::min(length, total - bit);
        if (ink)
            for (long i = bit; i < bit + length; ++i)
                row[i / 8] |= static_cast<BYTE>(0x80 >> (i % 8));
        bit += length;
        ink = !ink;
    }
    return true;
}

void XorWith(BYTE* row, const BYTE* previous, int rowBytes)
{
    for (int i = 0; i < rowBytes; ++i)
        row[i] ^= previous[i];
}

// Lists the codes that read the previous row, so that DecodeRow can refuse them on row 0 in one
// place, before any branch uses the pointer.
bool RefersToPrevious(BYTE code)
{
    return code == kRowSameAsPrevious || code == kRowXorSelf ||
           (code >= kRowByteRunsXor && code < kRowByteRunsXor + 4) ||
           (code >= kRowBitRunsXor && code < kRowBitRunsXor + 2);
}

// Decodes one row, taking its operands from the reader. The XOR codes first expand the difference
// into `row` and then combine it with `previous`, which is null on row 0.
RowCodecResult DecodeRow(Reader& in, BYTE code, BYTE* row, const BYTE* previous, int rowBytes)
{
    const size_t n = static_cast<size_t>(rowBytes);
    if (RefersToPrevious(code) && previous == nullptr)
        return RowCodecResult::NoPreviousRow;
    bool ok = true;
    if (code == kRowLiteral) {
        if (in.size - in.at < n)
            return RowCodecResult::OutOfData;
        std::memcpy(row, in.data + in.at, n);
        in.at += n;
    } else if (code == kRowSameAsPrevious) {
        std::memcpy(row, previous, n);
    } else if (code == kRowAllOnes || code == kRowAllZeros) {
        std::memset(row, code == kRowAllOnes ? 0xFF : 0x00, n);
    } else if (code == kRowFill) {
        BYTE value;
        ok = in.Next(&value);
        if (ok)
            std::memset(row, value, n);
    } else if (code >= kRowByteRuns && code < kRowByteRunsXor + 4) {
        // The two low bits of the distance from 104 pick the mask for both families: 110 gives 6 &
        // 3 = 2, shifted to 0x80.
        ok = ByteRuns(in, static_cast<BYTE>(((code - kRowByteRuns) & 3) << 6), row, rowBytes);
        if (ok && code >= kRowByteRunsXor)
            XorWith(row, previous, rowBytes);
    } else if (code >= kRowBitRuns && code < kRowBitRunsXor + 2) {
        // An odd distance from 112 starts with 1 bits, so 113 and 115 do and 112 and 114 do not.
        ok = BitRuns(in, ((code - kRowBitRuns) & 1) != 0, row, rowBytes);
        if (ok && code >= kRowBitRunsXor)
            XorWith(row, previous, rowBytes);
    } else if (code == kRowXorSelf) {
        std::memset(row, 0, n);
    } else {
        return RowCodecResult::UnknownCode;
    }
    return ok ? RowCodecResult::Ok : RowCodecResult::OutOfData;
}

}  // namespace

RowCodecResult DecodeRows(const BYTE* body, size_t bodySize, int rowBytes, int height, BYTE* rows)
{
    Reader in{body, body ? bodySize : 0, 0};
    // No rows to make counts as success; a bad width or a null target with rows still wanted is
    // reported as OutOfData.
    if (rowBytes <= 0 || height <= 0 || rows == nullptr)
        return height > 0 ? RowCodecResult::OutOfData : RowCodecResult::Ok;
    int r = 0;
    while (r < height) {
        BYTE code;
        if (!in.Next(&code))
            return RowCodecResult::OutOfData;
        int repeat = 1;
        // Row codes start at 98, so 1-31 can only be a repeat. Just one is accepted: a second such
        // byte is taken as the code and gives UnknownCode.
        if (code >= 1 && code <= kRowMaxRepeat) {
            repeat = std::min<int>(code, height - r);
            if (!in.Next(&code))
                return RowCodecResult::OutOfData;
        }
        // The repeat shares the code only; each row reads operands of its own, and its previous
        // row may be one just decoded in the same group. Rows done before a failure stay in
        // `rows`.
        for (int i = 0; i < repeat; ++i, ++r) {
            BYTE* row = rows + static_cast<size_t>(r) * rowBytes;
            const BYTE* previous = r > 0 ? row - rowBytes : nullptr;
            RowCodecResult result = DecodeRow(in, code, row, previous, rowBytes);
            if (result != RowCodecResult::Ok)
                return result;
        }
    }
    return RowCodecResult::Ok;
}

// Coding glyph rows: per row the first code of the list that applies, rows
// of the same code joined into groups of up to 31.
#include "row_codec.h"

#include <cstring>
#include <vector>

namespace {

typedef std::vector<BYTE> Bytes;

// The index into this table is also what is added to the first code of a byte-run family, so the
// order must match the decoder's masks.
const BYTE kMasks[4] = {0x00, 0x40, 0x80, 0xC0};
// The largest length that fits the low 6 bits beside the mask.
const int kLongestByteRun = 63;
const size_t kQuickSize = 4;

struct RowChoice {
    BYTE code;
    Bytes operands;
};

bool AllEqual(const BYTE* row, int rowBytes)
{
    for (int i = 1; i < rowBytes; ++i)
        if (row[i] != row[0])
            return false;
    return true;
}

bool Bit(const BYTE* row, long i)
{
    return (row[i / 8] & (0x80 >> (i % 8))) != 0;
}

// Bit runs from the row's first bit on; the code tells that bit's colour.
RowChoice BitRuns(const BYTE* row, int rowBytes, BYTE firstCode)
{
    // The code carries the first bit's colour, so the runs need no empty one at the start.
    RowChoice choice{static_cast<BYTE>(firstCode + (Bit(row, 0) ? 1 : 0)), Bytes()};
    const long total = 8L * rowBytes;
    long i = 0;
    while (i < total) {
        bool colour = Bit(row, i);
        long length = 0;
        while (i < total && Bit(row, i) == colour) {
            ++i;
            ++length;
        }
        // A byte of 0xFF tells the decoder to go on adding, so a final byte below 255 is needed
        // even when it is 0: 255 becomes FF 00, and 300 becomes FF 2D.
        for (; length >= 255; length -= 255)
            choice.operands.push_back(0xFF);
        choice.operands.push_back(static_cast<BYTE>(length));
    }
    return choice;
}

Bytes ByteRunsWithMask(const BYTE* row, int rowBytes, BYTE mask)
{
    Bytes out;
    int i = 0;
    while (i < rowBytes) {
        BYTE value = row[i];
        int length = 1;
        while (i + length < rowBytes && length < kLongestByteRun && row[i + length] == value)
            ++length;
        // A lone byte may stand for itself only if the decoder would not take it for a run start.
        // Under mask 0x40 a single 0x45 must be written as the run 41 45; 0x05 stays one byte.
        if (length == 1 && (value & mask) != mask) {
            out.push_back(value);
        } else {
            out.push_back(static_cast<BYTE>(mask | length));
            out.push_back(value);
        }
        i += length;
    }
    return out;
}

// Byte runs under the mask that codes the row smallest (ties: the lower
// mask).
RowChoice ByteRuns(const BYTE* row, int rowBytes, BYTE firstCode)
{
    RowChoice best{0, Bytes()};
    for (int m = 0; m < 4; ++m) {
        Bytes candidate = ByteRunsWithMask(row, rowBytes, kMasks[m]);
        if (m == 0 || candidate.size() < best.operands.size())
            best = RowChoice{static_cast<BYTE>(firstCode + m), candidate};
    }
    return best;
}

// Equal sizes keep the earlier choice, so the order of the calls in ChooseRow decides ties.
void TakeIfSmaller(RowChoice& best, RowChoice candidate)
{
    if (candidate.operands.size() < best.operands.size())
        best = candidate;
}

RowChoice ChooseRow(const BYTE* row, const BYTE* previous, int rowBytes)
{
    const size_t n = static_cast<size_t>(rowBytes);
    // Comes first because it needs no operands and no previous row.
    if (AllEqual(row, rowBytes) && (row[0] == 0x00 || row[0] == 0xFF))
        return RowChoice{row[0] == 0x00 ? kRowAllZeros : kRowAllOnes, Bytes()};
    // Tested before the fill code: a row of 0x55 below an equal one then costs no operand instead
    // of one.
    if (previous && std::memcmp(row, previous, n) == 0)
        return RowChoice{kRowSameAsPrevious, Bytes()};
    if (AllEqual(row, rowBytes))
        return RowChoice{kRowFill, Bytes(1, row[0])};
    // A bit-run coding with fewer operand bytes than this ends the search at once, even if byte
    // runs might be smaller. For rows under 4 bytes the limit is the row's own size.
    const size_t quick = n < kQuickSize ? n : kQuickSize;
    Bytes changes;
    if (previous) {
        changes.resize(n);
        for (size_t i = 0; i < n; ++i)
            changes[i] = row[i] ^ previous[i];
    }
    RowChoice best = BitRuns(row, rowBytes, kRowBitRuns);
    if (best.operands.size() < quick)
        return best;
    if (previous) {
        // Codes the difference from the previous row; the decoder applies the same XOR again to
        // get the row back.
        TakeIfSmaller(best, BitRuns(changes.data(), rowBytes, kRowBitRunsXor));
        if (best.operands.size() < quick)
            return best;
    }
    TakeIfSmaller(best, ByteRuns(row, rowBytes, kRowByteRuns));
    if (previous)
        TakeIfSmaller(best, ByteRuns(changes.data(), rowBytes, kRowByteRunsXor));
    // Literal wins ties and caps a row's operands at n bytes, which LargestBody depends on.
    if (best.operands.size() >= n)
        return RowChoice{kRowLiteral, Bytes(row, row + n)};
    return best;
}

}  // namespace

// Two literal rows of 10 bytes joined in a group take a repeat, a code and 20 bytes, 22 in all,
// which is exactly 2 * (10 + 1).
size_t LargestBody(int rowBytes, int height)
{
    if (rowBytes <= 0 || height <= 0)
        return 0;
    // A row costs at most its code and R literal bytes; a group of two or
    // more rows costs no more than that per row.
    return static_cast<size_t>(height) * (static_cast<size_t>(rowBytes) + 1);
}

size_t EncodeRows(const BYTE* rows, int rowBytes, int height, BYTE* out, size_t capacity)
{
    if (rows == nullptr || rowBytes <= 0 || height <= 0)
        return 0;
    std::vector<RowChoice> choices;
    choices.reserve(static_cast<size_t>(height));
    for (int r = 0; r < height; ++r) {
        const BYTE* row = rows + static_cast<size_t>(r) * rowBytes;
        // The previous row is taken from the source; the coding is lossless, so the decoder will
        // have the same bytes there.
        choices.push_back(ChooseRow(row, r > 0 ? row - rowBytes : nullptr, rowBytes));
    }
    Bytes body;
    for (size_t r = 0; r < choices.size();) {
        size_t n = 1;
        // Rows are joined by code alone, since operands are stored per row. 32 literal rows become
        // a group of 31 and a single one.
        while (r + n < choices.size() && n < kRowMaxRepeat && choices[r + n].code == choices[r].code)
            ++n;
        if (n > 1)
            body.push_back(static_cast<BYTE>(n));
        body.push_back(choices[r].code);
        for (size_t i = r; i < r + n; ++i)
            body.insert(body.end(), choices[i].operands.begin(), choices[i].operands.end());
        r += n;
    }
    // Checked on the finished body, so `out` is left untouched when the body does not fit.
    if (body.size() > capacity || out == nullptr)
        return 0;
    std::memcpy(out, body.data(), body.size());
    return body.size();
}

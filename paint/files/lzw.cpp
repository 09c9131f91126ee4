// TIFF LZW decoding and encoding.
#include "lzw.h"

namespace {

const int kClear = 256;
const int kEnd = 257;
const int kFirstFree = 258;
const int kTableSize = 4096;
const int kMaxBits = 12;

// The code-width rule: the width grows when the next free code reaches
// (1 << width) - lead. Standard decoders use lead 1; lead 2 reads the files
// whose writer widened one code early.
class CodeReader {
public:
    CodeReader(const uint8_t* src, size_t available) : src_(src), available_(available) {}

    // → the next code of `bits` bits, or -1 when the input is exhausted.
    int Next(int bits)
    {
        while (held_ < bits) {
            if (next_ >= available_)
                return -1;
            buffer_ = (buffer_ << 8) | src_[next_++];
            held_ += 8;
        }
        held_ -= bits;
        return (int)((buffer_ >> held_) & ((1u << bits) - 1));
    }

private:
    const uint8_t* src_;
    size_t available_;
    size_t next_ = 0;
    uint32_t buffer_ = 0;
    int held_ = 0;
};

void ResetDecodeTable(LzwDecodeTable* t)
{
    for (int i = 0; i < 256; i++) {
        t->prefix[i] = 0;
        t->suffix[i] = (uint8_t)i;
        t->first[i] = (uint8_t)i;
        t->length[i] = 1;
    }
}

// Writes the string of code at dest (which must have room for it).
void EmitString(const LzwDecodeTable* t, int code, uint8_t* dest)
{
    for (int i = t->length[code] - 1; i >= 0; i--) {
        dest[i] = t->suffix[code];
        code = t->prefix[code];
    }
}

bool DecodeWithLead(LzwDecodeTable* t, uint8_t* dest, size_t wanted, const uint8_t* src, size_t available,
                    int lead)
{
    CodeReader reader(src, available);
    size_t out = 0;
    int bits = 9;
    int nextFree = kFirstFree;
    int previous = -1;
    ResetDecodeTable(t);
    for (;;) {
        const int code = reader.Next(bits);
        if (code < 0 || code == kEnd)
            return out == wanted;
        if (code == kClear) {
            bits = 9;
            nextFree = kFirstFree;
            previous = -1;
            continue;
        }
        if (previous < 0) {
            if (code > 255 || out >= wanted)
                return false;
            dest[out++] = (uint8_t)code;
            previous = code;
            continue;
        }
        if (code > nextFree || nextFree >= kTableSize)
            return false;
        // A code not yet in the table is the previous string plus its own first byte.
        const uint8_t firstByte = code == nextFree ? t->first[previous] : t->first[code];
        t->prefix[nextFree] = (uint16_t)previous;
        t->suffix[nextFree] = firstByte;
        t->first[nextFree] = t->first[previous];
        t->length[nextFree] = (uint16_t)(t->length[previous] + 1);
        nextFree++;
        const size_t length = t->length[code];
        if (length > wanted - out)
            return false;
        EmitString(t, code, dest + out);
        out += length;
        previous = code;
        if (nextFree >= (1 << bits) - lead && bits < kMaxBits)
            bits++;
    }
}

}  // namespace

bool LzwDecodeStrip(LzwDecodeTable* table, uint8_t* dest, size_t wanted, const uint8_t* src, size_t available)
{
    if (!table || (!dest && wanted) || (!src && available))
        return false;
    return DecodeWithLead(table, dest, wanted, src, available, 1) ||
           DecodeWithLead(table, dest, wanted, src, available, 2);
}

namespace {

class CodeWriter {
public:
    explicit CodeWriter(uint8_t* dest) : dest_(dest) {}

    void Put(int code, int bits)
    {
        buffer_ = (buffer_ << bits) | (uint32_t)code;
        held_ += bits;
        while (held_ >= 8) {
            held_ -= 8;
            dest_[out_++] = (uint8_t)(buffer_ >> held_);
        }
    }

    size_t Finish()
    {
        if (held_ > 0)
            dest_[out_++] = (uint8_t)(buffer_ << (8 - held_));
        held_ = 0;
        return out_;
    }

private:
    uint8_t* dest_;
    size_t out_ = 0;
    uint32_t buffer_ = 0;
    int held_ = 0;
};

const uint16_t kNone = 0;  // code 0 is never a child or sibling: children start at 258

void ResetEncodeTable(LzwEncodeTable* t)
{
    for (int i = 0; i < kTableSize; i++)
        t->child[i] = kNone;
}

// → the code of string `code` + byte, or kNone; *link is where a new node
// for it would hang.
uint16_t FindChild(LzwEncodeTable* t, int code, uint8_t byte, uint16_t** link)
{
    uint16_t* slot = &t->child[code];
    while (*slot != kNone) {
        const uint16_t node = *slot;
        if (t->byte[node] == byte)
            return node;
        slot = byte < t->byte[node] ? &t->lower[node] : &t->higher[node];
    }
    *link = slot;
    return kNone;
}

}  // namespace

// Encoder widths follow the decoder one code behind: a code written while
// the next free code is (1 << width) already takes the wider width.
size_t LzwEncodeStrip(LzwEncodeTable* t, uint8_t* dest, const uint8_t* src, size_t count)
{
    CodeWriter writer(dest);
    int bits = 9;
    int nextFree = kFirstFree;
    writer.Put(kClear, bits);
    if (count == 0) {
        writer.Put(kEnd, bits);
        return writer.Finish();
    }
    ResetEncodeTable(t);
    int current = src[0];
    for (size_t i = 1; i < count; i++) {
        uint16_t* link = nullptr;
        const uint16_t found = FindChild(t, current, src[i], &link);
        if (found != kNone) {
            current = found;
            continue;
        }
        writer.Put(current, bits);
        *link = (uint16_t)nextFree;
        t->byte[nextFree] = src[i];
        t->child[nextFree] = t->lower[nextFree] = t->higher[nextFree] = kNone;
        nextFree++;
        if (nextFree == kTableSize - 2) {
            writer.Put(kClear, bits);
            ResetEncodeTable(t);
            bits = 9;
            nextFree = kFirstFree;
        } else if (nextFree == (1 << bits) && bits < kMaxBits) {
            bits++;
        }
        current = src[i];
    }
    writer.Put(current, bits);
    nextFree++;
    if (nextFree == (1 << bits) && bits < kMaxBits)
        bits++;
    writer.Put(kEnd, bits);
    return writer.Finish();
}

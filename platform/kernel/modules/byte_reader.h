// Reading the little-endian resource formats with every read bounds-checked.
#pragma once

#include "types.h"

#include <string>
#include <vector>

// Walks a cursor over a byte buffer that it does not own, so the buffer must outlive the reader.
// The cursor never passes the size, which keeps the subtraction in Left() from wrapping. A failed
// read leaves the cursor where it was, except in String, which runs to the end when no terminator
// turns up.
class ByteReader {
public:
    ByteReader(const BYTE* data, DWORD size) : data_(data), size_(data ? size : 0) {}

    DWORD Offset() const { return at_; }
    DWORD Left() const { return size_ - at_; }

    bool Seek(DWORD offset)
    {
        if (offset > size_)
            return false;
        at_ = offset;
        return true;
    }
    bool Byte(BYTE& value)
    {
        if (Left() < 1)
            return false;
        value = data_[at_++];
        return true;
    }
    bool Word(WORD& value)
    {
        if (Left() < 2)
            return false;
        value = static_cast<WORD>(data_[at_] | data_[at_ + 1] << 8);
        at_ += 2;
        return true;
    }
    bool Short(int& value)
    {
        WORD word;
        if (!Word(word))
            return false;
        value = static_cast<SHORT>(word);
        return true;
    }
    bool Dword(DWORD& value)
    {
        WORD low, high;
        // The whole length is checked first; with 3 bytes left, the first Word would otherwise
        // succeed and move the cursor.
        if (Left() < 4 || !Word(low) || !Word(high))
            return false;
        // Widened before the shift, since a WORD promotes to int and a high half of 0x8000 or more
        // would not fit.
        value = low | static_cast<DWORD>(high) << 16;
        return true;
    }
    bool Long(LONG& value)
    {
        DWORD dword;
        if (!Dword(dword))
            return false;
        value = static_cast<LONG>(dword);
        return true;
    }
    // A zero-terminated string.
    bool String(std::string& value)
    {
        value.clear();
        for (BYTE c; Byte(c);) {
            if (c == 0)
                return true;
            value += static_cast<char>(c);
        }
        return false;
    }
    bool Bytes(DWORD count, std::vector<BYTE>& value)
    {
        // Compared with what is left rather than adding count to the offset, a sum that could
        // wrap.
        if (Left() < count)
            return false;
        value.assign(data_ + at_, data_ + at_ + count);
        at_ += count;
        return true;
    }

private:
    const BYTE* data_;
    DWORD size_;
    DWORD at_ = 0;
};

// TIFF files made entry by entry for the reader's tests: values of four
// bytes or fewer in the value field, longer ones after the directory; the
// strip data starts at offset 8.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class TiffMaker {
public:
    TiffMaker& Short(int tag, std::vector<uint32_t> values) { return Add(tag, 3, values); }
    TiffMaker& Long(int tag, std::vector<uint32_t> values) { return Add(tag, 4, values); }
    TiffMaker& Strip(const std::string& bytes)
    {
        strip_ = bytes;
        return *this;
    }
    TiffMaker& Without(int tag)
    {
        entries_.erase(tag);
        return *this;
    }
    // Motorola byte order ("MM") instead of Intel's ("II").
    TiffMaker& BigEndian()
    {
        big_ = true;
        return *this;
    }
    std::string Bytes() const;

    // A 4 x 2 grey picture of one strip, uncompressed.
    static TiffMaker Grey()
    {
        TiffMaker t;
        t.Short(256, {4}).Short(257, {2}).Short(258, {8}).Short(262, {1}).Long(273, {8}).Short(278, {2});
        t.Long(279, {8}).Strip(std::string(8, '\x40'));
        return t;
    }

private:
    TiffMaker& Add(int tag, int type, const std::vector<uint32_t>& values)
    {
        entries_[tag] = {type, values};
        return *this;
    }
    void Put(std::string& s, uint32_t v, int bytes) const;

    std::map<int, std::pair<int, std::vector<uint32_t>>> entries_;
    std::string strip_;
    bool big_ = false;
};

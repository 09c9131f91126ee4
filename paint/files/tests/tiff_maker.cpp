/*
 * Turns the collected entries and strip into one TIFF byte string: header, strip padded to even
 * length, directory, then the values too long for their entries, every number written by Put in
 * the chosen byte order.
 */
#include "tiff_maker.h"

void TiffMaker::Put(std::string& s, uint32_t v, int bytes) const
{
    for (int i = 0; i < bytes; i++)
        s += (char)(v >> (8 * (big_ ? bytes - 1 - i : i)));
}

std::string TiffMaker::Bytes() const
{
    std::string out = big_ ? "MM" : "II";
    Put(out, 42, 2);
    const uint32_t directory = 8 + (uint32_t)strip_.size() + (strip_.size() % 2);
    Put(out, directory, 4);
    out += strip_;
    if (strip_.size() % 2)
        out += '\0';
    std::string extra;
    // File offset of the first long value. For the seven entries and 8-byte strip of Grey,
    // directory is 16 and this is 16 + 2 + 84 + 4 = 106.
    const uint32_t extraAt = directory + 2 + 12 * (uint32_t)entries_.size() + 4;
    Put(out, (uint32_t)entries_.size(), 2);
    for (const auto& [tag, entry] : entries_) {
        const int size = entry.first == 3 ? 2 : 4;
        std::string values;
        for (uint32_t v : entry.second)
            Put(values, v, size);
        Put(out, (uint32_t)tag, 2);
        Put(out, (uint32_t)entry.first, 2);
        Put(out, (uint32_t)entry.second.size(), 4);
        if (values.size() <= 4) {
            values.resize(4, '\0');
            out += values;
        } else {
            Put(out, extraAt + (uint32_t)extra.size(), 4);
            extra += values;
        }
    }
    Put(out, 0, 4);
    return out + extra;
}

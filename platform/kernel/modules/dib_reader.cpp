// Device-independent bitmap layout; see dib_reader.h.
#include "dib_reader.h"

#include <cstring>

namespace {

// Decodes a bitmap in file order through one shared reader: ReadDibHeader leaves the cursor at the
// colour table, ReadColourTable moves it past the table, and ReadDibRows takes rows from wherever
// it then stands. The header's fields steer the later steps, so it has to be read first.
constexpr DWORD kCoreHeaderSize = 12;
constexpr DWORD kInfoHeaderSize = 40;
constexpr DWORD kUncompressed = 0;
// Resource bitmaps are 16-bit Windows bitmaps: their sides fit in a short.
constexpr int kLargestSide = 32767;

bool ValidDepth(int bitsPerPixel)
{
    return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 24;
}

bool ReadCoreHeader(ByteReader& reader, DibHeader& header)
{
    WORD width, height, planes, bits;
    if (!reader.Word(width) || !reader.Word(height) || !reader.Word(planes) || !reader.Word(bits) || planes != 1)
        return false;
    header.width = width;
    header.height = height;
    header.bitsPerPixel = bits;
    // A core header stores no colour count, so the table is always full: 4 bits give 16 entries.
    // Odd depths are turned down later, in ReadDibHeader.
    header.colourCount = bits <= 8 ? 1 << bits : 0;
    header.tripleColours = true;
    return true;
}

bool ReadInfoHeader(ByteReader& reader, DWORD headerSize, DibHeader& header)
{
    LONG width, height, resolution;
    WORD planes, bits;
    DWORD compression, imageSize, coloursUsed, important;
    // The caller has already consumed the 4-byte size field, so the header began 4 bytes back.
    // Seeking to start + headerSize then skips any fields beyond the 40 bytes read here, as in a
    // 108-byte header.
    DWORD start = reader.Offset() - 4;
    if (!reader.Long(width) || !reader.Long(height) || !reader.Word(planes) || !reader.Word(bits) ||
        !reader.Dword(compression) || !reader.Dword(imageSize) || !reader.Long(resolution) ||
        !reader.Long(resolution) || !reader.Dword(coloursUsed) || !reader.Dword(important))
        return false;
    // INT32_MIN is refused because negating it below would overflow.
    if (planes != 1 || compression != kUncompressed || height == INT32_MIN || !reader.Seek(start + headerSize))
        return false;
    header.width = width;
    // A negative height marks rows stored from the top down: -20 becomes 20 rows with topDown set.
    header.height = height < 0 ? -height : height;
    header.topDown = height < 0;
    header.bitsPerPixel = bits;
    if (coloursUsed > 256 || (bits <= 8 && coloursUsed > (1u << bits)))
        return false;
    // Zero colours used means a full table at 8 bits or fewer, so 256 entries for 8 bits; at 24
    // bits it means no table.
    header.colourCount = coloursUsed == 0 && bits <= 8 ? 1 << bits : static_cast<int>(coloursUsed);
    return true;
}

}  // namespace

bool ReadDibHeader(ByteReader& reader, DibHeader& header)
{
    DWORD headerSize;
    if (!reader.Dword(headerSize))
        return false;
    bool read = headerSize == kCoreHeaderSize ? ReadCoreHeader(reader, header)
        : headerSize >= kInfoHeaderSize     ? ReadInfoHeader(reader, headerSize, header)
                                            : false;
    // The side limit also keeps the row arithmetic within int: 32767 pixels of 24 bits make 98304
    // bytes a row.
    return read && ValidDepth(header.bitsPerPixel) && header.width > 0 && header.height > 0 &&
        header.width <= kLargestSide && header.height <= kLargestSide;
}

bool ReadColourTable(ByteReader& reader, const DibHeader& header, std::vector<DecodedColour>& colours)
{
    colours.clear();
    // Entries are read even for 24-bit images, whose colours are dropped afterwards, because the
    // cursor has to end up at the pixels.
    for (int i = 0; i < header.colourCount; ++i) {
        BYTE blue, green, red, reserved;
        if (!reader.Byte(blue) || !reader.Byte(green) || !reader.Byte(red))
            return false;
        // Info-header entries carry a fourth byte, which is read only to step over it.
        if (!header.tripleColours && !reader.Byte(reserved))
            return false;
        colours.push_back(DecodedColour{red, green, blue});
    }
    // A table beside 24-bit pixels is only a hint for palette devices.
    if (header.bitsPerPixel > 8)
        colours.clear();
    return true;
}

int DibRowBytes(int width, int bitsPerPixel)
{
    // Rounds the bits up to whole 32-bit units: 33 pixels of 1 bit give 64 / 32 * 4 = 8 bytes.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

bool ReadDibRows(ByteReader& reader, int rowBytes, int rows, bool topDown, std::vector<BYTE>& bits)
{
    std::vector<BYTE> stored;
    // Multiplied as DWORD because 98304 bytes by 32767 rows exceeds int but still fits 32 unsigned
    // bits.
    if (!reader.Bytes(static_cast<DWORD>(rowBytes) * static_cast<DWORD>(rows), stored))
        return false;
    if (topDown) {
        bits = std::move(stored);
        return true;
    }
    bits.resize(stored.size());
    // Stored bottom row first, so the order is reversed: of 3 rows, output row 0 comes from stored
    // row 2.
    for (int row = 0; row < rows; ++row)
        std::memcpy(&bits[static_cast<size_t>(row) * rowBytes], &stored[static_cast<size_t>(rows - 1 - row) * rowBytes],
                    static_cast<size_t>(rowBytes));
    return true;
}

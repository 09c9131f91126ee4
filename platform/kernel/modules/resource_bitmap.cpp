// Decoding BMP files, as BITMAP resources keep them.
#include "kernel_resource.h"

#include "dib_reader.h"

namespace {

constexpr WORD kFileMagic = 0x4D42;  // "BM"
constexpr DWORD kFileHeaderSize = 14;

}  // namespace

bool DecodeBitmapFile(const BYTE* data, DWORD size, DecodedBitmap& bitmap)
{
    ByteReader reader(data, size);
    WORD magic, reserved;
    DWORD fileSize, bitsOffset;
    DibHeader header;
    // The file size and the two reserved words are read only to move past them; of the header,
    // just the magic and the offset of the rows have a say in the decoding.
    if (!reader.Word(magic) || magic != kFileMagic || !reader.Dword(fileSize) || !reader.Word(reserved) ||
        !reader.Word(reserved) || !reader.Dword(bitsOffset))
        return false;
    // Everything is gathered in a local object, so `bitmap` is unchanged when any step fails.
    DecodedBitmap decoded;
    if (!ReadDibHeader(reader, header) || !ReadColourTable(reader, header, decoded.colours))
        return false;
    // An offset of 0 means the rows follow the colour table.
    if (bitsOffset != 0 && (bitsOffset < kFileHeaderSize || !reader.Seek(bitsOffset)))
        return false;
    decoded.width = header.width;
    decoded.height = header.height;
    decoded.bitsPerPixel = header.bitsPerPixel;
    decoded.rowBytes = DibRowBytes(header.width, header.bitsPerPixel);
    if (!ReadDibRows(reader, decoded.rowBytes, header.height, header.topDown, decoded.bits))
        return false;
    bitmap = std::move(decoded);
    return true;
}

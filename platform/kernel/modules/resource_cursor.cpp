// Decoding .CUR and .ICO files, as CURSOR and ICON resources keep them.
#include "kernel_resource.h"

#include "dib_reader.h"

#include <algorithm>

namespace {

constexpr WORD kIconType = 1;
constexpr WORD kCursorType = 2;

struct DirectoryEntry {
    int width;   // 0 in the file stands for 256
    int height;
    // One word with two meanings: the file type decides which, so DecodeCursorIconFile uses these
    // fields only for cursors.
    WORD hotSpotX;  // cursors; planes for icons
    WORD hotSpotY;  // cursors; bits per pixel for icons
    DWORD size;
    DWORD offset;
};

bool ReadEntry(ByteReader& reader, DirectoryEntry& entry)
{
    BYTE width, height, colours, reserved;
    if (!reader.Byte(width) || !reader.Byte(height) || !reader.Byte(colours) || !reader.Byte(reserved) ||
        !reader.Word(entry.hotSpotX) || !reader.Word(entry.hotSpotY) || !reader.Dword(entry.size) ||
        !reader.Dword(entry.offset))
        return false;
    entry.width = width == 0 ? 256 : width;
    entry.height = height == 0 ? 256 : height;
    return true;
}

// The image's header gives twice the height: the colour rows, then the mask.
bool ReadImage(ByteReader& reader, DecodedCursorIcon& image)
{
    DibHeader header;
    // The height must be even to split into two equal halves: a header height of 64 means 32
    // colour rows and 32 mask rows. Top-down images are refused.
    if (!ReadDibHeader(reader, header) || header.topDown || header.height % 2 != 0 ||
        !ReadColourTable(reader, header, image.colours))
        return false;
    image.width = header.width;
    image.height = header.height / 2;
    image.bitsPerPixel = header.bitsPerPixel;
    image.xorRowBytes = DibRowBytes(image.width, image.bitsPerPixel);
    // The mask has one bit per pixel whatever the colour depth, so its rows have their own length.
    image.andRowBytes = DibRowBytes(image.width, 1);
    // The order matters: the mask is read from where the colour rows end.
    return ReadDibRows(reader, image.xorRowBytes, image.height, false, image.xorBits) &&
        ReadDibRows(reader, image.andRowBytes, image.height, false, image.andBits);
}

}  // namespace

bool DecodeCursorIconFile(const BYTE* data, DWORD size, int wantedWidth, int wantedHeight,
                          DecodedCursorIcon& image)
{
    ByteReader reader(data, size);
    WORD reserved, type, count;
    if (!reader.Word(reserved) || !reader.Word(type) || !reader.Word(count) || reserved != 0 ||
        (type != kIconType && type != kCursorType) || count == 0)
        return false;
    DirectoryEntry chosen{}, entry{};
    bool matched = false;
    for (WORD i = 0; i < count; ++i) {
        // All entries are read, even after a match, so a directory that breaks off early fails the
        // whole file.
        if (!ReadEntry(reader, entry))
            return false;
        bool matches = entry.width == wantedWidth && entry.height == wantedHeight;
        // The first entry is the fallback, replaced once by the first exact match. Wanting 32x32
        // from 16x16, 32x32, 32x32 takes entry 0, then entry 1, and passes over entry 2 because
        // `matched` is set.
        if (i == 0 || (!matched && matches)) {
            chosen = entry;
            matched = matches;
        }
    }
    DecodedCursorIcon decoded;
    // This is done for its check: an offset the reader refuses must end the call before it is used
    // below, where one beyond `size` would make the unsigned `size - chosen.offset` wrap round.
    if (!reader.Seek(chosen.offset))
        return false;
    // The image gets a reader of its own, which ends at the entry's size or at the end of the
    // file, whichever comes first.
    ByteReader imageReader(data + chosen.offset, std::min(chosen.size, size - chosen.offset));
    if (!ReadImage(imageReader, decoded))
        return false;
    decoded.isCursor = type == kCursorType;
    if (decoded.isCursor) {
        decoded.hotSpotX = chosen.hotSpotX;
        decoded.hotSpotY = chosen.hotSpotY;
    }
    image = std::move(decoded);
    return true;
}

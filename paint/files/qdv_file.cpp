// Reading QDV files: width and height (high byte first), an entry count n,
// n R, G, B triples, then rows of one palette index per pixel. A file that
// ends before its last row is refused, so no part of a picture is kept.
#include "picture_files.h"

#include "file_channel.h"
#include "file_messages.h"
#include "globals.h"
#include "imagestore.h"
#include "picture_palette.h"
#include "row_sink.h"

#include <cstdint>
#include <cstring>

namespace {

const int kSilent = -1;

// The palette widened to 256 entries with the default colours, so that
// every index a row may hold names a colour.
HANDLE QdvPalette(const uint8_t* rgb, int count)
{
    uint8_t wide[3 * MAX_PALETTE_ENTRIES];
    std::memcpy(wide, rgb, (size_t)count * 3);
    for (int i = count; i < MAX_PALETTE_ENTRIES; i++) {
        const COLORREF c = DefaultColour(i);
        wide[3 * i] = GetRValue(c);
        wide[3 * i + 1] = GetGValue(c);
        wide[3 * i + 2] = GetBValue(c);
    }
    return PaletteFromTriples(wide, MAX_PALETTE_ENTRIES);
}

int ReadQdv(ImageSlot* image, FileChannel& channel)
{
    uint8_t header[5];
    uint8_t rgb[3 * 255];
    if (!ReadAt(&channel, 0, header, sizeof header) ||
        !ReadAt(&channel, sizeof header, rgb, (size_t)header[4] * 3)) {
        NamedWarning(IDS_NOT_A_PICTURE, channel.name);
        return kSilent;
    }
    const int width = header[0] << 8 | header[1];
    const int height = header[2] << 8 | header[3];
    // A file too short for its rows would leave part of a picture.
    const uint64_t size = sizeof header + (uint64_t)header[4] * 3 + (uint64_t)width * height;
    if (width < 1 || height < 1 || (uint64_t)FileLength(&channel) < size) {
        NamedWarning(IDS_NOT_A_PICTURE, channel.name);
        return kSilent;
    }
    if (!PrepareLoadTarget(image, width, height, 1, 8))
        return kSilent;
    HANDLE palette = QdvPalette(rgb, header[4]);
    if (!palette)
        return IDS_NO_MEMORY;
    GiveImagePalette(image, palette);
    ImageRowSink sink(image);
    for (int y = 0; y < height; y++) {
        if (_lread(channel.file, sink.Row(), (WORD)width) != (UINT)width) {
            NamedWarning(IDS_NOT_A_PICTURE, channel.name);
            return kSilent;
        }
        if (!sink.Commit())
            return IDS_NO_MEMORY;
        if (!ReportAndYield(&channel, y + 1, height)) {
            CancelBeep();
            return kSilent;
        }
    }
    return sink.Flush() ? 0 : IDS_NO_MEMORY;
}

}  // namespace

BOOL ReadQdvImage(HWND owner, ImageSlot* image, PictureFile* file)
{
    if (!image || !file || file->file == HFILE_ERROR)
        return FALSE;
    FileChannel channel = {file->file, file->reopen, OF_READ, file->name, kProgressReading, -100};
    const int result = ReadQdv(image, channel);
    file->file = channel.file;
    if (result > 0)
        FileErrorBox(owner, file->name, result);
    return result == 0;
}

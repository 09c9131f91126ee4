// Reading and writing PCX files. Every combination of planes and bits the
// header check lets through is decoded by one path: a scan line of all
// planes is decoded (runs carry over to the next line), then turned into
// one index per pixel.
#include "picture_files.h"

#include "file_channel.h"
#include "file_messages.h"
#include "globals.h"
#include "image_rows.h"
#include "imagestore.h"
#include "pcx_codec.h"
#include "pcx_header.h"
#include "picture_palette.h"
#include "row_sink.h"

#include <cstdint>
#include <vector>

namespace {

// Ends a read or write whose reason was shown already, or a cancel.
const int kSilent = -1;
const size_t kInputBytes = 4096;

bool ResolutionUsable(int r) { return r >= 30 && r <= 3000; }

// The palette of a file of `count` colours; 0 when a palette trailer that
// should be there cannot be read (a short read).
HANDLE ReadPcxPalette(FileChannel& channel, const PcxHeader& h, int count, bool* failed)
{
    *failed = false;
    if (count == 2)
        return BlackWhitePalette();
    if (h.version == 5 && count <= 16)
        return PaletteFromTriples(h.colourMap, count);
    if (h.version == 5) {
        const long length = FileLength(&channel);
        uint8_t trailer[PCX_TRAILER_BYTES];
        const long at = length - PCX_TRAILER_BYTES;
        if (at > PCX_HEADER_BYTES && ReadAt(&channel, at, trailer, 1) && trailer[0] == PCX_TRAILER_MARK) {
            if (!ReadAt(&channel, at, trailer, sizeof trailer)) {
                *failed = true;
                return 0;
            }
            return PaletteFromTriples(trailer + 1, count);
        }
    }
    // Without a palette of its own the picture takes the default colours.
    return DefaultColourPalette(count);
}

// Decodes one scan line of all planes; false when the file ends first. A
// run carried over from the line before is used up before more input is
// read, so a run in the file's last bytes may fill several lines.
bool DecodeLine(FileInput& input, PcxRunState& state, uint8_t* line, size_t bytes)
{
    size_t filled = 0;
    for (;;) {
        size_t consumed = 0;
        filled += PcxDecodeSpan(&state, line + filled, bytes - filled, input.Data(), input.Held(), &consumed);
        input.Take(consumed);
        if (filled == bytes)
            return true;
        if (input.Held() == 0 && !input.Refill())
            return false;
    }
}

int DecodeRows(ImageSlot* image, FileChannel& channel, const PcxHeader& h)
{
    if (_llseek(channel.file, PCX_HEADER_BYTES, 0) != PCX_HEADER_BYTES)
        return IDS_NO_MEMORY;
    FileInput input(&channel, kInputBytes);
    PcxRunState state;
    const size_t lineBytes = (size_t)h.planes * h.bytesPerLine;
    std::vector<uint8_t> line(lineBytes);
    std::vector<const uint8_t*> planes(h.planes);
    for (int k = 0; k < h.planes; k++)
        planes[k] = line.data() + (size_t)k * h.bytesPerLine;
    ImageRowSink sink(image);
    const int height = PcxHeight(h);
    for (int y = 0; y < height; y++) {
        if (!DecodeLine(input, state, line.data(), lineBytes))
            return IDS_NO_MEMORY;
        PlanesToIndices(sink.Row(), planes.data(), h.planes, h.bitsPerPixel, image->width);
        if (!sink.Commit())
            return IDS_NO_MEMORY;
        if (!ReportAndYield(&channel, y + 1, height)) {
            CancelBeep();
            return kSilent;
        }
    }
    // A run still going after the last row does not belong to this picture.
    if (state.left) {
        NamedWarning(IDS_NOT_A_PICTURE, channel.name);
        return kSilent;
    }
    return sink.Flush() ? 0 : IDS_NO_MEMORY;
}

// → 0 on success, kSilent, or the string of the failure.
int ReadPcx(ImageSlot* image, FileChannel& channel)
{
    if (!YieldFile(&channel)) {
        CancelBeep();
        return kSilent;
    }
    uint8_t bytes[PCX_HEADER_BYTES];
    PcxHeader h;
    if (!ReadAt(&channel, 0, bytes, sizeof bytes) || (UnpackPcxHeader(bytes, &h), !PcxHeaderUsable(h))) {
        NamedWarning(IDS_NOT_A_PICTURE, channel.name);
        return kSilent;
    }
    // Two bytes give at most 63: a file shorter than its rows need at that
    // rate ends early, and is refused before a picture of its size is made.
    const uint64_t rowBytes = (uint64_t)h.planes * h.bytesPerLine * PcxHeight(h);
    if ((uint64_t)FileLength(&channel) < PCX_HEADER_BYTES + (2 * rowBytes + 62) / 63)
        return IDS_NO_MEMORY;
    if (!PrepareLoadTarget(image, PcxWidth(h), PcxHeight(h), h.planes, h.bitsPerPixel))
        return kSilent;
    bool failed = false;
    HANDLE palette = ReadPcxPalette(channel, h, 1 << (h.planes * h.bitsPerPixel), &failed);
    if (failed)
        return kSilent;
    if (!palette)
        return IDS_NO_MEMORY;
    GiveImagePalette(image, palette);
    const int result = DecodeRows(image, channel, h);
    if (result == 0 && ResolutionUsable(h.xResolution) && ResolutionUsable(h.yResolution)) {
        image->xResolution = h.xResolution;
        image->yResolution = h.yResolution;
    }
    return result;
}

// Finishes a read or write: the caller's handle, the box, the beep.
BOOL Conclude(HWND owner, PictureFile* file, FileChannel& channel, int result)
{
    file->file = channel.file;
    if (result == 0)
        return TRUE;
    if (result == kSilent)
        return FALSE;
    FileErrorBox(owner, file->name, result);
    return FALSE;
}

}  // namespace

BOOL ReadPcxImage(HWND owner, ImageSlot* image, PictureFile* file)
{
    if (!image || !file || file->file == HFILE_ERROR)
        return FALSE;
    FileChannel channel = {file->file, file->reopen, OF_READ, file->name, kProgressReading, -100};
    const int result = ReadPcx(image, channel);
    return Conclude(owner, file, channel, result);
}

// ---------------------------------------------------------------------------
// Writing

namespace {

const int kBandBytes = 40000;

PcxHeader HeaderFor(const ImageSlot& image, int width, int height)
{
    PcxHeader h = {};
    h.manufacturer = 10;
    h.version = 5;
    h.encoding = 1;
    h.bitsPerPixel = (uint8_t)image.bitsPerPixel;
    h.xMax = (uint16_t)(width - 1);
    h.yMax = (uint16_t)(height - 1);
    h.xResolution = (uint16_t)image.xResolution;
    h.yResolution = (uint16_t)image.yResolution;
    h.planes = 1;
    h.bytesPerLine = (uint16_t)(((long)image.bitsPerPixel * width + 7) / 8);
    h.paletteInfo = 1;
    h.screenWidth = Startup.displayCaps.horzRes;
    h.screenHeight = Startup.displayCaps.vertRes;
    if (image.bitsPerPixel == 1) {
        for (int i = 3; i < 6; i++)
            h.colourMap[i] = 255;
    } else if (image.palette && PaletteCount(image.palette) <= 16) {
        for (int i = 0; i < PaletteCount(image.palette); i++) {
            const COLORREF c = GetPaletteEntry(image.palette, i);
            h.colourMap[3 * i] = GetRValue(c);
            h.colourMap[3 * i + 1] = GetGValue(c);
            h.colourMap[3 * i + 2] = GetBValue(c);
        }
    }
    return h;
}

bool WriteTrailer(FileChannel& channel, HANDLE palette)
{
    uint8_t trailer[PCX_TRAILER_BYTES] = {PCX_TRAILER_MARK};
    const int count = PaletteCount(palette);
    for (int i = 0; i < count && i < MAX_PALETTE_ENTRIES; i++) {
        const COLORREF c = GetPaletteEntry(palette, i);
        trailer[1 + 3 * i] = GetRValue(c);
        trailer[2 + 3 * i] = GetGValue(c);
        trailer[3 + 3 * i] = GetBValue(c);
    }
    return _llseek(channel.file, 0, 2) >= 0 && WriteAll(&channel, trailer, sizeof trailer);
}

int WriteRows(ImageSlot* image, FileChannel& channel, const RECT& r, const PcxHeader& h)
{
    const int width = r.right - r.left + 1;
    const int height = r.bottom - r.top + 1;
    const int rows = kBandBytes / h.bytesPerLine > 0 ? kBandBytes / h.bytesPerLine : 1;
    std::vector<uint8_t> band((size_t)h.bytesPerLine * rows);
    std::vector<uint8_t> coded(band.size() * 2);
    for (int y = 0; y < height; y += rows) {
        const int count = height - y < rows ? height - y : rows;
        if (!FetchImageRows(image->pixels, r.left, r.top + y, width, count, band.data(), h.bytesPerLine)) {
            MemoryErrorBox();
            return kSilent;
        }
        if (image->bitsPerPixel == 1 && width % 8)
            for (int i = 0; i < count; i++)  // the pad bits of a line are white
                band[(size_t)i * h.bytesPerLine + h.bytesPerLine - 1] |= (uint8_t)(0xFF >> (width % 8));
        const size_t length = PcxEncodeBand(coded.data(), band.data(), count, h.bytesPerLine, h.bytesPerLine, 1, 0);
        if (!WriteAll(&channel, coded.data(), length))
            return IDS_OUT_OF_DISK;
        if (!ReportAndYield(&channel, y + count, height)) {
            CancelBeep();
            image->flags &= ~IMAGE_UNDO_AVAILABLE;
            return kSilent;
        }
    }
    return 0;
}

int WritePcx(ImageSlot* image, FileChannel& channel, const RECT& r)
{
    const int width = r.right - r.left + 1;
    const int height = r.bottom - r.top + 1;
    if (image->planes != 1 || (image->bitsPerPixel != 1 && image->bitsPerPixel != 8) || width < 1 || height < 1 ||
        width > 65535 || height > 65535) {
        NamedWarning(IDS_NOT_A_PICTURE, channel.name);
        return kSilent;
    }
    const PcxHeader h = HeaderFor(*image, width, height);
    uint8_t bytes[PCX_HEADER_BYTES];
    PackPcxHeader(h, bytes);
    if (!WriteAll(&channel, bytes, sizeof bytes)) {
        NamedWarning(IDS_OUT_OF_DISK_FOR, channel.name);
        return kSilent;
    }
    const int result = WriteRows(image, channel, r, h);
    if (result == 0 && image->bitsPerPixel == 8 && image->palette && !WriteTrailer(channel, image->palette))
        return IDS_OUT_OF_DISK;
    if (result == 0)
        ShowProgress(100, channel.name, kProgressWriting);
    return result;
}

}  // namespace

BOOL WritePcxImage(HWND owner, ImageSlot* image, PictureFile* file, const RECT* rect)
{
    if (!image || !image->pixels || !file || file->file == HFILE_ERROR)
        return FALSE;
    const RECT whole = {0, 0, image->width - 1, image->height - 1};
    FileChannel channel = {file->file, file->reopen, OF_WRITE, file->name, kProgressWriting, -100};
    const int result = WritePcx(image, channel, rect ? *rect : whole);
    return Conclude(owner, file, channel, result);
}

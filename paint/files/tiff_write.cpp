// Writing TIFF files: the header, then the strips, then the arrays and the
// directory at the end of the file, so every offset is known when the
// directory is written. Values of four bytes or fewer stand in the value
// field, as readers expect.
#include "picture_files.h"

#include "file_channel.h"
#include "file_messages.h"
#include "globals.h"
#include "image_rows.h"
#include "imagestore.h"
#include "lzw.h"
#include "packbits.h"
#include "tiff_directory.h"

#include <memory>
#include <vector>

namespace {

// Returned when the user has already seen a message or has cancelled. WriteTiffImage warns only
// for results above 0, so this one fails without a second box.
const int kSilent = -1;

enum { kShort = 3, kLong = 4, kRational = 5 };

// A directory entry whose place in the file is not yet known. The count is in values, not bytes: a
// rational has count 1 and eight bytes of data. BuildDirectory looks only at data.size() to decide
// where the values go.
struct OutEntry {
    uint16_t tag, type;
    uint32_t count;
    std::vector<uint8_t> data;  // the values, little-endian
};

// Keeps the low 16 bits and drops the rest without notice, so values passed through Shorts must
// not exceed 65535.
void PutWord(std::vector<uint8_t>& v, uint32_t x)
{
    v.push_back((uint8_t)x);
    v.push_back((uint8_t)(x >> 8));
}

void PutLong(std::vector<uint8_t>& v, uint32_t x)
{
    PutWord(v, x & 0xFFFF);
    PutWord(v, x >> 16);
}

OutEntry Shorts(uint16_t tag, const std::vector<uint32_t>& values)
{
    OutEntry e = {tag, kShort, (uint32_t)values.size(), {}};
    for (uint32_t v : values)
        PutWord(e.data, v);
    return e;
}

OutEntry Longs(uint16_t tag, const std::vector<uint32_t>& values)
{
    OutEntry e = {tag, kLong, (uint32_t)values.size(), {}};
    for (uint32_t v : values)
        PutLong(e.data, v);
    return e;
}

// For tags that may be either short or long: 32767 is still written as a short, 32768 as a long.
OutEntry Whole(uint16_t tag, uint32_t value)
{
    return value > 32767 ? Longs(tag, {value}) : Shorts(tag, {value});
}

// The value goes out as a fraction over 1, eight bytes in all, so it never fits in the value
// field.
OutEntry Rational(uint16_t tag, uint32_t value)
{
    OutEntry e = {tag, kRational, 1, {}};
    PutLong(e.data, value);
    PutLong(e.data, 1);
    return e;
}

// The arrays longer than four bytes at `at` (word-aligned), then the directory.
std::vector<uint8_t> BuildDirectory(const std::vector<OutEntry>& entries, uint32_t at, uint32_t* directoryAt)
{
    std::vector<uint8_t> out;
    std::vector<uint32_t> places(entries.size(), 0);
    for (size_t i = 0; i < entries.size(); i++) {
        if (entries[i].data.size() <= 4)
            continue;
        // An absolute file offset, because `at` is where the first byte of `out` will land. The
        // directory entry below repeats it.
        places[i] = at + (uint32_t)out.size();
        out.insert(out.end(), entries[i].data.begin(), entries[i].data.end());
        // Keeps the next array, and finally the directory itself, at an even offset.
        if (out.size() % 2)
            out.push_back(0);
    }
    *directoryAt = at + (uint32_t)out.size();
    PutWord(out, (uint32_t)entries.size());
    for (size_t i = 0; i < entries.size(); i++) {
        const OutEntry& e = entries[i];
        PutWord(out, e.tag);
        PutWord(out, e.type);
        PutLong(out, e.count);
        std::vector<uint8_t> field = e.data.size() <= 4 ? e.data : std::vector<uint8_t>{};
        // The field holds either the values or their offset. With one strip the strip offsets take
        // 4 bytes and stand here; with two they take 8 and only their place does.
        if (e.data.size() > 4)
            PutLong(field, places[i]);
        // Short values stay at the start of the field and the zeros follow them, so a single short
        // 8 becomes 08 00 00 00.
        field.resize(4, 0);
        out.insert(out.end(), field.begin(), field.end());
    }
    // A next-directory offset of zero ends the chain: the file holds one image.
    PutLong(out, 0);
    return out;
}

// A palette that is the plain grey ramp is written as grey levels; any
// other is written as a colour map, so that other programs show what we show.
bool PlainGreyRamp(HANDLE palette)
{
    if (!palette)
        return true;
    // A shorter palette counts as coloured even if its entries are grey, since the ramp must cover
    // every index.
    if (PaletteCount(palette) != MAX_PALETTE_ENTRIES)
        return false;
    for (int i = 0; i < MAX_PALETTE_ENTRIES; i++) {
        if (GetPaletteEntry(palette, i) != RGB(i, i, i))
            return false;
    }
    return true;
}

// All reds come first, then all greens, then all blues, as TIFF lays out a colour map. Entries the
// palette lacks stay 0, so the map has its full length whatever the palette's count.
std::vector<uint32_t> ColourMapValues(HANDLE palette)
{
    std::vector<uint32_t> map(3 * MAX_PALETTE_ENTRIES, 0);
    const int count = PaletteCount(palette);
    for (int i = 0; i < count && i < MAX_PALETTE_ENTRIES; i++) {
        const COLORREF c = GetPaletteEntry(palette, i);
        // Multiplying by 257 spreads 0..255 over the full 16-bit range: 255 becomes 65535 and 128
        // becomes 32896.
        map[i] = GetRValue(c) * 257u;
        map[MAX_PALETTE_ENTRIES + i] = GetGValue(c) * 257u;
        map[2 * MAX_PALETTE_ENTRIES + i] = GetBValue(c) * 257u;
    }
    return map;
}

// Fewer rows for wider images keep strips small. At 8 bits a width of 2500 gives 8 rows or 20000
// bytes, and 2501 gives 4 rows or 10004 bytes. Beyond 7500 a strip is one row, however long.
int RowsPerStrip(int width)
{
    return width > 7500 ? 1 : width > 5000 ? 2 : width > 2500 ? 4 : 8;
}

// Writes one image through one channel, and is meant for a single Run. Run fixes the layout fields
// first, WriteStrips then fills offsets_ and counts_, and Entries turns both into the directory.
// The image and channel are borrowed.
class TiffWriter {
public:
    TiffWriter(ImageSlot* image, FileChannel* channel, const RECT& rect, bool compress)
        : image_(image), channel_(channel), rect_(rect), compress_(compress)
    {
    }
    int Run();

private:
    int WriteStrips();
    size_t CodeStrip(const uint8_t* rows, int count);
    std::vector<OutEntry> Entries() const;

    ImageSlot* image_;
    FileChannel* channel_;
    RECT rect_;
    bool compress_;
    int width_ = 0, height_ = 0, rowsPerStrip_ = 0, compression_ = TIFF_NONE;
    size_t bytesPerRow_ = 0;
    bool colourMap_ = false;
    std::vector<uint32_t> offsets_, counts_;
    std::vector<uint8_t> coded_;
    std::unique_ptr<LzwEncodeTable> lzw_;
};

std::vector<OutEntry> TiffWriter::Entries() const
{
    // TIFF wants entries in ascending tag order, and BuildDirectory does not sort, so a new tag
    // must be pushed at its place. Call this only after WriteStrips, when the strip arrays are
    // complete.
    std::vector<OutEntry> e;
    e.push_back(Longs(254, {0}));
    e.push_back(Whole(256, (uint32_t)width_));
    e.push_back(Whole(257, (uint32_t)height_));
    e.push_back(Shorts(258, {(uint32_t)image_->bitsPerPixel}));
    e.push_back(Shorts(259, {(uint32_t)compression_}));
    e.push_back(Shorts(262, {colourMap_ ? 3u : 1u}));
    e.push_back(Longs(273, offsets_));
    e.push_back(Shorts(277, {1}));
    e.push_back(Longs(278, {(uint32_t)rowsPerStrip_}));
    e.push_back(Longs(279, counts_));
    e.push_back(Rational(282, (uint32_t)image_->xResolution));
    e.push_back(Rational(283, (uint32_t)image_->yResolution));
    e.push_back(Shorts(296, {2}));
    if (colourMap_)
        e.push_back(Shorts(320, ColourMapValues(image_->palette)));
    return e;
}

size_t TiffWriter::CodeStrip(const uint8_t* rows, int count)
{
    const size_t bytes = (size_t)count * bytesPerRow_;
    if (compression_ == TIFF_LZW)
        return LzwEncodeStrip(lzw_.get(), coded_.data(), rows, bytes);
    size_t length = 0;
    // Each row is packed on its own, so no run crosses a row boundary, as TIFF requires for
    // PackBits.
    for (int r = 0; r < count; r++)
        length += PackBitsEncodeRow(coded_.data() + length, rows + (size_t)r * bytesPerRow_, bytesPerRow_);
    return length;
}

int TiffWriter::WriteStrips()
{
    std::vector<uint8_t> rows(bytesPerRow_ * rowsPerStrip_);
    // Sized once for a full strip, so the shorter last strip fits too. PackBits is reckoned per
    // row because the rows are coded separately.
    const size_t worst = compression_ == TIFF_LZW ? LzwWorstCase(rows.size())
                                                  : PackBitsWorstCase(bytesPerRow_) * rowsPerStrip_;
    coded_.resize(worst);
    // The first strip follows the 8-byte header.
    uint32_t at = 8;
    for (int top = 0; top < height_; top += rowsPerStrip_) {
        // The last strip takes what is left: 21 rows at 8 per strip give strips of 8, 8 and 5.
        const int count = height_ - top < rowsPerStrip_ ? height_ - top : rowsPerStrip_;
        if (!FetchImageRows(image_->pixels, rect_.left, rect_.top + top, width_, count, rows.data(), bytesPerRow_)) {
            MemoryErrorBox();
            return kSilent;
        }
        const uint8_t* data = rows.data();
        size_t length = (size_t)count * bytesPerRow_;
        if (compression_ != TIFF_NONE) {
            length = CodeStrip(rows.data(), count);
            data = coded_.data();
        }
        if (!WriteAll(channel_, data, length))
            return IDS_TIFF_STRIP_DISK_FULL;
        offsets_.push_back(at);
        counts_.push_back((uint32_t)length);
        at += (uint32_t)length;
        if (!ReportAndYield(channel_, top + count, height_)) {
            CancelBeep();
            image_->flags &= ~IMAGE_UNDO_AVAILABLE;
            return kSilent;
        }
    }
    return 0;
}

int TiffWriter::Run()
{
    // The rectangle is inclusive, so left 0 and right 99 make a width of 100.
    width_ = rect_.right - rect_.left + 1;
    height_ = rect_.bottom - rect_.top + 1;
    if (image_->planes != 1 || (image_->bitsPerPixel != 1 && image_->bitsPerPixel != 8) || width_ < 1 ||
        height_ < 1)
        return IDS_TIFF_CANNOT_WRITE;
    ShowProgress(0, channel_->name, kProgressWriting);
    colourMap_ = image_->bitsPerPixel == 8 && !PlainGreyRamp(image_->palette);
    compression_ = !compress_ ? TIFF_NONE : image_->bitsPerPixel == 1 ? TIFF_PACKBITS : TIFF_LZW;
    if (compression_ == TIFF_LZW)
        lzw_.reset(new LzwEncodeTable);
    rowsPerStrip_ = RowsPerStrip(width_);
    // Rows are padded to whole bytes only: 100 pixels at 1 bit take 13 bytes.
    bytesPerRow_ = ((size_t)width_ * image_->bitsPerPixel + 7) / 8;
    // Little-endian mark and the number 42, then a directory offset of 0 that is filled in last,
    // once the directory has been written.
    const uint8_t header[8] = {'I', 'I', 42, 0, 0, 0, 0, 0};
    if (!WriteAll(channel_, header, sizeof header))
        return IDS_TIFF_HEADER_DISK_FULL;
    const int result = WriteStrips();
    if (result)
        return result;
    // The check for a height of at least 1 guarantees at least one strip, so back() is valid here.
    const uint32_t end = offsets_.back() + counts_.back();
    const uint32_t at = end + (end % 2);
    uint32_t directoryAt = 0;
    std::vector<uint8_t> tail = BuildDirectory(Entries(), at, &directoryAt);
    // The padding byte goes in after the directory is built. `at` already counts it, so the
    // offsets inside stay right.
    if (end % 2)
        tail.insert(tail.begin(), 0);
    std::vector<uint8_t> pointer;
    PutLong(pointer, directoryAt);
    // The directory goes out before the seek back to offset 4, so the header never points at a
    // directory that has not been written.
    if (!WriteAll(channel_, tail.data(), tail.size()) || _llseek(channel_->file, 4, 0) != 4 ||
        !WriteAll(channel_, pointer.data(), pointer.size()))
        return IDS_TIFF_HEADER_DISK_FULL;
    ShowProgress(100, channel_->name, kProgressWriting);
    return 0;
}

}  // namespace

BOOL WriteTiffImage(HWND, ImageSlot* image, PictureFile* file, BOOL compress, const RECT* rect)
{
    if (!image || !image->pixels || !file || file->file == HFILE_ERROR)
        return FALSE;
    const RECT whole = {0, 0, image->width - 1, image->height - 1};
    FileChannel channel = {file->file, file->reopen, OF_WRITE, file->name, kProgressWriting, -100};
    TiffWriter writer(image, &channel, rect ? *rect : whole, compress != FALSE);
    const int result = writer.Run();
    // The channel works on its own copy of the handle, so the caller must get back the one it
    // ended with, on failure as well.
    file->file = channel.file;
    if (result > 0)
        WarningBox(LoadText(result));
    return result == 0;
}

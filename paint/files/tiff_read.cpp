// Reading TIFF files strip by strip: each sample plane's strip is decoded
// into a buffer of exactly its rows, and the rows go to the image as one
// index per pixel.
#include "picture_files.h"

#include "file_channel.h"
#include "file_messages.h"
#include "globals.h"
#include "image_rows.h"
#include "imagestore.h"
#include "lzw.h"
#include "packbits.h"
#include "picture_palette.h"
#include "row_sink.h"
#include "tiff_directory.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A failure with nothing more to show; being nonzero, it still makes ReadTiffImage return FALSE.
const int kSilent = -1;
// The largest decoded strip of a compressed file; uncompressed strips are
// read in slices of rows and have no such limit.
const size_t kLargestStrip = 8u << 20;
const size_t kSliceBytes = 65536;

// Run fills t_ and then goes through the strips: ReadStripRows puts the decoded rows of every
// plane into planes_, and EmitRows merges them into pixel indices for sink_. An object serves one
// load and does not own the image or the channel.
class TiffReader {
public:
    TiffReader(ImageSlot* image, FileChannel* channel) : image_(image), channel_(channel) {}
    int Run(WORD* formatCode);

private:
    int ReadStripRows(int strip, int rows);
    int ReadUncompressed(int strip, int rows);
    int DecodeStrip(int plane, int strip, int rows);
    void Undifference(uint8_t* rows, int count);
    int EmitRows(int count);

    ImageSlot* image_;
    FileChannel* channel_;
    TiffLayout t_;
    std::vector<std::vector<uint8_t>> planes_;
    std::vector<uint8_t> coded_;
    std::unique_ptr<LzwDecodeTable> lzw_;
    std::unique_ptr<ImageRowSink> sink_;
    uint8_t indexMap_[256] = {};
};

// Swaps the nibbles, then the pairs, then the single bits: 0x01 becomes 0x10, 0x40 and finally
// 0x80.
uint8_t ReverseBits(uint8_t b)
{
    b = (uint8_t)((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = (uint8_t)((b & 0xCC) >> 2 | (b & 0x33) << 2);
    return (uint8_t)((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

void ReverseAllBits(uint8_t* data, size_t count)
{
    for (size_t i = 0; i < count; i++)
        data[i] = ReverseBits(data[i]);
}

bool StripInsideFile(const TiffLayout& t, int strip, long length)
{
    return (uint64_t)t.offsets[strip] + t.counts[strip] <= (uint64_t)length;
}

// The bytes a strip is read from: its rows when uncompressed, else its count.
uint64_t StripExtent(const TiffLayout& t, int strip)
{
    // The stored counts matter only for compressed strips; ReadUncompressed goes by the geometry
    // and ignores them as well.
    if (t.compression != TIFF_NONE)
        return t.counts[strip];
    const int top = strip % t.stripsPerPlane * t.rowsPerStrip;
    const int rows = t.height - top < t.rowsPerStrip ? t.height - top : t.rowsPerStrip;
    return (uint64_t)rows * t.bytesPerRow;
}

// Every strip inside the file, clear of the header, of the directory and of
// the other strips, so that no byte is taken for two things.
bool StripsLieApart(const TiffLayout& t, long length)
{
    // Header and directory join the list as ordinary spans, so one test covers them and the
    // strips.
    std::vector<std::pair<uint64_t, uint64_t>> spans = {{0, 8}, {t.directoryAt, t.directoryEnd}};
    for (size_t s = 0; s < t.offsets.size(); s++) {
        const uint64_t end = t.offsets[s] + StripExtent(t, (int)s);
        if (end > (uint64_t)length)
            return false;
        // An empty strip occupies no byte and cannot clash with anything.
        if (end > t.offsets[s])
            spans.push_back({t.offsets[s], end});
    }
    // Once sorted by start, each span needs comparing only with the one before it. Touching is
    // allowed: 8 to 16 and 16 to 24 pass, while 8 to 17 and 16 to 24 fail.
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); i++) {
        if (spans[i].first < spans[i - 1].second)
            return false;
    }
    return true;
}

// No coder of LZW or PackBits makes a strip more than twice its size.
size_t CodedLimit(size_t decoded) { return 2 * decoded + 64; }

// Shows the reader's message (the not-enough-memory box for a failed store).
int Shown(int result)
{
    if (result == IDS_NO_MEMORY)
        MemoryErrorBox();
    else
        WarningBox(LoadText(result));
    return kSilent;
}

}  // namespace

// Each byte holds its difference from the left neighbour, and every row starts afresh: 10, 1, 1
// becomes 10, 11, 12. Sums wrap at 256, so 250 followed by 10 gives 4.
void TiffReader::Undifference(uint8_t* rows, int count)
{
    for (int r = 0; r < count; r++) {
        uint8_t* row = rows + (size_t)r * t_.bytesPerRow;
        for (size_t x = 1; x < t_.bytesPerRow; x++)
            row[x] = (uint8_t)(row[x] + row[x - 1]);
    }
}

// The caller must already have sized planes_[plane] to rows x bytesPerRow, since the decoders
// write straight into it.
int TiffReader::DecodeStrip(int plane, int strip, int rows)
{
    const int index = strip + plane * t_.stripsPerPlane;
    const size_t decoded = (size_t)rows * t_.bytesPerRow;
    const uint32_t count = t_.counts[index];
    // Tested before count sizes coded_: a strip that decodes to 1000 bytes may have at most 2064
    // coded ones.
    if (count > CodedLimit(decoded) || !StripInsideFile(t_, index, FileLength(channel_)))
        return IDS_TIFF_BAD_STRIP;
    coded_.resize(count);
    if (!ReadAt(channel_, (long)t_.offsets[index], coded_.data(), count))
        return IDS_TIFF_BAD_STRIP;
    // The fill order concerns the bytes as stored, so they are turned before the decoder sees
    // them.
    if (t_.reversedBits)
        ReverseAllBits(coded_.data(), count);
    uint8_t* out = planes_[plane].data();
    bool ok;
    if (t_.compression == TIFF_LZW)
        ok = LzwDecodeStrip(lzw_.get(), out, decoded, coded_.data(), count);
    else
        ok = PackBitsDecode(out, decoded, coded_.data(), count) >= 0;
    return ok ? 0 : IDS_TIFF_BAD_STRIP;
}

// The first count rows of every plane must be in planes_. Inversion comes after the planes are
// merged, because it works on whole pixel indices and not on single samples.
int TiffReader::EmitRows(int count)
{
    std::vector<const uint8_t*> rows(t_.samples);
    for (int r = 0; r < count; r++) {
        for (int k = 0; k < t_.samples; k++)
            rows[k] = planes_[k].data() + (size_t)r * t_.bytesPerRow;
        uint8_t* indices = sink_->Row();
        PlanesToIndices(indices, rows.data(), t_.samples, t_.bits, t_.width);
        if (t_.invertIndices)
            MapBytes(indices, (size_t)t_.width, indexMap_);
        if (!sink_->Commit())
            return IDS_NO_MEMORY;
    }
    return 0;
}

int TiffReader::ReadUncompressed(int strip, int rows)
{
    const long length = FileLength(channel_);
    // Slices hold whole rows: 1000-byte rows go 65 at a time, and a row is never split.
    const int slice = (int)(kSliceBytes / t_.bytesPerRow) > 0 ? (int)(kSliceBytes / t_.bytesPerRow) : 1;
    for (int done = 0; done < rows; done += slice) {
        const int count = rows - done < slice ? rows - done : slice;
        // Each plane has its own strip in the file, so the same slice of all planes is fetched
        // before any pixel can be put together.
        for (int k = 0; k < t_.samples; k++) {
            const uint64_t at = t_.offsets[strip + k * t_.stripsPerPlane] + (uint64_t)done * t_.bytesPerRow;
            const size_t bytes = (size_t)count * t_.bytesPerRow;
            planes_[k].resize(bytes);
            if (at + bytes > (uint64_t)length || !ReadAt(channel_, (long)at, planes_[k].data(), bytes))
                return IDS_TIFF_BAD_STRIP;
            if (t_.reversedBits)
                ReverseAllBits(planes_[k].data(), bytes);
            // Summing comes after the bit reversal, because the differences are numbers only once
            // their bits are in order.
            if (t_.predictor)
                Undifference(planes_[k].data(), count);
        }
        const int result = EmitRows(count);
        if (result)
            return result;
    }
    return 0;
}

// Compressed strips are decoded whole for all planes before any row goes out, so a bad plane
// leaves no rows of its strip in the image.
int TiffReader::ReadStripRows(int strip, int rows)
{
    if (t_.compression == TIFF_NONE)
        return ReadUncompressed(strip, rows);
    for (int k = 0; k < t_.samples; k++) {
        planes_[k].resize((size_t)rows * t_.bytesPerRow);
        const int result = DecodeStrip(k, strip, rows);
        if (result)
            return result;
        if (t_.predictor)
            Undifference(planes_[k].data(), rows);
    }
    return EmitRows(rows);
}

// Whatever can be refused from the directory alone is refused before PrepareLoadTarget is called.
// The result is 0 or kSilent, and formatCode is set only on success.
int TiffReader::Run(WORD* formatCode)
{
    ShowProgress(0, channel_->name, kProgressReading);
    int result = ReadTiffLayout(channel_, &t_);
    if (result)
        return Shown(result);
    if (!YieldFile(channel_)) {
        CancelBeep();
        return kSilent;
    }
    // No strip has more than rowsPerStrip rows, so this one product bounds the decode buffer of
    // each plane.
    if (t_.compression != TIFF_NONE && (size_t)t_.rowsPerStrip * t_.bytesPerRow > kLargestStrip)
        return Shown(IDS_TIFF_BAND_BITMAP);
    if (!StripsLieApart(t_, FileLength(channel_)))
        return Shown(IDS_TIFF_BAD_STRIP);
    if (!PrepareLoadTarget(image_, t_.width, t_.height, t_.samples, t_.bits))
        return kSilent;
    HANDLE palette = NewPalette((int)t_.colours.size());
    for (size_t i = 0; palette && i < t_.colours.size(); i++)
        SetPaletteEntry(palette, (int)i, t_.colours[i]);
    if (!palette)
        return Shown(IDS_NO_MEMORY);
    GiveImagePalette(image_, palette);
    if (t_.xResolution > 0) {
        image_->xResolution = t_.xResolution;
        image_->yResolution = t_.yResolution;
    }
    // Four colours give the map 3, 2, 1, 0. EmitRows applies it only when invertIndices is set,
    // and the 8-bit pixel limit keeps it within 256 entries.
    for (size_t i = 0; i < t_.colours.size(); i++)
        indexMap_[i] = (uint8_t)(t_.colours.size() - 1 - i);
    if (t_.compression == TIFF_LZW)
        lzw_.reset(new LzwDecodeTable);
    planes_.resize(t_.samples);
    sink_.reset(new ImageRowSink(image_));
    // Strips go from top to bottom, because rows reach sink_ one after another without a row
    // number.
    for (int s = 0; s < t_.stripsPerPlane; s++) {
        const int top = s * t_.rowsPerStrip;
        const int rows = t_.height - top < t_.rowsPerStrip ? t_.height - top : t_.rowsPerStrip;
        result = ReadStripRows(s, rows);
        if (result)
            return Shown(result);
        if (!ReportAndYield(channel_, top + rows, t_.height)) {
            CancelBeep();
            return kSilent;
        }
    }
    if (!sink_->Flush())
        return Shown(IDS_NO_MEMORY);
    *formatCode = t_.compression == TIFF_NONE ? FORMAT_TIFF_UNCOMPRESSED : FORMAT_TIFF_COMPRESSED;
    return 0;
}

// Returns FALSE at once for a missing argument or an unopened file; later failures have been dealt
// with inside Run.
BOOL ReadTiffImage(HWND, ImageSlot* image, PictureFile* file, WORD* formatCode)
{
    if (!image || !file || file->file == HFILE_ERROR || !formatCode)
        return FALSE;
    FileChannel channel = {file->file, file->reopen, OF_READ, file->name, kProgressReading, -100};
    TiffReader reader(image, &channel);
    const int result = reader.Run(formatCode);
    // The handle is copied back after success and failure alike, so that the caller's record
    // matches the one the channel ended with.
    file->file = channel.file;
    return result == 0;
}

/*
 * Packs index rows into a band in memory and stores the band once it is full; after the last row
 * the caller must call Flush, because a partly filled band is stored only then.
 */
#include "row_sink.h"

#include "image_rows.h"
#include "imagestore.h"

#include <cstring>

namespace {

const size_t kBandBytes = 32768;

}  // namespace

ImageRowSink::ImageRowSink(ImageSlot* image) : image_(image), indices_((size_t)image->width)
{
    rowBytes_ = image->bitsPerPixel == 1 ? (size_t)(image->width + 7) / 8 : (size_t)image->width;
    // A 320-byte row gives 102 rows; one longer than the band size gives 0, hence the minimum of
    // one.
    rowsPerBand_ = (int)(kBandBytes / rowBytes_);
    if (rowsPerBand_ < 1)
        rowsPerBand_ = 1;
    band_.resize(rowBytes_ * (size_t)rowsPerBand_);
}

bool ImageRowSink::Commit()
{
    uint8_t* row = band_.data() + (size_t)held_ * rowBytes_;
    if (image_->bitsPerPixel == 1)
        IndicesToBits(row, indices_.data(), image_->width);
    else
        std::memcpy(row, indices_.data(), rowBytes_);
    held_++;
    return held_ < rowsPerBand_ || Flush();
}

bool ImageRowSink::Flush()
{
    if (held_ == 0)
        return true;
    const BOOL stored = StoreImageRows(image_->pixels, 0, done_, image_->width, held_, band_.data(), rowBytes_);
    done_ += held_;
    held_ = 0;
    return stored != FALSE;
}

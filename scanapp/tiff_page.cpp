// The TIFF writer of the scanning application: libtiff, uncompressed, in
// strips small enough for readers that refuse large ones.
#include "scanned_page.h"

#include <tiffio.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace {

// A target, not a hard limit: a single row longer than this still becomes one strip.
const size_t kStripBytes = 8192;

uint16_t Photometric(const ScannedPage& page)
{
    if (page.samples == 3)
        return PHOTOMETRIC_RGB;
    // A set bit is black in a bilevel page, so 0 has to be declared white; in grey pages 0 is
    // black.
    return page.bitsPerSample == 1 ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_MINISBLACK;
}

// The size checks come before RowBytes, so a negative width never reaches its unsigned arithmetic.
// Surplus bytes in rows are accepted and not written.
bool Valid(const ScannedPage& page)
{
    const bool bits = page.bitsPerSample == 1 || page.bitsPerSample == 8;
    const bool samples = page.samples == 1 || (page.samples == 3 && page.bitsPerSample == 8);
    return bits && samples && page.width > 0 && page.height > 0 &&
           page.rows.size() >= page.RowBytes() * (size_t)page.height;
}

void WriteTags(TIFF* tiff, const ScannedPage& page)
{
    // Rows of 1000 bytes give 8 per strip; rows of 10 000 give 0, raised to 1. Valid has ruled out
    // a zero divisor.
    const uint32_t rowsPerStrip = (uint32_t)std::max<size_t>(1, kStripBytes / page.RowBytes());
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, (uint32_t)page.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, (uint32_t)page.height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, (uint16_t)page.bitsPerSample);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, (uint16_t)page.samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, Photometric(page));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    // An unknown resolution is left out of the file instead of being written as 0.
    if (page.dotsPerInch > 0) {
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, (float)page.dotsPerInch);
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, (float)page.dotsPerInch);
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    }
}

}  // namespace

bool WriteTiffPage(const std::string& hostPath, const ScannedPage& page, std::string& error)
{
    if (!Valid(page)) {
        error = "the page has no picture the writer takes";
        return false;
    }
    TIFF* tiff = TIFFOpen(hostPath.c_str(), "w");
    if (!tiff) {
        error = "cannot create " + hostPath;
        return false;
    }
    WriteTags(tiff, page);
    bool ok = true;
    std::vector<uint8_t> row(page.RowBytes());
    for (int y = 0; y < page.height && ok; ++y) {
        // libtiff may change the buffer it is given.
        std::copy_n(page.rows.begin() + (ptrdiff_t)(row.size() * y), row.size(), row.begin());
        ok = TIFFWriteScanline(tiff, row.data(), (uint32_t)y, 0) == 1;
    }
    // The call stands left of && so that the directory is written even after a failed row; success
    // needs both.
    ok = TIFFWriteDirectory(tiff) == 1 && ok;
    TIFFClose(tiff);
    if (!ok) {
        error = "cannot write " + hostPath;
        // Removed only after the close, so a failed write leaves no partial file behind.
        std::remove(hostPath.c_str());
    }
    return ok;
}

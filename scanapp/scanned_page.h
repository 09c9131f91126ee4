// A scanned page as the scanning application keeps it: rows of packed
// samples, top row first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScannedPage {
    int width = 0;
    int height = 0;
    int bitsPerSample = 8;  // 1 (1 is black) or 8
    int samples = 1;        // 1 (grey or bilevel) or 3 (RGB)
    int dotsPerInch = 0;    // 0 when the device does not say
    std::vector<uint8_t> rows;

    size_t RowBytes() const { return ((size_t)width * bitsPerSample * samples + 7) / 8; }
};

// Scans one page from the SANE device (empty: the first one SANE lists) at
// dotsPerInch (0: the device's own). False, with the reason in error, when
// no page came.
bool ScanPage(const std::string& device, int dotsPerInch, ScannedPage& page, std::string& error);
// Writes the page as an uncompressed TIFF 5.0 file in strips of a few rows.
bool WriteTiffPage(const std::string& hostPath, const ScannedPage& page, std::string& error);

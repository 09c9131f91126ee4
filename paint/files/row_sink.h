// Collects the rows a reader decodes, one palette index per pixel, and
// stores them into the image band by band in the image's own format.
#pragma once

#include "windows.h"

#include <cstdint>
#include <vector>

struct ImageSlot;

class ImageRowSink {
public:
    explicit ImageRowSink(ImageSlot* image);
    // The row to fill next: image width bytes, one index each.
    uint8_t* Row() { return indices_.data(); }
    // Takes the filled row; FALSE when a band could not be stored.
    bool Commit();
    // Stores the rows still held.
    bool Flush();
    int RowsDone() const { return done_; }

private:
    ImageSlot* image_;
    int rowsPerBand_;
    size_t rowBytes_;
    std::vector<uint8_t> indices_;
    std::vector<uint8_t> band_;
    int held_ = 0;
    int done_ = 0;
};

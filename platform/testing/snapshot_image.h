// A screen snapshot (PNG) read back for the end-to-end checks.
#pragma once

#include <cstddef>
#include <vector>

struct SnapshotImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // red, green, blue a pixel; rows from the top

    const unsigned char* At(int x, int y) const { return &rgb[3 * (static_cast<std::size_t>(y) * width + x)]; }
};

// Reads FILE as 8-bit RGB; false when it is missing or not a PNG.
bool ReadSnapshot(const char* path, SnapshotImage* image);

// The screen shows colours through a 6-bit DAC: a component may differ by
// a few steps from the colour asked for. `rgb` is 0xRRGGBB.
bool NearColour(const unsigned char* pixel, unsigned rgb);

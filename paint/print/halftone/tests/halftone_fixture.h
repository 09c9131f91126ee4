// A registered virtual-memory client and the program's state at its start
// values for every halftone test, with sources and destinations small
// enough to be worked out by hand.
#pragma once

#include <gtest/gtest.h>

#include "globals.h"
#include "halftone.h"
#include "platform.h"

#include <initializer_list>
#include <string>
#include <vector>

class HalftoneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Rows of palette indexes held in memory; row r is rows[r].
struct PixelRows {
    std::vector<std::vector<BYTE>> rows;
    HalftoneRowSource Source();
    int Width() const { return rows.empty() ? 0 : (int)rows[0].size(); }
    int Height() const { return (int)rows.size(); }
};
PixelRows Uniform(int width, int height, BYTE index);

HANDLE MakePalette(std::initializer_list<COLORREF> colours);
// 256 greys, entry i = grey i.
HANDLE GreyRamp();
HalftoneSettings Record(int method, int cell, int brightness = 128);

// Black-and-white output into a monochrome bitmap of a memory context:
// "#" black, "." white, one string per row.
std::vector<std::string> MonoPicture(const PixelRows& source, HalftoneSettings settings, HANDLE palette,
                                     int x = 0, int y = 0);
// Index output into an 8-bit band bitmap; one vector per row.
std::vector<std::vector<int>> IndexPicture(const PixelRows& source, HalftoneSettings settings, HANDLE sourcePalette,
                                           HANDLE targetPalette, int x = 0, int y = 0);
// The indexes of an 8-bit or 1-bit band bitmap.
std::vector<std::vector<int>> ReadIndexes(HANDLE bandBitmap);

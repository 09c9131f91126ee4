// The drawing buffer the effect tests paint on: an 8-bit band bitmap with
// its device context, in the current slot with a palette of the test's.
#pragma once

#include "../../../imagestore/tests/store_fixture.h"

#include <vector>

class EffectBufferTest : public StoreTest {
protected:
    // A band bitmap of side x side pixels, of which the buffer holds the
    // first width columns (all rows), and a palette of the colours.
    void MakeBuffer(int side, int width, const std::vector<COLORREF>& colours);
    void TearDown() override;
    // The band bitmap's pixels, row after row.
    void Write(const std::vector<BYTE>& pixels);
    std::vector<BYTE> Pixels();
    int side_ = 0;
    HANDLE palette_ = 0;
    DrawingBuffer buffer_ = {0, 0, 0, 0, 0};
    HDC dc_ = 0;
};

// 256 greys, index = level.
std::vector<COLORREF> GreyLevels();

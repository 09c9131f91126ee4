// A registered virtual-memory client, a main window with a paint-area child
// of PAINTAREAWPROC, and an 8-bit image in slot 0 shown by view 0.
#pragma once

#include <gtest/gtest.h>

#include "views.h"

class ViewsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new image in slot 0, current and shown by view 0 at 1:1; pixel
    // (x, y) holds (x + 3 y) mod 200 + 2. The palette: 0 black, 1 white,
    // the rest dark blues.
    void MakeImage(int width, int height, int bitsPerPixel);

    HWND main_ = 0;
    HWND paintArea_ = 0;
    // Message boxes and dialogs that came up; each is answered with OK, so
    // that a failure shows as a count rather than a test that never ends.
    int boxesAnswered_ = 0;
};

// The palette index of a pixel of a banded 1- or 8-bit band bitmap, or -1.
int PixelIndex(HANDLE bandBitmap, int x, int y);
void SetPixelIndex(HANDLE bandBitmap, int x, int y, BYTE index);

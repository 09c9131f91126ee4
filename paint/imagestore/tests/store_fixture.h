// A registered virtual-memory client, cleared image slots and display
// palette state, and a 640-pixel-wide display, for every image-store test.
#pragma once

#include <gtest/gtest.h>

#include "globals.h"
#include "imagestore.h"
#include "platform.h"
#include "vnxlib.h"

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Makes the virtual-memory library see this much free disk space.
void UseDiskFree(long long bytes);

// A palette of the given colours (0x00BBGGRR).
HANDLE MakePalette(std::initializer_list<COLORREF> colours);

// Test helpers for the driver's entry points: memory bitmaps with guard
// bytes around them (segmented when asked), the screen enabled on a fresh
// board, draw modes and realised brushes, and the driver's state reset.
#pragma once

#include "kavex801.h"
#include "vga.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace kavex_test {

using namespace kavex;

const BYTE kGuard = 0x5A;
const int kGuardBytes = 64;

// A memory bitmap of 1 or 8 bits per pixel. Segmented ones keep
// `linesPerSegment` scan lines in each 64 KB segment.
class MemoryBitmap {
public:
    MemoryBitmap(int width, int height, int bitsPixel, int linesPerSegment = 0)
    {
        long widthBytes = (static_cast<long>(width) * bitsPixel + 15) / 16 * 2;
        long bytes = widthBytes * height;
        header_.bmWidth = static_cast<WORD>(width);
        header_.bmHeight = static_cast<WORD>(height);
        header_.bmWidthBytes = static_cast<WORD>(widthBytes);
        header_.bmPlanes = 1;
        header_.bmBitsPixel = static_cast<BYTE>(bitsPixel);
        header_.bmWidthPlanes = static_cast<DWORD>(widthBytes);
        header_.bmScanSegment = static_cast<WORD>(height);
        if (linesPerSegment > 0) {
            long segments = (height + linesPerSegment - 1) / linesPerSegment;
            bytes = segments * DDI_SEGMENT_BYTES;
            header_.bmSegmentIndex = 1;
            header_.bmScanSegment = static_cast<WORD>(linesPerSegment);
            header_.bmFillBytes = static_cast<WORD>(DDI_SEGMENT_BYTES - linesPerSegment * widthBytes);
        }
        storage_.assign(static_cast<size_t>(bytes + 2 * kGuardBytes), kGuard);
        header_.bmBits = storage_.data() + kGuardBytes;
        std::memset(header_.bmBits, 0, static_cast<size_t>(bytes));
    }
    LPPDEVICE device() { return &header_; }
    PBITMAP& header() { return header_; }
    int width() const { return header_.bmWidth; }
    int height() const { return header_.bmHeight; }
    bool mono() const { return header_.bmBitsPixel == 1; }
    BYTE* line(int y) { return DdiScanLine(&header_, y); }
    BYTE get(int x, int y)
    {
        BYTE* l = line(y);
        return mono() ? (l[x >> 3] >> (7 - (x & 7))) & 1 : l[x];
    }
    void set(int x, int y, BYTE v)
    {
        BYTE* l = line(y);
        if (mono())
            l[x >> 3] = static_cast<BYTE>(v ? (l[x >> 3] | (0x80 >> (x & 7))) : (l[x >> 3] & ~(0x80 >> (x & 7))));
        else
            l[x] = v;
    }
    bool guardsIntact() const
    {
        for (int i = 0; i < kGuardBytes; ++i)
            if (storage_[i] != kGuard || storage_[storage_.size() - 1 - i] != kGuard)
                return false;
        return true;
    }

private:
    PBITMAP header_{};
    std::vector<BYTE> storage_;
};

// Screen pixels straight from the video memory, past the driver's banks.
inline BYTE ScreenPixel(int x, int y)
{
    return VgaVideoMemory()[static_cast<long>(y) * 1024 + x];
}
inline void SetScreenPixel(int x, int y, BYTE v)
{
    VgaVideoMemory()[static_cast<long>(y) * 1024 + x] = v;
}

// Every test starts from the driver's initial state on a fresh board, with
// the screen enabled.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VgaReset();
        DefaultColourTable(gColourTable);
        ResetTranslation();
        gState = DriverState{};
        ASSERT_EQ(ENABLE(&screen_, 0, nullptr, nullptr, nullptr), 1);
    }
    void TearDown() override { DISABLE(&screen_); }

    LPPDEVICE screen() { return &screen_; }

    static DRAWMODE Mode(int rop2 = R2_COPYPEN, BYTE text = 0, BYTE background = 255)
    {
        DRAWMODE m{};
        m.Rop2 = static_cast<SHORT>(rop2);
        m.bkMode = OPAQUE;
        m.TextColor = MakePhysicalColour(text, true);
        m.bkColor = MakePhysicalColour(background, true);
        return m;
    }

    static PhysicalBrush SolidBrush(BYTE index)
    {
        DDILOGBRUSH logical{};
        logical.lbStyle = BS_SOLID;
        logical.lbColor = DDI_INDEXCOLOR(index);
        PhysicalBrush b;
        EXPECT_EQ(REALIZEOBJECT(nullptr, OBJ_BRUSH, &logical, &b, nullptr), 1u);
        return b;
    }

    // A brush of a pattern bitmap; a monochrome one in black and white.
    static PhysicalBrush PatternBrush(MemoryBitmap& pattern, POINT origin)
    {
        DDILOGBRUSH logical{};
        logical.lbStyle = BS_PATTERN;
        logical.lbColor = RGB(0, 0, 0);
        logical.lbBkColor = RGB(255, 255, 255);
        logical.lbPattern = &pattern.header();
        PhysicalBrush b;
        EXPECT_EQ(REALIZEOBJECT(nullptr, OBJ_BRUSH, &logical, &b, &origin), 1u);
        return b;
    }

    PBITMAP screen_{};
    std::mt19937 random_{20240517};
};

}  // namespace kavex_test

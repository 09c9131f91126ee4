/*
 * Puts a palette, a square band bitmap and its device context together for a test, moves the
 * bitmap's pixels in and out whole, and releases it all afterwards; Write and Pixels need
 * MakeBuffer first.
 */
#include "effect_buffer_fixture.h"

#include "band_draw.h"

void EffectBufferTest::MakeBuffer(int side, int width, const std::vector<COLORREF>& colours)
{
    palette_ = NewPalette((int)colours.size());
    ASSERT_NE(palette_, 0);
    for (size_t i = 0; i < colours.size(); ++i)
        SetPaletteEntry(palette_, (int)i, colours[i]);
    CurrentSlot().palette = palette_;
    side_ = side;
    buffer_.bandBitmap = CreateBandBitmap(side, side, 1, 8);
    ASSERT_NE(buffer_.bandBitmap, 0);
    buffer_.width = width;
    buffer_.height = side;
    dc_ = BandBitmapMemoryDC(buffer_.bandBitmap);
    ASSERT_NE(dc_, 0);
}

void EffectBufferTest::TearDown()
{
    DeleteDCIfAny(dc_);
    FreeBandBitmapIfAny(buffer_.bandBitmap);
    // The slot may hold the band bitmap as its pixels: it is not the store's to free.
    CurrentSlot() = ImageSlot{};
    // Freed last, since the slot named this palette until it was cleared.
    VmFree(palette_);
    StoreTest::TearDown();
}

void EffectBufferTest::Write(const std::vector<BYTE>& pixels)
{
    // side_ rather than buffer_.width, so that columns beyond the buffer are written too.
    ASSERT_TRUE(WriteIndexRect(buffer_.bandBitmap, dc_, 0, 0, side_ - 1, side_ - 1, pixels.data(), side_));
}

std::vector<BYTE> EffectBufferTest::Pixels()
{
    std::vector<BYTE> pixels((size_t)side_ * side_);
    // EXPECT here, as ASSERT can only be used in a function returning void.
    EXPECT_TRUE(ReadIndexRect(buffer_.bandBitmap, dc_, 0, 0, side_ - 1, side_ - 1, pixels.data()));
    return pixels;
}

std::vector<COLORREF> GreyLevels()
{
    std::vector<COLORREF> levels(256);
    for (int i = 0; i < 256; ++i)
        levels[i] = RGB(i, i, i);
    return levels;
}

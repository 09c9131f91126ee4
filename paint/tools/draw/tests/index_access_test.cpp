// Palette-index access in every supported format: banded bitmaps (read in
// their band blocks) and device contexts (through GDI) agree with each
// other and with the bit layout of each format.
#include "draw_fixture.h"

namespace {

// Banded formats, each with more than one band or strip.
const Format kFormats[] = {
    {"mono", 400, 1000, 1, 1},
    {"grey", 200, 300, 1, 8},
    {"nibble", 300, 400, 1, 4},
    {"planes3", 320, 500, 3, 1},
    {"planes4", 700, 300, 4, 1},
};

// A rectangle that crosses band and strip boundaries but leaves a margin.
RECT Crossing(const Format& f) { return RECT{3, 5, f.width - 4, f.height - 7}; }

int Width(const RECT& r) { return r.right - r.left + 1; }
int Height(const RECT& r) { return r.bottom - r.top + 1; }

std::vector<BYTE> ReadAll(HANDLE bands, HDC dc, const Format& f)
{
    std::vector<BYTE> all((size_t)f.width * f.height);
    EXPECT_TRUE(ReadIndexRect(bands, dc, 0, 0, f.width - 1, f.height - 1, all.data()));
    return all;
}

class IndexAccess : public StoreTest, public ::testing::WithParamInterface<Format> {
protected:
    void TearDown() override
    {
        PlatformSettingOverride("WindowsVersion", nullptr);
        StoreTest::TearDown();
    }
    void CheckWriteThenRead();
};

void IndexAccess::CheckWriteThenRead()
{
    const Format f = GetParam();
    const RECT r = Crossing(f);
    HANDLE bands = CreateBandBitmap(f.width, f.height, f.planes, f.bits);
    ASSERT_TRUE(bands);
    const std::vector<BYTE> base = IndexPattern(f.width, f.height, IndexRange(f), 1);
    ASSERT_TRUE(WriteIndexRect(bands, 0, 0, 0, f.width - 1, f.height - 1, base.data(), f.width));
    ASSERT_EQ(ReadAll(bands, 0, f), base);

    // Rows of the buffer are stride bytes apart; only the rectangle changes.
    const int stride = Width(r) + 5;
    const std::vector<BYTE> pattern = IndexPattern(stride, Height(r), IndexRange(f), 2);
    ASSERT_TRUE(WriteIndexRect(bands, 0, r.left, r.top, r.right, r.bottom, pattern.data(), stride));
    std::vector<BYTE> expected = base;
    for (int y = r.top; y <= r.bottom; y++)
        for (int x = r.left; x <= r.right; x++)
            expected[(size_t)y * f.width + x] = pattern[(size_t)(y - r.top) * stride + (x - r.left)];
    const std::vector<BYTE> banded = ReadAll(bands, 0, f);
    EXPECT_EQ(banded, expected);

    // The same pixels through GDI: the bands copied into one bitmap and
    // read through its device context.
    Plain plain(f.width, f.height, f.planes, f.bits);
    ASSERT_TRUE(BandBlit(0, plain.dc, 0, 0, f.width, f.height, bands, 0, 0, 0, SRCCOPY));
    EXPECT_EQ(ReadAll(0, plain.dc, f), expected);

    // Writing through the device context and copying back gives the bands.
    ASSERT_TRUE(WriteIndexRect(0, plain.dc, 0, 0, f.width - 1, f.height - 1, base.data(), f.width));
    ASSERT_TRUE(BandBlit(bands, 0, 0, 0, f.width, f.height, 0, plain.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(ReadAll(bands, 0, f), base);
    FreeBandBitmap(bands);
}

TEST_P(IndexAccess, WriteThenReadAgreesBetweenBandsAndGdi) { CheckWriteThenRead(); }

TEST_P(IndexAccess, WindowsTwoPlaneLayoutAgreesToo)
{
    PlatformSettingOverride("WindowsVersion", "2.11");
    CheckWriteThenRead();
}

INSTANTIATE_TEST_SUITE_P(Formats, IndexAccess, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

using IndexLayout = StoreTest;

// Known bits of one GDI bitmap per format, and the indexes they read as.
TEST_F(IndexLayout, EachFormatReadsItsBitLayout)
{
    struct Case {
        Format format;
        std::vector<BYTE> bits;     // GetBitmapBits layout of a 16 x 1 bitmap
        std::vector<BYTE> indexes;  // of pixels 0..3
    };
    const Case cases[] = {
        {{"mono", 16, 1, 1, 1}, {0xA0, 0x00}, {1, 0, 1, 0}},
        {{"nibble", 16, 1, 1, 4}, {0x1F, 0x70, 0, 0, 0, 0, 0, 0}, {1, 15, 7, 0}},
        {{"grey", 16, 1, 1, 8}, {9, 200, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {9, 200, 0, 255}},
        // Planes 0 to 3 one after another: index bit p comes from plane p.
        {{"planes4", 16, 1, 4, 1}, {0x80, 0, 0x40, 0, 0x80, 0, 0x30, 0}, {5, 2, 8, 8}},
    };
    for (const Case& c : cases) {
        Plain plain(c.format.width, 1, c.format.planes, c.format.bits);
        SetBitmapBits(plain.bitmap, (DWORD)c.bits.size(), c.bits.data());
        BYTE read[4] = {};
        ASSERT_TRUE(ReadIndexRect(0, plain.dc, 0, 0, 3, 0, read)) << c.format.name;
        EXPECT_EQ(std::vector<BYTE>(read, read + 4), c.indexes) << c.format.name;
    }
}

TEST_F(IndexLayout, RefusedRequestsChangeNothing)
{
    const Format f = {"grey", 200, 300, 1, 8};
    HANDLE bands = CreateBandBitmap(f.width, f.height, f.planes, f.bits);
    const std::vector<BYTE> base = IndexPattern(f.width, f.height, 256, 3);
    ASSERT_TRUE(WriteIndexRect(bands, 0, 0, 0, f.width - 1, f.height - 1, base.data(), f.width));
    std::vector<BYTE> buffer((size_t)f.width * f.height, 7);
    // Outside the bitmap, upside down, a short stride, no buffer, no target.
    EXPECT_FALSE(WriteIndexRect(bands, 0, -1, 0, 10, 10, buffer.data(), 12));
    EXPECT_FALSE(WriteIndexRect(bands, 0, 190, 290, 200, 299, buffer.data(), 11));
    EXPECT_FALSE(WriteIndexRect(bands, 0, 10, 10, 5, 20, buffer.data(), 10));
    EXPECT_FALSE(WriteIndexRect(bands, 0, 0, 0, 9, 9, buffer.data(), 9));
    EXPECT_FALSE(WriteIndexRect(bands, 0, 0, 0, 9, 9, nullptr, 10));
    EXPECT_FALSE(ReadIndexRect(0, 0, 0, 0, 9, 9, buffer.data()));
    EXPECT_EQ(ReadAll(bands, 0, f), base);
    FreeBandBitmap(bands);

    // Two planes and 24 bits are no index formats.
    for (const Format& other : {Format{"planes2", 64, 8, 2, 1}, Format{"rgb", 64, 8, 1, 24}}) {
        HANDLE refused = CreateBandBitmap(other.width, other.height, other.planes, other.bits);
        if (!refused)
            continue;
        EXPECT_FALSE(ReadIndexRect(refused, 0, 0, 0, 3, 3, buffer.data())) << other.name;
        FreeBandBitmap(refused);
    }
}

TEST_F(IndexLayout, ABandBitmapHeldInOneGdiBitmapGoesThroughGdi)
{
    for (const Format& f : {Format{"mono", 60, 30, 1, 1}, Format{"grey", 40, 30, 1, 8}}) {
        HANDLE wrapped = WrapGdiBitmap(CreateBitmap(f.width, f.height, 1, (UINT)f.bits, nullptr));
        ASSERT_TRUE(wrapped);
        const RECT r = {2, 3, f.width - 5, f.height - 4};
        const std::vector<BYTE> pattern = IndexPattern(Width(r), Height(r), IndexRange(f), 8);
        ASSERT_TRUE(WriteIndexRect(wrapped, 0, r.left, r.top, r.right, r.bottom, pattern.data(), Width(r)));
        std::vector<BYTE> read(pattern.size());
        ASSERT_TRUE(ReadIndexRect(wrapped, 0, r.left, r.top, r.right, r.bottom, read.data()));
        EXPECT_EQ(read, pattern) << f.name;
        FreeBandBitmap(wrapped);
    }
}

TEST_F(IndexLayout, AGdiBitmapWiderThanOneChunkRoundTrips)
{
    // 31000 pixels of 8 bits are more than one chunk of 30000 bytes: one
    // row a chunk still works.
    const Format f = {"wide", 31000, 3, 1, 8};
    Plain plain(f.width, f.height, f.planes, f.bits);
    const std::vector<BYTE> pattern = IndexPattern(f.width, f.height, 256, 4);
    ASSERT_TRUE(WriteIndexRect(0, plain.dc, 0, 0, f.width - 1, f.height - 1, pattern.data(), f.width));
    EXPECT_EQ(ReadAll(0, plain.dc, f), pattern);
}

}  // namespace

// Band geometry: strips, strip widths, rows per band, last band, limits,
// and the descriptors of the largest pictures without touching their bands.
#include "store_fixture.h"

namespace {

struct GeometryCase {
    const char* name;
    int width, height, planes, bits;
    int strips, stripWidth, lastStripWidth, stripRowBytes, rowsPerBand, bandRows, lastBandRows;
};

const GeometryCase kCases[] = {
    // 1250 bytes: one strip; 100 pixels of 1 bit are 14 bytes a row.
    {"mono 100x100", 100, 100, 1, 1, 1, 100, 100, 14, 1142, 1, 100},
    // 307200 bytes, as wide as the display: one strip, 25 rows of 640.
    {"8-bit 640x480", 640, 480, 1, 8, 1, 640, 640, 640, 25, 20, 5},
    // 20000 bytes: three strips of 67, 67, 66 (68 bytes a row, even).
    {"8-bit 200x100", 200, 100, 1, 8, 3, 67, 66, 68, 235, 1, 100},
    // Wider than the display: three strips.
    {"8-bit 1000x100", 1000, 100, 1, 8, 3, 334, 332, 334, 47, 3, 6},
    // Just below and at the three-strip threshold of 14464 bytes.
    {"8-bit 14463 bytes", 1, 14463, 1, 8, 1, 1, 1, 2, 8000, 2, 6463},
    {"8-bit 226x64", 226, 64, 1, 8, 3, 76, 74, 76, 210, 1, 64},
    // 60928 bytes or more within the display's width: one strip again.
    {"8-bit 640x96", 640, 96, 1, 8, 1, 640, 640, 640, 25, 4, 21},
    {"8-bit 640x95", 640, 95, 1, 8, 3, 214, 212, 214, 74, 2, 21},
    // Four columns cannot make three strips (the last would be empty).
    {"8-bit 4x5000", 4, 5000, 1, 8, 1, 4, 4, 4, 4000, 2, 1000},
    {"8-bit 5x5000", 5, 5000, 1, 8, 3, 2, 1, 2, 8000, 1, 5000},
    // Rows wider than a band: one row per band.
    {"8-bit 32767x2", 32767, 2, 1, 8, 3, 10923, 10921, 10924, 1, 2, 1},
    {"mono 1x1", 1, 1, 1, 1, 1, 1, 1, 2, 8000, 1, 1},
    {"mono 20000x20000", 20000, 20000, 1, 1, 3, 6667, 6666, 834, 19, 1053, 12},
    {"8-bit 8000x8000", 8000, 8000, 1, 8, 3, 2667, 2666, 2668, 5, 1600, 5},
};

class BandGeometryTest : public StoreTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(BandGeometryTest, DescriptorHoldsTheGeometry)
{
    const GeometryCase& c = GetParam();
    HANDLE bands = CreateBandBitmap(c.width, c.height, c.planes, c.bits);
    ASSERT_NE(bands, 0);
    BandBitmap d;
    ASSERT_EQ(ReadBandBitmapHeader(bands, BAND_DESCRIPTOR_BYTES, &d), BAND_DESCRIPTOR_BYTES);
    EXPECT_EQ(d.strips, c.strips);
    EXPECT_EQ(d.stripWidth, c.stripWidth);
    EXPECT_EQ(d.lastStripWidth, c.lastStripWidth);
    EXPECT_EQ(d.stripRowBytes, c.stripRowBytes);
    EXPECT_EQ(d.rowsPerBand, c.rowsPerBand);
    EXPECT_EQ(d.bandRows, c.bandRows);
    EXPECT_EQ(d.lastBandRows, c.lastBandRows);
    EXPECT_EQ(d.banded, 1);
    EXPECT_EQ(d.palette, 0);

    // The header reads as the BITMAP of a width x 1 bitmap of the format.
    BITMAP header;
    ASSERT_EQ(ReadBandBitmapHeader(bands, BAND_HEADER_BYTES, &header), BAND_HEADER_BYTES);
    EXPECT_EQ(header.bmType, 0);
    EXPECT_EQ(header.bmWidth, c.width);
    EXPECT_EQ(header.bmHeight, c.height);
    EXPECT_EQ(header.bmPlanes, c.planes);
    EXPECT_EQ(header.bmBitsPixel, c.bits);
    EXPECT_EQ(header.bmWidthBytes, BitmapRowBytes(c.width, c.bits));
    EXPECT_EQ(header.bmBits, nullptr);

    EXPECT_EQ(BandBitmapSize(c.width, c.height, c.planes, c.bits),
              (DWORD)c.rowsPerBand * c.stripRowBytes * c.bandRows * c.strips);
    EXPECT_TRUE(FreeBandBitmap(bands));
}

INSTANTIATE_TEST_SUITE_P(Cases, BandGeometryTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GeometryCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!isalnum((unsigned char)ch))
                                     ch = '_';
                             return name;
                         });

TEST_F(StoreTest, BandBlockSizeIsRoundedAsTheTableSays)
{
    // 25 rows of 640 bytes = 16000, then 32 - (16000 mod 16) more.
    HANDLE bands = CreateBandBitmap(640, 480, 1, 8);
    BandBitmap d;
    ReadBandBitmapHeader(bands, BAND_DESCRIPTOR_BYTES, &d);
    HANDLE* table = static_cast<HANDLE*>(VmLock(d.tableOrBitmap));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(VNXVIRTUALSIZE(VmClientNumber(), table[0]), 16032u);
    EXPECT_EQ(VNXVIRTUALSIZE(VmClientNumber(), table[19]), 16032u);
    VmUnlock(d.tableOrBitmap);
    FreeBandBitmap(bands);
}

TEST_F(StoreTest, BadFormatsAndSizesAreRefused)
{
    const int bad[][4] = {{0, 10, 1, 1}, {10, 0, 1, 1}, {10, 10, 0, 1}, {10, 10, 1, 0},
                          {-5, 10, 1, 8}, {32768, 1, 1, 8}, {10, 32768, 1, 1}};
    for (const auto& b : bad) {
        EXPECT_EQ(CreateBandBitmap(b[0], b[1], b[2], b[3]), 0) << b[0] << "x" << b[1];
        EXPECT_EQ(BandBitmapSize(b[0], b[1], b[2], b[3]), 0u);
    }
    EXPECT_TRUE(FreeBandBitmap(0));
    EXPECT_EQ(ReadBandBitmapHeader(0, BAND_HEADER_BYTES, nullptr), 0);
}

TEST_F(StoreTest, SingleColumnFormKeepsOneStrip)
{
    HANDLE bands = CreateSingleColumnBandBitmap(1000, 100, 1, 8);
    BandBitmap d;
    ReadBandBitmapHeader(bands, BAND_DESCRIPTOR_BYTES, &d);
    EXPECT_EQ(d.strips, 1);
    EXPECT_EQ(d.stripWidth, 1000);
    EXPECT_EQ(d.rowsPerBand, 16);
    FreeBandBitmap(bands);
}

TEST_F(StoreTest, FailedBandAllocationLeavesNothingBehind)
{
    UseDiskFree(10000000);
    const DWORD before = VmCompact(0);
    // Room for a few bands of a 640 x 480 x 8 picture, not for its 20.
    UseDiskFree(100000);
    EXPECT_EQ(CreateBandBitmap(640, 480, 1, 8), 0);
    UseDiskFree(10000000);
    EXPECT_EQ(VmCompact(0), before);

    PlatformFaultArm(FAULT_GLOBALALLOC, 0, 1);
    EXPECT_EQ(CreateBandBitmap(100, 100, 1, 1), 0);
    PlatformFaultArm(FAULT_CREATEBITMAP, 0, 1);
    EXPECT_EQ(CreateBandBitmap(100, 100, 1, 1), 0);
}

TEST_F(StoreTest, FreeingReleasesBandsTableAndPalette)
{
    UseDiskFree(200000000);
    const DWORD before = VmCompact(0);
    HANDLE bands = CreateBandBitmap(8000, 8000, 1, 8);
    ASSERT_NE(bands, 0);
    SetBandBitmapPalette(bands, MakePalette({RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)}));
    EXPECT_LT(VmCompact(0), before);
    EXPECT_TRUE(FreeBandBitmap(bands));
    EXPECT_EQ(VmCompact(0), before);
}

TEST_F(StoreTest, DescriptorsAroundGdiBitmapsAndHeaders)
{
    HBITMAP bitmap = CreateBitmap(30, 20, 1, 8, nullptr);
    HANDLE wrapped = WrapGdiBitmap(bitmap);
    ASSERT_NE(wrapped, 0);
    EXPECT_FALSE(IsBandedBitmap(wrapped));
    EXPECT_EQ(WrapGdiBitmap(0), 0);

    BITMAP header;
    ReadBandBitmapHeader(wrapped, BAND_HEADER_BYTES, &header);
    HANDLE like = CreateBandBitmapFromHeader(&header);
    HANDLE bigger = CreateBandBitmapLike(wrapped, 300, 200);
    BandBitmap d;
    ReadBandBitmapHeader(bigger, BAND_DESCRIPTOR_BYTES, &d);
    EXPECT_EQ(d.header.bmWidth, 300);
    EXPECT_EQ(d.header.bmBitsPixel, 8);
    EXPECT_TRUE(IsBandedBitmap(like));
    EXPECT_TRUE(FreeBandBitmap(like));
    EXPECT_TRUE(FreeBandBitmap(bigger));
    EXPECT_TRUE(FreeBandBitmap(wrapped));  // deletes the GDI bitmap too
    EXPECT_EQ(GetObject(bitmap, sizeof header, &header), 0);
}

TEST_F(StoreTest, AttachedPalettesAreOwnedByTheBitmap)
{
    HANDLE bands = CreateBandBitmap(10, 10, 1, 1);
    HANDLE first = MakePalette({RGB(0, 0, 0), RGB(255, 255, 255)});
    SetBandBitmapPalette(bands, first);
    EXPECT_EQ(GetBandBitmapPalette(bands), first);
    HANDLE copy = GetPaletteCopy(bands);
    EXPECT_NE(copy, first);
    EXPECT_TRUE(PalettesEqual(copy, first));
    AttachCopiedPalette(bands, copy);  // frees `first`
    EXPECT_EQ(PaletteCount(first), 0);
    EXPECT_NE(GetBandBitmapPalette(bands), copy);
    VmFree(copy);
    FreeBandBitmap(bands);
}

}  // namespace

// Walks and transfers across band and strip boundaries, checked pixel by
// pixel against a plain GDI bitmap and a formula.
#include <vector>

#include "band_internal.h"
#include "store_fixture.h"

namespace {

// Builds band bitmaps whose pixels follow a formula, runs transfers and walks over them, and
// compares the result pixel by pixel. PatternedBands fills an image through WalkBandsDirect with
// FillBand as the callback. The parameterised tests then move pixels with the band calls and read
// them back, either from a Plain bitmap or through ReadBandPixel. The later tests drive both walk
// functions with Record, which logs its calls in a Visit reached through the request's context.
// Bitmaps have to leave their DC before their bits are read or they are deleted, and each test
// frees its own band bitmaps.
struct Format {
    const char* name;
    int width, height, bits;
};

// 3 strips and 2 band rows (1 bit); 3 strips and 2 band rows (8 bits);
// one strip of 20 band rows (8 bits).
const Format kFormats[] = {
    {"mono_3x2", 400, 1000, 1},
    {"grey_3x2", 200, 300, 8},
    {"grey_1x20", 640, 480, 8},
};

// The 8-bit product term matters: 7x + 13y alone gives the same value 13 columns right and 7 rows
// up, so a misplaced copy could match by chance. Pixel (67, 235) gives 469 + 3055 + 13 * 78 =
// 4538, which is 186 after the mask.
int Pattern(int bits, int x, int y)
{
    return bits == 1 ? ((x * 3 + y * 5) % 7) < 3 : (x * 7 + y * 13 + (x / 5) * (y / 3)) & 0xFF;
}

// It has to differ from Pattern so that overwritten pixels can be told from untouched ones. The
// 1-bit form is a checkerboard of cells 3 wide and 2 high.
int OtherPattern(int bits, int x, int y)
{
    return bits == 1 ? (x / 3 + y / 2) & 1 : (x * 31 + y * 3) & 0xFF;
}

// The pixel (x, y) read straight from its band block.
int ReadBandPixel(HANDLE bands, int x, int y)
{
    BandBitmap d;
    ReadBandBitmapHeader(bands, BAND_DESCRIPTOR_BYTES, &d);
    BandPixelAddress a;
    // Coordinates outside the image give -1, which equals no pixel value and so counts as wrong in
    // every comparison.
    if (!LocateBandPixel(&d, x, y, &a))
        return -1;
    // The band handle is copied out of the table so that the table can be unlocked before the band
    // is locked; the two locks are never held together.
    HANDLE* table = static_cast<HANDLE*>(VmLock(d.tableOrBitmap));
    const HANDLE band = table[a.bandIndex];
    VmUnlock(d.tableOrBitmap);
    const BYTE* bits = static_cast<const BYTE*>(VmLock(band));
    const int value = d.header.bmBitsPixel == 1 ? (bits[a.byteOffset] >> a.bit) & 1 : bits[a.byteOffset];
    VmUnlock(band);
    return value;
}

BOOL FillBand(BandWalkRequest* request, const RECT* band)
{
    const BandBitmap& d = request->descriptor;
    // Band edges are inclusive and in image coordinates, hence <=. LocateBandPixel turns them into
    // an offset inside the band that bandBits points at.
    for (int y = band->top; y <= band->bottom; y++) {
        for (int x = band->left; x <= band->right; x++) {
            BandPixelAddress a;
            LocateBandPixel(&d, x, y, &a);
            const int value = Pattern(d.header.bmBitsPixel, x, y);
            // In the 1-bit case a byte is shared by eight pixels, so only the addressed bit is
            // replaced and the other seven keep what earlier steps wrote.
            BYTE& byte = request->bandBits[a.byteOffset];
            if (d.header.bmBitsPixel == 1)
                byte = (BYTE)((byte & ~(1 << a.bit)) | (value << a.bit));
            else
                byte = (BYTE)value;
        }
    }
    return TRUE;
}

// The caller owns the returned handle and releases it with FreeBandBitmap. The request rectangle
// is inclusive, so its far corner is width - 1, height - 1.
HANDLE PatternedBands(const Format& f)
{
    HANDLE bands = CreateBandBitmap(f.width, f.height, 1, f.bits);
    BandWalkRequest request = {};
    request.flags = BANDWALK_WRITEBACK;
    request.rect = {0, 0, f.width - 1, f.height - 1};
    EXPECT_TRUE(WalkBandsDirect(bands, FillBand, &request));
    return bands;
}

// A plain bitmap and its pixels.
struct Plain {
    HBITMAP bitmap;
    int width, height, bits, rowBytes;

    Plain(int w, int h, int b) : bitmap(CreateBitmap(w, h, 1, b, nullptr)), width(w), height(h), bits(b)
    {
        BITMAP info;
        GetObject(bitmap, sizeof info, &info);
        // The row size is taken from GDI because rows are padded to an even byte count: 200 mono
        // pixels need 25 bytes but occupy 26.
        rowBytes = info.bmWidthBytes;
    }
    // GDI does not delete a bitmap that is still selected into a DC, so the tests select the old
    // one back before a Plain goes out of scope.
    ~Plain() { DeleteObject(bitmap); }
    std::vector<BYTE> Bytes() const
    {
        std::vector<BYTE> bytes((size_t)rowBytes * height);
        GetBitmapBits(bitmap, (LONG)bytes.size(), bytes.data());
        return bytes;
    }
    // The leftmost mono pixel is the top bit of its byte: x = 10 is in byte 1, shifted down by 7 -
    // 2 = 5.
    static int Pixel(const std::vector<BYTE>& bytes, int rowBytes, int bits, int x, int y)
    {
        const BYTE byte = bits == 1 ? bytes[(size_t)y * rowBytes + x / 8] : bytes[(size_t)y * rowBytes + x];
        return bits == 1 ? (byte >> (7 - x % 8)) & 1 : byte;
    }
    void Fill(int (*pattern)(int, int, int))
    {
        // The buffer starts at zero because mono pixels are ORed in and never cleared.
        std::vector<BYTE> bytes((size_t)rowBytes * height, 0);
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) {
                const int v = pattern(bits, x, y);
                if (bits == 1)
                    bytes[(size_t)y * rowBytes + x / 8] |= (BYTE)(v << (7 - x % 8));
                else
                    bytes[(size_t)y * rowBytes + x] = (BYTE)v;
            }
        SetBitmapBits(bitmap, (DWORD)bytes.size(), bytes.data());
    }
};

class BandTransferTest : public StoreTest, public ::testing::WithParamInterface<Format> {};

TEST_P(BandTransferTest, BlitOutOfBandsMatchesTheImage)
{
    const Format& f = GetParam();
    HANDLE bands = PatternedBands(f);
    // Crosses the first strip and band boundaries and runs off the image.
    const int sx = f.width / 3 - 9, sy = f.height / 2 - 7, w = f.width / 2, h = f.height / 2 + 40;
    // In the 200 x 300 format the source starts at (57, 143) and is 100 x 190. It crosses the
    // strip edges at 67 and 134 and the band row edge at 235, and ends 33 rows below the image.
    Plain plain(w, h, f.bits);
    HDC dc = FormatMemoryDC(f.bits, 1);
    ASSERT_NE(dc, 0);
    const HGDIOBJ old = SelectObject(dc, plain.bitmap);
    // A bitmap created without bits has undefined contents, so it is blackened before the
    // transfer.
    PatBlt(dc, 0, 0, w, h, BLACKNESS);
    ASSERT_TRUE(BandBlit(0, dc, 0, 0, w, h, bands, 0, sx, sy, SRCCOPY));
    SelectObject(dc, old);
    DeleteDC(dc);
    const std::vector<BYTE> bytes = plain.Bytes();
    int wrong = 0;
    // Only pixels that the image really has are compared: 157 of the 190 rows in the 200 x 300
    // format. What the blit leaves in the rest is not tested.
    for (int y = 0; y < h && sy + y < f.height; y++)
        for (int x = 0; x < w && sx + x < f.width; x++)
            wrong += Plain::Pixel(bytes, plain.rowBytes, f.bits, x, y) != Pattern(f.bits, sx + x, sy + y);
    EXPECT_EQ(wrong, 0);
    FreeBandBitmap(bands);
}

TEST_P(BandTransferTest, BlitIntoBandsChangesOnlyTheRectangle)
{
    const Format& f = GetParam();
    HANDLE bands = PatternedBands(f);
    // For 200 x 300 this covers columns 61 to 160 and rows 139 to 168, so all three strips are
    // written, the outer two only in part.
    const int dx = f.width / 3 - 5, dy = f.height / 2 - 11, w = f.width / 2, h = 30;
    Plain plain(w, h, f.bits);
    plain.Fill(OtherPattern);
    HDC dc = FormatMemoryDC(f.bits, 1);
    const HGDIOBJ old = SelectObject(dc, plain.bitmap);
    // Each side of the transfer is named either by a band bitmap or by a DC, with 0 for the other
    // one.
    ASSERT_TRUE(BandBlit(bands, 0, dx, dy, w, h, 0, dc, 0, 0, SRCCOPY));
    SelectObject(dc, old);
    DeleteDC(dc);
    int wrong = 0;
    // The step is 4 after a multiple of 5 and 1 otherwise, giving rows 0, 4, 5, 9, 10 and so on.
    // For 200 x 300 that includes row 139, the first inside the rectangle, and row 169, the first
    // below it.
    for (int y = 0; y < f.height; y += 1 + (y % 5 == 0) * 3)
        for (int x = 0; x < f.width; x++) {
            const bool inside = x >= dx && x < dx + w && y >= dy && y < dy + h;
            const int expected = inside ? OtherPattern(f.bits, x - dx, y - dy) : Pattern(f.bits, x, y);
            wrong += ReadBandPixel(bands, x, y) != expected;
        }
    EXPECT_EQ(wrong, 0);
    FreeBandBitmap(bands);
}

TEST_P(BandTransferTest, BandToBandWithoutContexts)
{
    const Format& f = GetParam();
    HANDLE source = PatternedBands(f);
    HANDLE dest = CreateBandBitmap(f.width, f.height, 1, f.bits);
    // Source and destination are offset so that their strip edges do not line up. Destination x
    // takes source x + 4, so in the 200-wide format column 63 already needs source column 67, the
    // start of the second strip, while the destination is still in its first.
    const int dx = 3, dy = f.height / 2 - 20, w = f.width - 10, h = 50;
    const int sx = 7, sy = 5;
    BandPatBlt(dest, 0, 0, 0, 0, 0, 0);  // no DC: refused, nothing done
    HDC dc = FormatMemoryDC(f.bits, 1);
    // Blackening gives every destination pixel a known 0, which the check expects outside the
    // copied rectangle.
    ASSERT_TRUE(BandPatBlt(dest, dc, 0, 0, f.width, f.height, BLACKNESS));
    DeleteDC(dc);
    ASSERT_TRUE(BandBlit(dest, 0, dx, dy, w, h, source, 0, sx, sy, SRCCOPY));
    int wrong = 0;
    for (int y = 0; y < f.height; y += 3)
        for (int x = 0; x < f.width; x++) {
            const bool inside = x >= dx && x < dx + w && y >= dy && y < dy + h;
            wrong += ReadBandPixel(dest, x, y) != (inside ? Pattern(f.bits, x - dx + sx, y - dy + sy) : 0);
        }
    EXPECT_EQ(wrong, 0);
    FreeBandBitmap(source);
    FreeBandBitmap(dest);
}

TEST_P(BandTransferTest, PatBltAcrossBandsInvertsOnlyTheRectangle)
{
    const Format& f = GetParam();
    HANDLE bands = PatternedBands(f);
    HDC dc = FormatMemoryDC(f.bits, 1);
    // The corners are inclusive, which is why the call adds 1 to both extents. For 200 x 300 they
    // are (62, 144) and (136, 159), a 75 x 16 area touching all three strips.
    const RECT r = {f.width / 3 - 4, f.height / 2 - 6, f.width / 3 + 70, f.height / 2 + 9};
    ASSERT_TRUE(BandPatBlt(bands, dc, r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1, DSTINVERT));
    DeleteDC(dc);
    // DSTINVERT flips every bit of a pixel, so the expected value is the pattern XORed with 1 or
    // with 0xFF.
    const int mask = f.bits == 1 ? 1 : 0xFF;
    int wrong = 0;
    // Three rows above and below the rectangle, at full width, show whether the inversion spilled
    // over.
    for (int y = r.top - 3; y <= r.bottom + 3; y++)
        for (int x = 0; x < f.width; x++) {
            const bool inside = x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
            wrong += ReadBandPixel(bands, x, y) != (Pattern(f.bits, x, y) ^ (inside ? mask : 0));
        }
    EXPECT_EQ(wrong, 0);
    FreeBandBitmap(bands);
}

TEST_P(BandTransferTest, StretchDoublesEveryPixel)
{
    const Format& f = GetParam();
    HANDLE bands = PatternedBands(f);
    // With width 200 the source begins at column 60, so the strip edge at 67 falls on destination
    // column 14. Columns 14 and 15 must both show source column 67, or the pieces from
    // neighbouring strips do not join.
    const int sx = f.width / 3 - 6, sy = f.height / 2 - 4, sw = 40, sh = 25;
    Plain plain(2 * sw, 2 * sh, f.bits);
    HDC dc = FormatMemoryDC(f.bits, 1);
    const HGDIOBJ old = SelectObject(dc, plain.bitmap);
    ASSERT_TRUE(BandStretchBlt(dc, 0, 0, 2 * sw, 2 * sh, bands, 0, sx, sy, sw, sh, SRCCOPY));
    SelectObject(dc, old);
    DeleteDC(dc);
    const std::vector<BYTE> bytes = plain.Bytes();
    int wrong = 0;
    for (int y = 0; y < 2 * sh; y++)
        for (int x = 0; x < 2 * sw; x++)
            wrong += Plain::Pixel(bytes, plain.rowBytes, f.bits, x, y) != Pattern(f.bits, sx + x / 2, sy + y / 2);
    EXPECT_EQ(wrong, 0);
    FreeBandBitmap(bands);
}

// The format's name becomes the suffix of the test name, so each name in kFormats has to be
// unique.
INSTANTIATE_TEST_SUITE_P(Formats, BandTransferTest, ::testing::ValuesIn(kFormats),
                         [](const ::testing::TestParamInfo<Format>& info) { return info.param.name; });

// The default failAt of -1 matches no visit, because visits count from 0. Walks without a DC add
// to bands but not to brushOrigins, so the two vectors can differ in length.
struct Visit {
    std::vector<RECT> bands;
    std::vector<POINT> brushOrigins;
    int failAt = -1;  // the visit that answers FALSE
};

BOOL Record(BandWalkRequest* request, const RECT* band)
{
    Visit* visit = static_cast<Visit*>(request->context);
    visit->bands.push_back(*band);
    if (request->dc) {
        const DWORD origin = GetBrushOrg(request->dc);
        // The origin comes packed as two 16-bit halves, and the SHORT casts restore the sign: -62
        // arrives as 0xFFC2 and would otherwise read as 65474.
        visit->brushOrigins.push_back({(SHORT)LOWORD(origin), (SHORT)HIWORD(origin)});
    }
    // The band's bitmap sits at the DC's origin, so the fill starts at (0, 0) and not at the
    // band's place in the image.
    if (request->dc && (request->flags & BANDWALK_WRITEBACK))
        PatBlt(request->dc, 0, 0, band->right - band->left + 1, band->bottom - band->top + 1, DSTINVERT);
    // The entry was pushed above, so size - 1 is the number of the current visit.
    return (int)visit->bands.size() - 1 != visit->failAt;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(StoreTest, WalkVisitsTheBandsUnderTheRectangleWithAlignedBrushes)
{
    HANDLE bands = CreateBandBitmap(200, 300, 1, 8);  // strips of 67, 67, 66; 235 rows a band
    HDC dc = FormatMemoryDC(8, 1);
    SetBrushOrg(dc, 5, 9);
    Visit visit;
    BandWalkRequest request = {};
    request.dc = dc;
    request.flags = BANDWALK_READONLY;
    request.context = &visit;
    // Columns 60 to 140 touch strips 0 to 2, and rows 230 to 240 touch both band rows. The
    // callback gets six whole bands, row by row, not parts cut to the rectangle.
    request.rect = {60, 230, 140, 240};
    ASSERT_TRUE(WalkBandsThroughBitmap(bands, Record, &request));
    const RECT expected[] = {{0, 0, 66, 234},    {67, 0, 133, 234},   {134, 0, 199, 234},
                             {0, 235, 66, 299}, {67, 235, 133, 299}, {134, 235, 199, 299}};
    ASSERT_EQ(visit.bands.size(), 6u);
    for (int i = 0; i < 6; i++) {
        EXPECT_TRUE(SameRect(visit.bands[i], expected[i])) << i;
        // Moving the origin by the band's corner keeps a brush pattern continuous over the image.
        // In the second strip x is 5 - 67 = -62.
        EXPECT_EQ(visit.brushOrigins[i].x, 5 - expected[i].left);
        EXPECT_EQ(visit.brushOrigins[i].y, 9 - expected[i].top);
    }
    EXPECT_EQ(LOWORD(GetBrushOrg(dc)), 5);  // restored

    // Partly outside: clamped to the image; wholly below the top: nothing.
    visit = Visit();
    request.rect = {-40, -40, 10, 10};
    EXPECT_TRUE(WalkBandsThroughBitmap(bands, Record, &request));
    EXPECT_EQ(visit.bands.size(), 1u);
    // Assigning a fresh Visit empties the record but keeps its address, so request.context stays
    // valid.
    visit = Visit();
    request.rect = {150, 250, 5000, 5000};
    EXPECT_TRUE(WalkBandsThroughBitmap(bands, Record, &request));
    ASSERT_EQ(visit.bands.size(), 1u);
    EXPECT_TRUE(SameRect(visit.bands[0], expected[5]));
    visit = Visit();
    // The bottom edge is inclusive, so -1 ends just above row 0. Covering no pixel counts as
    // success without any callback.
    request.rect = {0, -30, 100, -1};
    EXPECT_TRUE(WalkBandsThroughBitmap(bands, Record, &request));
    EXPECT_TRUE(WalkBandsDirect(bands, Record, &request));
    EXPECT_TRUE(visit.bands.empty());
    DeleteDC(dc);
    FreeBandBitmap(bands);
}

TEST_F(StoreTest, WalkStopsAtABandThatCannotBeLocked)
{
    const Format f = kFormats[1];
    HANDLE bands = PatternedBands(f);  // every band has been stored once
    // Bring band 0 into memory, then let no other band get memory.
    EXPECT_EQ(ReadBandPixel(bands, 0, 0), Pattern(8, 0, 0));
    BandBitmap d;
    ReadBandBitmapHeader(bands, BAND_DESCRIPTOR_BYTES, &d);
    HANDLE* table = static_cast<HANDLE*>(VmLock(d.tableOrBitmap));
    // Starting at 1 leaves band 0 in memory. The others must be brought back on the next lock,
    // which needs the memory that is refused below.
    for (int i = 1; i < d.bandRows * d.strips; i++)
        VmDiscard(table[i]);
    VmUnlock(d.tableOrBitmap);

    HDC dc = FormatMemoryDC(8, 1);
    Visit visit;
    BandWalkRequest request = {};
    request.dc = dc;
    request.flags = BANDWALK_WRITEBACK;
    request.context = &visit;
    request.rect = {0, 0, f.width - 1, f.height - 1};
    // Armed only once the DC and the request exist, so that the failure hits the walk and not the
    // preparation.
    PlatformFaultArm(FAULT_GLOBALALLOC, 0, -1);
    EXPECT_FALSE(WalkBandsThroughBitmap(bands, Record, &request));
    PlatformFaultClearAll();
    UseDiskFree(400000000);
    EXPECT_EQ(visit.bands.size(), 1u);
    // The band handled before the failure stays written back.
    EXPECT_EQ(ReadBandPixel(bands, 3, 4), Pattern(8, 3, 4) ^ 0xFF);
    // Column 70 belongs to the second strip, which the walk never reached, so it still shows the
    // pattern. This read needs memory again and has to follow the clearing of the fault.
    EXPECT_EQ(ReadBandPixel(bands, 70, 4), Pattern(8, 70, 4));
    DeleteDC(dc);
    FreeBandBitmap(bands);
}

TEST_F(StoreTest, WalksStopWhenTheCallbackFails)
{
    HANDLE bands = CreateBandBitmap(200, 300, 1, 8);
    HDC dc = FormatMemoryDC(8, 1);
    Visit visit;
    // The rectangle covers all six bands, so two visits prove that the walk stopped at the
    // refusal. The direct walk below is refused at visit 3 and stops after four.
    visit.failAt = 1;
    BandWalkRequest request = {};
    request.dc = dc;
    request.context = &visit;
    request.rect = {0, 0, 199, 299};
    EXPECT_FALSE(WalkBandsThroughBitmap(bands, Record, &request));
    EXPECT_EQ(visit.bands.size(), 2u);
    visit = Visit();
    visit.failAt = 3;
    request.dc = 0;
    EXPECT_FALSE(WalkBandsDirect(bands, Record, &request));
    EXPECT_EQ(visit.bands.size(), 4u);
    EXPECT_FALSE(WalkBandsThroughBitmap(bands, nullptr, &request));
    EXPECT_FALSE(WalkBandsDirect(0, Record, &request));
    DeleteDC(dc);
    FreeBandBitmap(bands);
}

TEST_F(StoreTest, WalkOverAWrappedGdiBitmapIsOneCall)
{
    HANDLE wrapped = WrapGdiBitmap(CreateBitmap(50, 40, 1, 1, nullptr));
    HDC dc = FormatMemoryDC(1, 1);
    Visit visit;
    BandWalkRequest request = {};
    request.dc = dc;
    request.context = &visit;
    request.rect = {10, 10, 20, 20};
    EXPECT_TRUE(WalkBandsThroughBitmap(wrapped, Record, &request));
    ASSERT_EQ(visit.bands.size(), 1u);
    // The callback gets the whole 50 x 40 bitmap although only 10 to 20 was asked for: a wrapped
    // bitmap is treated as a single band.
    EXPECT_TRUE(SameRect(visit.bands[0], {0, 0, 49, 39}));
    DeleteDC(dc);
    FreeBandBitmap(wrapped);
}

TEST_F(StoreTest, PixelAddressesFollowTheBandLayout)
{
    HANDLE mono = CreateBandBitmap(400, 1000, 1, 1);   // strips of 134; 18 bytes a row; 888 rows
    HANDLE grey = CreateBandBitmap(200, 300, 1, 8);    // strips of 67; 68 bytes a row; 235 rows
    BandBitmap m, g;
    ReadBandBitmapHeader(mono, BAND_DESCRIPTOR_BYTES, &m);
    ReadBandBitmapHeader(grey, BAND_DESCRIPTOR_BYTES, &g);
    // Band index is band row * strips + strip. Mono pixel (399, 999) lies in strip 2 at local
    // column 131 and in band row 1 at local row 111. That gives band 3 + 2 = 5, byte 111 * 18 + 16
    // and bit 7 - 3 = 4. With 8 bits per pixel the bit is 0.
    struct Case {
        const BandBitmap* d;
        int x, y, band;
        DWORD offset;
        int bit;
    } cases[] = {
        {&m, 0, 0, 0, 0, 7},         {&m, 133, 0, 0, 16, 2},   {&m, 134, 0, 1, 0, 7},
        {&m, 399, 999, 5, 111 * 18 + 16, 4}, {&g, 66, 234, 0, 234 * 68 + 66, 0},
        {&g, 67, 235, 4, 0, 0},      {&g, 199, 299, 5, 64 * 68 + 65, 0},
    };
    for (const Case& c : cases) {
        BandPixelAddress a;
        ASSERT_TRUE(LocateBandPixel(c.d, c.x, c.y, &a));
        EXPECT_EQ(a.bandIndex, c.band) << c.x << "," << c.y;
        EXPECT_EQ(a.byteOffset, c.offset) << c.x << "," << c.y;
        EXPECT_EQ(a.bit, c.bit) << c.x << "," << c.y;
    }
    BandPixelAddress a;
    // Column 200 is the first one past the right edge, so the width itself must already be
    // refused.
    EXPECT_FALSE(LocateBandPixel(&g, 200, 0, &a));
    EXPECT_FALSE(LocateBandPixel(&g, 0, -1, &a));
    FreeBandBitmap(mono);
    FreeBandBitmap(grey);
}

}  // namespace

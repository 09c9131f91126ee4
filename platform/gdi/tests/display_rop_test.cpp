// The raster-operation engine against a pixel-by-pixel reading of the
// definition: result bit = bit ((P << 2) | (S << 1) | D) of the code.
#include "rop_engine.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A bitmap with its own independent pixel addressing: 1, 4 or 8 bits per
// pixel, or several planes of 1 bit stored one after another in each row.
struct Image {
    // Members initialise in this declaration order, and the constructor relies on it: widthBytes
    // is computed from planeBytes, and bits is sized from widthBytes.
    int width, height, bitsPixel, planes, planeBytes, widthBytes;
    std::vector<BYTE> bits;

    // Each plane row is rounded up to a 16-bit word and then gets one spare word: 77 pixels of 1
    // bit take (77 + 15) / 16 * 2 + 2 = 12 bytes, though 10 would hold them. The stride therefore
    // always exceeds the pixel data. All bits start at zero.
    Image(int w, int h, int bpp, int nplanes = 1)
        : width(w), height(h), bitsPixel(bpp), planes(nplanes), planeBytes((w * bpp + 15) / 16 * 2 + 2),
          widthBytes(planeBytes * nplanes), bits(size_t(widthBytes) * h) {}
    // The returned surface points into this image's own storage, so a blit through it changes the
    // image, and the image must outlive it.
    rop::Surface Surface() {
        rop::Surface s;
        s.bits = bits.data();
        s.width = width;
        s.height = height;
        s.widthBytes = widthBytes;
        s.bitsPixel = bitsPixel;
        s.planes = planes;
        s.planeBytes = planeBytes;
        return s;
    }
    int Get(int x, int y) const {
        int v = 0;
        for (int p = 0; p < planes; ++p) {
            const int bit = x * bitsPixel, at = y * widthBytes + p * planeBytes + bit / 8;
            // The leftmost pixel sits in the highest bits of its byte. At 4 bits per pixel, x = 1
            // gives bit 4 and a shift of 8 - 4 - 4 = 0, the low nibble. With several planes, plane
            // p supplies bit p of the value.
            v |= ((bits[size_t(at)] >> (8 - bitsPixel - bit % 8)) & ((1 << bitsPixel) - 1)) << p;
        }
        return v;
    }
    void Set(int x, int y, int v) {
        for (int p = 0; p < planes; ++p) {
            const int bit = x * bitsPixel, at = y * widthBytes + p * planeBytes + bit / 8;
            const int shift = 8 - bitsPixel - bit % 8, mask = ((1 << bitsPixel) - 1) << shift;
            // Several planes take one bit of v each; a single plane takes v whole, and the mask
            // below drops whatever exceeds the pixel size.
            const int pv = planes > 1 ? (v >> p) & 1 : v;
            bits[size_t(at)] = BYTE((bits[size_t(at)] & ~mask) | ((pv << shift) & mask));
        }
    }
    // Depth is the product of both numbers, so four planes of 1 bit count as colour.
    bool Mono() const { return bitsPixel * planes == 1; }
    // The padding bytes get random values too. They are never compared, because ExpectSame looks
    // only at pixels inside the width.
    void Randomise(std::mt19937& rng) {
        for (BYTE& b : bits) b = BYTE(rng());
    }
};

// The colour and mono forms are filled independently, so a blit that picks the wrong form for its
// destination depth will almost surely give different pixels.
rop::Pattern RandomPattern(std::mt19937& rng) {
    rop::Pattern p;
    for (auto& row : p.colour)
        for (BYTE& b : row) b = BYTE(rng());
    for (BYTE& b : p.mono) b = BYTE(rng());
    return p;
}

// Applies the truth table one bit position at a time. With code 0xB8 (binary 10111000), P = 1, S =
// 0, D = 0 gives index 4 and a result of 1, while P = 1, S = 1, D = 0 gives index 6 and a result
// of 0.
int Combine(BYTE code, int p, int s, int d, int bits) {
    int r = 0;
    for (int b = 0; b < bits; ++b) {
        const int index = (((p >> b) & 1) << 2) | (((s >> b) & 1) << 1) | ((d >> b) & 1);
        r |= ((code >> index) & 1) << b;
    }
    return r;
}

// What the blit must leave in `dst`: computed pixel by pixel, reading the
// source from `src` as it was before the call. Rectangles are inside both.
Image Reference(const Image& dst, const Image& src, int dx, int dy, int sx, int sy, int w, int h,
                BYTE code, const rop::Pattern& pat, int ox, int oy, rop::Colours c) {
    // Starting from a copy keeps pixels outside the rectangle at their old value, so stray writes
    // by the blit are caught as well. Destination values are read from dst, not out, so dst and
    // src may be the same image.
    Image out = dst;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int X = dx + x, Y = dy + y;
            int s = src.Get(sx + x, sy + y);
            // A 1 bit in a monochrome source becomes the background colour and a 0 bit the text
            // colour. In the other direction only pixels equal to the background become 1.
            if (src.Mono() && !dst.Mono()) s = s ? c.background : c.text;
            if (!src.Mono() && dst.Mono()) s = s == c.background;
            // The 8 x 8 pattern repeats from the origin (ox, oy). The mask with 7 also wraps
            // negative distances: X = 0 with ox = 3 gives -3 & 7 = 5. In the mono form, bit 7 is
            // the leftmost pixel.
            const int p = !dst.Mono() ? pat.colour[(Y - oy) & 7][(X - ox) & 7]
                                      : (pat.mono[(Y - oy) & 7] >> (7 - ((X - ox) & 7))) & 1;
            // Eight bits are combined at every depth, since Set discards those the pixel cannot
            // hold.
            out.Set(X, Y, Combine(code, p, s, dst.Get(X, Y), 8));
        }
    return out;
}

void ExpectSame(const Image& got, const Image& want, const char* what) {
    // A failed ASSERT leaves only this helper, so one mismatch is reported per comparison and the
    // calling test goes on.
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x)
            ASSERT_EQ(got.Get(x, y), want.Get(x, y)) << what << " first difference at " << x << "," << y;
}

struct Format {
    int bitsPixel, planes;
};
struct Depths {
    Format dst, src;
};

class RopAllCodes : public testing::TestWithParam<Depths> {};

TEST_P(RopAllCodes, EveryCodeMatchesTheDefinition) {
    const Depths depths = GetParam();
    // The fixed seed makes a failure repeatable.
    std::mt19937 rng(1234 + depths.dst.bitsPixel * 100 + depths.dst.planes * 10 + depths.src.bitsPixel);
    for (int code = 0; code < 256; ++code) {
        Image dst(77, 9, depths.dst.bitsPixel, depths.dst.planes);
        Image src(70, 12, depths.src.bitsPixel, depths.src.planes);
        dst.Randomise(rng);
        src.Randomise(rng);
        const rop::Pattern pat = RandomPattern(rng);
        // The ranges keep the rectangle inside both images, as Reference does no clipping: at most
        // 8 + 58 = 66 of 77 columns and 2 + 6 = 8 of 9 rows in dst, 10 + 58 = 68 of 70 columns and
        // 3 + 6 = 9 of 12 rows in src.
        const int dx = int(rng() % 9), dy = int(rng() % 3), sx = int(rng() % 11), sy = int(rng() % 4);
        const int w = 1 + int(rng() % 58), h = 1 + int(rng() % 6);
        const int ox = int(rng() % 16) - 8, oy = int(rng() % 16) - 8;
        // The background is a real source pixel, so the source depth can represent it and the
        // match test for monochrome destinations has something to find.
        const rop::Colours colours{BYTE(rng() % 2 ? src.Get(0, 0) : 7), BYTE(src.Get(1, 0))};
        // This must come before the blit, which overwrites dst through its surface.
        const Image want = Reference(dst, src, dx, dy, sx, sy, w, h, BYTE(code), pat, ox, oy, colours);
        rop::Surface d = dst.Surface(), s = src.Surface();
        ASSERT_TRUE(rop::Blt(d, dx, dy, &s, sx, sy, w, h, BYTE(code), &pat, ox, oy, colours));
        SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << code);
        ExpectSame(dst, want, "blit");
    }
}

// Gives "8" for one plane and "1x4" for four, using only characters that GoogleTest accepts in a
// test name.
std::string FormatName(Format f) {
    return std::to_string(f.bitsPixel) + (f.planes > 1 ? "x" + std::to_string(f.planes) : "");
}

// The word-wide paths (1 and 8 bits, with conversions between them) and the
// unpacked ones (4 bits, four planes).
INSTANTIATE_TEST_SUITE_P(Formats, RopAllCodes,
                         testing::Values(Depths{{8, 1}, {8, 1}}, Depths{{1, 1}, {1, 1}}, Depths{{8, 1}, {1, 1}},
                                         Depths{{1, 1}, {8, 1}}, Depths{{4, 1}, {4, 1}}, Depths{{1, 4}, {1, 4}},
                                         Depths{{1, 4}, {1, 1}}, Depths{{1, 1}, {1, 4}}, Depths{{8, 1}, {4, 1}},
                                         Depths{{4, 1}, {1, 1}}),
                         [](const testing::TestParamInfo<Depths>& i) {
                             return "Dst" + FormatName(i.param.dst) + "Src" + FormatName(i.param.src);
                         });

TEST(RopApply, WordsFollowTheTruthTable) {
    std::mt19937_64 rng(99);
    for (int code = 0; code < 256; ++code) {
        const uint64_t p = rng(), s = rng(), d = rng();
        uint64_t want = 0;
        for (int b = 0; b < 64; ++b) {
            const int index = int(((p >> b) & 1) << 2 | ((s >> b) & 1) << 1 | ((d >> b) & 1));
            // The cast comes before the shift because b reaches 63, beyond the width of an int.
            want |= uint64_t((code >> index) & 1) << b;
        }
        EXPECT_EQ(rop::Apply(BYTE(code), p, s, d), want) << "code " << code;
    }
}

TEST(RopApply, OperandUseFollowsTheCode) {
    struct Case {
        BYTE code;
        bool source, pattern, destination;
    };
    // An operand counts as used when changing it can change the result. 0x5A is P xor D and so
    // ignores the source; 0x00 and 0xFF are constants and use nothing.
    const Case cases[] = {
        {0xCC, true, false, false},  {0xF0, false, true, false}, {0x55, false, false, true},
        {0x00, false, false, false}, {0xFF, false, false, false}, {0xB8, true, true, true},
        {0x5A, false, true, true},   {0x88, true, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rop::UsesSource(c.code), c.source) << int(c.code);
        EXPECT_EQ(rop::UsesPattern(c.code), c.pattern) << int(c.code);
        EXPECT_EQ(rop::UsesDestination(c.code), c.destination) << int(c.code);
    }
}

// A mode less one is a four-entry truth table over (P << 1) | D, and the ternary code repeats it
// for both values of S. Mode 7 gives 6, binary 0110, which is P xor D and widens to 0x5A. Modes
// outside 1 to 16 are expected to give 0x00.
TEST(RopApply, DrawModesMapToTheirTernaryCodes) {
    struct Case {
        int rop2;
        BYTE code;
    };
    // R2_BLACK, R2_NOTMERGEPEN, R2_NOT, R2_XORPEN, R2_MASKPEN, R2_NOP, R2_COPYPEN, R2_MERGEPEN, R2_WHITE.
    const Case cases[] = {{1, 0x00}, {2, 0x05}, {6, 0x55}, {7, 0x5A}, {9, 0xA0},
                          {11, 0xAA}, {13, 0xF0}, {15, 0xFA}, {16, 0xFF}, {0, 0x00}, {17, 0x00}};
    for (const Case& c : cases) EXPECT_EQ(rop::CodeOfDrawMode(c.rop2), c.code) << c.rop2;
}

// Overlapping copies on one surface read the source as it was, whichever way
// the destination lies.
TEST(RopBlt, OverlapBothWays) {
    struct Case {
        // ddx and ddy are the distance from source to destination. Positive values put the
        // destination ahead, where a plain ascending copy would overwrite source pixels before
        // reading them.
        int bpp, ddx, ddy;
    };
    const Case cases[] = {{8, 3, 1}, {8, -3, -1}, {8, 5, 0}, {8, -5, 0}, {8, 0, 2},
                          {1, 3, 1}, {1, -3, -1}, {1, 13, 0}, {1, -13, 0}, {1, 0, -2}};
    std::mt19937 rng(7);
    const rop::Pattern pat = RandomPattern(rng);
    for (const Case& c : cases) {
        Image img(64, 10, c.bpp);
        img.Randomise(rng);
        const Image before = img;
        // Every shift in the table keeps the destination on the 64 x 10 surface: columns run from
        // 15 - 13 = 2 to 15 + 13 + 30 = 58, exclusive, and rows from 1 to 10.
        const int sx = 15, sy = 3, w = 30, h = 5;
        // The codes are a plain copy, S xor D, and one that depends on all three operands.
        for (BYTE code : {BYTE(0xCC), BYTE(0x66), BYTE(0xB8)}) {
            Image want = Reference(img, img, sx + c.ddx, sy + c.ddy, sx, sy, w, h, code, pat, 0, 0, {0, 0});
            rop::Surface s = img.Surface();
            ASSERT_TRUE(rop::Blt(s, sx + c.ddx, sy + c.ddy, &s, sx, sy, w, h, code, &pat, 0, 0, {0, 0}));
            SCOPED_TRACE(testing::Message() << "bpp " << c.bpp << " by " << c.ddx << "," << c.ddy);
            ExpectSame(img, want, "overlap");
            // Each code starts from the same pixels, not from the previous result.
            img = before;
        }
    }
}

// A source origin outside the source shortens the blit and moves the
// destination by the same amount; so does a destination beyond its surface.
TEST(RopBlt, ClipsToBothSurfaces) {
    Image dst(40, 4, 8), src(20, 4, 8);
    for (int x = 0; x < 20; ++x) src.Set(x, 0, 100 + x);
    rop::Surface d = dst.Surface(), s = src.Surface();
    // Five of the ten columns lie left of the source, so the remaining five land at x = 15 to 19
    // with the values 100 to 104.
    ASSERT_TRUE(rop::Blt(d, 10, 0, &s, -5, 0, 10, 1, 0xCC, nullptr, 0, 0, {0, 0}));
    for (int x = 0; x < 40; ++x) EXPECT_EQ(dst.Get(x, 0), x >= 15 && x < 20 ? 100 + x - 15 : 0) << x;

    // Only columns 35 to 39 and row 3 fit on the destination, so 20 x 5 shrinks to 5 x 1.
    ASSERT_TRUE(rop::Blt(d, 35, 3, &s, 0, 0, 20, 5, 0xCC, nullptr, 0, 0, {0, 0}));
    for (int x = 30; x < 40; ++x) EXPECT_EQ(dst.Get(x, 3), x >= 35 ? 100 + x - 35 : 0) << x;
}

TEST(RopBlt, RefusesMissingOperands) {
    Image dst(16, 2, 8);
    rop::Surface d = dst.Surface();
    EXPECT_FALSE(rop::Blt(d, 0, 0, nullptr, 0, 0, 4, 1, 0xCC, nullptr, 0, 0, {0, 0}));
    EXPECT_FALSE(rop::Blt(d, 0, 0, nullptr, 0, 0, 4, 1, 0xF0, nullptr, 0, 0, {0, 0}));
    rop::Surface bad = d;
    // Code 0x00 needs neither source nor pattern, so the refusal here can only come from the pixel
    // size.
    bad.bitsPixel = 2;
    EXPECT_FALSE(rop::Blt(bad, 0, 0, nullptr, 0, 0, 4, 1, 0x00, nullptr, 0, 0, {0, 0}));
    // Nothing left after clipping is a success that draws nothing.
    EXPECT_TRUE(rop::Blt(d, 20, 0, nullptr, 0, 0, 4, 1, 0xFF, nullptr, 0, 0, {0, 0}));
    EXPECT_EQ(dst.Get(15, 0), 0);
}

// The monochrome <-> colour rules spelled out on a known row.
TEST(RopBlt, ConvertsBetweenDepthsByTheDrawModeColours) {
    Image mono(8, 1, 1), colour(8, 1, 8);
    mono.bits[0] = 0xA5;  // 1 0 1 0 0 1 0 1
    rop::Surface m = mono.Surface(), c = colour.Surface();
    ASSERT_TRUE(rop::Blt(c, 0, 0, &m, 0, 0, 8, 1, 0xCC, nullptr, 0, 0, {/*text*/ 3, /*background*/ 9}));
    const int expected[8] = {9, 3, 9, 3, 3, 9, 3, 9};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(colour.Get(x, 0), expected[x]) << x;

    // Clearing the row first ensures that the bits checked below were written by the blit: each 9
    // matches the background and becomes 1, each 3 becomes 0.
    mono.bits[0] = 0;
    ASSERT_TRUE(rop::Blt(m, 0, 0, &c, 0, 0, 8, 1, 0xCC, nullptr, 0, 0, {3, 9}));
    EXPECT_EQ(mono.bits[0], 0xA5);
}

}  // namespace

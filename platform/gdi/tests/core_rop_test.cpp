// Every ternary raster operation through BitBlt, on monochrome and on
// display-format bitmaps, against the operation's definition: result bit =
// bit ((P << 2) | (S << 1) | D) of the code, for each bit of a pixel.
#include "core_test_support.h"

namespace {

// Each bit position is computed on its own. The operand bits form an index from 0 to 7, and that
// bit of the code is the answer. For code 0xCC (11001100b) with P=0, S=1, D=0 the index is 2 and
// bit 2 is set, so the result follows S.
int Expected(BYTE code, int p, int s, int d, int bits)
{
    int result = 0;
    for (int b = 0; b < bits; ++b) {
        int index = (((p >> b) & 1) << 2) | (((s >> b) & 1) << 1) | ((d >> b) & 1);
        result |= ((code >> index) & 1) << b;
    }
    return result;
}

class RopTest : public ::testing::TestWithParam<int> {};

TEST_P(RopTest, EveryOperationMatchesItsDefinition)
{
    const int bits = GetParam();
    if (bits == 8 && DisplayBits() != 8)
        GTEST_SKIP() << "the display is not an 8-bit device";
    const int w = 29, h = 6;
    // The seed is fixed per format, 1235 or 1242, so a failing run repeats with the same bits.
    std::mt19937 random(1234u + bits);
    BitmapDC source(w, h, 1, bits), dest(w, h, 1, bits), patternBits(8, 8, 1, bits);
    ASSERT_TRUE(source.ok() && dest.ok() && patternBits.ok());
    source.fillRandom(random);
    patternBits.fillRandom(random);
    HBRUSH brush = CreatePatternBrush(patternBits.bitmap());
    ASSERT_NE(brush, 0);
    HGDIOBJ oldBrush = SelectObject(dest.dc(), brush);
    std::vector<BYTE> s = source.bytes(), p = patternBits.bytes();
    dest.fillRandom(random);
    // Baseline restored before each code; otherwise one operation's output would be the next one's
    // D.
    const std::vector<BYTE> d0 = dest.bytes();
    // An area that starts and ends inside bytes, from a shifted source.
    const int dx = 3, dy = 1, sx = 1, sy = 0, cw = w - 5, ch = h - 2;
    for (int code = 0; code < 256; ++code) {
        dest.setBytes(d0);
        ASSERT_TRUE(BitBlt(dest.dc(), dx, dy, cw, ch, source.dc(), sx, sy, static_cast<DWORD>(code) << 16));
        std::vector<BYTE> d = dest.bytes();
        int wrong = 0;
        // Pixels outside the area are compared too, which catches writes that spill past its
        // edges.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int before = dest.value(d0, x, y);
                bool inside = x >= dx && x < dx + cw && y >= dy && y < dy + ch;
                // The pattern tiles by destination coordinates, the source by offset: pixel (3,1)
                // uses pattern (3,1) and source (1,0).
                int want = inside ? Expected(static_cast<BYTE>(code), patternBits.value(p, x % 8, y % 8),
                                             source.value(s, x - dx + sx, y - dy + sy), before, bits)
                                  : before;
                // The counter limits the output to the first wrong pixel per code.
                if (dest.value(d, x, y) != want && wrong++ == 0)
                    ADD_FAILURE() << "code 0x" << std::hex << code << std::dec << " at (" << x << "," << y
                                  << "): " << dest.value(d, x, y) << " instead of " << want;
            }
    }
    // The brush must leave the DC before it can be deleted.
    SelectObject(dest.dc(), oldBrush);
    DeleteObject(brush);
}

INSTANTIATE_TEST_SUITE_P(Formats, RopTest, ::testing::Values(1, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? std::string("Monochrome") : std::string("DisplayFormat");
                         });

}  // namespace

// The ternary raster operations: the descriptor table, and all 256 codes on
// every pairing of surfaces against the definition of the codes (computed
// here bit by bit, independently of the driver's table).
#include "driver_test_support.h"
#include "rop_table.h"

#include <functional>
#include <string>

namespace kavex_test {
namespace {

// Result bit = bit ((P << 2) | (S << 1) | D) of the code, for each bit.
BYTE Definition(BYTE code, BYTE p, BYTE s, BYTE d)
{
    BYTE r = 0;
    for (int b = 0; b < 8; ++b) {
        // The three operand bits select one bit of the code. In 0xCC bits 2, 3, 6 and 7 are set,
        // just the indices with the S bit, so the result is the source.
        int index = (((p >> b) & 1) << 2) | (((s >> b) & 1) << 1) | ((d >> b) & 1);
        r |= static_cast<BYTE>(((code >> index) & 1) << b);
    }
    return r;
}

bool DefinitionReads(BYTE code, int operandBit)
{
    // An operand matters when flipping its bit in the index changes the result for some setting of
    // the other two. The bit is 4 for the pattern and 2 for the source: in 0xF0, index 0 gives 0
    // and index 4 gives 1, so it reads the pattern.
    for (int i = 0; i < 8; ++i)
        if (((code >> i) & 1) != ((code >> (i ^ operandBit)) & 1))
            return true;
    return false;
}

TEST(RopDescriptorTest, FlagsFollowTheDefinitionAndTheInversionRule)
{
    for (int c = 0; c < 256; ++c) {
        BYTE code = static_cast<BYTE>(c);
        WORD d = RopDescriptor(code);
        SCOPED_TRACE(c);
        EXPECT_EQ((d & kRopReadsSource) != 0, DefinitionReads(code, 2));
        EXPECT_EQ((d & kRopReadsPattern) != 0, DefinitionReads(code, 4));
        if (c >= 0x80) {
            // Code 255 - c has the complementary truth table, so the upper half reuses the lower
            // entries with the inverted flag toggled: 0xCC is derived from entry 0x33.
            EXPECT_EQ(d, kRopDescriptors[255 - c] ^ kRopInverted);
        }
        int length = RopTemplateLength(d);
        EXPECT_TRUE(length >= 2 && length <= 13);
    }
}

TEST(RopDescriptorTest, DescribedCodes)
{
    struct Case {
        BYTE code;
        WORD descriptor;  // with the template offset masked out
    } cases[] = {
        {0xCC, 0x2000},  // source copy: no template, not inverted
        {0x33, 0xA000},  // its inverse
        {0xF0, 0x4000},  // pattern copy
        {0x0F, 0xC000},
        {0x00, 0x0000},  // black: a template of length class 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(RopDescriptor(c.code) & ~kRopTemplateMask, c.descriptor);
    }
    // The plain copies have a template offset of 0, while black, which reads neither source nor
    // pattern, still needs a template.
    EXPECT_EQ(RopDescriptor(0xCC) & kRopTemplateMask, 0);
    EXPECT_EQ(RopDescriptor(0xF0) & kRopTemplateMask, 0);
    EXPECT_NE(RopDescriptor(0x00) & kRopTemplateMask, 0);
}

// ---------------------------------------------------------------------------

enum class Kind { Colour, Mono, Screen, Segmented };

// One side of a blit: a memory bitmap or the screen, read and written
// without the driver.
struct Side {
    // A null bitmap stands for the screen, and get and set then go to video memory. The pointers
    // are borrowed: the fixture's bitmaps_ owns the bitmap and must outlive the Side.
    Kind kind;
    MemoryBitmap* bitmap;
    LPPDEVICE device;
    bool mono() const { return kind == Kind::Mono; }
    BYTE get(int x, int y) const { return bitmap ? bitmap->get(x, y) : ScreenPixel(x, y); }
    void set(int x, int y, BYTE v) const
    {
        if (bitmap)
            bitmap->set(x, y, v);
        else
            SetScreenPixel(x, y, v);
    }
};

class AllOperationsTest : public DriverTest {
protected:
    // The mode's text and background colours, used for conversion between depths. They are
    // distinct values, so swapping them cannot go unnoticed.
    static constexpr BYTE kText = 17;
    static constexpr BYTE kBackground = 200;
    // A width of 37 is no multiple of 8, so a monochrome blit has a partial byte on at least one
    // side.
    static constexpr int kW = 37, kH = 9;

    Side Make(Kind kind)
    {
        switch (kind) {
        case Kind::Colour:
            bitmaps_.emplace_back(new MemoryBitmap(90, 30, 8));
            break;
        case Kind::Mono:
            bitmaps_.emplace_back(new MemoryBitmap(90, 30, 1));
            break;
        case Kind::Segmented:
            bitmaps_.emplace_back(new MemoryBitmap(90, 30, 8, 7));
            break;
        case Kind::Screen:
            return {kind, nullptr, screen()};
        }
        // The bitmaps are held through pointers, so the one handed out here keeps its address when
        // a second Make grows the vector.
        return {kind, bitmaps_.back().get(), bitmaps_.back()->device()};
    }

    // Colour sources drawn on monochrome need pixels equal to the
    // background colour, and others.
    BYTE RandomValue(const Side& side)
    {
        if (side.mono())
            return random_() & 1;
        static const BYTE kSome[] = {kBackground, kText, 3, 250};
        // Half the values come from the short list, which makes the background colour turn up in
        // about one pixel in eight; purely random bytes would hit it once in 256.
        return (random_() & 1) ? kSome[random_() % 4] : static_cast<BYTE>(random_());
    }

    void Fill(const Side& side, int x0, int y0, int w, int h)
    {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                side.set(x, y, RandomValue(side));
    }

    void Check(Kind dstKind, Kind srcKind, POINT dst, POINT src)
    {
        Side d = Make(dstKind);
        Side s = Make(srcKind);
        // The pattern has the destination's depth, so its pixels enter the definition without
        // colour conversion.
        MemoryBitmap pattern(8, 8, d.mono() ? 1 : 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                pattern.set(x, y, d.mono() ? random_() & 1 : static_cast<BYTE>(random_()));
        const POINT origin{3, 5};
        PhysicalBrush brush = PatternBrush(pattern, origin);
        DRAWMODE mode = Mode(R2_COPYPEN, kText, kBackground);
        std::vector<BYTE> before(kW * kH + 2 * 90);
        for (int code = 0; code < 256; ++code) {
            SCOPED_TRACE("code " + std::to_string(code));
            // One extra column on each side of the target is filled too, to catch writes beyond
            // its left or right edge.
            Fill(d, dst.x - 1, dst.y, kW + 2, kH);
            Fill(s, src.x, src.y, kW, kH);
            // The expected pixels must be worked out before the blit, which overwrites the
            // destination they depend on.
            std::vector<BYTE> expected;
            for (int y = 0; y < kH; ++y)
                for (int x = -1; x <= kW; ++x) {
                    BYTE dv = d.get(dst.x + x, dst.y + y);
                    if (x < 0 || x == kW) {
                        expected.push_back(dv);
                        continue;
                    }
                    BYTE sv = s.get(src.x + x, src.y + y);
                    // The pattern is anchored at the brush origin, not at the rectangle: for a
                    // target at (13, 5) the first pixel uses pattern column (13 - 3) & 7 = 2 and
                    // row 0.
                    BYTE pv = pattern.get((dst.x + x - origin.x) & 7, (dst.y + y - origin.y) & 7);
                    // Going from monochrome to colour, a 1 becomes the background colour and a 0
                    // the text colour. The other way, only pixels equal to the background colour
                    // become 1.
                    if (s.mono() && !d.mono())
                        sv = sv ? kBackground : kText;
                    else if (!s.mono() && d.mono())
                        sv = sv == kBackground;
                    expected.push_back(d.mono() ? Definition(static_cast<BYTE>(code), pv ? 0xFF : 0,
                                                             sv ? 0xFF : 0, dv ? 0xFF : 0) & 1
                                                : Definition(static_cast<BYTE>(code), pv, sv, dv));
                }
            // The operation code sits in bits 16 to 23 of the raster operation; the low word is
            // left at 0.
            ASSERT_EQ(BITBLT(d.device, dst.x, dst.y, s.device, src.x, src.y, kW, kH,
                             static_cast<DWORD>(code) << 16, &brush, &mode),
                      1);
            // The walk has to follow the order in which expected was filled, margin columns
            // included.
            size_t i = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = -1; x <= kW; ++x, ++i)
                    ASSERT_EQ(d.get(dst.x + x, dst.y + y), expected[i]) << "at " << x << "," << y;
        }
        // The guards are checked once, after all 256 codes have run on the same bitmaps.
        for (auto& b : bitmaps_)
            EXPECT_TRUE(b->guardsIntact());
    }

    std::vector<std::unique_ptr<MemoryBitmap>> bitmaps_;
};

// Both positions must leave room for the 37 by 9 rectangle, and the destination needs one further
// column on either side.
struct Pairing {
    const char* name;
    Kind dst, src;
    POINT dstAt, srcAt;
};

// Odd origins put the monochrome bits out of step; screen rectangles cross
// the bank boundary at line 64.
const Pairing kPairings[] = {
    {"8-bit to 8-bit", Kind::Colour, Kind::Colour, {13, 5}, {40, 17}},
    {"1-bit to 8-bit", Kind::Colour, Kind::Mono, {13, 5}, {43, 17}},
    {"8-bit to 1-bit", Kind::Mono, Kind::Colour, {13, 5}, {40, 17}},
    {"1-bit to 1-bit shifted", Kind::Mono, Kind::Mono, {13, 5}, {42, 17}},
    {"1-bit to 1-bit aligned", Kind::Mono, Kind::Mono, {11, 5}, {43, 17}},
    {"8-bit to screen", Kind::Screen, Kind::Colour, {301, 60}, {40, 17}},
    {"screen to 8-bit", Kind::Colour, Kind::Screen, {13, 5}, {600, 120}},
    {"1-bit to screen", Kind::Screen, Kind::Mono, {301, 60}, {41, 17}},
    {"screen to 1-bit", Kind::Mono, Kind::Screen, {13, 5}, {600, 60}},
    {"screen to screen", Kind::Screen, Kind::Screen, {301, 60}, {100, 300}},
    {"segmented 8-bit", Kind::Segmented, Kind::Segmented, {13, 3}, {40, 17}},
};

TEST_F(AllOperationsTest, EveryCodeOnEveryPairing)
{
    for (const Pairing& p : kPairings) {
        SCOPED_TRACE(p.name);
        // A failed assertion inside Check ends only that call, so the remaining pairings still
        // run.
        Check(p.dst, p.src, p.dstAt, p.srcAt);
        bitmaps_.clear();
    }
}

}  // namespace
}  // namespace kavex_test

// Colour tables of the built-in drivers.
#include "colour_table.h"

#include "vga.h"

namespace display {
namespace {

// Builds the fixed colour tables on first use and answers two questions about a table: which index
// is nearest to a colour, and which colour an index shows. The tables are shared constants handed
// out by reference. NearestIndex and ColourOf look only at the first count entries, so the unused
// rest of a smaller table never matches.
struct Rgb {
    BYTE r, g, b;
};

// The static colours: the first ten at the bottom of the table, the last
// ten at the top.
const Rgb kStaticLow[10] = {{0, 0, 0},       {196, 0, 0},     {0, 196, 0},     {196, 196, 0},
                            {0, 0, 196},     {196, 0, 196},   {0, 196, 196},   {192, 192, 192},
                            {192, 220, 192}, {166, 202, 240}};
const Rgb kStaticHigh[10] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
                             {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                             {0, 255, 255},   {255, 255, 255}};

void Put(ColourTable& t, int i, Rgb c) {
    t.entries[i] = PALETTEENTRY{c.r, c.g, c.b, 0};
}

ColourTable MakeDefault() {
    ColourTable t{256, {}};
    for (int i = 0; i < 10; ++i) {
        Put(t, i, kStaticLow[i]);
        Put(t, 246 + i, kStaticHigh[i]);
    }
    // Entries 10-245: the non-black points of a cube of 8 x 8 x 8 levels
    // 0, 32, ..., 224, in order.
    for (int i = 10; i < 246; ++i) {
        // k starts at 1 because point 0 is black, which static entry 0 already holds. Its octal
        // digits are the red, green and blue levels: entry 82 gives k = 73 = 64 + 8 + 1 and so the
        // colour {32, 32, 32}.
        const int k = i - 9;
        Put(t, i, Rgb{BYTE((k / 64) * 32), BYTE(((k / 8) % 8) * 32), BYTE((k % 8) * 32)});
    }
    return t;
}

ColourTable MakeStandard() {
    ColourTable t{16, {}};
    for (int i = 0; i < 16; ++i) {
        const COLORREF c = VgaStandardColor(i);
        Put(t, i, Rgb{GetRValue(c), GetGValue(c), GetBValue(c)});
    }
    return t;
}

}  // namespace

int NearestIndex(const ColourTable& table, COLORREF rgb, bool* exact) {
    const int r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
    int best = 0;
    // Negative means that no entry has been seen yet, so a table with count 0 yields index 0 and
    // exact false.
    long bestDistance = -1;
    for (int i = 0; i < table.count; ++i) {
        const PALETTEENTRY& e = table.entries[i];
        const long dr = e.peRed - r, dg = e.peGreen - g, db = e.peBlue - b;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
            if (distance == 0) break;
        }
    }
    if (exact) *exact = bestDistance == 0;
    return best;
}

COLORREF ColourOf(const ColourTable& table, int index) {
    // An index outside the table reads as black.
    if (index < 0 || index >= table.count) return 0;
    const PALETTEENTRY& e = table.entries[index];
    return RGB(e.peRed, e.peGreen, e.peBlue);
}

const ColourTable& DefaultColourTable() {
    static const ColourTable table = MakeDefault();
    return table;
}

const ColourTable& StandardColourTable() {
    static const ColourTable table = MakeStandard();
    return table;
}

const ColourTable& MonoColourTable() {
    static const ColourTable table{2, {{0, 0, 0, 0}, {255, 255, 255, 0}}};
    return table;
}

// The weights add up to 100, so white stays 255. The division truncates: pure red gives 7650 / 100
// = 76.
int GreyLevel(COLORREF rgb) {
    return (30 * GetRValue(rgb) + 59 * GetGValue(rgb) + 11 * GetBValue(rgb)) / 100;
}

}  // namespace display

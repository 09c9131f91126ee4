// The colour table (what each pixel value shows), colour matching and
// COLORINFO.
#include "kavex801.h"

namespace kavex {

namespace {

// Entries 0-9 and 246-255: the reserved colours.
const ColourEntry kLowReserved[10] = {
    {0, 0, 0, 0},       {196, 0, 0, 0},     {0, 196, 0, 0},     {196, 196, 0, 0},   {0, 0, 196, 0},
    {196, 0, 196, 0},   {0, 196, 196, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
};
// Entry i of this array lands at 246 + i, so the last one puts white at 255, opposite black at 0.
// MonoBitOfIndex takes both ends for granted, and MatchColour takes its shortcut only while they
// hold.
const ColourEntry kHighReserved[10] = {
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

long Square(int v)
{
    return static_cast<long>(v) * v;
}

// Squared distance; the largest, 3 x 255^2, needs more than 16 bits.
uint32_t Distance(const ColourEntry& e, int r, int g, int b)
{
    return static_cast<uint32_t>(Square(e.red - r) + Square(e.green - g) + Square(e.blue - b));
}

bool IsRgb(const ColourEntry& e, BYTE r, BYTE g, BYTE b)
{
    return e.red == r && e.green == g && e.blue == b;
}

}  // namespace

void DefaultColourTable(ColourEntry* table)
{
    for (int i = 0; i < 10; ++i) {
        table[i] = kLowReserved[i];
        table[246 + i] = kHighReserved[i];
    }
    // The first 236 non-black points of a cube with levels 0, 32, ..., 224.
    for (int entry = 10; entry < 246; ++entry) {
        // k runs from 1 to 236; k = 0 would be black, which entry 0 already holds. Blue changes
        // fastest: entry 10 becomes (0, 0, 32), and entry 245, with k = 236, becomes (96, 160,
        // 128).
        int k = entry - 9;
        table[entry] = {static_cast<BYTE>((k / 64) * 32), static_cast<BYTE>(((k / 8) % 8) * 32),
                        static_cast<BYTE>((k % 8) * 32), 0};
    }
}

ColourEntry gColourTable[kColourEntries];

namespace {
// Fills gColourTable before any entry point can run.
const struct ColourTableInit {
    ColourTableInit() { DefaultColourTable(gColourTable); }
} kColourTableInit;
}  // namespace

// A linear search for the nearest entry. The strict comparison lets the lowest index win a tie,
// and a distance of 0 ends the search as exact. With the default table (255, 0, 0) gives {249,
// true} and (250, 0, 0) gives {249, false}, at distance 25.
ColourMatch MatchColour(COLORREF rgb)
{
    BYTE r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
    // Black and white need no search while the table holds them at the ends.
    bool blackAndWhite = IsRgb(gColourTable[0], 0, 0, 0) && IsRgb(gColourTable[255], 255, 255, 255);
    if (blackAndWhite && IsRgb(gColourTable[0], r, g, b))
        return {0, true};
    if (blackAndWhite && IsRgb(gColourTable[255], r, g, b))
        return {255, true};
    ColourMatch best{0, false};
    uint32_t bestDistance = UINT32_MAX;
    for (int i = 0; i < kColourEntries; ++i) {
        uint32_t d = Distance(gColourTable[i], r, g, b);
        if (d == 0)
            return {static_cast<BYTE>(i), true};
        if (d < bestDistance) {
            bestDistance = d;
            best.index = static_cast<BYTE>(i);
        }
    }
    return best;
}

// Index 249 found exactly becomes 0xFF0080F9; without the exact flag, bit 15, it is 0xFF0000F9.
DWORD MakePhysicalColour(BYTE index, bool exact)
{
    return 0xFF000000UL | (exact ? 0x8000UL : 0) | index;
}

DWORD PhysicalOfLogical(DWORD logical)
{
    if (DDI_ISINDEXCOLOR(logical))
        return 0xFF000000UL | LOWORD(logical);
    ColourMatch m = MatchColour(logical & 0x00FFFFFFUL);
    return MakePhysicalColour(m.index, m.exact);
}

COLORREF EntryRgb(BYTE index)
{
    const ColourEntry& e = gColourTable[index];
    return RGB(e.red, e.green, e.blue);
}

// Entries 0 and 255 are fixed whatever the table holds. The others go by weighted brightness: pure
// red, entry 249 by default, comes to 76 and gives 0, while pure green, entry 250, comes to 150
// and gives 1.
BYTE MonoBitOfIndex(BYTE index)
{
    if (index == 0 || index == 255)
        return index ? 1 : 0;
    const ColourEntry& e = gColourTable[index];
    return (30 * e.red + 59 * e.green + 11 * e.blue) / 100 >= 128 ? 1 : 0;
}

// With lpPColor null the input is read as a physical colour. Otherwise the match is stored, and
// the RGB returned is the entry's own, which may differ from the one asked for.
DWORD COLORINFO(LPPDEVICE, DWORD dwColorIn, DWORD* lpPColor)
{
    if (!lpPColor)
        return EntryRgb(PhysicalIndex(dwColorIn));
    *lpPColor = PhysicalOfLogical(dwColorIn);
    return EntryRgb(PhysicalIndex(*lpPColor));
}

}  // namespace kavex

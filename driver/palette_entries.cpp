// The palette entry points: the colour table read and written by GDI,
// palette translation, and the repaint of screen pixels through a
// translation (UPDATECOLORS). Nothing here touches the board's DAC: the
// paint program programs it itself.
#include "kavex801.h"

#include <algorithm>

namespace kavex {

PaletteTranslation gTranslation;

void ResetTranslation()
{
    for (int i = 0; i < 256; ++i)
        gTranslation.forward[i] = gTranslation.inverse[i] = static_cast<BYTE>(i);
    gTranslation.active = 0;
}

namespace {

const struct TranslationInit {
    TranslationInit() { ResetTranslation(); }
} kTranslationInit;

// The entries [start, start + count) that exist; count is taken in its low
// 15 bits. False when none does.
bool EntryRange(int start, int count, int* first, int* n)
{
    count &= 0x7FFF;
    if (start < 0 || start >= kColourEntries || count == 0)
        return false;
    *first = start;
    *n = std::min(count, kColourEntries - start);
    return true;
}

// Entries kept as they are by a translation: the reserved colours.
const int kFirstFree = 10;
const int kLastFree = 245;

}  // namespace

int SETPALETTE(int nStartIndex, int nNumEntries, const PALETTEENTRY* lpPalette)
{
    int first, n;
    if (!lpPalette || !EntryRange(nStartIndex, nNumEntries, &first, &n))
        return 0;
    for (int i = 0; i < n; ++i) {
        const PALETTEENTRY& e = lpPalette[i];
        gColourTable[first + i] = {e.peRed, e.peGreen, e.peBlue, e.peFlags};
    }
    return 0;
}

int GETPALETTE(int nStartIndex, int nNumEntries, PALETTEENTRY* lpPalette)
{
    int first, n;
    if (!lpPalette || !EntryRange(nStartIndex, nNumEntries, &first, &n))
        return 0;
    for (int i = 0; i < n; ++i) {
        const ColourEntry& e = gColourTable[first + i];
        lpPalette[i] = {e.red, e.green, e.blue, 0};
    }
    return 0;
}

int SETPALETTETRANSLATE(const WORD* lpTranslate)
{
    if (!lpTranslate) {
        ResetTranslation();
        return 0;
    }
    for (int i = kFirstFree; i <= kLastFree; ++i)
        gTranslation.forward[i] = LOBYTE(lpTranslate[i]);
    // Downwards, so that of several entries naming one index the lowest wins.
    for (int i = kLastFree; i >= kFirstFree; --i) {
        BYTE f = gTranslation.forward[i];
        if (f >= kFirstFree && f <= kLastFree)
            gTranslation.inverse[f] = static_cast<BYTE>(i);
    }
    gTranslation.active = 255;
    return 0;
}

int GETPALETTETRANSLATE(WORD* lpTranslate)
{
    if (!lpTranslate)
        return -1;
    for (int i = 0; i < 256; ++i)
        lpTranslate[i] = gTranslation.forward[i];
    return 0;
}

int UPDATECOLORS(int X, int Y, int nWidth, int nHeight, const WORD* lpTranslate)
{
    if (!lpTranslate || !gState.screenEnabled)
        return 0;
    Surface screen = ScreenSurface();
    int left = std::max(X, 0), top = std::max(Y, 0);
    long right = std::min<long>(static_cast<long>(X) + nWidth, screen.width);
    long bottom = std::min<long>(static_cast<long>(Y) + nHeight, screen.height);
    for (int y = top; y < bottom; ++y) {
        BYTE* row = ScanLine(screen, y);
        for (int x = left; x < right; ++x)
            row[x] = LOBYTE(lpTranslate[row[x]]);
    }
    return 0;
}

}  // namespace kavex

// The emulated screen in memory, and how its pixels look.
#include "backend.h"
#include "screen_colours.h"

#include "platform.h"
#include "vga.h"

#include <vector>

namespace {

// Keeps the one emulated screen, made from the settings when first asked for, and turns its packed
// pixels into indexes and colours. Callers get a pointer to the shared Screen, whose address stays
// the same; resizing or resetting replaces the pixel storage, so pixel pointers must be fetched
// again afterwards.
const int kMaxSide = 8192;
const COLORREF kWhite = 0x00FFFFFF;
const COLORREF kBlack = 0x00000000;

struct ScreenStore {
    bool made = false;
    Screen screen{};
    std::vector<BYTE> pixels;
};

ScreenStore g_screen;

bool SideValid(long side) { return side >= 1 && side <= kMaxSide; }

long SettingSide(const char* key, long defaultValue)
{
    long side = PlatformSettingInt(key, defaultValue);
    // A side out of range gives the default and is not clamped: a width of 9000 becomes 1024.
    return SideValid(side) ? side : defaultValue;
}

int SettingBits()
{
    long bits = PlatformSettingInt("ScreenBits", 8);
    return (bits == 1 || bits == 4 || bits == 8) ? static_cast<int>(bits) : 8;
}

void MakeScreen(int width, int height, int bitsPerPixel)
{
    Screen& screen = g_screen.screen;
    screen.width = width;
    screen.height = height;
    screen.bitsPerPixel = bitsPerPixel;
    // Rows are padded to whole 32-bit units: 37 pixels at 4 bits are 148 bits, which take 5 units
    // or 20 bytes.
    screen.stride = (width * bitsPerPixel + 31) / 32 * 4;
    g_screen.pixels.assign(static_cast<size_t>(screen.stride) * height, 0);
    screen.pixels = g_screen.pixels.data();
    g_screen.made = true;
}

}  // namespace

Screen* BackendScreen()
{
    if (!g_screen.made)
        MakeScreen(static_cast<int>(SettingSide("ScreenWidth", 1024)),
                   static_cast<int>(SettingSide("ScreenHeight", 768)), SettingBits());
    return &g_screen.screen;
}

BOOL BackendResizeScreen(int width, int height)
{
    if (!SideValid(width) || !SideValid(height))
        return FALSE;
    // The depth is carried over; if no screen exists yet, BackendScreen() first makes one from the
    // settings.
    MakeScreen(width, height, BackendScreen()->bitsPerPixel);
    return TRUE;
}

void BackendScreenReset()
{
    g_screen.pixels.clear();
    g_screen.pixels.shrink_to_fit();
    g_screen.screen = Screen{};
    g_screen.made = false;
}

int ScreenPixelIndex(const Screen& screen, int x, int y)
{
    const BYTE* row = screen.pixels + static_cast<size_t>(y) * screen.stride;
    switch (screen.bitsPerPixel) {
    case 1:
        // The leftmost pixel sits in the highest bit: x = 10 is bit 5 of byte 1.
        return (row[x / 8] >> (7 - x % 8)) & 0x01;
    case 4:
        // An even x takes the high half of the byte, an odd x the low half.
        return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
    default:
        return row[x];
    }
}

COLORREF ScreenIndexColor(const Screen& screen, int index)
{
    switch (screen.bitsPerPixel) {
    case 1:
        return index ? kWhite : kBlack;
    case 4:
        return VgaStandardColor(index);
    default:
        return VgaPixelColor(static_cast<BYTE>(index));
    }
}

int ScreenColorCount(const Screen& screen) { return 1 << screen.bitsPerPixel; }

COLORREF ScreenPixelColor(int x, int y)
{
    const Screen& screen = *BackendScreen();
    if (x < 0 || y < 0 || x >= screen.width || y >= screen.height)
        return SCREEN_NO_COLOR;
    return ScreenIndexColor(screen, ScreenPixelIndex(screen, x, y));
}

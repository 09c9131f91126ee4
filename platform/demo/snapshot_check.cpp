// Checks a snapshot of the demonstration program, read with libpng: the
// desktop around the main window, the active caption bar, a menu bar with
// text, both scroll bars with their arrows, and the colour swatch.
//   demo_snapshot_check FILE.png RRGGBB
// RRGGBB is the swatch colour the script chose. Prints what is wrong and
// exits 1, or exits 0.
#include "demo_layout.h"

#include "windows.h"

#include "snapshot_image.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// The snapshot's pixels as COLORREF values; 0xFFFFFFFF outside it.
struct Image {
    SnapshotImage snapshot;

    COLORREF At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= snapshot.width || y >= snapshot.height)
            return 0xFFFFFFFF;
        const unsigned char* p = snapshot.At(x, y);
        return RGB(p[0], p[1], p[2]);
    }
};

// The screen shows colours through a 6-bit DAC: a component may differ by
// a few steps from the colour asked for.
bool Near(COLORREF a, COLORREF b)
{
    auto close = [](int x, int y) { return x - y <= 4 && y - x <= 4; };
    return a != 0xFFFFFFFF && close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) &&
           close(GetBValue(a), GetBValue(b));
}

// Pixels of `colour` inside the rectangle.
int Count(const Image& image, const RECT& r, COLORREF colour)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += Near(image.At(x, y), colour);
    return n;
}

// The first row from `from` down, at column x, whose pixel is `colour`; -1 if none.
int RowOf(const Image& image, int x, int from, int to, COLORREF colour)
{
    for (int y = from; y < to; ++y)
        if (Near(image.At(x, y), colour))
            return y;
    return -1;
}

struct Check {
    const char* what;
    std::function<bool(const Image&, std::string*)> passes;
};

std::string Hex(COLORREF c)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

const int kRight = kDemoLeft + kDemoWidth;
const int kBottom = kDemoTop + kDemoHeight;

bool Desktop(const Image& image, std::string* why)
{
    COLORREF desktop = GetSysColor(COLOR_BACKGROUND);
    for (POINT p : {POINT{4, 4}, POINT{kRight + 8, kDemoTop + 40}, POINT{kDemoLeft + 40, kBottom + 8}})
        if (!Near(image.At(p.x, p.y), desktop)) {
            *why = "pixel (" + std::to_string(p.x) + "," + std::to_string(p.y) + ") is " + Hex(image.At(p.x, p.y)) +
                   ", the desktop is " + Hex(desktop);
            return false;
        }
    return true;
}

// The caption bar: a run of the active caption colour along the top, with
// the title's text in it.
bool Caption(const Image& image, std::string* why)
{
    COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION);
    int y = RowOf(image, kDemoLeft + 40, kDemoTop, kDemoTop + 40, caption);
    if (y < 0) {
        *why = "no active caption colour " + Hex(caption) + " near the top of the window";
        return false;
    }
    RECT bar{kDemoLeft, y, kRight, y + GetSystemMetrics(SM_CYCAPTION) - 2};
    int text = Count(image, bar, GetSysColor(COLOR_CAPTIONTEXT));
    if (text < 30) {
        *why = "the caption bar shows no title (" + std::to_string(text) + " text pixels)";
        return false;
    }
    return true;
}

// The menu bar: below the caption, the menu colour with the menu text in it.
bool MenuBar(const Image& image, std::string* why)
{
    COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION);
    int captionTop = RowOf(image, kDemoLeft + 40, kDemoTop, kDemoTop + 40, caption);
    int y = RowOf(image, kDemoLeft + 4, captionTop + 1, captionTop + 60, GetSysColor(COLOR_MENU));
    if (captionTop < 0 || y < 0) {
        *why = "no menu bar below the caption";
        return false;
    }
    RECT bar{kDemoLeft, y, kRight, y + GetSystemMetrics(SM_CYMENU)};
    int text = Count(image, bar, GetSysColor(COLOR_MENUTEXT));
    if (text < 30) {
        *why = "the menu bar shows no items (" + std::to_string(text) + " text pixels)";
        return false;
    }
    return true;
}

// Both scroll bars: their track colour along the right and the bottom edge,
// and the arrow boxes' dark pixels at their ends.
bool ScrollBars(const Image& image, std::string* why)
{
    COLORREF track = GetSysColor(COLOR_SCROLLBAR);
    int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    RECT vertical{kRight - cx - 4, kDemoTop + 60, kRight, kBottom - cy - 4};
    RECT horizontal{kDemoLeft, kBottom - cy - 4, kRight - cx - 4, kBottom};
    int v = Count(image, vertical, track), h = Count(image, horizontal, track);
    if (v < 100 || h < 100) {
        *why = "scroll-bar track " + Hex(track) + " pixels: vertical " + std::to_string(v) + ", horizontal " +
               std::to_string(h);
        return false;
    }
    COLORREF arrow = GetSysColor(COLOR_BTNTEXT);
    RECT lowerArrow{kRight - cx - 4, kBottom - 2 * cy - 4, kRight, kBottom - cy};
    RECT rightArrow{kRight - 2 * cx - 4, kBottom - cy - 4, kRight - cx, kBottom};
    if (Count(image, lowerArrow, arrow) < 4 || Count(image, rightArrow, arrow) < 4) {
        *why = "a scroll bar has no arrow at its end";
        return false;
    }
    return true;
}

COLORREF g_swatch = 0;

bool Swatch(const Image& image, std::string* why)
{
    RECT client{kDemoLeft, kDemoTop, kRight, kBottom};
    int n = Count(image, client, g_swatch);
    int wanted = (kSwatchWidth - 2) * (kSwatchHeight - 2);
    if (n < wanted) {
        *why = "the swatch has " + std::to_string(n) + " pixels of " + Hex(g_swatch) + ", not " +
               std::to_string(wanted);
        return false;
    }
    return true;
}

const Check kChecks[] = {
    {"desktop", Desktop}, {"caption", Caption}, {"menu bar", MenuBar},
    {"scroll bars", ScrollBars}, {"swatch", Swatch},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE.png RRGGBB\n", argv[0]);
        return 2;
    }
    unsigned long rgb = std::strtoul(argv[2], nullptr, 16);
    g_swatch = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    Image image;
    if (!ReadSnapshot(argv[1], &image.snapshot)) {
        std::fprintf(stderr, "%s: cannot read the PNG\n", argv[1]);
        return 1;
    }
    int failed = 0;
    for (const Check& check : kChecks) {
        std::string why;
        if (!check.passes(image, &why)) {
            std::fprintf(stderr, "%s: %s: %s\n", argv[1], check.what, why.c_str());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}

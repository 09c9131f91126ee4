// Checks the zoom grid in a snapshot of QVWAND, read with libpng: inside
// the given screen rectangle (which must lie in the paint area of a
// zoomed-in white picture) every RATE-th column and every RATE-th row is
// drawn in the colour nearest to black, their crossings in the colour
// nearest to white, and nothing between the lines is dark.
//   paint_grid_check FILE.png RATE LEFT TOP RIGHT BOTTOM
// Prints what is wrong and exits 1, or exits 0.
#include "snapshot_image.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Brightness() const { return r + g + b; }
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// The snapshot's pixels as colours.
struct Image {
    SnapshotImage snapshot;

    Rgb At(int x, int y) const
    {
        const unsigned char* p = snapshot.At(x, y);
        return Rgb{p[0], p[1], p[2]};
    }
};

struct Area {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
};

// The darkest (or lightest) colour in the area.
Rgb Extreme(const Image& image, const Area& a, bool darkest)
{
    Rgb best = image.At(a.left, a.top);
    for (int y = a.top; y < a.bottom; ++y)
        for (int x = a.left; x < a.right; ++x) {
            int b = image.At(x, y).Brightness();
            if (darkest ? b < best.Brightness() : b > best.Brightness())
                best = image.At(x, y);
        }
    return best;
}

// The first of the RATE columns (or rows) from the area's edge that has
// the most dark pixels: where the grid lines fall.
int Phase(const Image& image, const Area& a, bool columns, int rate, const Rgb& dark)
{
    int best = 0, bestCount = -1;
    for (int k = 0; k < rate; ++k) {
        int count = 0;
        for (int i = 0; i < (columns ? a.bottom - a.top : a.right - a.left); ++i) {
            int x = columns ? a.left + k : a.left + i;
            int y = columns ? a.top + i : a.top + k;
            count += image.At(x, y) == dark;
        }
        if (count > bestCount) {
            best = k;
            bestCount = count;
        }
    }
    return best;
}

struct Grid {
    int rate = 0;
    int columnPhase = 0, rowPhase = 0;  // from the area's left and top
    Rgb line, crossing;
};

// The colour a grid line pixel must have; `onLine` false for the picture
// between the lines.
Rgb Expected(const Grid& g, const Area& a, int x, int y, bool* onLine)
{
    bool column = (x - a.left) % g.rate == g.columnPhase;
    bool row = (y - a.top) % g.rate == g.rowPhase;
    *onLine = column || row;
    return column && row ? g.crossing : g.line;
}

// Every pixel on a line has the line's colour (the crossings the lightest),
// every pixel between the lines is not dark. Returns what is wrong, or "".
std::string CheckGrid(const Image& image, const Area& a, const Grid& g)
{
    for (int y = a.top; y < a.bottom; ++y)
        for (int x = a.left; x < a.right; ++x) {
            bool onLine = false;
            Rgb want = Expected(g, a, x, y, &onLine);
            const Rgb got = image.At(x, y);
            if (onLine && !(got == want))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") of a grid line is not " +
                       (want == g.line ? "dark" : "light (a crossing)");
            if (!onLine && got == g.line)
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") between the lines is dark";
        }
    return std::string();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s FILE.png RATE LEFT TOP RIGHT BOTTOM\n", argv[0]);
        return 2;
    }
    Image image;
    if (!ReadSnapshot(argv[1], &image.snapshot)) {
        std::fprintf(stderr, "%s: cannot read the snapshot\n", argv[1]);
        return 1;
    }
    int rate = std::atoi(argv[2]);
    Area a{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])};
    if (rate < 2 || a.left < 0 || a.top < 0 || a.right > image.snapshot.width || a.bottom > image.snapshot.height ||
        a.right - a.left < 2 * rate || a.bottom - a.top < 2 * rate) {
        std::fprintf(stderr, "%s: the rate or the area does not fit the %dx%d snapshot\n", argv[1], image.snapshot.width,
                     image.snapshot.height);
        return 2;
    }
    Grid grid{rate, 0, 0, Extreme(image, a, true), Extreme(image, a, false)};
    if (grid.line.Brightness() > 3 * 0x40 || grid.crossing.Brightness() < 3 * 0xC0) {
        std::fprintf(stderr, "%s: the area has nothing near black or nothing near white\n", argv[1]);
        return 1;
    }
    grid.columnPhase = Phase(image, a, true, rate, grid.line);
    grid.rowPhase = Phase(image, a, false, rate, grid.line);
    std::string why = CheckGrid(image, a, grid);
    if (why.empty())
        return 0;
    std::fprintf(stderr, "%s: %s\n", argv[1], why.c_str());
    return 1;
}

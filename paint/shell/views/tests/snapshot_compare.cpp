// Compares a rectangle of one screen snapshot with a rectangle of the same
// size in another (or the same) snapshot.
//   snapshot_compare same A.png L,T,R,B B.png X,Y
//     every pixel of A's rectangle equals the pixel of B at (X, Y) + offset;
//   snapshot_compare differ A.png L,T,R,B B.png X,Y N
//     at least N pixels differ.
// Prints what failed and exits 1, or exits 0.
#include "snapshot_image.h"

#include <cstdio>
#include <cstring>

namespace {

struct Area {
    int left, top, right, bottom;
};

bool Inside(const SnapshotImage& image, int x, int y) { return x >= 0 && y >= 0 && x < image.width && y < image.height; }

int DifferingPixels(const SnapshotImage& a, const Area& area, const SnapshotImage& b, int x, int y, int* firstX,
                    int* firstY)
{
    int count = 0;
    for (int row = area.top; row <= area.bottom; ++row) {
        for (int column = area.left; column <= area.right; ++column) {
            const unsigned char* p = a.At(column, row);
            const unsigned char* q = b.At(x + column - area.left, y + row - area.top);
            if (std::memcmp(p, q, 3) != 0 && count++ == 0) {
                *firstX = column;
                *firstY = row;
            }
        }
    }
    return count;
}

int Usage()
{
    std::fprintf(stderr, "usage: snapshot_compare same|differ A.png L,T,R,B B.png X,Y [N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool same = argc == 6 && std::strcmp(argv[1], "same") == 0;
    const bool differ = argc == 7 && std::strcmp(argv[1], "differ") == 0;
    Area area;
    int x, y, least = 0;
    if ((!same && !differ) ||
        std::sscanf(argv[3], "%d,%d,%d,%d", &area.left, &area.top, &area.right, &area.bottom) != 4 ||
        std::sscanf(argv[5], "%d,%d", &x, &y) != 2 || (differ && std::sscanf(argv[6], "%d", &least) != 1))
        return Usage();
    SnapshotImage a, b;
    if (!ReadSnapshot(argv[2], &a) || !ReadSnapshot(argv[4], &b)) {
        std::printf("cannot read %s or %s\n", argv[2], argv[4]);
        return 1;
    }
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width < 0 || height < 0 || !Inside(a, area.left, area.top) || !Inside(a, area.right, area.bottom) ||
        !Inside(b, x, y) || !Inside(b, x + width, y + height)) {
        std::printf("%s: the rectangles do not lie in the snapshots\n", argv[3]);
        return 1;
    }
    int firstX = 0, firstY = 0;
    const int count = DifferingPixels(a, area, b, x, y, &firstX, &firstY);
    if (same && count != 0) {
        std::printf("%d pixels differ, the first at %d,%d of %s\n", count, firstX, firstY, argv[2]);
        return 1;
    }
    if (differ && count < least) {
        std::printf("only %d pixels differ (at least %d wanted)\n", count, least);
        return 1;
    }
    return 0;
}

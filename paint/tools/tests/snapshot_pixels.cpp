// Checks pixels of a snapshot that a script test wrote, read with libpng.
//   snapshot_pixels FILE.png CHECK ...
// A CHECK is X,Y=RRGGBB (the pixel has that colour) or
// LEFT,TOP,RIGHT,BOTTOM=RRGGBB>=N or <=N (at least or at most N pixels of
// the inclusive rectangle have it), or LEFT,TOP,RIGHT,BOTTOM==OTHER.png or
// !=OTHER.png (the rectangle has the same pixels as in the other snapshot,
// or differs from it somewhere). Prints each check that fails and exits 1,
// or exits 0.
#include "snapshot_image.h"

#include <cstdio>
#include <cstring>

namespace {

using Image = SnapshotImage;

// Runs each command line check against one snapshot and reports the failures. Main loads the
// picture and hands every argument to Check, which looks at the operators in the text to choose a
// comparison with a second file, a pixel count or a single pixel. Each of these parses its own
// text, tests the coordinates before touching pixels and prints its own message. Nothing is shared
// between checks except the loaded image, so their order does not matter.
bool Has(const Image& image, unsigned x, unsigned y, unsigned colour)
{
    return NearColour(image.At(static_cast<int>(x), static_cast<int>(y)), colour);
}

// Tests only the far corner, which covers the whole rectangle as long as left <= right and top <=
// bottom.
bool Inside(const Image& image, unsigned right, unsigned bottom)
{
    return right < unsigned(image.width) && bottom < unsigned(image.height);
}

bool CheckCount(const Image& image, const char* expectation)
{
    unsigned left, top, right, bottom, colour, limit;
    char relation;
    // In 0,0,9,9=FF0000>=5 the hexadecimal number ends at the > sign, which goes into relation;
    // the = must follow, and limit becomes 5.
    if (std::sscanf(expectation, "%u,%u,%u,%u=%x%c=%u", &left, &top, &right, &bottom, &colour, &relation,
                    &limit) != 7 ||
        (relation != '<' && relation != '>') || !Inside(image, right, bottom)) {
        std::printf("%s: not a rectangle of the snapshot\n", expectation);
        return false;
    }
    unsigned count = 0;
    for (unsigned y = top; y <= bottom; ++y) {
        for (unsigned x = left; x <= right; ++x)
            count += Has(image, x, y, colour);
    }
    if (relation == '>' ? count >= limit : count <= limit)
        return true;
    std::printf("%s: the snapshot has %u\n", expectation, count);
    return false;
}

// Compares the three colour bytes exactly, unlike Has, which goes through NearColour.
bool SameRect(const Image& a, const Image& b, unsigned left, unsigned top, unsigned right, unsigned bottom)
{
    for (unsigned y = top; y <= bottom; ++y) {
        for (unsigned x = left; x <= right; ++x) {
            if (std::memcmp(a.At(int(x), int(y)), b.At(int(x), int(y)), 3) != 0)
                return false;
        }
    }
    return true;
}

bool CheckComparison(const Image& image, const char* expectation)
{
    unsigned left, top, right, bottom;
    char relation;
    int consumed = 0;
    // The %n adds nothing to the result of sscanf and is reached only after the second sign
    // matched, so consumed stays 0 otherwise. For 0,0,9,9==b.png it is 9, where the file name
    // starts.
    if (std::sscanf(expectation, "%u,%u,%u,%u%c=%n", &left, &top, &right, &bottom, &relation, &consumed) != 5 ||
        !consumed || (relation != '=' && relation != '!') || !Inside(image, right, bottom)) {
        std::printf("%s: not a rectangle of the snapshot\n", expectation);
        return false;
    }
    const char* other = expectation + consumed;
    Image second;
    // The two pictures may differ in size; the other one only has to contain the rectangle.
    if (!ReadSnapshot(other, &second) || !Inside(second, right, bottom)) {
        std::printf("%s: cannot read %s or it is smaller\n", expectation, other);
        return false;
    }
    bool same = SameRect(image, second, left, top, right, bottom);
    if (same == (relation == '='))
        return true;
    std::printf("%s: the rectangle is %s\n", expectation, same ? "the same" : "different");
    return false;
}

bool Check(const Image& image, const char* expectation)
{
    // This comes first because the name of the other file may contain < or >. A count has neither
    // == nor != in it.
    if (std::strstr(expectation, "==") || std::strstr(expectation, "!="))
        return CheckComparison(image, expectation);
    if (std::strchr(expectation, '<') || std::strchr(expectation, '>'))
        return CheckCount(image, expectation);
    unsigned x, y, colour;
    if (std::sscanf(expectation, "%u,%u=%x", &x, &y, &colour) != 3 || x >= unsigned(image.width) || y >= unsigned(image.height)) {
        std::printf("%s: not a pixel of the snapshot\n", expectation);
        return false;
    }
    if (Has(image, x, y, colour))
        return true;
    // Prints the found colour in the notation of the check, so the two can be compared directly.
    const unsigned char* p = image.At(static_cast<int>(x), static_cast<int>(y));
    std::printf("%s: the snapshot has %02X%02X%02X\n", expectation, p[0], p[1], p[2]);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // A call without any check is a usage error with its own exit code, rather than a pass that
    // tested nothing.
    if (argc < 3) {
        std::fprintf(stderr, "usage: snapshot_pixels FILE.png CHECK ...\n");
        return 2;
    }
    Image image;
    if (!ReadSnapshot(argv[1], &image)) {
        std::printf("%s: cannot read the snapshot\n", argv[1]);
        return 1;
    }
    bool ok = true;
    // Check stands before ok in the expression, so later checks still run and print after one has
    // failed.
    for (int i = 2; i < argc; ++i)
        ok = Check(image, argv[i]) && ok;
    return ok ? 0 : 1;
}

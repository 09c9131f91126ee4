// The threshold matrices of the ordered methods, as tables, and the choice
// of one by method and cell size. A pixel becomes white (or takes the upper
// colour of its pair) when its level reaches the matrix value at its place.
#include "halftone_internal.h"

#include <algorithm>
#include <cstring>

namespace {

// "None": 8 x 1, all 1.
const BYTE kNone[8] = {1, 1, 1, 1, 1, 1, 1, 1};

const BYTE kBayer2[4] = {1, 2, 2, 1};
const BYTE kBayer3[4] = {2, 3, 4, 1};
const BYTE kBayer4[16] = {1, 8, 2, 7, 5, 3, 6, 4, 2, 7, 1, 8, 6, 4, 5, 3};
const BYTE kBayer5[16] = {2, 16, 3, 13, 10, 6, 11, 7, 4, 14, 1, 15, 12, 8, 9, 5};
// The first half of the rows; the second half repeats them rotated left by
// half the width.
const BYTE kBayer8Top[32] = {2,  29, 7,  27, 1,  30, 8,  28, 18, 10, 23, 15, 17, 9,  24, 16,
                             6,  26, 4,  31, 5,  25, 3,  32, 22, 14, 20, 12, 21, 13, 19, 11};
const BYTE kBayer9[64] = {2,  60, 16, 56, 3,  57, 13, 53, 34, 18, 48, 32, 35, 19, 45, 29,
                          10, 50, 6,  64, 11, 51, 7,  61, 42, 26, 38, 22, 43, 27, 39, 23,
                          4,  58, 14, 54, 1,  59, 15, 55, 36, 20, 46, 30, 33, 17, 47, 31,
                          12, 52, 8,  62, 9,  49, 5,  63, 44, 28, 40, 24, 41, 25, 37, 21};
const BYTE kBayer16Top[128] = {
    2,  117, 29, 109, 7,  115, 27, 107, 1,  118, 30, 110, 8,  116, 28, 108,
    66, 34,  93, 61,  71, 39,  91, 59,  65, 33,  94, 62,  72, 40,  92, 60,
    18, 98,  10, 125, 23, 103, 15, 123, 17, 97,  9,  126, 24, 104, 16, 124,
    82, 50,  74, 42,  87, 55,  79, 47,  81, 49,  73, 41,  88, 56,  80, 48,
    6,  114, 26, 106, 4,  119, 31, 111, 5,  113, 25, 105, 3,  120, 32, 112,
    70, 38,  90, 58,  68, 36,  95, 63,  69, 37,  89, 57,  67, 35,  96, 64,
    22, 102, 14, 122, 20, 100, 12, 127, 21, 101, 13, 121, 19, 99,  11, 128,
    86, 54,  78, 46,  84, 52,  76, 44,  85, 53,  77, 45,  83, 51,  75, 43};

const BYTE kHex3x2[6] = {1, 2, 3, 3, 1, 2};
const BYTE kHex9x6[54] = {1,  10, 19, 2,  11, 20, 3,  12, 21, 17, 26, 9,  18, 27, 7,  16, 25, 8,
                          4,  13, 22, 5,  14, 23, 6,  15, 24, 11, 20, 3,  12, 21, 1,  10, 19, 2,
                          7,  16, 25, 8,  17, 26, 9,  18, 27, 23, 6,  15, 24, 4,  13, 22, 5,  14};
const BYTE kHex9x18[162] = {
    59, 8,  35, 62, 2,  29, 56, 5,  32, 48, 75, 24, 51, 78, 27, 54, 81, 21,
    68, 17, 44, 71, 11, 38, 65, 14, 41, 28, 55, 4,  31, 58, 7,  34, 61, 1,
    77, 26, 53, 80, 20, 47, 74, 23, 50, 37, 64, 13, 40, 67, 16, 43, 70, 10,
    60, 9,  36, 63, 3,  30, 57, 6,  33, 19, 46, 73, 22, 49, 76, 25, 52, 79,
    69, 18, 45, 72, 12, 39, 66, 15, 42, 2,  29, 56, 5,  32, 59, 8,  35, 62,
    78, 27, 54, 81, 21, 48, 75, 24, 51, 11, 38, 65, 14, 41, 68, 17, 44, 71,
    58, 7,  34, 61, 1,  28, 55, 4,  31, 20, 47, 74, 23, 50, 77, 26, 53, 80,
    67, 16, 43, 70, 10, 37, 64, 13, 40, 3,  30, 57, 6,  33, 60, 9,  36, 63,
    76, 25, 52, 79, 19, 46, 73, 22, 49, 12, 39, 66, 15, 42, 69, 18, 45, 72};

// Dot orders of the clustered ("Fatting") cells, growing from the centre.
const BYTE kSpiral5[25] = {23, 14, 12, 13, 16, 18, 5, 4, 3, 10, 17, 6, 1, 2, 11, 22, 9, 7, 8, 15, 25, 21, 19, 20, 24};
const BYTE kSpiral7[49] = {47, 34, 28, 19, 20, 29, 35, 43, 27, 14, 12, 13, 16, 30, 38, 18, 5,
                           4,  3,  10, 21, 37, 17, 6,  1,  2,  11, 22, 42, 26, 9,  7,  8,  15,
                           31, 46, 33, 25, 24, 23, 32, 36, 49, 45, 41, 39, 40, 44, 48};
// Holds 42 twice and no 41: two dots of the 16-pixel cell switch together.
const BYTE kSpiral8[64] = {64, 59, 51, 42, 42, 52, 60, 61, 58, 34, 28, 19, 20, 29, 35, 53,
                           50, 27, 14, 12, 13, 16, 30, 45, 40, 18, 5,  4,  3,  10, 21, 43,
                           39, 17, 6,  1,  2,  11, 22, 44, 49, 26, 9,  7,  8,  15, 31, 46,
                           57, 33, 25, 24, 23, 32, 36, 54, 63, 56, 48, 38, 37, 47, 55, 62};

void SetMatrix(HalftoneMatrix* m, int width, int height, const BYTE* values)
{
    m->width = width;
    m->height = height;
    std::memcpy(m->values, values, (size_t)width * height);
}

// Rows of the bottom half repeat the top half rotated left by half the width.
void SetRotatedMatrix(HalftoneMatrix* m, int size, const BYTE* top)
{
    m->width = size;
    m->height = size;
    const int half = size / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            m->values[y * size + x] = y < half ? top[y * size + x] : top[(y - half) * size + (x + half) % size];
        }
    }
}

void ChooseBayer(int cell, HalftoneMatrix* m)
{
    if (cell > 10)
        SetRotatedMatrix(m, 16, kBayer16Top);
    else if (cell >= 9)
        SetMatrix(m, 8, 8, kBayer9);
    else if (cell == 8)
        SetRotatedMatrix(m, 8, kBayer8Top);
    else if (cell >= 5)
        SetMatrix(m, 4, 4, kBayer5);
    else if (cell == 4)
        SetMatrix(m, 4, 4, kBayer4);
    else if (cell == 3)
        SetMatrix(m, 2, 2, kBayer3);
    else
        SetMatrix(m, 2, 2, kBayer2);
}

void ChooseHexBayer(int cell, HalftoneMatrix* m)
{
    if (cell >= 8)
        SetMatrix(m, 9, 18, kHex9x18);
    else if (cell >= 5)
        SetMatrix(m, 9, 6, kHex9x6);
    else
        SetMatrix(m, 3, 2, kHex3x2);
}

// The h x h dot order of a clustered cell of size 2h.
void DotOrder(int h, BYTE* order)
{
    if (h == 5 || h == 7) {
        std::memcpy(order, h == 5 ? kSpiral5 : kSpiral7, (size_t)h * h);
        return;
    }
    // The square of the 8 x 8 order centred on its middle; for h = 3 the one
    // starting at row 3, column 2.
    const int row0 = h == 3 ? 3 : (8 - h) / 2;
    const int column0 = h == 3 ? 2 : (8 - h) / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < h; ++x)
            order[y * h + x] = kSpiral8[(row0 + y) * 8 + column0 + x];
    }
}

void ChooseFatting(int cell, HalftoneMatrix* m)
{
    const int size = std::clamp(cell + (cell & 1), 2, 16);
    if (size == 2) {
        SetMatrix(m, 2, 2, kBayer2);
        return;
    }
    const int h = size / 2;
    BYTE order[64];
    DotOrder(h, order);
    const int complement = 2 * h * h + 1;
    m->width = size;
    m->height = size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int d = order[(y % h) * h + x % h];
            // Top-left and bottom-right quarters hold the order, the other two
            // its complement, so that dots grow in two interleaved lattices.
            const bool sameQuarter = (y < h) == (x < h);
            m->values[y * size + x] = (BYTE)(sameQuarter ? d : complement - d);
        }
    }
}

int LargestValue(const HalftoneMatrix& m)
{
    return *std::max_element(m.values, m.values + m.width * m.height);
}

}  // namespace

BOOL IsOrderedMethod(int method)
{
    return method == HALFTONE_NONE || method == HALFTONE_BAYER || method == HALFTONE_FATTING ||
           method == HALFTONE_HEXBAYER;
}

BOOL IsDiffusionMethod(int method) { return method == HALFTONE_DIFFUSED || method == HALFTONE_ENHANCED; }

BOOL ChooseMatrix(int method, int cellSize, HalftoneMatrix* matrix)
{
    switch (method) {
    case HALFTONE_NONE:
        SetMatrix(matrix, 8, 1, kNone);
        break;
    case HALFTONE_BAYER:
        if (cellSize < 2)
            return FALSE;
        ChooseBayer(cellSize, matrix);
        break;
    case HALFTONE_FATTING:
        ChooseFatting(cellSize, matrix);
        break;
    case HALFTONE_HEXBAYER:
        ChooseHexBayer(cellSize, matrix);
        break;
    default:
        return FALSE;
    }
    matrix->levels = LargestValue(*matrix) + 1;
    return TRUE;
}

// The two error-diffusion filters, for one channel (grey) or three (red,
// green, blue), run one row at a time over error rows of 16-bit values.
//
// "Diffused" (Floyd-Steinberg, pulled from the pixels already done):
//   sum = 16 value + 7 e(left) + 3 e(above right) + 5 e(above) + 1 e(above left)
// "Enhanced" (42 weights over two rows):
//   sum = 42 value + 8 e(left) + 4 e(two left)
//       + 2 e(above, two left) + 4 e(above, left) + 8 e(above) + 4 e(above, right) + 2 e(above, two right)
//       + 1 e(two above, two left) + 2 e(two above, left) + 4 e(two above) + 2 e(two above, right)
//       + 1 e(two above, two right)
// The sum becomes the pixel's value v through the caller's rounding; the
// quantizer turns v into an output and the error kept for the pixel.
//
// The rows are worked in place: a pixel's error is stored into the row it
// replaces only once no later pixel of the row reads the value there.
#pragma once

#include "windows.h"

#include <utility>
#include <vector>

enum { kErrorPad = 2 };  // zero errors beyond each end of a row

template <int Channels>
class ErrorRows {
public:
    // FALSE when the rows cannot be had.
    bool Reset(int width)
    {
        width_ = width;
        const size_t size = (size_t)(width + 2 * kErrorPad) * Channels;
        try {
            above_.assign(size, 0);
            twoAbove_.assign(size, 0);
        } catch (...) {
            return false;
        }
        return true;
    }
    // Error of channel c at column x (-2 .. width + 1) of the row above and
    // of the row two above.
    SHORT* Above() { return above_.data(); }
    SHORT* TwoAbove() { return twoAbove_.data(); }
    void Swap() { std::swap(above_, twoAbove_); }
    int Width() const { return width_; }

private:
    int width_ = 0;
    std::vector<SHORT> above_;
    std::vector<SHORT> twoAbove_;
};

inline size_t ErrorAt(int x, int c, int channels) { return (size_t)(x + kErrorPad) * channels + c; }

// One row of "Diffused". input(x, c) gives the value of channel c at x;
// divide(sum, c) the pixel's value; quantize(x, v, e) writes the output for
// the values v[] and the errors to keep into e[].
template <int Channels, class Input, class Divide, class Quantize>
void DiffuseRowFloydSteinberg(ErrorRows<Channels>& rows, Input input, Divide divide, Quantize quantize)
{
    SHORT* a = rows.Above();
    int left[Channels] = {};
    int pending[Channels] = {};
    const int width = rows.Width();
    for (int x = 0; x < width; ++x) {
        int v[Channels];
        for (int c = 0; c < Channels; ++c) {
            const int sum = 16 * input(x, c) + 7 * left[c] + 3 * a[ErrorAt(x + 1, c, Channels)] +
                            5 * a[ErrorAt(x, c, Channels)] + a[ErrorAt(x - 1, c, Channels)];
            v[c] = divide(sum, c);
        }
        int e[Channels];
        quantize(x, v, e);
        for (int c = 0; c < Channels; ++c) {
            // Column x - 1 of the row above is read for the last time by x.
            a[ErrorAt(x - 1, c, Channels)] = (SHORT)pending[c];
            pending[c] = left[c] = e[c];
        }
    }
    for (int c = 0; c < Channels; ++c)
        a[ErrorAt(width - 1, c, Channels)] = (SHORT)pending[c];
}

// One row of "Enhanced"; the two error rows swap roles afterwards.
template <int Channels, class Input, class Divide, class Quantize>
void DiffuseRowEnhanced(ErrorRows<Channels>& rows, Input input, Divide divide, Quantize quantize)
{
    const SHORT* a = rows.Above();
    SHORT* b = rows.TwoAbove();
    int left[Channels] = {};
    int twoLeft[Channels] = {};
    const int width = rows.Width();
    for (int x = 0; x < width; ++x) {
        int v[Channels];
        for (int c = 0; c < Channels; ++c) {
            auto A = [&](int dx) { return (int)a[ErrorAt(x + dx, c, Channels)]; };
            auto B = [&](int dx) { return (int)b[ErrorAt(x + dx, c, Channels)]; };
            const int sum = 42 * input(x, c) + 8 * left[c] + 4 * twoLeft[c] + 2 * A(-2) + 4 * A(-1) + 8 * A(0) +
                            4 * A(1) + 2 * A(2) + B(-2) + 2 * B(-1) + 4 * B(0) + 2 * B(1) + B(2);
            v[c] = divide(sum, c);
        }
        int e[Channels];
        quantize(x, v, e);
        for (int c = 0; c < Channels; ++c) {
            // Column x - 2 of the row two above is read for the last time by x.
            b[ErrorAt(x - 2, c, Channels)] = (SHORT)twoLeft[c];
            twoLeft[c] = left[c];
            left[c] = e[c];
        }
    }
    for (int c = 0; c < Channels; ++c) {
        b[ErrorAt(width - 2, c, Channels)] = (SHORT)twoLeft[c];
        b[ErrorAt(width - 1, c, Channels)] = (SHORT)left[c];
    }
    rows.Swap();
}

// Runs one row of the chosen filter.
template <int Channels, class Input, class Divide, class Quantize>
void DiffuseRow(bool enhanced, ErrorRows<Channels>& rows, Input input, Divide divide, Quantize quantize)
{
    if (enhanced)
        DiffuseRowEnhanced(rows, input, divide, quantize);
    else
        DiffuseRowFloydSteinberg(rows, input, divide, quantize);
}

// The fixed-point form of measures: whole part in the high word, thousandths
// in the low word.
#include "settings.h"

#include <cmath>

namespace {

const double kSignedLimit = 32766.0;
const double kUnsignedLimit = 65535.0;
// Binary reals such as 2.54 lie a hair below their decimal value; this much
// of a thousandth is let through before the fraction is cut.
const double kCutTolerance = 1e-6;

} // namespace

LONG MakeFixed(int whole, int thousandths)
{
    return (LONG)(((DWORD)(WORD)whole << 16) | (WORD)thousandths);
}

double FixedToReal(LONG fixed)
{
    return (SHORT)HIWORD(fixed) + (SHORT)LOWORD(fixed) / 1000.0;
}

LONG ToFixed(double value, BOOL signedRange)
{
    const double low = signedRange ? -kSignedLimit : 0.0;
    const double high = signedRange ? kSignedLimit : kUnsignedLimit;
    if (!(value >= low))  // also a NaN
        value = low;
    if (value > high)
        value = high;
    const double magnitude = std::fabs(value);
    int whole = (int)magnitude;
    int thousandths = (int)((magnitude - whole) * 1000.0 + kCutTolerance);
    if (thousandths > 999) {
        whole += 1;
        thousandths = 0;
    }
    if (value < 0)
        return MakeFixed(-whole, -thousandths);
    return MakeFixed(whole, thousandths);
}

int RoundFixed(LONG fixed)
{
    const int whole = (SHORT)HIWORD(fixed);
    const int thousandths = (SHORT)LOWORD(fixed);
    return thousandths >= 500 ? whole + 1 : whole;
}

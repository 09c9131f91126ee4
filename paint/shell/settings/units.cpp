// The units of measure and conversion between them through pixels.
#include "settings.h"

int CurrentUnit = UNIT_PIXELS;

namespace {

struct UnitRow {
    int unit;
    int nameId;
    double perInch;  // 0: the resolution itself (pixels)
};

const UnitRow kUnits[] = {
    {UNIT_INCHES, 1047, 1.0},
    {UNIT_CENTIMETERS, 1048, 2.54},
    {UNIT_POINTS, 1049, 72.0},
    {UNIT_PICAS, 1050, 6.0},
    {UNIT_PIXELS, 1051, 0.0},
};

const int kUnknownUnitName = 1052;

const UnitRow* FindUnit(int unit)
{
    for (const UnitRow& row : kUnits) {
        if (row.unit == unit)
            return &row;
    }
    return nullptr;
}

double FixedValue(LONG fixed, BOOL signedRange)
{
    if (signedRange)
        return FixedToReal(fixed);
    return HIWORD(fixed) + LOWORD(fixed) / 1000.0;
}

// Pixels per unit, itself held to thousandths as the dialogs always had it.
double PixelsPerUnit(const UnitRow& row, LONG resolution)
{
    return FixedValue(ToFixed(resolution / row.perInch, FALSE), FALSE);
}

} // namespace

int UnitNameId(int unit)
{
    const UnitRow* row = FindUnit(unit);
    return row ? row->nameId : kUnknownUnitName;
}

LONG ConvertUnits(LONG value, int fromUnit, int toUnit, LONG resolution, BOOL signedRange, BOOL* ok)
{
    const UnitRow* from = FindUnit(fromUnit);
    const UnitRow* to = FindUnit(toUnit);
    if (ok)
        *ok = FALSE;
    if (!from || !to || resolution < 1)
        return 0;
    LONG pixels = value;
    if (from->perInch != 0.0)
        pixels = ToFixed(FixedValue(value, signedRange) * PixelsPerUnit(*from, resolution), signedRange);
    LONG result = pixels;
    // A resolution of at least 1 keeps every factor at 0.013 or more.
    if (to->perInch != 0.0)
        result = ToFixed(FixedValue(pixels, signedRange) / PixelsPerUnit(*to, resolution), signedRange);
    if (ok)
        *ok = TRUE;
    return result;
}

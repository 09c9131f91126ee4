// Dialog fields that hold measures in the current unit.
#include "settings.h"
#include "globals.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Longer entries are cut to 40 characters by GetDlgItemText and judged by what is left.
const int kFieldCharacters = 40;
const int kUnitNameControl = 161;

// A plain decimal number: an optional sign, digits and at most one point,
// with at least one digit; blanks around it are allowed.
BOOL IsPlainDecimal(const char* text)
{
    const char* c = text;
    while (*c == ' ' || *c == '\t')
        ++c;
    if (*c == '-' || *c == '+')
        ++c;
    int digits = 0;
    int points = 0;
    // Stops at the first blank, after which nothing but blanks may follow: "1 2" ends here at the
    // 2 and is refused. A second point fails the count and is refused too.
    for (; *c && *c != ' ' && *c != '\t'; ++c) {
        if (*c >= '0' && *c <= '9')
            ++digits;
        else if (*c == '.' && ++points == 1)
            continue;
        else
            return FALSE;
    }
    while (*c == ' ' || *c == '\t')
        ++c;
    return *c == 0 && digits > 0;
}

// IsPlainDecimal refuses a point without digits, so ReadUnitField asks here first and takes it as
// 0.
BOOL IsLonePoint(const char* text)
{
    const char* c = text;
    while (*c == ' ' || *c == '\t')
        ++c;
    if (*c++ != '.')
        return FALSE;
    while (*c == ' ' || *c == '\t')
        ++c;
    return *c == 0;
}

} // namespace

BOOL ReadUnitField(HWND dialog, int control, BOOL allowSigned, LONG* value)
{
    char text[kFieldCharacters + 1] = "";
    GetDlgItemText(dialog, control, text, sizeof text);
    double number = 0.0;
    if (!IsLonePoint(text)) {
        if (!IsPlainDecimal(text))
            return FALSE;
        // The text has passed the check, so strtod meets no exponent, "inf" or trailing letters.
        number = std::strtod(text, nullptr);
    }
    // "-0" passes even in an unsigned field, because -0.0 is not less than 0.0.
    if (number < 0.0 && !allowSigned)
        return FALSE;
    if (value)
        *value = ToFixed(number, allowSigned);
    return TRUE;
}

void FormatUnitValue(LPSTR out, int size, LONG value, BOOL signedRange)
{
    if (!out || size <= 0)
        return;
    if (!signedRange) {
        snprintf(out, (size_t)size, "%u.%03u", (unsigned)HIWORD(value), (unsigned)LOWORD(value));
        return;
    }
    // Either half can carry the sign, so it is taken off both and written once: {-1, -500} gives
    // "-1.500", not "-1.-500".
    const int whole = (SHORT)HIWORD(value);
    const int thousandths = (SHORT)LOWORD(value);
    const unsigned wholeMagnitude = (unsigned)(whole < 0 ? -whole : whole);
    const unsigned thousandthsMagnitude = (unsigned)(thousandths < 0 ? -thousandths : thousandths);
    const char* format = (whole < 0 || thousandths < 0) ? "-%u.%03u" : "%u.%03u";
    snprintf(out, (size_t)size, format, wholeMagnitude, thousandthsMagnitude);
}

void WriteUnitField(HWND dialog, int control, LONG value, BOOL signedRange)
{
    // The longest text, such as "-32768.32768", needs 13 bytes with its end.
    char text[24];
    FormatUnitValue(text, sizeof text, value, signedRange);
    SetDlgItemText(dialog, control, text);
}

void ShowUnitName(HWND dialog)
{
    // Starts empty, so the control is cleared if LoadString writes nothing.
    char name[40] = "";
    LoadString(Startup.instance, UnitNameId(CurrentUnit), name, sizeof name);
    SetDlgItemText(dialog, kUnitNameControl, name);
}

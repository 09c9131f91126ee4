// Dialog field validation with the program's fixed texts: numbers typed
// into fields are checked, clamped into their range, and reported with the
// field's name.
#include "field_validation.h"
#include "globals.h"
#include "qvwand_ids.h"
#include "settings.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const int kNumericTextLength = 50;

void ReadField(HWND dialog, int control, char* text, int size)
{
    // Emptied first, so a control that yields no text reads as an empty field.
    text[0] = 0;
    GetDlgItemText(dialog, control, text, size);
}

// Empty text counts as blank too.
BOOL IsBlank(const char* text)
{
    for (; *text; ++text) {
        if (*text != ' ' && *text != '\t')
            return FALSE;
    }
    return TRUE;
}

// "<name> ..." with the field's name from the string table and the figures.
void ReportField(int messageId, int nameId, ...)
{
    char name[kTextBufferSize];
    snprintf(name, sizeof name, "%s", LoadText(nameId));
    char format[kTextBufferSize];
    snprintf(format, sizeof format, "%s", LoadText(messageId));
    char withName[kTextBufferSize * 2];
    // The name goes in place of the first "%s"; the figures follow.
    const char* at = std::strstr(format, "%s");
    // A message without a "%s" has no place for the name and is not shown.
    if (!at)
        return;
    // Done in two passes: "%s must be %d" with the name "Width" first becomes "Width must be %d",
    // which is then the format for the figures. The figures must therefore match the message's
    // conversions in type and order.
    snprintf(withName, sizeof withName, "%.*s%s%s", (int)(at - format), format, name, at + 2);
    char text[kTextBufferSize * 2];
    va_list figures;
    va_start(figures, nameId);
    vsnprintf(text, sizeof text, withName, figures);
    va_end(figures);
    NoteBox(text);
}

// Only ever sets FALSE. The caller sets TRUE beforehand and can pass one flag through several
// fields to learn whether any failed.
void Fail(BOOL* ok) {
    if (ok)
        *ok = FALSE;
}

} // namespace

// Null passes like empty text. A space, a second point or a minus anywhere but in front fails. A
// lone "-" passes here; ValidateIntField catches it when the number cannot be translated.
BOOL NumericTextOk(LPCSTR text, BOOL decimals, BOOL allowSigned)
{
    if (!text)
        return TRUE;
    const char* c = text;
    if (*c == '-') {
        if (!allowSigned)
            return FALSE;
        ++c;
    }
    BOOL point = FALSE;
    for (; *c; ++c) {
        if (*c == '.' && decimals && !point) {
            point = TRUE;
            continue;
        }
        if (*c < '0' || *c > '9')
            return FALSE;
    }
    return TRUE;
}

int CheckNumericText(HWND dialog, int control, BOOL decimals, int messageId, BOOL allowSigned)
{
    char text[kNumericTextLength + 1];
    ReadField(dialog, control, text, sizeof text);
    if (NumericTextOk(text, decimals, allowSigned))
        return 1;
    // A messageId of 0 makes the check silent.
    if (messageId)
        NoteBox(LoadText(messageId));
    return 0;
}

// Checks the characters, then for blank text, then the range. Text that is no number gives
// defaultValue, while a number out of range gives the nearest limit: with 1 to 10, "25" returns
// 10. Each of these also clears *ok, so a returned value alone does not show that the field was
// right.
int ValidateIntField(HWND dialog, int control, int nameId, int minimum, int maximum, int defaultValue, BOOL* ok,
                     BOOL report)
{
    // A minus sign is accepted only when the range reaches below zero.
    BOOL allowSigned = minimum < 0;
    char text[kNumericTextLength + 1];
    ReadField(dialog, control, text, sizeof text);
    if (!NumericTextOk(text, FALSE, allowSigned)) {
        if (report)
            ReportField(allowSigned ? IDS_DIGITS_MINUS : IDS_DIGITS, nameId);
        Fail(ok);
        return defaultValue;
    }
    if (IsBlank(text)) {
        if (report)
            ReportField(IDS_NOT_BLANK, nameId);
        Fail(ok);
        return defaultValue;
    }
    BOOL translated = FALSE;
    int value = (int)GetDlgItemInt(dialog, control, &translated, allowSigned);
    // The result is taken as a signed 16-bit number, so 0xFFFF becomes -1.
    if (allowSigned)
        value = (SHORT)value;
    int clamped = value < minimum ? minimum : value > maximum ? maximum : value;
    // GetDlgItemInt returns 0 when it fails, which may lie within the range; the translated flag
    // tells that apart from a typed 0.
    if (translated && clamped == value)
        return value;
    if (report) {
        if (minimum == maximum)
            ReportField(IDS_MUST_BE_INT, nameId, minimum);
        else
            ReportField(IDS_BETWEEN_INT, nameId, minimum, maximum);
    }
    Fail(ok);
    return translated ? clamped : defaultValue;
}

// Works in thousandths throughout: "2.5" returns 2500, and minimum, maximum and current are in the
// same scale. Characters or blank text that fail give back current; a number out of range gives
// the nearest limit.
LONG ValidateRealField(HWND dialog, int control, int nameId, LONG minimum, LONG maximum, LONG current, BOOL* ok,
                       BOOL report)
{
    BOOL allowSigned = minimum < 0;
    char text[kNumericTextLength + 1];
    ReadField(dialog, control, text, sizeof text);
    if (!NumericTextOk(text, TRUE, allowSigned)) {
        if (report)
            ReportField(allowSigned ? IDS_DIGITS_MINUS_POINT : IDS_DIGITS_POINT, nameId);
        Fail(ok);
        return current;
    }
    if (IsBlank(text)) {
        if (report)
            ReportField(IDS_NOT_BLANK, nameId);
        Fail(ok);
        return current;
    }
    // Adding 0.5 before floor rounds to the nearest thousandth: "1.2346" gives 1234.6, then 1235.
    double thousandths = std::floor(std::strtod(text, nullptr) * 1000.0 + 0.5);
    // Limited while still a double, because converting one that a 32-bit LONG cannot hold is
    // undefined.
    LONG value = thousandths > 2e9 ? 2000000000L : thousandths < -2e9 ? -2000000000L : (LONG)thousandths;
    LONG clamped = value < minimum ? minimum : value > maximum ? maximum : value;
    if (clamped == value)
        return value;
    if (report) {
        // With equal limits only one value is possible, so the message names that value instead of
        // a range. Dividing by 1000.0 turns thousandths back into the figures the user types.
        if (minimum == maximum)
            ReportField(IDS_MUST_BE_REAL, nameId, minimum / 1000.0);
        else
            ReportField(IDS_BETWEEN_REAL, nameId, minimum / 1000.0, maximum / 1000.0);
    }
    Fail(ok);
    return clamped;
}

int ReadMeasureField(HWND dialog, int control, LONG* pixels, LONG resolution, BOOL allowSigned, int messageId)
{
    // A field the user has not edited counts as good and leaves *pixels alone, so the exact pixel
    // count is not replaced by one converted back from the displayed text.
    if (!SendDlgItemMessage(dialog, control, EM_GETMODIFY, 0, 0))
        return 1;
    LONG value = 0;
    // The character check runs silently and first; ReadUnitField is reached only with acceptable
    // text, and a failure of either gives the single warning below.
    BOOL readable = CheckNumericText(dialog, control, TRUE, 0, allowSigned) &&
                    ReadUnitField(dialog, control, allowSigned, &value);
    if (!readable) {
        if (messageId)
            WarningBox(LoadText(messageId));
        return 0;
    }
    if (pixels)
        *pixels = ConvertUnits(value, CurrentUnit, UNIT_PIXELS, resolution, allowSigned);
    return 1;
}

void WriteMeasureField(HWND dialog, int control, LONG pixels, LONG resolution, BOOL allowSigned)
{
    WriteUnitField(dialog, control, ConvertUnits(pixels, UNIT_PIXELS, CurrentUnit, resolution, allowSigned),
                   allowSigned);
    // Clears the edit flag, so ReadMeasureField takes the text written here as unedited until the
    // user types.
    SendDlgItemMessage(dialog, control, EM_SETMODIFY, 0, 0);
}

void SetDialogScrollBar(HWND dialog, int control, int position, int minimum, int maximum)
{
    HWND bar = GetDlgItem(dialog, control);
    if (!bar)
        return;
    // The range goes first because Windows confines the position to the range in force. Neither
    // call redraws the bar.
    SetScrollRange(bar, SB_CTL, minimum, maximum, FALSE);
    SetScrollPos(bar, SB_CTL, position, FALSE);
}

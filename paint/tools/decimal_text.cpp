// The number forms the width and aspect dialogs accept.
#include "tools.h"

#include <cstdlib>

// Checks that text is plain unsigned decimal and turns an aspect ratio into rounded thousandths.
// ParseAspectRatio calls IsDecimalText first, so atof meets no sign, exponent or blank; "1.5"
// gives 1500.
BOOL IsDecimalText(LPCSTR text)
{
    int digits = 0;
    int points = 0;
    for (LPCSTR c = text; *c; ++c) {
        if (*c == '.')
            ++points;
        else if (*c >= '0' && *c <= '9')
            ++digits;
        else
            return FALSE;
    }
    return digits > 0 && points <= 1;
}

BOOL ParseAspectRatio(LPCSTR text, int* thousandths)
{
    if (!IsDecimalText(text))
        return FALSE;
    double ratio = std::atof(text);
    if (ratio < 0.25 || ratio > 4.0)
        return FALSE;
    *thousandths = (int)(ratio * 1000 + 0.5);
    return TRUE;
}

// Reading and writing the value forms: flags, integers, reals, names,
// initial letters and file names.
#include "settings_values.h"
#include "globals.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const int kNameSize = 40;

BOOL OnlyBlanksFrom(const char* c)
{
    while (*c == ' ' || *c == '\t')
        ++c;
    return *c == 0;
}

std::string CutAtBlank(const std::string& value)
{
    // With no blank in the value, find_first_of gives npos and substr keeps it whole. "hexbayer
    // please" becomes "hexbayer".
    return value.substr(0, value.find_first_of(" \t"));
}

std::string NameText(int stringId)
{
    // The buffer starts empty, so an id for which no string is loaded yields an empty name.
    char name[kNameSize] = "";
    LoadString(Startup.instance, stringId, name, sizeof name);
    return name;
}

BOOL SameLetters(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return FALSE;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::toupper((unsigned char)a[i]) != std::toupper((unsigned char)b[i]))
            return FALSE;
    }
    return TRUE;
}

BOOL FindName(const NameList& list, const std::string& value, BOOL firstLetterOnly, int* code)
{
    // The first match in list order wins, so names sharing a first letter must be listed with care
    // where letters are compared. When nothing matches, *code is left alone.
    for (int i = 0; i < list.count; ++i) {
        const std::string name = NameText(list.names[i].stringId);
        const BOOL matches = firstLetterOnly
                                 ? !value.empty() && !name.empty() &&
                                       std::toupper((unsigned char)value[0]) == std::toupper((unsigned char)name[0])
                                 : SameLetters(CutAtBlank(value), name);
        if (matches) {
            *code = list.names[i].code;
            return TRUE;
        }
    }
    return FALSE;
}

std::string NameOf(const NameList& list, int code)
{
    for (int i = 0; i < list.count; ++i) {
        if (list.names[i].code == code)
            return NameText(list.names[i].stringId);
    }
    // A code that is not in the list is written under the fallback name, so the file still gets a
    // name the reader knows.
    return NameText(list.fallbackId);
}

BOOL InRange(const SettingKey& key, int value) { return value >= key.minimum && value <= key.maximum; }

} // namespace

BOOL ParseWholeNumber(LPCSTR text, int* number)
{
    if (!text)
        return FALSE;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise refuse a good number.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // The INT_MIN and INT_MAX tests matter where long is wider than int: 99999999999 fits a 64-bit
    // long without ERANGE and is refused here.
    if (end == text || errno == ERANGE || value < INT_MIN || value > INT_MAX || !OnlyBlanksFrom(end))
        return FALSE;
    *number = (int)value;
    return TRUE;
}

BOOL ParseRealNumber(LPCSTR text, double* number)
{
    if (!text)
        return FALSE;
    // The first character is checked by hand because strtod itself accepts words such as "inf".
    const char* first = text;
    while (*first == ' ' || *first == '\t')
        ++first;
    if (*first == '-' || *first == '+')
        ++first;
    if (!std::isdigit((unsigned char)*first) && *first != '.')
        return FALSE;  // no infinities, NaN or hexadecimal
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || !std::isfinite(value) || !OnlyBlanksFrom(end))
        return FALSE;
    *number = value;
    return TRUE;
}

// On FALSE *value may already have been changed, for example by an integer that parsed but was out
// of range, so callers must use it after TRUE alone.
BOOL ReadKeyValue(const SettingKey& key, LPCSTR section, LPCSTR keyName, int* value, std::string* text)
{
    if (key.kind == KIND_FLAG) {
        const int flag = GetSettingFlag(section, keyName);
        *value = flag == SETTING_ON;
        return flag != SETTING_ABSENT;
    }
    char raw[SETTINGS_LINE_LIMIT + 1];
    // A length of zero stands for a missing key and for an empty value alike, and both are
    // refused.
    if (!GetSetting(section, keyName, nullptr, raw, sizeof raw))
        return FALSE;
    double real = 0.0;
    switch (key.kind) {
    case KIND_INT:
        return ParseWholeNumber(raw, value) && InRange(key, *value);
    case KIND_REAL:
        // The limit is 2147483, whose thousandfold 2147483000 still fits an int, so the rounding
        // below cannot overflow.
        if (!ParseRealNumber(raw, &real) || std::fabs(real) > INT_MAX / 1000)
            return FALSE;
        *value = (int)std::lround(real * 1000.0);
        // The range is in thousandths like the value: 1.5 is tested as 1500.
        return InRange(key, *value);
    case KIND_NAME:
    case KIND_LETTER:
        return FindName(*key.names, raw, key.kind == KIND_LETTER, value);
    default:
        *text = CutAtBlank(raw);
        return !text->empty();
    }
}

std::string FormatKeyValue(const SettingKey& key, int value, LPCSTR text)
{
    char number[24];
    switch (key.kind) {
    case KIND_FLAG:
        return value ? "1" : "0";
    case KIND_INT:
        snprintf(number, sizeof number, "%d", value);
        return number;
    case KIND_REAL:
        // Two decimals are written, so 1500 becomes 1.50, while 1234 becomes 1.23 and reads back
        // as 1230.
        snprintf(number, sizeof number, "%4.2f", value / 1000.0);
        return number;
    case KIND_NAME:
    case KIND_LETTER:
        return NameOf(*key.names, value);
    default:
        return text ? text : "";
    }
}

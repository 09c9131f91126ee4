// The value forms of the settings file: reading a key's value as its kind
// asks, and writing a value back as text.
#pragma once

#include "settings_keys.h"

#include <string>

// A whole decimal number with optional sign, blanks after it allowed;
// FALSE for anything else or a number beyond int.
BOOL ParseWholeNumber(LPCSTR text, int* number);
// A decimal real as "%f" reads it, blanks after it allowed; FALSE for
// anything else, infinities and NaN included.
BOOL ParseRealNumber(LPCSTR text, double* number);

// The key's value in the held text's section: TRUE with *value (*text for
// file names) when it is present and acceptable for its kind and range.
BOOL ReadKeyValue(const SettingKey& key, LPCSTR section, LPCSTR keyName, int* value, std::string* text);
// The text the file holds for a value; empty for nothing to write.
std::string FormatKeyValue(const SettingKey& key, int value, LPCSTR text);

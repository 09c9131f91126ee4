// The character rules of the field validators, apart from windows.
#pragma once

#include "windows.h"

// Whether text holds only digits, a leading "-" when allowSigned and one
// "." when decimals; empty text passes.
BOOL NumericTextOk(LPCSTR text, BOOL decimals, BOOL allowSigned);
